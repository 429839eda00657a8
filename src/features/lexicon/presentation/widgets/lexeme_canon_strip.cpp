/*
 * Lays out, paints and hit-tests a wrapping grid of book cells with a two-part legend beneath it.
 * The constructor turns the inputs into parallel lists of names, short names and values, one entry
 * per book in the order of stats.books, so a single index serves the lists, the cell rectangles
 * and the books alike. Painting, sizing, tooltips, mouse hits and accessible rectangles go through
 * layoutFor, which caches one layout keyed by width. Mouse and accessibility presses both end in
 * pressAccessibleCell, which hands the book id to the page.
 */
#include "features/lexicon/presentation/widgets/lexeme_canon_strip.h"

#include "features/lexicon/domain/lexicon_scale.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStripLegendGap = 10;
constexpr double kStripLegendLine = 18;
constexpr double kStripLegendSpacing = 12;
constexpr double kStripSwatch = 12;
constexpr double kStripRampWidth = 96;
constexpr double kStripCellRadius = 6;

QFont stripShortFont()
{
    return fontPx(12, QFont::DemiBold);
}

QFont stripValueFont()
{
    return fontPx(11);
}

QFont stripLegendFont()
{
    return fontPx(11);
}

} // namespace

// Derives whatever does not depend on the width once, here. No method refreshes these lists, so
// another measure or another selected book needs a new strip.
LexemeCanonStrip::LexemeCanonStrip(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    m_maximum = m_inputs.stats.maxValueFor(m_inputs.measure);
    for (const LexemeBookStat &book : std::as_const(m_inputs.stats.books)) {
        const QString name = nameOf(book.bookId);
        m_names.append(name);
        m_shortNames.append(LexemeCanonViews::abbreviate(name));
        m_values.append(LexemeCanonViews::valueText(book, m_inputs.measure));
    }
    m_divisions = LexemeCanonViews::divisionRuns(m_inputs.stats);
    m_legendMaximum = LexemeCanonViews::scaleLegendMaximum(m_maximum, m_inputs.measure);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Cells and division labels wrap, so the height follows from the width and the policy has to
    // announce it.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Before the first accessibility question, which the name may already raise.
    installPaintedCellsAccessibility();
    setAccessibleName(QStringLiteral("Books of the canon"));
}

// The first pair with the id wins. An id without a name is shown as itself, so the cell still has
// a label.
QString LexemeCanonStrip::nameOf(const QString &bookId) const
{
    for (const auto &[id, name] : m_inputs.bookNames) {
        if (id == bookId) {
            return name;
        }
    }
    return bookId;
}

