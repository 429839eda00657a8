/*
 * Hosts the page with a side drawer that slides in while the page tilts away, and decides what a
 * horizontal drag moves: the drawer, a back swipe or nothing. Drags come from the page, the edge
 * strip, the back strip or an overscrolled pager, and all run through dragStart(), dragUpdate()
 * and dragEnd(), with m_kind holding the decision between them. The drawer's progress lives in the
 * store; its controller's ticks call applyProgress(), which places page and panel together.
 * relayout() settles the desktop mode and the drawer's side first, because applyProgress() relies
 * on both.
 */
#include "app/shell/drawer_host_shell.h"

#include "app/shell/playback_failure_notice.h"
#include "features/ai_chat/presentation/widgets/assistant_orb_layer.h"
#include "features/audio/application/hymn_widget_audio_handoff.h"
#include "features/bible/presentation/widgets/drawer/bible_drawer.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/foldable_state.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMatrix4x4>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

// --- DrawerHostPanel ----------------------------------------------------------------

DrawerHostPanel::DrawerHostPanel(LocationNavigator *navigator, NavigationPreferencesStore *preferences, QWidget *parent)
    : QWidget(parent)
    , m_navigator(navigator)
    , m_preferences(preferences)
{ }

// Builds the drawer once and leaves an existing one alone. The side is handed over at
// construction, so m_onRight has to be current before this runs.
void DrawerHostPanel::ensureDrawer()
{
    if (m_drawer) {
        return;
    }
    BibleDrawer::Options options;
    options.navigator = m_navigator;
    options.preferences = m_preferences;
    options.onRight = m_onRight;
    m_drawer = new BibleDrawer(options, this);
    m_drawer->setGeometry(rect());
    m_drawer->show();
}

// Slides the panel by e, from just outside the window (0) to fully in (1). With a 300 px drawer, e
// = 0.5 gives an offset of -150: x is -150 on the left, and 250 on the right of a 400 px window.
void DrawerHostPanel::place(const QSize &window, bool onRight, double drawerWidth, double e)
{
    if (onRight != m_onRight) {
        m_onRight = onRight;
        // The drawer knows its side; it is made again for the other one.
        if (m_drawer) {
            delete m_drawer;
            m_drawer = nullptr;
            ensureDrawer();
        }
    }
    // The drawer is first built when some of it is about to show, so a closed one that was never
    // opened costs nothing.
    if (e > 0) {
        ensureDrawer();
    }
    const double offset = (-1.0 + e) * drawerWidth;
    const double x = onRight ? window.width() - drawerWidth - offset : offset;
    setGeometry(QRectF(x, 0, drawerWidth, window.height()).toRect());
    if (m_drawer) {
        m_drawer->setGeometry(rect());
    }
}

void DrawerHostPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), toQColor(AppColors::surface()));
}

// --- DrawerTiltedPage ---------------------------------------------------------------

DrawerTiltedPage::DrawerTiltedPage(QWidget *child, QWidget *parent)
    : ChildHostWidget(child, parent)
{ }

void DrawerTiltedPage::setTilt(double t, bool onRight, double drawerWidth)
{
    // Read before m_t is overwritten: only the step from flat to tilted or back swaps page and
    // picture, not each tick in between.
    const bool wasTilted = m_t > 0;
    m_t = t;
    m_onRight = onRight;
    m_drawerWidth = drawerWidth;
    if (child()) {
        if (t > 0 && !wasTilted) {
            // A live page cannot be transformed: a picture of it moves instead.
            m_picture = child()->grab();
            child()->hide();
        } else if (t <= 0 && wasTilted) {
            child()->show();
            m_picture = QPixmap();
        }
    }
    update();
}

// Each call on the matrix multiplies from the right, so a point is first rotated, then scaled,
// then moved. The sign mirrors shift and turn for a drawer on the right. The shift is m_t times
// the drawer's width, the same distance the panel has come in, so the two edges travel together.
QTransform DrawerTiltedPage::pageTransform() const
{
    const double sign = m_onRight ? -1.0 : 1.0;
    const double scale = 1.0 - (1.0 - DrawerHostShell::kScaleAtOpen) * m_t;
    QMatrix4x4 m;
    // Gives the perspective: the rotation mixes this depth term into the x column, where it
    // survives toTransform(), which merely drops z.
    m(3, 2) = 0.001;
    m.translate(float(m_t * sign * m_drawerWidth), 0, 0);
    m.scale(float(scale), float(scale), float(scale));
    m.rotate(float(sign * m_t * DrawerHostShell::kTiltRadians * 180.0 / std::numbers::pi), 0, 1, 0);
    // About the centre of the edge on the drawer's side.
    const QPointF pivot(m_onRight ? width() : 0.0, height() / 2.0);
    QMatrix4x4 full;
    full.translate(float(pivot.x()), float(pivot.y()));
    full *= m;
    full.translate(float(-pivot.x()), float(-pivot.y()));
    return full.toTransform();
}

