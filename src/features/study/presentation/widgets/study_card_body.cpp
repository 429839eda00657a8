/*
 * Builds the summary column of a study card from small widgets that paint themselves.
 * StudyCardBody chooses which ones to create from its data; they turn the records into texts,
 * counts, colours and sizes in their constructors and paint from those. The two wrapping views run
 * flow() both for heightForWidth() and for resizeEvent(), so the height asked of the layout
 * matches the boxes painted later. Fonts and paddings are shared between measuring and drawing and
 * have to change together.
 */
#include "features/study/presentation/widgets/study_card_body.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/clock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kCardChipGap = 6;
constexpr double kChipPadH = 8;
constexpr double kChipPadV = 3;
constexpr double kNoteIcon = 13;

QFont statsFont()
{
    return fontPx(12);
}

QFont chipFont()
{
    QFont font = fontPx(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont legendFont()
{
    return fontPx(10);
}

// Boxes of `sizes` flowed left to right within `width`, wrapping with the gaps given.
QList<QRectF> flow(const QList<QSizeF> &sizes, double width, double spacing, double runSpacing)
{
    QList<QRectF> boxes;
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    for (const QSizeF &size : sizes) {
        // The x > 0 test keeps a box wider than the line at the start of its own line instead of
        // leaving an empty line above it. With width 100, spacing 6 and boxes 40, 50 and 30 wide,
        // the second sits at 46 and ends at 96; the third would start at 102, so it wraps to x 0.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += lineHeight + runSpacing;
            lineHeight = 0;
        }
        boxes.append(QRectF(QPointF(x, y), size));
        // The gap is added after the box and is not part of the fit test for that box, so a line
        // may end flush with the width.
        x += size.width() + spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    return boxes;
}

// Takes the lowest edge of the boxes, since the last one need not be the tallest of its line. An
// empty list gives 0.
double flowHeight(const QList<QRectF> &boxes)
{
    double bottom = 0;
    for (const QRectF &box : boxes) {
        bottom = std::max(bottom, box.bottom());
    }
    return bottom;
}

// Corners of half the height give fully round ends. The path serves as a chip's outline and as the
// clip that rounds the bars.
QPainterPath cardPill(const QRectF &box)
{
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

} // namespace

// --- Stats strip -----------------------------------------------------------------

StudyStatsStrip::StudyStatsStrip(
    int noteCount, std::optional<qint64> updatedAtMs, int referenceCount, int topicCount, const Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_noteCount(noteCount)
    , m_text(statsStripText(noteCount, updatedAtMs, referenceCount, topicCount, (clock ? *clock : Clock::system()).nowMs()))
{
    // The text was composed once in the initialiser list, from the clock's time at that moment, so
    // an age in it does not advance while the widget lives. The accessible name keeps the whole
    // line even when painting cuts it.
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize StudyStatsStrip::sizeHint() const
{
    const QFontMetricsF metrics(statsFont());
    const double icon = m_noteCount > 0 ? kNoteIcon + 3 : 0;
    // With neither notes nor text the height is 0, so the strip takes no room in the column.
    const int height = (m_noteCount > 0 || !m_text.isEmpty()) ? int(std::ceil(metrics.height())) : 0;
    return QSize(int(std::ceil(icon + metrics.horizontalAdvance(m_text))), height);
}

// A minimum width of 0 lets the layout make the strip narrower than its text; paintEvent() then
// elides. Without it a long line could force the card wider.
QSize StudyStatsStrip::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void StudyStatsStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = toQColor(AppColors::textSecondary());
    double x = 0;
    if (m_noteCount > 0) {
        MaterialIcons::paint(
            painter, QRectF(0, (height() - kNoteIcon) / 2, kNoteIcon, kNoteIcon), QStringLiteral("notes"), color, kNoteIcon);
        x = kNoteIcon + 3;
    }
    const QFont font = statsFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    // The icon and its gap take 16, so a narrower strip would give a negative width here; it is
    // held at 0.
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, std::max(0.0, width() - x));
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// --- Topic chips -----------------------------------------------------------------

StudyTopicChips::StudyTopicChips(const QList<Topic> &topics, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::natural(), parent)
{
    // The plan decides which topics get a chip and what the closing chip says; an empty `more`
    // means there is no closing chip.
    const TopicChipPlan plan = topicChipPlan(topics);
    const QFontMetricsF metrics(chipFont());
    // Chip sizes depend on the label and the fixed font alone, so they are measured once. A label
    // 30.4 wide in a font 13.2 high gives 31 + 16 = 47 by 14 + 6 = 20.
    const auto sized = [&](const QString &label) {
        return QSizeF(std::ceil(metrics.horizontalAdvance(label)) + 2 * kChipPadH, std::ceil(metrics.height()) + 2 * kChipPadV);
    };
    for (const Topic &topic : plan.shown) {
        m_chips.append(Chip{topic.name, studyHex(topic.color), sized(topic.name)});
    }
    if (!plan.more.isEmpty()) {
        m_chips.append(Chip{plan.more, std::nullopt, sized(plan.more)});
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask for heightForWidth(), and wrapped lines of chips
    // would be cut.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList StudyTopicChips::labels() const
{
    QStringList labels;
    for (const Chip &chip : m_chips) {
        labels << chip.label;
    }
    return labels;
}

// Box i belongs to chip i; paintEvent() pairs them by index.
QList<QRectF> StudyTopicChips::placeFor(double width) const
{
    QList<QSizeF> sizes;
    for (const Chip &chip : m_chips) {
        sizes.append(chip.size);
    }
    return flow(sizes, width, kCardChipGap, kCardChipGap);
}

int StudyTopicChips::heightForWidth(int width) const
{
    return int(std::ceil(flowHeight(placeFor(width))));
}

// The width of the chips on a single line. Each chip adds a gap and the last gap is taken off
// again: 47 and 30 wide give 53 + 36 - 6 = 83. Without chips the result would be -6, hence the
// floor of 0.
int StudyTopicChips::hintWidth() const
{
    double wide = 0;
    for (const Chip &chip : m_chips) {
        wide += chip.size.width() + kCardChipGap;
    }
    const int w = int(std::ceil(std::max(0.0, wide - kCardChipGap)));
    return w;
}

// Places the chips once per size, so that painting just reads the boxes.
void StudyTopicChips::resizeEvent(QResizeEvent *)
{
    m_boxes = placeFor(width());
}

void StudyTopicChips::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(chipFont());
    // The boxes stay empty until the first resize event; the second bound covers a paint before
    // that.
    for (int i = 0; i < m_chips.size() && i < m_boxes.size(); ++i) {
        const QRectF box = m_boxes.at(i).adjusted(0.5, 0.5, -0.5, -0.5);
        const Chip &chip = m_chips.at(i);
        painter.setPen(QPen(toQColor(chip.border.value_or(AppColors::border())), 1));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawPath(cardPill(box));
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(m_boxes.at(i), Qt::AlignCenter, chip.label);
    }
}

// --- Topic ribbon ----------------------------------------------------------------

TopicRibbon::TopicRibbon(const QList<Topic> &topics, double height, QWidget *parent)
    : QWidget(parent)
    , m_height(height)
{
    for (const Topic &topic : topics) {
        // A topic without a colour still gets an entry, so the segments keep their equal shares
        // and their order.
        m_colors.append(topicColor(topic.color));
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // isEmpty() looks at m_colors, so the height can be set only after the loop has filled it.
    setFixedHeight(isEmpty() ? 0 : int(std::ceil(height)));
}

QSize TopicRibbon::sizeHint() const
{
    return isEmpty() ? QSize(0, 0) : QSize(120, int(std::ceil(m_height)));
}

void TopicRibbon::paintEvent(QPaintEvent *)
{
    // Also guards the division by the number of colours below.
    if (isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, 0, width(), m_height);
    painter.setClipPath(cardPill(bar));
    // Three topics on a ribbon 120 wide get 40 each; they are filled from 0 to 41, 40 to 81 and 80
    // to 120.
    const double segment = bar.width() / m_colors.size();
    for (int i = 0; i < m_colors.size(); ++i) {
        if (!m_colors.at(i)) {
            continue;
        }
        // Segments overlap by a pixel so that no seam shows between them.
        painter.fillRect(
            QRectF(i * segment, 0, segment + (i + 1 < m_colors.size() ? 1 : 0), m_height), toQColor(m_colors.at(i)->withOpacity(0.85)));
    }
}

// --- Reference type bar ----------------------------------------------------------

namespace {

constexpr double kTypeBarHeight = 6;
constexpr double kLegendGap = 5;
constexpr double kCardDot = 7;

} // namespace

ReferenceTypeBar::ReferenceTypeBar(const QList<ReferenceLink> &references, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(240).withMinimum(0, 1000), parent)
    , m_counts(referenceTypesByCount(references))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList ReferenceTypeBar::legendLabels() const
{
    QStringList labels;
    // mid() copes with fewer than three kinds. Label i belongs to m_counts[i], which paintEvent()
    // relies on for the colour of the dot.
    for (const auto &entry : m_counts.mid(0, 3)) {
        labels << referenceTypeLegendLabel(entry.first);
    }
    return labels;
}

// Each entry is the dot, a gap of 4 and the label: a label 30.2 wide takes 7 + 4 + 31 = 42. The
// boxes start at y 0, and paintEvent() moves them below the bar.
QList<QRectF> ReferenceTypeBar::legendFor(double width) const
{
    const QFontMetricsF metrics(legendFont());
    QList<QSizeF> sizes;
    for (const QString &label : legendLabels()) {
        sizes.append(QSizeF(kCardDot + 4 + std::ceil(metrics.horizontalAdvance(label)), std::ceil(metrics.height())));
    }
    return flow(sizes, width, 10, 3);
}

int ReferenceTypeBar::heightForWidth(int width) const
{
    return int(std::ceil(kTypeBarHeight + kLegendGap + flowHeight(legendFor(width))));
}

void ReferenceTypeBar::resizeEvent(QResizeEvent *)
{
    m_legend = legendFor(width());
}

void ReferenceTypeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    int total = 0;
    for (const auto &entry : m_counts) {
        total += entry.second;
    }
    const QRectF bar(0, 0, width(), kTypeBarHeight);
    // Without links the total is 0 and the shares below would divide by it.
    if (total > 0) {
        // The clip to the bar must be gone before the legend is drawn, as the legend lies below
        // the bar.
        painter.save();
        painter.setClipPath(cardPill(bar));
        double x = 0;
        for (const auto &[type, count] : m_counts) {
            // The width is a double, so multiplying first avoids integer division. On a bar 200
            // wide, counts of 3 and 1 give 150 and 50.
            const double w = bar.width() * count / total;
            painter.fillRect(
                QRectF(x, 0, w + 1, kTypeBarHeight), toQColor(referenceTypeColor(type, AppColors::textMuted()).withOpacity(0.9)));
            // Moves on by the exact share, although the fill is a pixel wider to hide the seam.
            // The last segment's extra pixel falls outside the clip.
            x += w;
        }
        painter.restore();
    }
    const QFont font = legendFont();
    painter.setFont(font);
    const QStringList labels = legendLabels();
    for (int i = 0; i < labels.size() && i < m_legend.size(); ++i) {
        const QRectF box = m_legend.at(i).translated(0, kTypeBarHeight + kLegendGap);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(referenceTypeColor(m_counts.at(i).first, AppColors::textMuted())));
        painter.drawEllipse(QRectF(box.left(), box.center().y() - kCardDot / 2, kCardDot, kCardDot));
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(box.adjusted(kCardDot + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, labels.at(i));
    }
}

// --- Topic weight bars -----------------------------------------------------------

namespace {

constexpr double kWeightName = 82;
constexpr double kWeightBar = 7;
constexpr double kWeightRowGap = 5;

QFont weightNameFont()
{
    return fontPx(11);
}

// The name and the percent use different fonts; the taller one sets the row. sizeHint() and
// paintEvent() both call this, so the fixed height fits the rows drawn.
double weightRowHeight()
{
    return std::ceil(std::max(QFontMetricsF(weightNameFont()).height(), QFontMetricsF(legendFont()).height()));
}

} // namespace

TopicWeightBars::TopicWeightBars(const TopicVerseWeight &weight, const QList<Topic> &topics, QWidget *parent)
    : QWidget(parent)
    , m_bars(topicWeightBars(weight, topics))
{
    const QFontMetricsF metrics(legendFont());
    for (const TopicWeightBar &bar : m_bars) {
        // The widest label sets one column width, so the tracks of all rows end at the same x.
        m_labelWidth = std::max(m_labelWidth, std::ceil(metrics.horizontalAdvance(bar.label)));
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

QSize TopicWeightBars::sizeHint() const
{
    // The 120 is a nominal track; the real one takes the width left over. The last row carries its
    // gap too: three rows of 14 give 3 * 19 = 57.
    return QSize(int(kWeightName + 6 + 120 + 6 + m_labelWidth), int(m_bars.size() * (weightRowHeight() + kWeightRowGap)));
}

void TopicWeightBars::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double row = weightRowHeight();
    const QFontMetricsF nameMetrics(weightNameFont());
    for (int i = 0; i < m_bars.size(); ++i) {
        const TopicWeightBar &bar = m_bars.at(i);
        const double top = i * (row + kWeightRowGap);
        painter.setFont(weightNameFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(0, top, kWeightName, row), Qt::AlignLeft | Qt::AlignVCenter,
            nameMetrics.elidedText(bar.name, Qt::ElideRight, kWeightName));
        const double left = kWeightName + 6;
        // At a width of 300 with labels 28 wide the track is 300 - 88 - 6 - 28 = 178. A very
        // narrow widget gets an empty track, not a negative one.
        const double trackWidth = std::max(0.0, width() - left - 6 - m_labelWidth);
        const QRectF track(left, top + (row - kWeightBar) / 2, trackWidth, kWeightBar);
        painter.save();
        // One clip rounds both the background and the fill, and it is lifted before the label,
        // which lies outside the track.
        painter.setClipPath(cardPill(track));
        painter.fillRect(track, toQColor(AppColors::background()));
        painter.fillRect(QRectF(track.left(), track.top(), track.width() * bar.fill, track.height()),
            toQColor(bar.color.value_or(AppColors::primary())));
        painter.restore();
        painter.setFont(legendFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(width() - m_labelWidth, top, m_labelWidth, row), Qt::AlignRight | Qt::AlignVCenter, bar.label);
    }
}

// --- Body ------------------------------------------------------------------------

StudyCardBody::StudyCardBody(const Data &data, const Clock *clock, QWidget *parent)
    : QWidget(parent)
{
    // The children below are made without a parent; addWidget() hands them to this widget, which
    // then owns them.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // No automatic spacing: each section adds its own gap, so a section left out leaves no gap
    // behind.
    column->setSpacing(0);
    column->addSpacing(6);
    m_stats = new StudyStatsStrip(data.noteCount, data.lastActivity, data.referenceCount, int(data.topics.size()), clock);
    column->addWidget(m_stats);
    // When a section is skipped its pointer stays null, so callers of the accessors must check for
    // that.
    if (!data.topics.isEmpty()) {
        column->addSpacing(8);
        m_chips = new StudyTopicChips(data.topics);
        column->addWidget(m_chips);
    }
    if (!data.references.isEmpty()) {
        column->addSpacing(10);
        m_typeBar = new ReferenceTypeBar(data.references);
        column->addWidget(m_typeBar);
    }
    if (!data.topics.isEmpty()) {
        column->addSpacing(10);
        // With topics, either the weight bars or the ribbon is made, not both. A weighing that
        // exists but holds no topics falls back to the ribbon.
        if (data.weight && !data.weight->topics.isEmpty()) {
            m_weightBars = new TopicWeightBars(*data.weight, data.topics);
            column->addWidget(m_weightBars);
        } else {
            m_ribbon = new TopicRibbon(data.topics, 6);
            column->addWidget(m_ribbon);
        }
    }
}