// Returns a reference into the cache, which a call with another width overwrites, so it must not
// be kept across such a call. The cache starts at width -1, which no real width matches, so the
// first call builds it.
const LexemeCanonStrip::Layout &LexemeCanonStrip::layoutFor(int width) const
{
    if (m_layout.width == width) {
        return m_layout;
    }
    Layout layout;
    layout.width = width;
    const int books = int(m_inputs.stats.books.size());
    // The books share the room the gaps leave, so a canon that fits stays on one line.
    layout.cell = LexemeCanonViews::cellWidth(width - std::max(0, books - 1) * kCellGap, books);
    // The last cell of a line has no gap after it, so one gap is added to the width before
    // dividing. With cells 40 wide in 166, (166 + 2) / (40 + 2) gives 4, and 4 * 40 + 3 * 2 is
    // just 166. At least one cell goes on a line, however narrow the strip.
    const int perLine = std::max(1, int((width + kCellGap) / (layout.cell + kCellGap)));
    for (int i = 0; i < books; ++i) {
        const int line = i / perLine;
        const int column = i % perLine;
        layout.cells.append(QRectF(column * (layout.cell + kCellGap), line * (LexemeCanonViews::kCellHeight + kCellGap), layout.cell,
            LexemeCanonViews::kCellHeight));
    }
    // Rounds up: 66 books at 20 per line give (66 + 19) / 20 = 4 lines. Without books there are 0
    // lines, and the clamp on the gaps below keeps the top from turning negative.
    const int lines = books > 0 ? (books + perLine - 1) / perLine : 0;
    double top = lines * LexemeCanonViews::kCellHeight + std::max(0, lines - 1) * kCellGap + kStripLegendGap;

    // The parts of the canon as words that wrap like a row of chips.
    const QFontMetricsF metrics(stripLegendFont());
    double x = 0;
    for (const QString &label : m_divisions) {
        const double w = metrics.horizontalAdvance(label);
        // A label wider than the whole strip stays on the line it starts; without the x > 0 test
        // it would leave an empty line above itself.
        if (x > 0 && x + w > width) {
            x = 0;
            top += kStripLegendLine;
        }
        layout.divisionRects.append(QRectF(x, top, w, kStripLegendLine));
        x += w + kStripLegendSpacing;
    }
    // The loop leaves top at the last label line, so step past that line. Without divisions the
    // scale moves up into this place.
    if (!m_divisions.isEmpty()) {
        top += kStripLegendLine + 4;
    }
    layout.scaleTop = top;
    layout.height = top + kStripLegendLine;

    // The scale: "not attested" beside the empty colour, then 0, the ramp and the maximum.
    const double mid = top + kStripLegendLine / 2;
    const auto word
        = [&](const QString &text, double left) { return QRectF(left, top, metrics.horizontalAdvance(text) + 1, kStripLegendLine); };
    // Each piece starts from the right edge of the one before: the swatch ends at 12, so the words
    // beside it start at 16. The texts measured here must match the ones paintEvent draws.
    layout.swatch = QRectF(0, mid - kStripSwatch / 2, kStripSwatch, kStripSwatch);
    layout.notAttested = word(QStringLiteral("not attested"), layout.swatch.right() + 4);
    layout.zero = word(QStringLiteral("0"), layout.notAttested.right() + 6 + kStripLegendSpacing);
    layout.ramp = QRectF(layout.zero.right() + 6, mid - kStripSwatch / 2, kStripRampWidth, kStripSwatch);
    layout.maximum = word(m_legendMaximum, layout.ramp.right() + 6);
    m_layout = layout;
    return m_layout;
}

QRectF LexemeCanonStrip::cellRect(int index) const
{
    // value() yields an empty rectangle for an index outside the cells, where at() would assert.
    return layoutFor(width()).cells.value(index);
}

int LexemeCanonStrip::heightForWidth(int width) const
{
    // Rounded up, because a truncated height would cut the bottom of the scale line.
    return int(std::ceil(layoutFor(width).height));
}

QSize LexemeCanonStrip::sizeHint() const
{
    return QSize(640, heightForWidth(640));
}

QString LexemeCanonStrip::tooltipAt(int index) const
{
    // The index must be that of an existing book: at() does not tolerate -1, so callers check the
    // result of cellAt first.
    return LexemeCanonViews::cellTooltip(m_names.at(index), m_inputs.stats.books.at(index), m_inputs.measure);
}

QString LexemeCanonStrip::accessibleCellName(int index) const
{
    return LexemeCanonViews::cellAccessibleLabel(m_names.at(index), m_inputs.stats.books.at(index), m_inputs.measure);
}

bool LexemeCanonStrip::accessibleCellSelected(int index) const
{
    return m_inputs.bookFilter == m_inputs.stats.books.at(index).bookId;
}

void LexemeCanonStrip::pressAccessibleCell(int index)
{
    if (m_inputs.onBookTap) {
        m_inputs.onBookTap(m_inputs.stats.books.at(index).bookId);
    }
}

