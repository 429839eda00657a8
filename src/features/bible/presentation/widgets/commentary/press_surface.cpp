/*
 * Turns left-button mouse events into a press look and a tap for content that a builder callback
 * supplies. The mouse handlers feed the tracker, whose changes start the scale animation and queue
 * a rebuild; a change of hover queues the same rebuild. The tap is decided separately, from where
 * the button went down and came up. A nested part's event filter claims a press before the surface
 * meets it, and that claim withholds the surface's own tap.
 */
#include "features/bible/presentation/widgets/commentary/press_surface.h"

#include "features/bible/presentation/widgets/commentary/commentary_card_body.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/transform_effect.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Down, move and up must name the same pointer to the tracker, so all of them use this id.
constexpr int kMousePointer = 0;

} // namespace

// m_scale is declared before m_tracker, so it is built first and destroyed last: the tracker's
// callback animates it.
PressSurface::PressSurface(
    Builder builder, std::function<void()> onTap, bool interactive, QWidget *parent, TickerProvider *ticker, Scheduler *scheduler)
    : QWidget(parent)
    , m_builder(std::move(builder))
    , m_onTap(std::move(onTap))
    , m_interactive(interactive)
    , m_scale(std::make_unique<AnimationController>(
          ticker ? *ticker : TickerProvider::system(), kScaleDuration, AnimationController::Options{std::nullopt, 0.0, 1.0, 1.0}))
    , m_tracker(scheduler ? *scheduler : Scheduler::system(), [this](bool pressed) { pressedChanged(pressed); })
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The effect changes only how the surface is painted. Its geometry, and so the rectangle the
    // tap is tested against, keeps its full size.
    m_effect = new TransformEffect(this);
    setGraphicsEffect(m_effect);
    connect(m_scale.get(), &AnimationController::valueChanged, m_effect, &TransformEffect::setScale);
    // Only the cursor and hover depend on this flag; the press and tap handlers do not ask for it.
    if (m_interactive) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    // Built directly, so the content exists when the constructor returns; no lookChanged is sent
    // for it.
    rebuild();
}

PressSurface::~PressSurface() = default;

std::chrono::milliseconds PressSurface::motion(std::chrono::milliseconds duration)
{
    return MotionPolicy::animationsEnabled() ? duration : std::chrono::milliseconds(0);
}

bool PressSurface::moveTo(AnimationController &controller, double target, std::chrono::milliseconds duration, Curve curve)
{
    const std::chrono::milliseconds shown = motion(duration);
    // A caller's own zero duration takes this path too. The controller is stopped first, so that a
    // running animation cannot move the value off the target again.
    if (shown.count() == 0) {
        controller.stop();
        controller.setValue(target);
        return false;
    }
    controller.animateTo(target, shown, curve);
    return true;
}

// The search starts at the parent, so a surface passed as `view` never finds itself, and the
// nearest surface wins. The returned action may outlive that surface and then does nothing. A null
// view or no surface above gives an empty function, which callers must test before calling.
std::function<void()> PressSurface::claimOf(const QWidget *view)
{
    for (QWidget *at = view ? view->parentWidget() : nullptr; at; at = at->parentWidget()) {
        if (auto *surface = qobject_cast<PressSurface *>(at)) {
            QPointer<PressSurface> guard(surface);
            return [guard] {
                if (guard) {
                    guard->claim();
                }
            };
        }
    }
    return {};
}

void PressSurface::claim()
{
    m_tracker.claim();
    // The part that claimed keeps the press, so it may never reach the surface: a claim
    // the surface did not meet on this press is gone by the next turn of the loop.
    QPointer<PressSurface> self(this);
    // Runs once the current press has been delivered. An active pointer means the press did reach
    // the surface, and nothing is done. A claim left standing would make the next press on the
    // surface itself count as claimed and lose its tap.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_tracker.claimed() && !self->m_tracker.activePointer()) {
                self->m_tracker.pointerDown(kMousePointer, QPointF());
            }
        },
        Qt::QueuedConnection);
}

double PressSurface::scale() const
{
    return m_scale->value();
}

// With a scale of 0.98, a surface 300 px wide is drawn 294 px wide while pressed.
void PressSurface::pressedChanged(bool pressed)
{
    const double target = pressed ? kPressedScale : 1.0;
    moveTo(*m_scale, target, kScaleDuration, Curves::easeOut());
    scheduleRebuild();
}

void PressSurface::scheduleRebuild()
{
    // Never in the middle of an event's delivery: the content may be on its way.
    m_rebuildQueue.request();
}

void PressSurface::rebuild()
{
    if (!m_builder) {
        return;
    }
    // The old content is gone before the builder runs, so the builder must return a new widget and
    // not reuse the last one. It may return null, which leaves the surface empty.
    delete m_content.data();
    m_content = m_builder(pressed(), m_interactive && m_hovered);
    if (m_content) {
        layout()->addWidget(m_content);
    }
}

void PressSurface::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Read before pointerDown, which may change the tracker's claim.
    const bool wasClaimed = m_tracker.claimed();
    m_tracker.pointerDown(kMousePointer, event->position());
    m_tapArmed = !wasClaimed;
    m_tapDownAt = event->position();
    event->accept();
}

void PressSurface::mouseMoveEvent(QMouseEvent *event)
{
    m_tracker.pointerMove(kMousePointer, event->position());
    event->accept();
}

void PressSurface::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_tracker.pointerUp(kMousePointer);
    // A press that travelled is a drag, even one that ends inside the surface (a drag
    // another recogniser took over from it).
    const QPointF moved = event->position() - m_tapDownAt;
    // The distance is the straight line from press to release: 3 px across and 4 px down count as
    // 5. A distance equal to the limit is still a tap.
    const bool tap = m_tapArmed && rect().contains(event->position().toPoint())
        && std::hypot(moved.x(), moved.y()) <= PressSurfaceTracker::kCancelDistance;
    // The press is settled before the callback runs, as the callback may hide or change this
    // surface.
    m_tapArmed = false;
    event->accept();
    if (tap && m_onTap) {
        runGuarded(m_onTap, QStringLiteral("PressSurface"));
    }
}

void PressSurface::enterEvent(QEnterEvent *event)
{
    if (m_interactive && !m_hovered) {
        m_hovered = true;
        scheduleRebuild();
    }
    QWidget::enterEvent(event);
}

void PressSurface::leaveEvent(QEvent *event)
{
    if (m_interactive && m_hovered) {
        m_hovered = false;
        scheduleRebuild();
    }
    QWidget::leaveEvent(event);
}

void PressSurface::hideEvent(QHideEvent *event)
{
    // A hidden surface may never get the release, so the press ends here; otherwise the pressed
    // look could stay, or a later release could count as a tap.
    m_tracker.pointerCancel();
    m_tapArmed = false;
    QWidget::hideEvent(event);
}

CommentaryCardTapOwner::CommentaryCardTapOwner(QWidget *part)
    : QObject(part)
{
    part->installEventFilter(this);
}

// The claim is looked up at each press, so it follows the part if it is moved to another parent.
// The event is not consumed: the part still handles its own press.
bool CommentaryCardTapOwner::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (const std::function<void()> claim = CommentaryCardTapClaim::of(qobject_cast<QWidget *>(watched))) {
            claim();
        }
    }
    return QObject::eventFilter(watched, event);
}
