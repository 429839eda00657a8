/*
 * Draws a table of topics against reference types from the study store and opens a sheet with the
 * links behind a tapped cell. A store change requests a rebuild, which recomputes the matrix and
 * then either replaces the whole grid or shows the empty face. Header and rows take their column
 * positions from the same constants, so labels stand over their cells. A tap goes from the row
 * through a callback to the card, which reads the store again and hands finished rows to the
 * sheet. The sheet's list uses one set of card rectangles for both its height and its painting.
 */
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"

#include "features/analytics/application/reference_patterns.h"
#include "features/analytics/presentation/widgets/analytics_card.h"
#include "features/study/application/add_reference_rules.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr double kTopicReferenceSheetShare = 0.65;
constexpr double kTopicReferenceSheetMin = 0.4;
constexpr double kTopicReferenceSheetMax = 0.9;

QFont topicReferenceLabelFont()
{
    return fontPx(11, QFont::DemiBold);
}

// A pill of the sheet: a fill, an outline and the label in the outline's colour.
class TopicReferenceChip : public QWidget
{
public:
    TopicReferenceChip(QString label, QColor fill, QColor ink, QWidget *parent)
        : QWidget(parent)
        , m_label(std::move(label))
        , m_fill(fill)
        , m_ink(ink)
    {
        // Fixed both ways, so the sheet's chip row keeps the pill at its size hint and leaves
        // spare width to the stretch at its end.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontPx(12, QFont::DemiBold));
        // The 24 gives 12 px on either side of the text: a label 50.3 px wide makes a pill of 51 +
        // 24 = 75 px. The font measured here must stay the one paintEvent() sets, or the label no
        // longer fits its pill.
        return QSize(int(std::ceil(metrics.horizontalAdvance(m_label))) + 24, 26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on every side puts the centre of the 1 px outline on pixel centres and
        // keeps it inside the widget. At a height of 26 the pill is 25 high, so the radius of 12.5
        // makes its ends full half circles.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(m_ink, 1));
        painter.setBrush(m_fill);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.setFont(fontPx(12, QFont::DemiBold));
        painter.drawText(rect(), int(Qt::AlignCenter), m_label);
    }

private:
    QString m_label;
    QColor m_fill;
    QColor m_ink;
};

} // namespace

