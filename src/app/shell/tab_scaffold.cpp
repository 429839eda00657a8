/*
 * Frames a routed page either in the desktop shell or in a bottom-bar frame, and moves the same
 * page widget between the two when the width crosses the breakpoint. Route changes, store signals,
 * resizes and show events all end in rebuild(), which picks the chrome, then pushes the current
 * state into its parts. Scroll reports don't touch the bar directly: they set the shared
 * visibility store, whose signal leads back to rebuild() and from there to showBar() and the slide
 * animation. Tab taps from either chrome go through onItemTapped(), which closes the drawer before
 * it changes the route.
 */
#include "app/shell/tab_scaffold.h"

#include "app/shell/desktop_shell.h"
#include "features/audio/presentation/widgets/hymn_audio_toaster.h"
#include "features/auth/application/auth_store.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/navigation/tab_index.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/nav_location_memory.h"
#include "shared/navigation/scaffold_tab.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/bottom_nav_bar.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

TickerProvider &tickerOf(const ShellStores &stores)
{
    return stores.ticker ? *stores.ticker : TickerProvider::system();
}

// Fills in only the drawer and location memory, which are later used without a null test. The
// ticker has its own fallback in tickerOf(), while audio and auth may stay null here.
ShellStores withDefaults(ShellStores stores)
{
    if (!stores.drawer) {
        stores.drawer = &DrawerAnimationStore::instance();
    }
    if (!stores.locations) {
        stores.locations = &NavLocationMemory::instance();
    }
    return stores;
}

} // namespace

// The router and stores are held by reference or pointer and must outlive the frame. m_ticker has
// to stay declared ahead of m_barSlide, because members are initialised in declaration order and
// the slide is built from it. The closing rebuild() normally finds the frame still hidden, so it
// makes no chrome yet.
TabScaffold::TabScaffold(
    ShellStores stores, AppRouter &router, QWidget *child, std::optional<int> selectedIndexOverride, bool ownsAudioDock, QWidget *parent)
    : QWidget(parent)
    , m_stores(withDefaults(stores))
    , m_router(router)
    , m_child(child)
    , m_override(selectedIndexOverride)
    , m_ownsAudioDock(ownsAudioDock)
    , m_ticker(tickerOf(stores))
    , m_barSlide(m_ticker, kBarHide)
{
    child->setParent(this);
    // Shown by the chrome it goes into, once that is made.
    child->hide();
    connect(&m_router, &AppRouter::locationChanged, this, &TabScaffold::rebuild);
    connect(m_stores.bottomNav, &BottomNavVisibilityStore::changed, this, &TabScaffold::rebuild);
    connect(m_stores.readingMode, &ReadingModeStore::changed, this, &TabScaffold::rebuild);
    connect(m_stores.navigationPreferences, &NavigationPreferencesStore::changed, this, &TabScaffold::rebuild);
    if (m_stores.audio) {
        // The frame changes only when a track comes or goes.
        connect(m_stores.audio, &HymnAudioPlaybackStore::changed, this, [this] {
            if (nowPlayingShown() != m_nowPlaying) {
                rebuild();
            }
        });
    }
    connect(&m_barSlide, &AnimationController::valueChanged, this, &TabScaffold::layoutBarFrame);
    if (m_stores.auth) {
        // The rail's account button shows the display name.
        fireAndForget(m_stores.auth->refreshDisplayName(), QStringLiteral("TabScaffold"));
    }
    rebuild();
}

TabScaffold::~TabScaffold() = default;

// The search starts at the view itself, so a scaffold passed in returns itself; a null view
// returns null.
TabScaffold *TabScaffold::of(const QWidget *view)
{
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        if (auto *scaffold = qobject_cast<TabScaffold *>(const_cast<QWidget *>(w))) {
            return scaffold;
        }
    }
    return nullptr;
}

int TabScaffold::selectedIndex() const
{
    return m_override.value_or(scaffoldTabForLocation(m_router.location()));
}

