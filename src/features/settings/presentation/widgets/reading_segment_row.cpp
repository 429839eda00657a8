/*
 * Draws a row of equal segments with one highlighted, and builds two settings selectors on it.
 * ReadingSegmentRow knows only labels, weights and an index: a tap is turned into an index by the
 * same rectangles that painting uses, and goes out through the callback. The preset and weight
 * selectors fill the segments from the store, and their callbacks translate the index back into a
 * value to store. Segment order and value order must therefore match.
 */
#include "features/settings/presentation/widgets/reading_segment_row.h"

#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/reading_font.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kSegmentLabelPx = 13;
constexpr double kSegmentPadV = 10;
constexpr double kSegmentRadius = 10;
constexpr double kSegmentInset = 3;
constexpr int kSegmentSelectorMargin = 8;

} // namespace

ReadingSegmentRow::ReadingSegmentRow(QList<Segment> segments, int current, std::function<void(int)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_segments(std::move(segments))
    , m_current(current)
    , m_onTap(std::move(onTap))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    QStringList names;
    for (const Segment &segment : m_segments) {
        names.append(segment.label);
    }
    setAccessibleName(names.join(QStringLiteral(", ")));
    // Relies on m_segments being set already, since the hint measures the labels.
    setFixedHeight(sizeHint().height());
}

QFont ReadingSegmentRow::labelFont(const Segment &segment) const
{
    return fontPx(kSegmentLabelPx, segment.weight);
}

QSize ReadingSegmentRow::sizeHint() const
{
    double height = 0;
    double width = 0;
    for (const Segment &segment : m_segments) {
        const QFontMetricsF metrics(labelFont(segment));
        height = std::max(height, metrics.height());
        width = std::max(width, metrics.horizontalAdvance(segment.label) + 24);
    }
    // Cells are equal, so the widest label sets the width of all. With four segments and a widest
    // label of 60 the hint is (60 + 24) * 4 = 336. A row without segments gets width 0 and only
    // the padding as height.
    return {int(std::ceil(width * std::max<qsizetype>(1, m_segments.size()))), int(std::ceil(height + 2 * kSegmentPadV))};
}

QSize ReadingSegmentRow::minimumSizeHint() const
{
    return {int(m_segments.size()) * 40, sizeHint().height()};
}

// Divides the width inside the 3 px inset evenly, without rounding. A 300 px row with four
// segments has 294 px inside and cells of 73.5, so index 2 starts at 3 + 147 = 150. The empty
// check also keeps the division from running with zero segments.
QRectF ReadingSegmentRow::segmentRect(int index) const
{
    if (m_segments.isEmpty() || index < 0 || index >= m_segments.size()) {
        return {};
    }
    const QRectF inner = QRectF(rect()).adjusted(kSegmentInset, kSegmentInset, -kSegmentInset, -kSegmentInset);
    const double cell = inner.width() / double(m_segments.size());
    return {inner.left() + cell * index, inner.top(), cell, inner.height()};
}

int ReadingSegmentRow::segmentAt(QPointF pos) const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        if (segmentRect(i).contains(pos)) {
            return i;
        }
    }
    // Reached for points in the inset around the cells, which the release handler then ignores.
    return -1;
}

void ReadingSegmentRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, frame, toQColor(AppColors::surface()), kSegmentRadius);
    for (int i = 0; i < m_segments.size(); ++i) {
        const QRectF cell = segmentRect(i);
        const bool current = i == m_current;
        if (current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary()));
            // The radius shrinks by the inset, 10 - 3 = 7, so the highlight's corners run parallel
            // to those of the frame.
            painter.drawRoundedRect(cell, kSegmentRadius - kSegmentInset, kSegmentRadius - kSegmentInset);
        }
        painter.setPen(toQColor(current ? AppColors::background() : AppColors::textSecondary()));
        painter.setFont(labelFont(m_segments[i]));
        const QString label = QFontMetricsF(painter.font()).elidedText(m_segments[i].label, Qt::ElideRight, cell.width() - 8);
        painter.drawText(cell, Qt::AlignCenter, label);
    }
}

// Reports the segment under the release point, even when it is the current one. The highlight is
// not moved here; m_current stays as it was.
void ReadingSegmentRow::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = segmentAt(event->position());
    if (index >= 0 && event->button() == Qt::LeftButton && m_onTap) {
        m_onTap(index);
    }
}

ReadingPresetSelector::ReadingPresetSelector(ReadingPreferencesStore &store, QWidget *parent)
    : QWidget(parent)
{
    // Static, so the tap callback can index it without a capture after the constructor has
    // returned. The segments are appended in this order, which makes index 2 the study preset both
    // on screen and in the callback.
    static constexpr ReadingModePreset kOrder[]
        = {ReadingModePreset::defaults, ReadingModePreset::reader, ReadingModePreset::study, ReadingModePreset::custom};
    QList<ReadingSegmentRow::Segment> segments;
    int current = 0;
    for (int i = 0; i < int(std::size(kOrder)); ++i) {
        segments.append({readingModePresetLabel(kOrder[i]), QFont::DemiBold});
        if (kOrder[i] == store.preset()) {
            current = i;
        }
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kSegmentSelectorMargin, 0, kSegmentSelectorMargin);
    QPointer<ReadingPreferencesStore> guard(&store);
    m_row = new ReadingSegmentRow(
        std::move(segments), current,
        [guard](int index) {
            if (guard) {
                guard->setPreset(kOrder[index]);
            }
        },
        this);
    layout->addWidget(m_row);
}

ReadingWeightSelector::ReadingWeightSelector(ReadingPreferencesStore &store, QWidget *parent)
    : QWidget(parent)
{
    // Copied, and copied again into the callback, so a tap is resolved against the very list the
    // segments were built from, even if the store's family has changed since.
    const QList<int> weights = readingFontFor(store.fontFamily()).weights;
    QList<ReadingSegmentRow::Segment> segments;
    for (int weight : weights) {
        segments.append({readingWeightName(weight), readingFontWeight(weight)});
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<ReadingPreferencesStore> guard(&store);
    // indexOf gives -1 when the stored weight is not among the family's weights, and then no
    // segment is highlighted. With weights 400, 600 and 700 and 600 stored, index 1 is current,
    // and a tap on the last segment stores 700.
    m_row = new ReadingSegmentRow(
        std::move(segments), int(weights.indexOf(store.fontWeight())),
        [guard, weights](int index) {
            if (guard) {
                guard->setFontWeight(weights[index]);
            }
        },
        this);
    layout->addWidget(m_row);
}

QString readingWeightName(int weight)
{
    switch (weight) {
    case 400:
        return QStringLiteral("Regular");
    case 500:
        return QStringLiteral("Medium");
    case 600:
        return QStringLiteral("Semibold");
    case 700:
        return QStringLiteral("Bold");
    // Other weights show their number, so 300 becomes "300" and a segment never lacks a label.
    default:
        return QString::number(weight);
    }
}
