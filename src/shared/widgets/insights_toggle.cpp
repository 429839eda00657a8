#include "shared/widgets/insights_toggle.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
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
    : QAbstractButton(parent)
    , m_selected(selected)
    , m_fill(new AnimationController(ticker ? *ticker : TickerProvider::system(), kInsightsToggleFade,
          AnimationController::Options{.value = selected ? 1.0 : 0.0}, this))
{
    setText(label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
    connect(m_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void InsightsToggleSegment::setSelected(bool selected)
{
    // The checked state follows the owner's value only, never a click.
    setChecked(selected);
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    MotionPolicy::animate(*m_fill, selected ? 1.0 : 0.0, kInsightsToggleFade, Curves::easeOut());
}

QFont InsightsToggleSegment::labelFont() const
{
    return fontPx(11.5, QFont::DemiBold, font());
}

QSize InsightsToggleSegment::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * kInsightsToggleSegmentPadX,
        int(std::ceil(metrics.height())) + 2 * kInsightsToggleSegmentPadY);
}

void InsightsToggleSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_fill->value();
    const QRectF box(rect());
    if (t > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::surface().withOpacity(t)));
        painter.drawRoundedRect(box, kInsightsToggleSegmentRadius, kInsightsToggleSegmentRadius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), kInsightsToggleSegmentRadius, kInsightsToggleSegmentRadius);
    }
    painter.setFont(labelFont());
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
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), kInsightsToggleRadius);
}