// A frame whose page owns the audio dock, or a pinned creed location, never gets the column, even
// while a track is loaded.
bool TabScaffold::nowPlayingShown() const
{
    if (m_ownsAudioDock || !m_stores.audio || isPinnedCreedLocation(m_router.location())) {
        return false;
    }
    return m_stores.audio->currentTrack().has_value();
}

void TabScaffold::setDesktopAssistantPanelVisible(bool visible)
{
    if (visible == m_assistantOpen) {
        return;
    }
    m_assistantOpen = visible;
    rebuild();
}

void TabScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

bool TabScaffold::event(QEvent *event)
{
    // The chrome follows the window's width, which is known once the frame is in one.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        rebuild();
    }
    return QWidget::event(event);
}

// Safe to call repeatedly: the chrome is replaced only on the first visible pass or when the
// desktop test changes, and other passes just update the existing parts. switchChrome() must come
// first, since everything after it dereferences the parts it makes.
void TabScaffold::rebuild()
{
    const bool desktop = useDesktopShell(this);
    if (!m_built && !isVisible()) {
        // A scaffold is made before it is placed, so the window it will show in may not be
        // its window yet: its chrome is made when it first shows, for the width it then
        // has, instead of once for a guess and again around a page already filled (each
        // move of the page restyles all of it). Until then, below the desktop width, it
        // follows the location as the bar's frame does.
        if (!desktop) {
            restoreNavOnLocationChange(m_router.location());
        }
        return;
    }
    if (!m_built || desktop != m_desktop) {
        switchChrome(desktop);
    }
    const QString location = m_router.location();
    const int index = selectedIndex();
    if (m_desktop) {
        // Remembered so that the audio store's handler can compare against what the shell was last
        // told.
        m_nowPlaying = nowPlayingShown();
        m_desktopShell->setGeometry(rect());
        m_desktopShell->setState(railIndexFor(index), m_assistantOpen, m_nowPlaying);
        return;
    }

    if (m_assistantOpen) {
        // The assistant column exists only on the desktop shell.
        FrameScheduler::instance().postFrame(this, [this] {
            // The width is tested again when the frame runs, so a window that is wide again by
            // then keeps its assistant column open.
            if (!useDesktopShell(this)) {
                m_assistantOpen = false;
            }
        });
    }
    restoreNavOnLocationChange(location);
    const bool attached = m_stores.navigationPreferences->bottomBarAttachedToEdge();
    // Reading mode hides the bar only on a reading page; elsewhere the flag has no effect on it.
    const bool readingMode = isReadingPage(location) && m_stores.readingMode->readingMode();
    showBar(m_stores.bottomNav->visible() && !readingMode);
    m_bar->setAttached(attached);
    m_bar->setSelectedTab(index);
    // The padding grows with the dock inset: with an inset of 20 it is 78 for an attached bar and
    // 90 for a floating one.
    m_toaster->setBottomPadding(shellBottomDockInset(this) + (attached ? 58 : 70));
    m_toaster->setHideConfessionTracks(isPinnedCreedLocation(location));
    m_scrollTop->setVisible(!isReadingPage(location));
    layoutBarFrame();
}

