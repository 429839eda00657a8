/*
 * Paints the segmented switch of the insights cards and its segments. The view makes one segment
 * per label and lays them side by side in a frame; a click calls onChanged with the segment's
 * index and leaves m_selected as it was. The choice moves when the owner answers with
 * setSelectedIndex, which passes the new state on to the segments.
 */
#include "shared/widgets/insights_toggle.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr auto kInsightsToggleFade = 160ms;
constexpr int kInsightsToggleMargin = 3;
constexpr double kInsightsToggleRadius = 9;
constexpr double kInsightsToggleSegmentRadius = 7;
constexpr int kInsightsToggleSegmentPadX = 11;
constexpr int kInsightsToggleSegmentPadY = 5;

} // namespace

InsightsToggleSegment::InsightsToggleSegment(const QString &label, bool selected, QWidget *parent, TickerProvider *ticker)
    : FadingSegment(label, selected, kInsightsToggleFade, parent, ticker)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

QFont InsightsToggleSegment::labelFont() const
{
    return fontPx(11.5, QFont::DemiBold, font());
}

QSize InsightsToggleSegment::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // Rounded up so that no fraction of the label is cut: a text of 40.2 by 13.4 gives 41 + 22 =
    // 63 by 14 + 10 = 24.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * kInsightsToggleSegmentPadX,
        int(std::ceil(metrics.height())) + 2 * kInsightsToggleSegmentPadY);
}

void InsightsToggleSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = fillValue();
    const QRectF box(rect());
    paintSegmentFill(painter, box, AppColors::surface(), t, kInsightsToggleSegmentRadius, hasFocus(), 0.75, kInsightsToggleSegmentRadius);
    painter.setFont(labelFont());
    // Text colour and fill follow the same t, so they change in step.
    painter.setPen(toQColor(lerpColor(AppColors::textSecondary(), AppColors::text(), t)));
    painter.drawText(box, Qt::AlignCenter, text());
}

InsightsToggleView::InsightsToggleView(
    const QStringList &labels, int selected, std::function<void(int)> onChanged, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_selected(selected)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kInsightsToggleMargin, kInsightsToggleMargin, kInsightsToggleMargin, kInsightsToggleMargin);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *segment = new InsightsToggleSegment(labels.at(i), i == selected, this, ticker);
        connect(segment, &QAbstractButton::clicked, this, [onChanged, i] {
            if (onChanged) {
                onChanged(i);
            }
        });
        m_segments.append(segment);
        row->addWidget(segment);
    }
}

// An index outside the row, such as the -1 InsightsToggle gives for a value not among its options,
// leaves no segment selected, yet selectedIndex still returns it. onChanged is not called from
// here, so an owner may call this from inside its own callback.
void InsightsToggleView::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_segments.size(); ++i) {
        m_segments.at(i)->setSelected(i == index);
    }
}

void InsightsToggleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half a pixel in on each side: 100 by 30 becomes 99 by 29 starting at (0.5, 0.5), so a
    // one-pixel stroke centred on that edge stays within the widget.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), kInsightsToggleRadius);
}