TopicReferenceHeatmap::TopicReferenceHeatmap(BibleStudyStore *store, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().study())
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("TopicReferenceHeatmap"));
    const AnalyticsCardFaces parts = analyticsCardFaces(this);
    QWidget *host = parts.host;
    m_faces = parts.faces;

    m_empty = analyticsMutedText(QString::fromLatin1(kTopicReferenceEmpty), host);
    m_faces->addWidget(m_empty);

    m_full = new QWidget(host);
    auto *column = new QVBoxLayout(m_full);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(analyticsCardHeading(QString::fromUtf8(kTopicReferenceTitle), m_full));
    m_subtitle = analyticsMutedText(QString(), m_full);
    column->addWidget(m_subtitle);
    column->addSpacing(6);
    // The bare widget only fills the scroll area until rebuild(), called at the end of this
    // constructor, puts the first grid in.
    m_scroll = analyticsSidewaysScroll(new QWidget, m_full);
    m_scroll->setObjectName(QStringLiteral("TopicReferenceHeatmapScroll"));
    column->addWidget(m_scroll);
    column->addWidget(analyticsMutedText(QString::fromLatin1(kTopicReferenceCaption), m_full));
    m_faces->addWidget(m_full);

    // Store changes go through the request, while the direct call below fills the card before the
    // constructor returns.
    connect(m_store, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

QString TopicReferenceHeatmap::emptyText() const
{
    // Asks the stack which face is current rather than whether the label is visible, so the answer
    // also holds while the card itself is not on screen.
    return m_faces->currentWidget() == m_empty ? m_empty->text() : QString();
}

QString TopicReferenceHeatmap::subtitle() const
{
    return m_subtitle->text();
}

void TopicReferenceHeatmap::rebuild()
{
    m_rebuild.ran();
    m_matrix = topicReferenceMatrix(m_store->currentSnapshot());
    if (m_matrix.empty) {
        m_faces->setCurrentWidget(m_empty);
        return;
    }
    m_subtitle->setText(m_matrix.subtitle());
    auto *grid = new QWidget;
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(TopicReferenceHeatmapRow::kGap);
    // The grid takes exactly the size its layout wants, so it is not squeezed to the card's width
    // and the scroll area has something to scroll. With 5 columns and 3 topics that is 140 + 5 ×
    // 90 = 590 wide and 40 + 3 × 26 + 3 × 4 = 130 high.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    rows->addWidget(new TopicReferenceHeatmapHeader(m_matrix.columns, grid));
    // These pointers belong to the old grid, which is about to be replaced, so the list is emptied
    // before the new rows go in.
    m_rows.clear();
    // Only the topic's id is passed on, since openCellDetails() looks the topic up afresh. The
    // rows that hold this callback sit inside the card, so the captured pointer is there as long
    // as they are.
    const auto tap = [this](const Topic &topic, ReferenceType type) { openCellDetails(topic.id, type); };
    for (const Topic &topic : std::as_const(m_matrix.rows)) {
        QList<int> counts;
        for (ReferenceType type : std::as_const(m_matrix.columns)) {
            // One count per column, in column order and with zeros included, because the row
            // matches counts to columns by position.
            counts.append(m_matrix.count(topic.id, type));
        }
        auto *row = new TopicReferenceHeatmapRow(topic, m_matrix.columns, counts, m_matrix.maxCount, tap, grid);
        rows->addWidget(row);
        m_rows.append(row);
    }
    // Gives the new grid its final size before the scroll area receives it.
    grid->adjustSize();
    // The old grid goes with the scroll area's next widget.
    setSidewaysScrollContent(m_scroll, grid);
    m_faces->setCurrentWidget(m_full);
}

SheetRoute *TopicReferenceHeatmap::openCellDetails(const QString &topicId, ReferenceType type)
{
    // Works from the store's present snapshot, not from m_matrix, so links changed since the last
    // rebuild are already taken into account. One snapshot serves links, topic and passages, which
    // keeps the three consistent with each other.
    const BibleStudySnapshot data = m_store->currentSnapshot();
    const QList<ReferenceLink> links = referencesForCell(data, topicId, type);
    if (links.isEmpty()) {
        return nullptr;
    }
    std::optional<Topic> topic;
    for (const Topic &entry : data.topics) {
        if (entry.id == topicId) {
            topic = entry;
            break;
        }
    }
    // Links can name a topic id that the snapshot's topics do not hold; without a name and colour
    // for the chips, no sheet opens and the result is null.
    if (!topic) {
        return nullptr;
    }
    return TopicReferenceDetailsSheet::open(this, *topic, type, topicReferenceSheetRows(links, data.passages));
}

TopicReferenceHeatmapHeader::TopicReferenceHeatmapHeader(QList<ReferenceType> columns, QWidget *parent)
    : QWidget(parent)
    , m_columns(std::move(columns))
{
    // The same width formula as in TopicReferenceHeatmapRow; if one changes without the other, the
    // labels drift away from their cells.
    setFixedSize(TopicReferenceHeatmapRow::kNameWidth + TopicReferenceHeatmapRow::kCellWidth * int(m_columns.size()), kHeight);
}

void TopicReferenceHeatmapHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One font serves wrapping, measuring and painting, so the line breaks found by wrap() fit the
    // text as drawn.
    const QFont font = topicReferenceLabelFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const int width = TopicReferenceHeatmapRow::kCellWidth - 6;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const ReferenceType type = m_columns.at(i);
        painter.setPen(toQColor(referenceTypeDisplayColor(type)));
        const ElidedTextLabel::Lines lines = ElidedTextLabel::wrap(referenceTypeLabel(type), font, width, 2);
        // The label box is 84 wide and starts 3 px into the column, the cell below is 86 wide and
        // starts 2 px in, so both are centred on the same x. For column 1 the label starts at 140
        // + 90 + 3 = 233.
        const double left = TopicReferenceHeatmapRow::kNameWidth + TopicReferenceHeatmapRow::kCellWidth * double(i) + 3;
        // Lines are stacked up from 4 px above the bottom edge, so a one-line label sits next to
        // its cells like the last line of a two-line one. With a line height of 13, two lines
        // start at 40 - 26 - 4 = 10 and one line at 23.
        const double top = kHeight - metrics.height() * double(lines.lines.size()) - 4;
        for (qsizetype line = 0; line < lines.lines.size(); ++line) {
            painter.drawText(
                QRectF(left, top + metrics.height() * double(line), width, metrics.height()), int(Qt::AlignCenter), lines.lines.at(line));
        }
    }
}

TopicReferenceHeatmapRow::TopicReferenceHeatmapRow(
    Topic topic, QList<ReferenceType> columns, QList<int> counts, int maxCount, CellTap onCellTap, QWidget *parent)
    : QWidget(parent)
    , m_topic(std::move(topic))
    , m_columns(std::move(columns))
    , m_counts(std::move(counts))
    , m_maxCount(std::max(1, maxCount))
    , m_onCellTap(std::move(onCellTap))
{
    setFixedSize(kNameWidth + kCellWidth * int(m_columns.size()), kCellHeight);
}

