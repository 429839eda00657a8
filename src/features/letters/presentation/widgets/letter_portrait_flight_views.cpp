/*
 * Flies an author's portrait from the place that was tapped to its place in the letter reader.
 * pushLetterWithFlight records the start box in a shared controller and then opens the reader, in
 * that order, because LetterPortraitTarget asks for the flight in its constructor. The target
 * hides its own avatar, waits for a frame and lets an overlay paint a moving copy, driven by an
 * animation. When the animation completes, the copy is removed and the real avatar appears. Boxes
 * are kept in global coordinates, since the start, the target and the overlay belong to different
 * widgets.
 */
#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"

#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/portrait_pictures.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/transform_effect.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QPainter>

#include <algorithm>
#include <chrono>

namespace {

QRectF globalBoxOf(const QWidget &view)
{
    return QRectF(QPointF(view.mapToGlobal(QPoint(0, 0))), QSizeF(view.size()));
}

// Laid out: shown in a window and given a size.
bool isLaidOut(const QWidget &view)
{
    return view.isVisible() && !view.size().isEmpty();
}

double lerpValue(double from, double to, double t)
{
    return from + (to - from) * t;
}

} // namespace

void pushLetterWithFlight(QWidget *context, bool circular, const QString &letterId, const QWidget *portraitKey,
    const std::optional<QString> &portrait, AppRouter *router)
{
    // The flight is an extra: without a picture, or with a start widget that has no place on
    // screen, the letter opens without one.
    if (portrait && !portrait->isEmpty() && portraitKey && isLaidOut(*portraitKey)) {
        const QRectF from = globalBoxOf(*portraitKey);
        // Half the shorter side makes a full circle, so a portrait of 48 × 48 gets 24; a square
        // one starts with the avatar's own corner radius.
        const double radius = circular ? std::min(from.width(), from.height()) / 2 : LetterAuthorAvatar::kSquareRadius;
        LetterPortraitFlightController::instance().record(LetterPortraitFlight{letterId, from, *portrait, radius});
    }
    // An explicit router wins over the one found from the context, and the context may be null.
    AppRouter *target = router ? router : (context ? routerOf(context) : nullptr);
    if (!target) {
        debugPrint(QStringLiteral("[LetterPortraitFlight] no router to open the letter"));
        return;
    }
    target->push(letterReaderLocation(letterId));
}

// --- LetterPortraitFlightOverlay ------------------------------------------------------

LetterPortraitFlightOverlay::LetterPortraitFlightOverlay(
    LetterPortraitFlight flight, QRectF toRect, double toRadius, LetterPortraitFocus focus, QWidget *overlayLayer)
    : QWidget(overlayLayer)
    , m_flight(std::move(flight))
    , m_toRect(toRect)
    , m_toRadius(toRadius)
    , m_focus(focus)
{
    setObjectName(QStringLiteral("LetterPortraitFlightOverlay"));
    // The overlay can cover a large part of the window during the flight, so clicks must pass
    // through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // Only the band the copy crosses: showing it paints that much of the window, no more.
    const QRectF span = m_flight.fromRect.united(m_toRect).adjusted(-2, -2, 2, 2);
    // A flight from (20, 300) at 48 × 48 to (140, 80) at 120 × 120 spans (18, 78) at 244 × 272,
    // with the 2-pixel margin for soft edges. Rounding outwards keeps fractional edges inside the
    // widget.
    setGeometry(QRectF(overlayLayer->mapFromGlobal(span.topLeft()), span.size()).toAlignedRect());
    raise();
    show();
}

void LetterPortraitFlightOverlay::setProgress(double t)
{
    if (t == m_t) {
        return;
    }
    // Only the strip the copy leaves and the one it enters are painted again.
    const QRectF was = currentRect();
    // currentRect depends on m_t, so the old box has to be read before this assignment; otherwise
    // the strip the copy leaves would not be repainted.
    m_t = t;
    const QRectF now = currentRect();
    const QRectF dirty = was.united(now).adjusted(-2, -2, 2, 2);
    update(QRectF(mapFromGlobal(dirty.topLeft()), dirty.size()).toAlignedRect());
}

QRectF LetterPortraitFlightOverlay::currentRect() const
{
    // Position and size move together: halfway from left 20, width 48 to left 140, width 120, the
    // box has left 80 and width 84.
    const QRectF &from = m_flight.fromRect;
    return QRectF(lerpValue(from.left(), m_toRect.left(), m_t), lerpValue(from.top(), m_toRect.top(), m_t),
        lerpValue(from.width(), m_toRect.width(), m_t), lerpValue(from.height(), m_toRect.height(), m_t));
}

double LetterPortraitFlightOverlay::currentRadius() const
{
    // Uses the same progress as the box, so a circle stays a circle: halfway between 24 and 60 is
    // 42, half of a width of 84.
    return lerpValue(m_flight.fromRadius, m_toRadius, m_t);
}