// Tears down whichever chrome exists and builds the other around the same page. Each pointer is
// cleared right after its delete, because layoutBarFrame() and barHeight() test m_bar to tell
// whether the bar frame is there.
void TabScaffold::switchChrome(bool desktop)
{
    m_built = true;
    m_desktop = desktop;
    if (m_child) {
        // Takes the page out of the old chrome first; as a child of the shell or content widget it
        // would be deleted along with it.
        m_child->setParent(this);
    }
    delete m_desktopShell;
    m_desktopShell = nullptr;
    delete m_toaster;
    m_toaster = nullptr;
    delete m_bar;
    m_bar = nullptr;
    delete m_scrollTop;
    m_scrollTop = nullptr;
    delete m_content;
    m_content = nullptr;

    if (desktop) {
        m_desktopShell = new DesktopShell(m_stores, m_router, m_child, this);
        connect(m_desktopShell, &DesktopShell::tabTapped, this, &TabScaffold::onItemTapped);
        connect(m_desktopShell, &DesktopShell::assistantToggled, this, [this] { setDesktopAssistantPanelVisible(!m_assistantOpen); });
        connect(m_desktopShell, &DesktopShell::assistantCloseRequested, this, [this] { setDesktopAssistantPanelVisible(false); });
        m_desktopShell->setGeometry(rect());
        m_desktopShell->show();
        return;
    }

    m_content = new QWidget(this);
    if (m_child) {
        m_child->setParent(m_content);
        // Reparenting hides a widget in Qt, so the page has to be shown again in its new parent.
        m_child->show();
    }
    m_toaster = new HymnAudioToaster(*m_stores.audio, m_router, &m_ticker, this);
    connect(m_toaster, &HymnAudioToaster::preferredHeightChanged, this, [this] { layoutBarFrame(); });
    m_bar = new BottomNavBar(*m_stores.tabConfig, m_ticker, this);
    connect(m_bar, &BottomNavBar::tabTapped, this, &TabScaffold::onItemTapped);
    connect(m_bar, &BottomNavBar::customizerRequested, this,
        [this](const QRectF &origin) { m_router.push(QStringLiteral("/settings/bottom-links"), QVariant(origin)); });
    m_scrollTop = new ScrollToTopButton(m_ticker, this);
    connect(m_scrollTop, &ScrollToTopButton::clicked, this, &TabScaffold::scrollToTop);
    // The slide outlives each bar, so it is put at the end m_barShown names: a bar made while it
    // should be away starts away instead of sliding out.
    m_barSlide.setValue(m_barShown ? 0.0 : 1.0);
    m_scrollTop->setOffered(!m_barShown);
    // Raising the parts in this order stacks them: page at the bottom, then toaster, bar and
    // scroll button on top.
    for (QWidget *part : std::initializer_list<QWidget *>{m_content, m_toaster, m_bar, m_scrollTop}) {
        part->show();
        part->raise();
    }
}

int TabScaffold::barHeight() const
{
    return m_bar ? m_bar->preferredHeight(shellBottomDockInset(this)) : 0;
}

// Places all parts by hand; it also runs on each step of the slide and when the toaster's height
// changes. The toaster can report a height before the bar exists, which the test on m_bar covers.
void TabScaffold::layoutBarFrame()
{
    if (m_desktop || !m_bar) {
        return;
    }
    m_content->setGeometry(rect());
    if (m_child) {
        m_child->setGeometry(m_content->rect());
    }
    const int toasterHeight = m_toaster->preferredHeight();
    m_toaster->setGeometry(0, height() - toasterHeight, width(), toasterHeight);
    const int bar = barHeight();
    // The factor carries the bar fully past the bottom edge. An 80-pixel bar moves 50 pixels at
    // value 0.5 and 100 at value 1, which leaves its top 20 pixels below the frame.
    const int slide = int(std::lround(kBarSlideFactor * bar * m_barSlide.value()));
    m_bar->setGeometry(0, height() - bar + slide, width(), bar);
    const QSize button = m_scrollTop->sizeHint();
    // The button sits 16 pixels from the right edge and 16 above the dock inset. Its size is 60,
    // so in a 400 by 800 frame with no inset it lands at x 324, y 724.
    m_scrollTop->setGeometry(
        width() - 16 - button.width(), height() - int(shellBottomDockInset(this)) - 16 - button.height(), button.width(), button.height());
}

// Only a change of state starts an animation, so the many calls from rebuild() don't restart a
// running slide. The bar stops taking the mouse as soon as it begins to leave, and the scroll
// button is offered exactly when the bar is not shown.
void TabScaffold::showBar(bool shown)
{
    if (shown == m_barShown) {
        return;
    }
    m_barShown = shown;
    m_bar->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    m_scrollTop->setOffered(!shown);
    if (shown) {
        MotionPolicy::animate(m_barSlide, 0.0, kBarShow, Curves::easeInOutCubic());
    } else {
        MotionPolicy::animate(m_barSlide, 1.0, kBarHide, Curves::easeOutCubic());
    }
}