QRect TopicReferenceHeatmapRow::cellRect(qsizetype column) const
{
    // Painting and hit testing both use this rectangle. Column 2 starts at 140 + 180 + 2 = 322 and
    // is 86 wide, which leaves 4 px between neighbouring cells.
    return QRect(kNameWidth + kCellWidth * int(column) + 2, 0, kCellWidth - 4, kCellHeight);
}

QColor TopicReferenceHeatmapRow::cellFill(qsizetype column) const
{
    // A column without a count reads as 0, and so gets the plain fill, no number and no tap.
    const int value = m_counts.value(column, 0);
    if (value <= 0) {
        return toQColor(AppColors::surfaceLight());
    }
    QColor fill = toQColor(referenceTypeDisplayColor(m_columns.at(column)));
    fill.setAlphaF(float(topicReferenceCellAlpha(value, m_maxCount)));
    return fill;
}

void TopicReferenceHeatmapRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontPx(12, QFont::Medium));
    painter.setPen(toQColor(AppColors::text()));
    // Taken while the name's font is set; the painter changes to the bold font of the counts
    // further down.
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QRectF(0, 0, kNameWidth - 8, kCellHeight), int(Qt::AlignLeft | Qt::AlignVCenter),
        metrics.elidedText(m_topic.name, Qt::ElideRight, kNameWidth - 8));
    const QPen border(toQColor(AppColors::border()), 1);
    painter.setFont(fontPx(12, QFont::Bold));
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const QRectF cell = QRectF(cellRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        // Set again for every cell, because drawing a count leaves the text colour in the pen.
        painter.setPen(border);
        painter.setBrush(cellFill(i));
        painter.drawRoundedRect(cell, 5, 5);
        const int value = m_counts.value(i, 0);
        if (value > 0) {
            painter.setPen(toQColor(AppColors::text()));
            painter.drawText(cell, int(Qt::AlignCenter), QString::number(value));
        }
    }
}

void TopicReferenceHeatmapRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // Only the place of the release counts. The name and the gaps between cells match no
        // rectangle, so a release there does nothing.
        if (cellRect(i).contains(event->position().toPoint())) {
            // An empty std::function throws when called, hence the second test.
            if (m_counts.value(i, 0) > 0 && m_onCellTap) {
                m_onCellTap(m_topic, m_columns.at(i));
            }
            return;
        }
    }
}

TopicReferenceDetailsSheet::TopicReferenceDetailsSheet(
    const Topic &topic, ReferenceType type, QList<TopicReferenceSheetRow> rows, QWidget *parent)
    : QWidget(parent)
    , m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("TopicReferenceDetailsSheet"));
    const QColor typeColour = toQColor(referenceTypeDisplayColor(type));
    const QColor topicColour = toQColor(analyticsTopicColor(topic.color));
    QColor topicTint = topicColour;
    // 0x33 is 51 of 255, the same 20 % that the type's tint gets as 0.2 below, so both chips look
    // equally strong.
    topicTint.setAlpha(0x33);
    QColor typeTint = typeColour;
    typeTint.setAlphaF(0.2f);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 16);
    column->setSpacing(10);
    auto *heading = new QLabel(QString::fromLatin1(kTopicReferenceSheetHeading), this);
    heading->setFont(fontPx(18, QFont::Bold));
    setTextColor(heading, AppColors::text());
    column->addWidget(heading);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(new TopicReferenceChip(topic.name, topicTint, topicColour, this));
    chips->addWidget(new TopicReferenceChip(referenceTypeLabel(type), typeTint, typeColour, this));
    // Counts the member, as the parameter was moved from in the initialiser list.
    m_count = new QLabel(topicReferenceLinksCount(m_rows.size()), this);
    m_count->setFont(fontPx(13));
    setTextColor(m_count, AppColors::textSecondary());
    chips->addWidget(m_count);
    chips->addStretch(1);
    column->addLayout(chips);

    QScrollArea *scroll = plainScrollArea(this);
    m_list = new TopicReferenceLinkList(m_rows);
    setPlainScrollContent(scroll, m_list);
    // The list takes all the height the heading and chips leave, so dragging the sheet changes
    // only how many cards show.
    column->addWidget(scroll, 1);
}

