/*
 * Makes page routes and the widgets and paint effect that animate them. A page builder puts its
 * content in a route with durations and a transition builder, which wraps the page in a view that
 * follows the route's animation through its own apply(). That call moves the child or hands clip,
 * opacity and transform to a PageTransitionEffect, dropped once the value reaches 1. A resize runs
 * apply() again, since offsets and clips depend on the view's size.
 */
#include "shared/widgets/page_builders.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/back_swipe_transition.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/curves.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char *const kScopeProperty = "menuDestinationScope";

// The legacy grow curve of the expand transition.
Curve expandGrow()
{
    return Curve::cubic(0.2, 0.0, 0.0, 1.0);
}

double lerpPage(double a, double b, double t)
{
    return a + (b - a) * t;
}

QRectF lerpRect(const QRectF &a, const QRectF &b, double t)
{
    return QRectF(QPointF(lerpPage(a.left(), b.left(), t), lerpPage(a.top(), b.top(), t)),
        QPointF(lerpPage(a.right(), b.right(), t), lerpPage(a.bottom(), b.bottom(), t)));
}

void fill(QWidget *owner, QWidget *child)
{
    if (child && child->parentWidget() == owner) {
        child->setGeometry(owner->rect());
    }
}

} // namespace

// With no origin in an area of 400 x 800 the start is the 44-pixel square at (178, 686), centred
// on (200, 708). Under a gesture, t = 0.5 gives growth 0.5: the clip spans x from 89 to 311, the
// corner radius is 11 and the scale 0.96.
ExpandFrame expandFrameAt(const QSizeF &area, const std::optional<QRectF> &origin, double t, bool userGesture)
{
    ExpandFrame frame;
    const QRectF full(QPointF(0, 0), area);
    frame.origin = origin.value_or(QRectF(area.width() / 2 - 22, area.height() - 92 - 22, 44, 44));
    t = std::clamp(t, 0.0, 1.0);
    const double grow = userGesture ? t : expandGrow().transform(t);
    frame.clip = lerpRect(frame.origin, full, grow);
    frame.radius = std::min(frame.origin.width(), frame.origin.height()) / 2 * (1 - grow);
    // The fade runs on t itself, not on the growth, and is complete at t = 0.45; the min() holds
    // it there for the rest.
    frame.opacity = Curves::easeOut().transform(std::min(t / 0.45, 1.0));
    frame.scale = lerpPage(0.92, 1.0, grow);
    // Scaled about the origin's centre; an axis of no size scales about the middle.
    const QPointF centre = frame.origin.center();
    frame.scaleCentre = QPointF(area.width() > 0 ? centre.x() : 0, area.height() > 0 ? centre.y() : 0);
    return frame;
}

// --- PageTransitionEffect ----------------------------------------------------------

PageTransitionEffect::PageTransitionEffect(QObject *parent)
    : QGraphicsEffect(parent)
{ }

void PageTransitionEffect::set(const QPainterPath &clip, double opacity, const QTransform &transform)
{
    m_clip = clip;
    m_opacity = opacity;
    m_transform = transform;
    update();
}

