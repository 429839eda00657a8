/*
 * Keeps a carousel slide's look in step with the page position and passes the same signed distance
 * to widgets inside the slide. `sync` does both, and the controller's position signal, a change of
 * motion policy, a resize and the constructor all lead to it. A widget inside the slide finds the
 * distance by walking up its parents to a scope, so it needs no pointer to the slide.
 */
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"

#include "features/onboarding/domain/carousel_motion.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/transform_effect.h"

#include <QVBoxLayout>

SlideDeltaScope::SlideDeltaScope(QWidget *slide)
    : QObject(slide)
{
    setObjectName(QStringLiteral("SlideDeltaScope"));
}

void SlideDeltaScope::setDelta(double delta)
{
    // `sync` runs on every tick, so an unchanged value stops here and listeners are not woken. The
    // new value is stored before the signal, so a slot that calls `delta()` already reads it.
    if (delta == m_delta) {
        return;
    }
    m_delta = delta;
    Q_EMIT deltaChanged(delta);
}

SlideDeltaScope *SlideDeltaScope::find(const QWidget *view)
{
    for (const QWidget *at = view; at; at = at->parentWidget()) {
        // Searching direct children only keeps a scope buried in a sibling slide from answering
        // once the walk reaches a shared ancestor.
        if (auto *scope = at->findChild<SlideDeltaScope *>(QStringLiteral("SlideDeltaScope"), Qt::FindDirectChildrenOnly)) {
            return scope;
        }
    }
    return nullptr;
}

double SlideDeltaScope::of(const QWidget *view)
{
    const SlideDeltaScope *scope = find(view);
    return scope ? scope->delta() : 0.0;
}

WelcomeSlideTransition::WelcomeSlideTransition(PageController *controller, int slideIndex, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_index(slideIndex)
    , m_child(child)
    , m_scope(new SlideDeltaScope(this))
{
    setObjectName(QStringLiteral("WelcomeSlideTransition"));
    QVBoxLayout *column = bareLayout(this);
    column->addWidget(child);
    if (controller) {
        connect(controller, &PageController::positionChanged, this, &WelcomeSlideTransition::sync);
    }
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &WelcomeSlideTransition::sync);
    sync();
}

void WelcomeSlideTransition::sync()
{
    // A controller that has been destroyed reads as null through the QPointer and counts as having
    // no position.
    const std::optional<double> page = m_controller ? m_controller->position() : std::nullopt;
    const double delta = slideDelta(m_index, page);
    if (!MotionPolicy::animationsEnabled() || delta == 0) {
        // Bare, or at rest: the slide paints itself, live.
        if (m_effect) {
            // Qt deletes the installed effect here, so the raw pointer must be cleared with it.
            setGraphicsEffect(nullptr);
            m_effect = nullptr;
        }
    } else {
        const SlideTransitionValues look = slideTransition(delta);
        if (!m_effect) {
            m_effect = TransformEffect::of(this);
            // The slide moves whole: its picture is taken once and only moved, scaled and
            // faded, renewed now and then so that what turns on it does not stand still.
            m_effect->setPictureHeld(true);
            m_pictureAge.start();
        } else if (m_pictureAge.elapsed() >= kPictureRenewMs) {
            m_effect->renewHeldPicture();
            m_pictureAge.start();
        }
        m_effect->setOpacity(look.opacity);
        m_effect->setTranslation(QPointF(look.offsetX(width()), look.offsetY));
        m_effect->setScale(look.scale);
    }
    m_scope->setDelta(delta);
}

void WelcomeSlideTransition::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_effect) {
        // The held picture was taken at the old size, and the offset that `sync` sets depends on
        // the width.
        m_effect->renewHeldPicture();
    }
    sync();
}
