/*
 * Paints a clause note's tags as pills and sets them out in rows that wrap. Each pill measures and
 * paints its text with the same font, and the row's place() turns those sizes into boxes. Both
 * heightForWidth() and resizeEvent() go through place(), so the height promised to the layout
 * matches where the pills end up.
 */
#include "features/lexicon/presentation/widgets/clause_note_tag_chips.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QPainter>

namespace {

constexpr int kTagGap = 6;

QFont clauseTagFont()
{
    return fontPx(11.5);
}

} // namespace

ClauseNoteTagChip::ClauseNoteTagChip(const QString &tag, QWidget *parent)
    : QWidget(parent)
    , m_tag(tag)
{
    setObjectName(QStringLiteral("clause-note-tag"));
    setAccessibleName(tag);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ClauseNoteTagChip::sizeHint() const
{
    const QFontMetricsF metrics(clauseTagFont());
    // The 16 is the 8 px that paintEvent() leaves free at each side: a text 40.2 px wide gives 41
    // + 16 = 57.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_tag))) + 16, int(std::ceil(metrics.height())) + 6);
}

void ClauseNoteTagChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the 1 px outline, centred on its path, stays inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.setFont(clauseTagFont());
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(rect()).adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextSingleLine, m_tag);
}

ClauseNoteTagRow *ClauseNoteTagRow::forTags(const QStringList &tags, QWidget *parent)
{
    return tags.isEmpty() ? nullptr : new ClauseNoteTagRow(tags, parent);
}

ClauseNoteTagRow::ClauseNoteTagRow(const QStringList &tags, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(320), parent)
{
    setObjectName(QStringLiteral("clause-note-tags"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const QString &tag : tags) {
        m_chips.append(new ClauseNoteTagChip(tag, this));
    }
}

QList<QRect> ClauseNoteTagRow::place(int width) const
{
    QList<QRect> boxes;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const ClauseNoteTagChip *chip : m_chips) {
        const QSize size = chip->sizeHint();
        // At width 100, pills of 60 and 50 do not share a row: the second would start at 66 and
        // end at 116. The test for x > 0 lets a pill wider than the row stand alone without an
        // empty row before it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kTagGap;
            rowHeight = 0;
        }
        boxes.append(QRect(QPoint(x, y), size));
        x += size.width() + kTagGap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return boxes;
}

int ClauseNoteTagRow::heightForWidth(int width) const
{
    int bottom = 0;
    for (const QRect &box : place(width)) {
        // QRect::bottom() is the last row of pixels inside the box, so the height is one more.
        bottom = std::max(bottom, box.bottom() + 1);
    }
    return bottom;
}

void ClauseNoteTagRow::resizeEvent(QResizeEvent *)
{
    const QList<QRect> boxes = place(width());
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setGeometry(boxes[i]);
    }
}