TopicReferenceLinkList::TopicReferenceLinkList(QList<TopicReferenceSheetRow> rows, QWidget *parent)
    : QWidget(parent)
    , m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("TopicReferenceLinkList"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Notes wrap, so the height depends on the width; the flag lets layouts ask heightForWidth()
    // instead of relying on a fixed hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TopicReferenceLinkList::heightForWidth(int width) const
{
    const QList<QRectF> cards = cardRects(width);
    // The last card's bottom has no gap after it, and rounding up keeps a fractional edge inside
    // the widget. The empty case is answered first because last() needs an element.
    return cards.isEmpty() ? 0 : int(std::ceil(cards.last().bottom()));
}

QSize TopicReferenceLinkList::sizeHint() const
{
    return QSize(400, heightForWidth(std::max(width(), 400)));
}

QList<QRectF> TopicReferenceLinkList::cardRects(int width) const
{
    // Height queries and every paint come through here, so the last layout is kept. The width is
    // enough as a key because m_rows is set only in the constructor; code that replaced the rows
    // would also have to reset m_laidOutWidth.
    if (width == m_laidOutWidth && m_laidOut.size() == m_rows.size()) {
        return m_laidOut;
    }
    const QFontMetricsF reference(fontPx(13, QFont::DemiBold));
    const QFontMetricsF note(fontPx(12));
    // 12 px of padding on both sides leave 376 for text at a width of 400; the lower bound keeps
    // the wrapping box from going negative in a very narrow widget.
    const double textWidth = std::max(1.0, double(width) - 2 * kPadX);
    QList<QRectF> cards;
    cards.reserve(m_rows.size());
    double top = 0;
    for (const TopicReferenceSheetRow &row : m_rows) {
        double height = kPadY + reference.height() + kPadY;
        if (!row.note.isEmpty()) {
            // The box is so tall that only its width limits the text, and the result is the
            // wrapped height. With a reference line of 16 and a note of 30, the card is 10 + 16 +
            // 10 + 6 + 30 = 72 high and the next one starts at 80.
            height += kNoteGap + note.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, row.note).height();
        }
        cards.append(QRectF(0, top, width, height));
        top += height + kGap;
    }
    m_laidOutWidth = width;
    m_laidOut = cards;
    return cards;
}

void TopicReferenceLinkList::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> cards = cardRects(width());
    const QRectF exposed = event->rect();
    const QFont referenceFont = fontPx(13, QFont::DemiBold);
    const QFont noteFont = fontPx(12);
    const QFontMetricsF reference(referenceFont);
    const QColor ink = toQColor(AppColors::text());
    const QColor muted = toQColor(AppColors::textSecondary());
    const QColor icon = toQColor(AppColors::textMuted());
    const QPen border(toQColor(AppColors::border()), 1);
    const QColor fill = toQColor(AppColors::surface());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QRectF card = cards.at(i);
        if (!card.intersects(exposed)) {
            continue;
        }
        // The rectangles were made one per row in the same order, so one index serves both lists.
        const TopicReferenceSheetRow &row = m_rows.at(i);
        painter.setPen(border);
        painter.setBrush(fill);
        painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // The two references share the width left by the swap icon between them.
        const double line = card.top() + kPadY;
        // At a width of 400 each reference gets (400 - 24 - 30) / 2 = 173: the first runs from 12
        // to 185, the icon box to 215 and the second to 388, the right padding.
        const double share = (card.width() - 2 * kPadX - kIconBox) / 2;
        painter.setFont(referenceFont);
        painter.setPen(ink);
        painter.drawText(QRectF(card.left() + kPadX, line, share, reference.height()), int(Qt::AlignLeft | Qt::AlignVCenter),
            reference.elidedText(row.from, Qt::ElideRight, share));
        MaterialIcons::paint(
            painter, QRectF(card.left() + kPadX + share, line, kIconBox, reference.height()), QStringLiteral("swap_horiz"), icon, 18);
        // The icon is painted with the same painter, so font and pen are set again rather than
        // relying on what that call leaves behind.
        painter.setFont(referenceFont);
        painter.setPen(ink);
        painter.drawText(QRectF(card.left() + kPadX + share + kIconBox, line, share, reference.height()),
            int(Qt::AlignLeft | Qt::AlignVCenter), reference.elidedText(row.to, Qt::ElideRight, share));
        if (!row.note.isEmpty()) {
            painter.setFont(noteFont);
            painter.setPen(muted);
            const double noteTop = line + reference.height() + kNoteGap;
            // The rectangle's height comes out as exactly the note height measured in cardRects().
            // Font, width and paddings have to stay the same in both places, or the last lines of
            // a note are cut or leave a hole.
            painter.drawText(QRectF(card.left() + kPadX, noteTop, card.width() - 2 * kPadX, card.bottom() - kPadY - noteTop),
                int(Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop), row.note);
        }
    }
}

QString TopicReferenceDetailsSheet::countText() const
{
    return m_count->text();
}

SheetRoute *TopicReferenceDetailsSheet::open(QWidget *context, const Topic &topic, ReferenceType type, QList<TopicReferenceSheetRow> rows)
{
    SheetShape shape;
    shape.heightFraction = kTopicReferenceSheetShare;
    shape.minHeightFraction = kTopicReferenceSheetMin;
    shape.maxHeightFraction = kTopicReferenceSheetMax;
    return SheetHost::open(context, new TopicReferenceDetailsSheet(topic, type, std::move(rows)), SheetHost::defaultOptions(), shape);
}