void PageTransitionEffect::draw(QPainter *painter)
{
    if (m_opacity <= 0) {
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(m_opacity);
    // An empty path means no clipping; the fade-upwards transition passes one. The clip is set
    // before the transform is combined, so it keeps the page's coordinates while the pixmap is
    // scaled beneath it.
    if (!m_clip.isEmpty()) {
        painter->setClipPath(m_clip);
    }
    painter->setTransform(m_transform, true);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

// --- RouteTransition -----------------------------------------------------------------

RouteTransition::RouteTransition(PageRoute &route, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_route(&route)
    , m_child(child)
{
    child->setParent(this);
    // apply() is still pure virtual here, so this constructor leaves the first placement to the
    // derived ones, which each call it at their end.
    if (AnimationController *animation = route.animation()) {
        connect(animation, &AnimationController::valueChanged, this, [this](double value) { apply(value); });
    }
}

double RouteTransition::animationValue() const
{
    // A route that is gone or has no animation counts as finished, so the page is shown at rest.
    return m_route && m_route->animation() ? m_route->animation()->value() : 1.0;
}

void RouteTransition::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply(animationValue());
}

SlideTransition::SlideTransition(PageRoute &route, QWidget *child, QPointF beginOffset, QWidget *parent)
    : RouteTransition(route, child, parent)
    , m_begin(beginOffset)
{
    apply(animationValue());
}

QPoint SlideTransition::offset() const
{
    return m_child ? m_child->pos() : QPoint();
}

void SlideTransition::apply(double value)
{
    if (!m_child) {
        return;
    }
    // The share of the offset still to go: with a begin offset of (1, 0) and a width of 400, 0.25
    // left puts the page at x = 100. Clamping keeps the page within its path if the value leaves
    // 0..1.
    const double away = 1.0 - Curves::easeOutCubic().transform(std::clamp(value, 0.0, 1.0));
    const QPoint shift(int(std::lround(m_begin.x() * width() * away)), int(std::lround(m_begin.y() * height() * away)));
    m_child->setGeometry(QRect(shift, size()));
}

ExpandFromOrigin::ExpandFromOrigin(PageRoute &route, QWidget *child, std::optional<QRectF> origin, QWidget *parent)
    : RouteTransition(route, child, parent)
    , m_origin(origin)
{
    if (Navigator *navigator = route.navigator()) {
        // The flag is read afresh on every frame: a back swipe starting mid-way makes the
        // rest linear.
        connect(navigator, &Navigator::userGestureChanged, this, [this] { apply(animationValue()); });
    }
    apply(animationValue());
}

ExpandFrame ExpandFromOrigin::frame() const
{
    const bool gesture = m_route && m_route->navigator() && m_route->navigator()->userGestureInProgress();
    return expandFrameAt(QSizeF(size()), m_origin, animationValue(), gesture);
}

PageTransitionEffect *ExpandFromOrigin::effect() const
{
    return m_child ? qobject_cast<PageTransitionEffect *>(m_child->graphicsEffect()) : nullptr;
}

void ExpandFromOrigin::apply(double value)
{
    if (!m_child) {
        return;
    }
    // The page has its full size from the first frame; growth is only painted, so its layout isn't
    // redone on each step.
    m_child->setGeometry(rect());
    // At rest the effect goes, which deletes it, and the page takes the mouse again. Both are set
    // anew if the value drops below 1, as on the way back.
    if (value >= 1.0) {
        m_child->setGraphicsEffect(nullptr);
        m_child->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        return;
    }
    const ExpandFrame f = frame();
    QPainterPath clip;
    clip.addRoundedRect(f.clip, f.radius, f.radius);
    QTransform transform;
    // Read from the last call up: move the centre to the zero point, scale, move it back. The
    // centre stays put; with (200, 708) and a scale of 0.92 the page's top left corner lands at
    // (16, 56.64).
    transform.translate(f.scaleCentre.x(), f.scaleCentre.y());
    transform.scale(f.scale, f.scale);
    transform.translate(-f.scaleCentre.x(), -f.scaleCentre.y());
    auto *effect = qobject_cast<PageTransitionEffect *>(m_child->graphicsEffect());
    if (!effect) {
        effect = new PageTransitionEffect;
        m_child->setGraphicsEffect(effect);
    }
    // Clip first (in the page's frame), then fade, then scale the page.
    effect->set(clip, f.opacity, transform);
    // A page still growing ignores the mouse, as it is drawn scaled and clipped while its widgets'
    // real geometry is full size.
    m_child->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

FadeUpwardsTransition::FadeUpwardsTransition(PageRoute &route, QWidget *child, QWidget *parent)
    : RouteTransition(route, child, parent)
{
    apply(animationValue());
}

void FadeUpwardsTransition::apply(double value)
{
    if (!m_child) {
        return;
    }
    value = std::clamp(value, 0.0, 1.0);
    // The part of the rise still left: a view 800 high starts the page 200 pixels down and ends it
    // at 0.
    const double rise = 1.0 - Curve::cubic(0.4, 0.0, 0.2, 1.0).transform(value);
    m_child->setGeometry(QRect(QPoint(0, int(std::lround(height() * 0.25 * rise))), size()));
    if (value >= 1.0) {
        m_child->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<PageTransitionEffect *>(m_child->graphicsEffect());
    if (!effect) {
        effect = new PageTransitionEffect;
        m_child->setGraphicsEffect(effect);
    }
    effect->set(QPainterPath(), Curves::easeIn().transform(value), QTransform());
}

// --- PageMaterial, MenuDestinationScope ----------------------------------------------

PageMaterial::PageMaterial(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    // The child is dereferenced at once, so it must not be null; from here on it is deleted with
    // this widget.
    child->setParent(this);
}

void PageMaterial::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

void PageMaterial::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fill(this, m_child);
}

MenuDestinationScope::MenuDestinationScope(bool openedFromMenu, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_openedFromMenu(openedFromMenu)
    , m_child(child)
{
    setProperty(kScopeProperty, true);
    child->setParent(this);
}

void MenuDestinationScope::setOpenedFromMenu(bool opened)
{
    if (opened == m_openedFromMenu) {
        return;
    }
    m_openedFromMenu = opened;
    Q_EMIT openedFromMenuChanged(opened);
}

MenuDestinationScope *MenuDestinationScope::of(const QWidget *widget)
{
    // The walk starts at the widget itself, so a scope finds itself, and the innermost of nested
    // scopes wins. Null input gives null.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *scope = qobject_cast<MenuDestinationScope *>(const_cast<QWidget *>(w))) {
            return scope;
        }
    }
    return nullptr;
}

void MenuDestinationScope::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fill(this, m_child);
}

bool isMenuDestination(const QWidget *widget)
{
    const MenuDestinationScope *scope = MenuDestinationScope::of(widget);
    return scope && scope->openedFromMenu() && !useDesktopShell(widget);
}

// --- Page builders ------------------------------------------------------------------

QWidget *wrapForBackSwipe(PageRoute &route, bool rewinds, QWidget *page)
{
    return new BackSwipeTransition(&route, rewinds, page);
}

namespace {

PageRoute *pageWith(QWidget *content)
{
    // The content may be deleted before the route's builder runs; the weak pointer then yields
    // null, not a stale address. The builder returns this same widget on every call, never a fresh
    // one.
    QPointer<QWidget> held(content);
    auto *route = new PageRoute([held](PageRoute &) { return held.data(); });
    return route;
}

} // namespace

PageRoute *buildInstantPage(QWidget *child)
{
    PageRoute *route = pageWith(child);
    route->setTransitionDurations(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    route->setTransitionBuilder([](PageRoute &r, QWidget *page) { return wrapForBackSwipe(r, false, page); });
    return route;
}

PageRoute *buildSlideUpPage(QWidget *child)
{
    PageRoute *route = pageWith(child);
    route->setTransitionDurations(RouteTimings::kSlideUp, RouteTimings::kSlideUp);
    route->setFullscreenDialog(true);
    // The page starts one full height below and, unlike nested pages, gets no back swipe wrapper.
    route->setTransitionBuilder([](PageRoute &r, QWidget *page) { return new SlideTransition(r, page, QPointF(0, 1)); });
    return route;
}

PageRoute *buildPlainPage(QWidget *child)
{
    PageRoute *route = pageWith(child);
    route->setTransitionDurations(RouteTimings::kPlain, RouteTimings::kPlain);
    route->setTransitionBuilder([](PageRoute &r, QWidget *page) { return new FadeUpwardsTransition(r, page); });
    return route;
}

PageRoute *buildNestedPage(const RouteMatch &match, QWidget *child, const PageOptions &options)
{
    // Slide without forceAnimate is the instant case; any other transition animates by itself.
    // Expand without an origin thus gives animate true and expand false, and takes the slide
    // branch at 240 ms.
    const bool animate = options.forceAnimate || options.transition != NestedPageTransition::Slide;
    // An expand with nothing to grow from slides (and still animates).
    const bool expand = options.transition == NestedPageTransition::Expand && options.expandOrigin.has_value();
    // From the inside out: child, scope, material, then transition and back swipe. The scope has
    // to enclose the child, since isMenuDestination() looks for it by walking up the parents.
    auto *scope = new MenuDestinationScope(match.openedFromMenu(), child);
    auto *content = new PageMaterial(scope);
    if (!animate) {
        return buildInstantPage(content);
    }
    PageRoute *route = pageWith(content);
    if (expand) {
        route->setTransitionDurations(RouteTimings::kExpandForward, RouteTimings::kExpandReverse);
        // Copied by value into the builder, as options is only a reference and may be gone by the
        // time the route runs it.
        const std::optional<QRectF> origin = options.expandOrigin;
        route->setTransitionBuilder(
            [origin](PageRoute &r, QWidget *page) { return wrapForBackSwipe(r, true, new ExpandFromOrigin(r, page, origin)); });
    } else {
        route->setTransitionDurations(RouteTimings::kSlide, RouteTimings::kSlide);
        route->setTransitionBuilder(
            [](PageRoute &r, QWidget *page) { return wrapForBackSwipe(r, false, new SlideTransition(r, page, QPointF(1, 0))); });
    }
    return route;
}