void DrawerTiltedPage::paintEvent(QPaintEvent *)
{
    // While flat the live child does the drawing, and without a child there is no picture.
    if (m_t <= 0 || m_picture.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(pageTransform());
    const double radius = m_t * DrawerHostShell::kCornerRadius;
    if (radius > 0) {
        // Set after the transform, so the rounded corners tilt with the page.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), radius, radius);
        painter.setClipPath(clip);
    }
    // Stretched from the picture's own pixels to the widget's size, which covers high-density
    // screens and a resize while tilted.
    painter.drawPixmap(QRectF(rect()), m_picture, QRectF(m_picture.rect()));
}

void DrawerTiltedPage::resizeEvent(QResizeEvent *)
{
    // Done for a hidden child as well, so that the page returns at the right size.
    if (child()) {
        child()->setGeometry(rect());
    }
}

void DrawerTiltedPage::mousePressEvent(QMouseEvent *event)
{
    // The page's content cannot be used while the drawer is open, even partly.
    event->accept();
}

// --- DrawerHostShell ----------------------------------------------------------------

DrawerHostShell::DrawerHostShell(QWidget *child, NavigationState &state, DrawerHostDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_ticker(deps.ticker ? *deps.ticker : TickerProvider::system())
    , m_store(deps.store ? deps.store : &DrawerAnimationStore::instance())
    , m_preferences(deps.preferences)
{
    setFocusPolicy(Qt::ClickFocus);
    // Has to precede the orb layer and the connection below, which both take the store's
    // controller.
    m_store->initializeController(m_ticker);
    m_driver = std::make_unique<BackSwipeDriver>(m_ticker);
    m_handoff = std::make_unique<HymnWidgetAudioHandoff>(deps.audio);
    m_handoff->attach();
    if (deps.audio) {
        showPlaybackFailures(this, *deps.audio);
    }

    // Sibling widgets stack in the order they are made: the strips lie above the page, and the
    // panel above the strips and the orb.
    m_page = new DrawerTiltedPage(child, this);

    m_edgeStrip = new QWidget(this);
    m_edgeStrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_edgeStrip->setAttribute(Qt::WA_NoSystemBackground);

    BackSwipeEdge::Callbacks back;
    back.offered = [this] { return backIsOffered(); };
    // A drag from this strip counts as rightward without measuring: it sits at the left edge.
    back.start = [this](QPointF global) { dragStart(global, true); };
    back.update = [this](QPointF global) { dragUpdate(global); };
    back.end = [this](std::optional<double> velocity) { dragEnd(velocity); };
    m_backStrip = new BackSwipeEdge(back, this);

    m_orb = new AssistantOrbLayer(m_store->controller(), this);
    m_panel = new DrawerHostPanel(deps.navigator, deps.preferences, this);
    m_indicator = new BackSwipeIndicator(m_driver.get(), this);

    m_pagePan = new HorizontalDragArea(m_page, HorizontalDragArea::Claim::Sharing, this);
    m_pagePan->setOffered([this](QPointF global) {
        m_panDown = global;
        return !m_desktop;
    });
    m_pagePan->setAccept([this](QPointF delta) {
        // Vertical movement stays with the page (its scrolling). A pan counts as
        // rightward when it moved right at least as much as up or down since the press.
        if (std::abs(delta.x()) < std::abs(delta.y())) {
            return false;
        }
        // Noted here because the start handler passes it on. A delta of (10, -10) is accepted as
        // rightward, (-12, 5) is accepted but not rightward, and (8, 9) is refused above.
        m_panRightward = delta.x() > 0 && delta.x() >= std::abs(delta.y());
        return true;
    });
    HorizontalDragArea::Handlers pan;
    pan.start = [this](QPointF global) { dragStart(global, m_panRightward); };
    pan.update = [this](QPointF global) { dragUpdate(global); };
    pan.end = [this](std::optional<double> velocity) { dragEnd(velocity); };
    pan.tap = [this] {
        if (m_store->isDrawerOpen()) {
            m_store->closeDrawer();
        }
    };
    m_pagePan->setHandlers(pan);

    connect(m_store->controller(), &AnimationController::valueChanged, this, &DrawerHostShell::applyProgress);
    if (m_preferences) {
        connect(m_preferences, &NavigationPreferencesStore::changed, this, &DrawerHostShell::relayout);
    }
    // The first call also makes m_edgeDrag, which is null until then.
    relayout();
}

DrawerHostShell::~DrawerHostShell()
{
    m_handoff->detach();
}

// The search starts at the parent, so a host asked about itself finds an outer one or null; a null
// view gives null.
DrawerHostShell *DrawerHostShell::of(const QWidget *view)
{
    for (QWidget *w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<DrawerHostShell *>(w)) {
            return host;
        }
    }
    return nullptr;
}

double DrawerHostShell::drawerWidth() const
{
    return shellDrawerWidth(this, m_onRight);
}

// The order of the tests is the priority. A drawer that is even slightly out takes any drag, in
// either direction; only then does the current back target count.
DrawerHostShell::Drag DrawerHostShell::readDrag(QPointF global, bool rightward)
{
    if (m_store->dragProgress() > 0) {
        return Drag::Drawer;
    }
    if (m_store->pinching()) {
        // The store ignores the drag: a pinch always wins.
        return Drag::Drawer;
    }
    const std::shared_ptr<BackSwipeTarget> target = resolveBackSwipe(m_state).target;
    if (isTarget<DrawerSwipeTarget>(target)) {
        return Drag::Drawer;
    }
    if (isTarget<InertSwipeTarget>(target)) {
        return Drag::Inert;
    }
    // A leftward drag cannot go back; it can only pull in a drawer from the right.
    if (!rightward) {
        return m_onRight ? Drag::Drawer : Drag::Inert;
    }
    // begin() starts the swipe in the driver, so it comes last, when nothing else claims the drag;
    // if it declines, the drag does nothing until its end.
    return m_driver->begin(target, global, shellWindowWidth(this)) ? Drag::Back : Drag::Inert;
}

void DrawerHostShell::dragStart(QPointF global, bool rightward)
{
    // A swipe whose end never arrived is cancelled before the driver is asked to begin another.
    if (m_kind == Drag::Back) {
        m_driver->cancel();
    }
    forgetPager();
    m_kind = readDrag(global, rightward);
    if (m_kind == Drag::Drawer) {
        m_store->startDrag(towardsOpen(global.x()));
    }
}

void DrawerHostShell::dragUpdate(QPointF global)
{
    if (m_kind == Drag::Drawer) {
        // The store may have ignored the start, as during a pinch; the drag's later steps are then
        // dropped.
        if (m_store->dragging()) {
            m_store->updateDrag(towardsOpen(global.x()), shellWindowWidth(this));
        }
    } else if (m_kind == Drag::Back) {
        if (m_store->pinching()) {
            // A pinch that begins in mid-swipe ends the swipe for good: the rest of this drag is
            // inert, even after the fingers part.
            m_kind = Drag::Inert;
            m_driver->cancel();
        } else {
            m_driver->update(global);
        }
    }
}

void DrawerHostShell::dragEnd(std::optional<double> velocityX)
{
    // Cleared before the calls below, so code they trigger already sees no drag in progress.
    const Drag kind = std::exchange(m_kind, Drag::None);
    if (kind == Drag::Drawer) {
        if (m_store->dragging()) {
            // The speed is divided by 1000 for the store, so 1500 arrives as 1.5. A missing speed
            // counts as standing still here, whereas a back swipe is cancelled by it.
            m_store->endDrag(towardsOpen(velocityX.value_or(0.0)) / 1000.0);
        }
    } else if (kind == Drag::Back) {
        if (m_store->pinching() || !velocityX) {
            m_driver->cancel();
        } else {
            m_driver->letGo(*velocityX);
        }
    }
}

// Applies the same tests as readDrag() but starts nothing, so it can be asked before a drag
// exists.
bool DrawerHostShell::backIsOffered() const
{
    if (m_store->dragProgress() > 0 || m_store->pinching()) {
        return false;
    }
    const std::shared_ptr<BackSwipeTarget> target = resolveBackSwipe(m_state).target;
    return !isTarget<DrawerSwipeTarget>(target) && !isTarget<InertSwipeTarget>(target);
}

// Lets a pager pulled past its edge carry on as a back swipe. Once followed, its notifications
// stand in for the pointer's: movement updates the drag, and the end or a settling pager finishes
// it.
void DrawerHostShell::onPagerScroll(const PagerScrollNotification &notification)
{
    using Kind = PagerScrollNotification::Kind;
    if (m_followingPager) {
        // A pager that is gone or hidden may send no end, so the drag is finished here at speed 0.
        if (!m_followedPager || !m_followedPager->isVisible()) {
            forgetPager();
            dragEnd(0.0);
            return;
        }
        if (notification.pager != m_followedPager) {
            return;
        }
        if (notification.kind == Kind::End) {
            forgetPager();
            dragEnd(notification.endVelocityX.value_or(0.0));
        } else if (notification.dragGlobal) {
            dragUpdate(*notification.dragGlobal);
        } else {
            // The pager flings or settles on its own.
            forgetPager();
            dragEnd(0.0);
        }
        return;
    }
    // Only a finger pulling rightward beyond the edge of a horizontal pager inside a tab view
    // qualifies, and only while no other drag runs and going back is possible.
    if (notification.kind != Kind::Overscroll || !notification.dragGlobal || !(notification.dragDeltaX > 0) || m_kind != Drag::None
        || !notification.horizontalPageView || m_desktop || !notification.insideTabBarView || !backIsOffered()) {
        return;
    }
    dragStart(*notification.dragGlobal, true);
    // Following is set after dragStart(), which forgets any pager, and only if the drag really
    // became a back swipe.
    if (m_kind == Drag::Back) {
        m_followedPager = notification.pager;
        m_followingPager = true;
    }
}

void DrawerHostShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DrawerHostShell::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), toQColor(AppColors::background()));
}