// Runs on every bar-frame rebuild but acts once per location. It also drops the scroll tracking,
// so distance scrolled on the old page can't bring the bar back on the new one.
void TabScaffold::restoreNavOnLocationChange(const QString &location)
{
    if (m_lastLocation == location) {
        return;
    }
    const std::optional<QString> page = readingPageOf(location);
    // Moving from one reading page to a different one counts as entering. A location change that
    // stays on the same reading page doesn't, and then the reader's own choice of reading mode is
    // left alone.
    const bool entered = page && page != (m_lastLocation ? readingPageOf(*m_lastLocation) : std::nullopt);
    m_lastLocation = location;
    m_tracked = nullptr;
    m_lastDirection = UserScrollDirection::Idle;
    m_upward = 0;
    ShellStores stores = m_stores;
    // Waiting for the frame keeps the stores' change signals from re-entering the rebuild() that
    // called this.
    FrameScheduler::instance().postFrame(this, [stores, page, entered] {
        // The bar comes back on every change of location; reading mode turns on when a
        // reading page is entered and off when the reading pages are left.
        stores.bottomNav->setVisible(true);
        if (!page || entered) {
            stores.readingMode->setReadingMode(entered);
        }
    });
}

// Hides the bar at once on a downward scroll but asks for a stretch of upward scrolling before it
// returns. Reading mode ignores scrolling altogether, and the result is false on every path, so
// the report is never claimed.
bool TabScaffold::onScrollNotification(const ScrollNotification &n)
{
    if (m_stores.readingMode->readingMode()) {
        return false;
    }
    switch (n.kind) {
    case ScrollNotification::Kind::UserScroll:
        if (n.scrollable) {
            m_tracked = n.scrollable;
        }
        m_lastDirection = n.direction;
        if (n.direction == UserScrollDirection::Reverse) {
            m_upward = 0;
            m_stores.bottomNav->setVisible(false);
        } else if (n.direction == UserScrollDirection::Idle) {
            m_upward = 0;
        }
        break;
    case ScrollNotification::Kind::Update: {
        if (n.axis != Qt::Vertical || m_lastDirection != UserScrollDirection::Forward) {
            break;
        }
        // Negative deltas are movement towards the start, and only they add up. Three steps of
        // -150 make 450, which passes the reader's 440 but not the 560 used elsewhere; a fourth
        // makes 600 and passes both. Reaching the start shows the bar whatever the sum.
        if (n.scrollDelta < 0) {
            m_upward += -n.scrollDelta;
        }
        const bool reader = m_lastLocation && m_lastLocation->startsWith(QLatin1String("/bible"));
        if (m_upward >= (reader ? kUpwardThresholdReader : kUpwardThreshold) || n.atStart()) {
            m_stores.bottomNav->setVisible(true);
        }
        break;
    }
    case ScrollNotification::Kind::End:
    case ScrollNotification::Kind::Other:
        break;
    }
    return false;
}

void TabScaffold::scrollToTop()
{
    m_stores.bottomNav->setVisible(true);
    if (!m_tracked) {
        return;
    }
    // A page that can animate itself takes precedence over the plain scroll area below; without
    // content dimensions it is left where it is.
    if (auto *target = dynamic_cast<ScrollToTopTarget *>(m_tracked.data())) {
        if (target->hasContentDimensions()) {
            target->animateToTop();
        }
        return;
    }
    if (auto *area = qobject_cast<QAbstractScrollArea *>(m_tracked.data())) {
        QScrollBar *bar = area->verticalScrollBar();
        const double from = bar->value();
        // Replacing the controller destroys any earlier run, so two animations never pull on the
        // same scroll bar. The guard covers a page deleted midway.
        m_scrollAnimation = std::make_unique<AnimationController>(m_ticker, kScrollToTop);
        QPointer<QScrollBar> guarded(bar);
        connect(m_scrollAnimation.get(), &AnimationController::valueChanged, this, [guarded, from](double t) {
            if (guarded) {
                // Starting from 800, an eased value of 0.75 puts the bar at 200, and 1 puts it at
                // 0.
                guarded->setValue(int(std::lround(from * (1 - t))));
            }
        });
        MotionPolicy::animate(*m_scrollAnimation, 1.0, kScrollToTop, Curves::easeOutCubic());
    }
}