// Gives -1 for the gaps between cells and for the legends.
int LexemeCanonStrip::cellAt(QPointF point) const
{
    const Layout &layout = layoutFor(width());
    for (int i = 0; i < layout.cells.size(); ++i) {
        if (layout.cells.at(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

bool LexemeCanonStrip::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = cellAt(help->pos());
        if (index >= 0) {
            // The cell's rectangle goes along so that the tip disappears once the cursor leaves
            // that cell.
            QToolTip::showText(help->globalPos(), tooltipAt(index), this, cellRect(index).toAlignedRect());
        } else {
            QToolTip::hideText();
            // Ignored, the event can travel on to the parent widget, which may have a tooltip of
            // its own.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void LexemeCanonStrip::mousePressEvent(QMouseEvent *event)
{
    m_pressed = cellAt(event->position());
    event->accept();
}

void LexemeCanonStrip::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap counts only when press and release fall on the same cell; sliding to another cell
    // cancels it.
    const int index = cellAt(event->position());
    // Every cell responds, the books without the word too.
    if (index >= 0 && index == m_pressed) {
        pressAccessibleCell(index);
    }
    m_pressed = -1;
    event->accept();
}

void LexemeCanonStrip::paintEvent(QPaintEvent *)
{
    const Layout &layout = layoutFor(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LexiconScale scale = LexiconScale::current();
    const Color surface = AppColors::surface();

    for (int i = 0; i < layout.cells.size(); ++i) {
        const LexemeBookStat &book = m_inputs.stats.books.at(i);
        // The count decides the ink, whichever measure is shown: a book without the word gets
        // muted text, the others an ink chosen against their own fill.
        const bool attested = book.count >= 1;
        // Opaque: the ramp's translucent colour laid over the card in advance.
        const Color fill = compositeOver(scale.fill(book.valueFor(m_inputs.measure), m_maximum), surface);
        const QRectF cell = layout.cells.at(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(fill));
        painter.drawRoundedRect(cell, kStripCellRadius, kStripCellRadius);
        if (m_inputs.bookFilter == book.bookId) {
            painter.setPen(QPen(toQColor(AppColors::accent()), 2));
            painter.setBrush(Qt::NoBrush);
            // A pen 2 wide reaches 1 to each side of its path, so the path is inset by 1 to keep
            // the ring within the cell, and the radius shrinks with it.
            painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), kStripCellRadius - 1, kStripCellRadius - 1);
        }
        painter.setPen(toQColor(attested ? LexiconScale::inkOn(fill) : AppColors::textMuted()));
        // The upper half of this inner box takes the short name, the lower half the value.
        const QRectF inner = cell.adjusted(2, 6, -2, -6);
        painter.setFont(stripShortFont());
        painter.drawText(
            QRectF(inner.left(), inner.top(), inner.width(), inner.height() / 2), Qt::AlignCenter | Qt::TextSingleLine, m_shortNames.at(i));
        painter.setFont(stripValueFont());
        painter.drawText(QRectF(inner.left(), inner.center().y(), inner.width(), inner.height() / 2), Qt::AlignCenter | Qt::TextSingleLine,
            m_values.at(i));
    }

    painter.setFont(stripLegendFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    for (int i = 0; i < layout.divisionRects.size(); ++i) {
        painter.drawText(layout.divisionRects.at(i), Qt::AlignLeft | Qt::AlignVCenter, m_divisions.at(i));
    }

    // The scale legend, placed once per width.
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(compositeOver(scale.empty, surface)));
    painter.drawRoundedRect(layout.swatch, 3, 3);
    QLinearGradient ramp(layout.ramp.left(), 0, layout.ramp.right(), 0);
    // The ramp begins just above zero, since the empty colour already has its own swatch.
    ramp.setColorAt(0, toQColor(compositeOver(scale.fill(0.001, m_maximum), surface)));
    ramp.setColorAt(1, toQColor(compositeOver(scale.fill(m_maximum, m_maximum), surface)));
    painter.setBrush(ramp);
    painter.drawRoundedRect(layout.ramp, 3, 3);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(layout.notAttested, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("not attested"));
    painter.drawText(layout.zero, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawText(layout.maximum, Qt::AlignLeft | Qt::AlignVCenter, m_legendMaximum);
}