void DrawerHostShell::keyPressEvent(QKeyEvent *event)
{
    // With the drawer fully closed Escape is passed on like any other key.
    if (event->key() == Qt::Key_Escape && m_store->dragProgress() > 0) {
        event->accept();
        m_store->closeDrawer();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DrawerHostShell::relayout()
{
    const bool desktop = useDesktopShell(this);
    // Desktop mode has no swipe strips or indicator, so a back swipe under way is cancelled on the
    // change.
    if (desktop && !m_desktop && m_kind == Drag::Back) {
        m_kind = Drag::None;
        m_driver->cancel();
    }
    m_desktop = desktop;
    const bool onRight = desktop ? false : shellDrawerOnRight(m_preferences ? m_preferences->drawerOnRight() : std::nullopt);
    // The area's way of claiming is fixed when it is made, so a change of side needs a new one;
    // the second test covers the first call.
    if (onRight != m_onRight || !m_edgeDrag) {
        m_onRight = onRight;
        // Left: the strip claims its hits; right: it shares them with what lies below.
        delete m_edgeDrag;
        m_edgeDrag
            = new HorizontalDragArea(m_edgeStrip, onRight ? HorizontalDragArea::Claim::Sharing : HorizontalDragArea::Claim::Claiming, this);
        HorizontalDragArea::Handlers edge;
        // Opening goes away from the edge: rightward from the left strip, leftward from the right
        // one.
        edge.start = [this](QPointF global) { dragStart(global, !m_onRight); };
        edge.update = [this](QPointF global) { dragUpdate(global); };
        edge.end = [this](std::optional<double> velocity) { dragEnd(velocity); };
        m_edgeDrag->setHandlers(edge);
    }

    m_page->setGeometry(rect());
    for (QWidget *layer : {static_cast<QWidget *>(m_orb), static_cast<QWidget *>(m_indicator)}) {
        layer->setGeometry(rect());
    }
    const int strip = int(kEdgeStripWidth);
    m_edgeStrip->setGeometry(onRight ? width() - strip : 0, 0, strip, height());
    m_backStrip->setGeometry(0, 0, int(kBackStripWidth), height());

    m_edgeStrip->setVisible(!desktop);
    // With the drawer on the left, the edge strip already serves that edge.
    m_backStrip->setVisible(!desktop && onRight);
    m_orb->setVisible(!desktop);
    m_panel->setVisible(!desktop);
    m_indicator->setVisible(!desktop);
    // Last, since it uses the mode, the side and the size settled above.
    applyProgress();
}

void DrawerHostShell::applyProgress()
{
    if (m_desktop) {
        // Flattens a page that was tilted when the window turned desktop, which brings the live
        // child back.
        m_page->setTilt(0, false, 0);
        return;
    }
    const double e = Curves::easeOutCubic().transform(m_store->dragProgress());
    const double width = drawerWidth();
    m_page->setTilt(e, m_onRight, width);
    m_panel->place(size(), m_onRight, width, e);
    // Focus already inside the host, such as in a field of the drawer, is left where it is.
    if (e > 0 && !isAncestorOf(QApplication::focusWidget())) {
        // Escape closes the drawer: keys must reach the host.
        setFocus(Qt::OtherFocusReason);
    }
}