void TabScaffold::onItemTapped(int tab)
{
    const QString root = tabRootPath(tab);
    // The current tab is the location's, not the override's.
    const int current = scaffoldTabForLocation(m_router.location());
    const std::optional<QString> remembered = m_stores.locations->lastFor(tab);
    // Only a switch to another tab restores its remembered place; tapping the current tab goes to
    // its root. A remembered location equal to the root is not pushed, which would stack the root
    // on itself.
    if (tab != current && remembered && *remembered != root) {
        restoreTab(root, *remembered);
    } else {
        navigateTo(root);
    }
}

// Goes to the root first and pushes the remembered location a frame later, so going back from it
// leads to the tab's root. The callback holds copies and a guarded router instead of the frame.
void TabScaffold::restoreTab(const QString &root, const QString &remembered)
{
    m_stores.drawer->closeDrawer();
    QPointer<AppRouter> router(&m_router);
    // This frame may go with the stack it replaces: nothing of it is used after the go.
    m_router.go(root);
    FrameScheduler::instance().postFrame([router, remembered] {
        if (router) {
            router->push(remembered);
        }
    });
}

void TabScaffold::navigateTo(const QString &root)
{
    m_stores.drawer->closeDrawer();
    m_router.go(root);
}

// --- ScrollToTopButton --------------------------------------------------------------

ScrollToTopButton::ScrollToTopButton(TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_fade(ticker, std::chrono::milliseconds(200))
    , m_scale(ticker, std::chrono::milliseconds(220))
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Scroll to top"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_scale, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize ScrollToTopButton::sizeHint() const
{
    // Room for the shadow around the 48-pixel circle.
    return QSize(TabScaffold::kScrollTopSize + 12, TabScaffold::kScrollTopSize + 12);
}

// While not offered the button lets the mouse through to the page and leaves the tab order, even
// as it is still fading out.
void ScrollToTopButton::setOffered(bool offered)
{
    if (offered == m_offered) {
        return;
    }
    m_offered = offered;
    setAttribute(Qt::WA_TransparentForMouseEvents, !offered);
    setFocusPolicy(offered ? Qt::TabFocus : Qt::NoFocus);
    MotionPolicy::animate(m_fade, offered ? 1.0 : 0.0, std::chrono::milliseconds(200));
    MotionPolicy::animate(m_scale, offered ? 1.0 : 0.0, std::chrono::milliseconds(220), Curves::easeOutBack());
}

void ScrollToTopButton::paintEvent(QPaintEvent *)
{
    const double opacity = std::clamp(m_fade.value(), 0.0, 1.0);
    // The back easing overshoots 1 before it settles, so the scale is bounded only from below;
    // opacity is clamped on both sides.
    const double scale = std::max(0.0, m_scale.value());
    if (opacity <= 0 || scale <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale, scale);
    const double r = TabScaffold::kScrollTopSize / 2.0;
    // Elevation 6: a soft shadow below the circle.
    for (int i = 3; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        // The rings go from wide and faint to narrow and darker: radius 27 at alpha 12, 26 at 17,
        // then 25 at 25. The widest, shifted down 3 pixels, just reaches the edge of the 60-pixel
        // widget.
        painter.setBrush(QColor(0, 0, 0, 0x33 / (i + 1)));
        painter.drawEllipse(QPointF(0, 3), r + i, r + i);
    }
    painter.setBrush(toQColor(AppColors::text()));
    painter.drawEllipse(QPointF(0, 0), r, r);
    MaterialIcons::paint(painter, QRectF(-r, -r, 2 * r, 2 * r), QStringLiteral("arrow_upward"), toQColor(AppColors::background()), 22);
}

void ScrollToTopButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the widget cancels the click.
    if (m_offered && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

void ScrollToTopButton::keyPressEvent(QKeyEvent *event)
{
    if (m_offered && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Q_EMIT clicked();
        return;
    }
    // Other keys, and all keys while the button is not offered, go to the base class.
    QWidget::keyPressEvent(event);
}
