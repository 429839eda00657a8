/*
 * Places a word's books and their headings as rows under a two-way sort switch, paints them and
 * reports taps through callbacks. The constructor computes the rows and their tops once, since no
 * row's height depends on the width. rowRect() and sortRect() give the geometry for painting and
 * for hit testing alike, so a tap lands on what is seen. The sort and the selected book are only
 * read here: a tap calls the owner's callback and leaves the inputs as they are.
 */
#include "features/lexicon/presentation/widgets/lexeme_canon_list.h"

#include "features/lexicon/domain/lexicon_scale.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Pixels, except kCanonNameShare, which is a fraction of the list's width.
constexpr double kCanonSortHeight = 34;
constexpr double kCanonSortGap = 10;
constexpr double kCanonHeadingHeight = 30;
constexpr double kCanonNameShare = 0.38;
constexpr double kCanonValueWidth = 52;
constexpr double kCanonBarHeight = 6;
constexpr double kCanonPad = 8;

QFont canonHeadingFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

// Bold marks the selected book; cutNames() and paintEvent() must pass the same flag, or the cut
// text would not match the drawn width.
QFont canonNameFont(bool bold)
{
    return fontPx(14, bold ? QFont::Bold : QFont::Normal);
}

} // namespace

LexemeCanonList::LexemeCanonList(Inputs inputs, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
    , m_inputs(std::move(inputs))
{
    // Reads m_inputs, as the parameter has already been moved from.
    m_rows = LexemeCanonViews::listRows(m_inputs.stats, m_inputs.measure, m_inputs.sort, m_inputs.bookNames);
    m_maximum = m_inputs.stats.maxValueFor(m_inputs.measure);
    // Rows start below the switch at 34 + 10 = 44; a heading there puts the next row at 74.
    double top = kCanonSortHeight + kCanonSortGap;
    for (const LexemeCanonViews::ListRow &row : m_rows) {
        m_tops.append(top);
        top += row.heading ? kCanonHeadingHeight : LexemeCanonViews::kMinRowHeight;
    }
    // One entry more than there are rows: the bottom of the last row. rowRect() needs it for its
    // index + 1, and heightForWidth() reads it as the total, 44 when there are no rows.
    m_tops.append(top);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The index must be that of an existing row.
QRectF LexemeCanonList::rowRect(int index) const
{
    return QRectF(0, m_tops.at(index), width(), m_tops.at(index + 1) - m_tops.at(index));
}

// At width 360 canonical spans 0 to 180 and ranked 180 to 360. The full half takes taps, although
// the highlight is painted 3 pixels smaller.
QRectF LexemeCanonList::sortRect(CanonListSort sort) const
{
    const double half = width() / 2.0;
    return QRectF(sort == CanonListSort::canonical ? 0 : half, 0, half, kCanonSortHeight);
}

int LexemeCanonList::heightForWidth(int) const
{
    return int(std::ceil(m_tops.last()));
}

// Returns -1 over the switch, in the gap below it and outside the rows. QRectF counts its edges as
// inside, so a point on a shared edge goes to the upper row.
int LexemeCanonList::rowAt(QPointF point) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (rowRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

std::optional<CanonListSort> LexemeCanonList::sortAt(QPointF point) const
{
    for (const CanonListSort sort : {CanonListSort::canonical, CanonListSort::ranked}) {
        if (sortRect(sort).contains(point)) {
            return sort;
        }
    }
    return std::nullopt;
}

// Only remembers what was hit; the release decides whether it was a tap.
void LexemeCanonList::mousePressEvent(QMouseEvent *event)
{
    m_pressedRow = rowAt(event->position());
    m_pressedSort = sortAt(event->position());
    event->accept();
}

void LexemeCanonList::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position());
    const std::optional<CanonListSort> sort = sortAt(event->position());
    // The first test is needed because two empty optionals compare equal. The callback also runs
    // for the half that is already current.
    if (sort && sort == m_pressedSort && m_inputs.onSortChanged) {
        m_inputs.onSortChanged(*sort);
    } else if (row >= 0 && row == m_pressedRow) {
        // Press and release hit the same row; the test for row >= 0 keeps two misses, both -1,
        // from counting as a match.
        const LexemeCanonViews::ListRow &hit = m_rows.at(row);
        // A book without the word does not respond.
        if (!hit.heading && hit.attested && m_inputs.onBookTap) {
            m_inputs.onBookTap(hit.book.bookId);
        }
    }
    // Cleared so that a later release cannot match an old press.
    m_pressedRow = -1;
    m_pressedSort.reset();
    event->accept();
}

void LexemeCanonList::cutNames() const
{
    // The width is the only key, because the rows and the selected book do not change after
    // construction.
    if (m_cutWidth == width()) {
        return;
    }
    m_cutWidth = width();
    m_cutNames.clear();
    // At width 360 this is 136.8 - 8 = 128.8, the width paintEvent() leaves for a name.
    const double room = width() * kCanonNameShare - kCanonPad;
    for (const LexemeCanonViews::ListRow &row : m_rows) {
        // The selected name is drawn bold and runs wider, so it is measured in bold. Without a
        // filter the optional equals no book id.
        const bool selected = !row.heading && m_inputs.bookFilter == row.book.bookId;
        // Headings go in uncut, which keeps the list's indexes in step with m_rows.
        m_cutNames.append(row.heading ? row.text : QFontMetricsF(canonNameFont(selected)).elidedText(row.text, Qt::ElideRight, room));
    }
}

void LexemeCanonList::paintEvent(QPaintEvent *)
{
    // Must come before the row loop, which reads m_cutNames by row index.
    cutNames();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The sort switch: two halves in an outlined box, the current one on the surface.
    const QRectF box = QRectF(0, 0, width(), kCanonSortHeight).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, Qt::NoBrush, 10);
    for (const CanonListSort sort : {CanonListSort::canonical, CanonListSort::ranked}) {
        const bool current = sort == m_inputs.sort;
        const QRectF half = sortRect(sort).adjusted(3, 3, -3, -3);
        if (current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::surfaceLight()));
            painter.drawRoundedRect(half, 8, 8);
        }
        painter.setFont(fontPx(13, current ? QFont::Bold : QFont::Normal));
        painter.setPen(toQColor(current ? AppColors::text() : AppColors::textSecondary()));
        painter.drawText(half, Qt::AlignCenter, sort == CanonListSort::canonical ? QStringLiteral("Canonical") : QStringLiteral("Ranked"));
    }

    const LexiconScale scale = LexiconScale::current();
    const double nameWidth = width() * kCanonNameShare;
    const double barLeft = nameWidth;
    // At width 360 this leaves 360 - 136.8 - 8 - 52 = 163.2, so the track ends at 300, where the
    // value column begins. Narrow widths are held at 0.
    const double barWidth = std::max(0.0, width() - barLeft - kCanonPad - kCanonValueWidth);
    for (int i = 0; i < m_rows.size(); ++i) {
        const LexemeCanonViews::ListRow &row = m_rows.at(i);
        const QRectF area = rowRect(i);
        if (row.heading) {
            painter.setFont(canonHeadingFont());
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(area.adjusted(0, 0, 0, -4), Qt::AlignLeft | Qt::AlignBottom, m_cutNames.at(i));
            continue;
        }
        const bool selected = m_inputs.bookFilter == row.book.bookId;
        // Filled first so that the name, bar and value lie on top of the tint.
        if (selected) {
            painter.fillRect(area, toQColor(AppColors::primary().withOpacity(0.12)));
        }
        painter.setFont(canonNameFont(selected));
        painter.setPen(toQColor(row.attested ? AppColors::text() : AppColors::textMuted()));
        painter.drawText(area.adjusted(kCanonPad, 0, 0, 0).intersected(QRectF(kCanonPad, area.top(), nameWidth - kCanonPad, area.height())),
            Qt::AlignVCenter | Qt::AlignLeft, m_cutNames.at(i));
        const QRectF track(barLeft, area.center().y() - kCanonBarHeight / 2, barWidth, kCanonBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::border()));
        painter.drawRoundedRect(track, kCanonBarHeight / 2, kCanonBarHeight / 2);
        // The fraction sets the length, 0.25 giving 40.8 of a 163.2 track, while the colour comes
        // from the book's value against the maximum for the measure. A fraction of 0 shows only
        // the track.
        if (row.fraction > 0) {
            painter.setBrush(toQColor(scale.fill(row.book.valueFor(m_inputs.measure), m_maximum)));
            painter.drawRoundedRect(
                QRectF(track.left(), track.top(), barWidth * row.fraction, kCanonBarHeight), kCanonBarHeight / 2, kCanonBarHeight / 2);
        }
        painter.setFont(fontPx(13, QFont::DemiBold));
        painter.setPen(toQColor(row.attested ? AppColors::textSecondary() : AppColors::textMuted()));
        painter.drawText(QRectF(width() - kCanonValueWidth - kCanonPad, area.top(), kCanonValueWidth, area.height()),
            Qt::AlignVCenter | Qt::AlignRight, row.value);
    }
}