void LetterPortraitFlightOverlay::paintEvent(QPaintEvent *)
{
    const QRectF global = currentRect();
    // Takes the largest side of both ends, not the current one, so the requested decode size does
    // not change as the copy grows or shrinks.
    const double largest = std::max({m_flight.fromRect.width(), m_flight.fromRect.height(), m_toRect.width(), m_toRect.height()});
    const QImage picture
        = PortraitPictures::instance().picture(m_flight.portrait, letterPortraitDecodeSide(largest, devicePixelRatioF(), m_focus.zoom));
    // Without a picture this paint draws nothing; the flight goes on, and the next paint asks
    // again.
    if (picture.isNull()) {
        return;
    }
    QPainter painter(this);
    const QRectF box(QPointF(mapFromGlobal(global.topLeft())), global.size());
    paintLetterPortrait(painter, picture, box, currentRadius(), m_focus);
}

// --- LetterPortraitTarget -------------------------------------------------------------

LetterPortraitTarget::LetterPortraitTarget(QString letterId, std::optional<QString> portrait, Color color, double size, QWidget *fallback,
    std::optional<QString> authorName, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_letterId(std::move(letterId))
    , m_authorName(authorName)
    , m_ticker(ticker ? ticker : &TickerProvider::system())
    , m_avatar(new LetterAuthorAvatar(std::move(portrait), color, size, true, fallback, std::move(authorName), this))
{
    setObjectName(QStringLiteral("LetterPortraitTarget"));
    setFixedSize(m_avatar->size());
    std::optional<LetterPortraitFlight> flight = LetterPortraitFlightController::instance().take(m_letterId);
    if (!flight || !MotionPolicy::animationsEnabled()) {
        return;
    }
    // Done already in the constructor, so that the avatar is not seen at its final place before
    // the copy sets off.
    setAvatarHidden(true);
    // The widget has no final position during construction, so the target box can be measured only
    // after a frame. The flight moves into the callback because the local one ends with the
    // constructor.
    FrameScheduler::instance().postFrame(this, [this, taken = std::move(*flight)] { start(taken); });
}

LetterPortraitTarget::~LetterPortraitTarget()
{
    // The overlay is a child of the navigator's layer, not of this widget, so it would stay on
    // screen if it were not deleted here.
    delete m_overlay;
    delete m_animation;
}

QSize LetterPortraitTarget::sizeHint() const
{
    return m_avatar->size();
}

void LetterPortraitTarget::setAvatarHidden(bool hidden)
{
    m_hidden = hidden;
    if (hidden) {
        // Keeps its place; the flying copy moves over it.
        auto *effect = new TransformEffect(m_avatar);
        // Opacity is used instead of hide() because start requires the avatar to be visible and
        // sized; a hidden widget would fail that test and cancel the flight.
        effect->setOpacity(0.0);
        m_avatar->setGraphicsEffect(effect);
    } else {
        // Qt deletes the installed effect when it is replaced by null, so the effect needs no
        // pointer of its own.
        m_avatar->setGraphicsEffect(nullptr);
    }
}

void LetterPortraitTarget::start(const LetterPortraitFlight &flight)
{
    Navigator *root = Navigator::rootOf(this);
    // The avatar is already transparent at this point, so giving up on the flight must go through
    // reveal or the portrait would stay unseen.
    if (!root || !root->overlayLayer() || !isLaidOut(*m_avatar)) {
        reveal();
        return;
    }
    const QRectF to = globalBoxOf(*m_avatar);
    // The flight ends in a full circle even if it started from a square portrait.
    const double toRadius = std::min(to.width(), to.height()) / 2;
    m_overlay = new LetterPortraitFlightOverlay(
        flight, to, toRadius, letterPortraitFocus(m_authorName.value_or(QString())), root->overlayLayer());
    m_animation = new AnimationController(*m_ticker, std::chrono::milliseconds(kFlightMs), this);
    connect(m_animation, &AnimationController::valueChanged, this, [this](double t) {
        if (m_overlay) {
            m_overlay->setProgress(t);
        }
    });
    connect(m_animation, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed) {
            reveal();
        }
    });
    m_animation->animateTo(1.0, std::chrono::milliseconds(kFlightMs), Curves::easeOutCubic());
}

void LetterPortraitTarget::reveal()
{
    delete m_overlay;
    if (m_animation) {
        // Its own completion may be what called here.
        m_animation->stop();
        m_animation->disconnect(this);
        // Deletion is deferred because the animation may still be inside the signal that led here.
        // Clearing the pointer afterwards keeps the destructor from deleting it a second time.
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    // Runs in the same call that removes the copy, so no paint falls in between with both
    // portraits gone.
    setAvatarHidden(false);
}
