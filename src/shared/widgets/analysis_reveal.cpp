/*
 * Reveals a child once through a graphics effect driven by a single clock that covers both the
 * delay and the fade. The first showEvent starts the clock, its changes call apply(), and apply()
 * turns value() into opacity and offset.
 */
#include "shared/widgets/analysis_reveal.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/transform_effect.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QVBoxLayout>

AnalysisReveal::AnalysisReveal(QWidget *child, std::chrono::milliseconds delay, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_child(child)
    , m_delay(std::max(delay, std::chrono::milliseconds(0)))
    , m_clock(new AnimationController(ticker ? *ticker : TickerProvider::system(), m_delay + kFade, this))
    , m_effect(new TransformEffect(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }
    setGraphicsEffect(m_effect);
    connect(m_clock, &AnimationController::valueChanged, this, &AnalysisReveal::apply);
    apply();
}

AnalysisReveal::~AnalysisReveal() = default;

double AnalysisReveal::value() const
{
    if (!m_started) {
        return MotionPolicy::animationsEnabled() ? 0.0 : 1.0;
    }
    // The clock runs linearly over delay + fade; the fade is its last part, eased.
    const double total = double((m_delay + kFade).count());
    // With a delay of 180 ms the total is 600 and the fade begins at 0.3; a clock at 0.65 is
    // halfway through the fade. kFade is above 0, so begin stays below 1 and the division holds.
    const double begin = m_delay.count() / total;
    const double t = m_clock->value();
    if (t <= begin) {
        return 0.0;
    }
    return Curves::easeOutCubic().transform((t - begin) / (1 - begin));
}

void AnalysisReveal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started) {
        return;
    }
    // Set before the clock moves, because value() ignores the clock until then.
    m_started = true;
    if (MotionPolicy::animationsEnabled()) {
        m_clock->animateTo(1.0, m_delay + kFade, Curves::linear());
    } else {
        m_clock->setValue(1.0);
    }
    apply();
}

void AnalysisReveal::apply()
{
    m_effect->setOpacity(value());
    m_effect->setTranslation(QPointF(0, offset()));
}
