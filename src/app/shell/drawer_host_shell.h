#pragma once

#include "shared/widgets/back_swipe_driver.h"
#include "shared/widgets/child_host_widget.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/horizontal_drag_area.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AssistantOrbLayer;
class BackSwipeEdge;
class BackSwipeIndicator;
class BibleDrawer;
class DrawerAnimationStore;
class HymnAudioPlaybackStore;
class HymnWidgetAudioHandoff;
class LocationNavigator;
class NavigationPreferencesStore;
class NavigationState;
class TickerProvider;

// A pager's scroll report (a tab bar view's page view), for the host's hand-over of a
// rightward pull past the first page to the back swipe.
struct PagerScrollNotification
{
    enum class Kind { Update, Overscroll, End };

    Kind kind = Kind::Update;
    QPointer<QWidget> pager;
    // The drag that moves the pager, when a finger moves it (none while it flings).
    std::optional<QPointF> dragGlobal;
    double dragDeltaX = 0;
    // The velocity the drag ended with (scroll end only).
    std::optional<double> endVelocityX;
    bool horizontalPageView = true;
    bool insideTabBarView = true;
};

// The drawer panel: the reader drawer in the surface colour, the drawer width wide and
// the window high, sliding in from outside the drawer's edge with the panel offset. The
// drawer inside is made when it first starts to open, so a start with the drawer closed
// does not build its book list.
class DrawerHostPanel : public QWidget
{
    Q_OBJECT

public:
    DrawerHostPanel(LocationNavigator *navigator, NavigationPreferencesStore *preferences, QWidget *parent = nullptr);

    // Places the panel for the window, the side and the eased progress `e` (0 closed);
    // a progress above 0 makes the drawer.
    void place(const QSize &window, bool onRight, double drawerWidth, double e);
    // The drawer, or null until it is first needed.
    BibleDrawer *drawer() const { return m_drawer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Makes the drawer for the current side if it is not there yet.
    void ensureDrawer();

    BibleDrawer *m_drawer = nullptr;
    LocationNavigator *m_navigator;
    NavigationPreferencesStore *m_preferences;
    bool m_onRight = false;
};

// The page while the drawer is open: a picture of the page tilted away in perspective,
// shrunk and moved aside, clipped to rounded corners. The live page is hidden meanwhile,
// so nothing on it can be used while the drawer is even partly open.
class DrawerTiltedPage : public ChildHostWidget
{
    Q_OBJECT

public:
    explicit DrawerTiltedPage(QWidget *child, QWidget *parent = nullptr);

    // t: the eased tilt (0 = the live page in place).
    void setTilt(double t, bool onRight, double drawerWidth);
    double tilt() const { return m_t; }
    // The page's transform for the current tilt, in this view's coordinates.
    QTransform pageTransform() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    double m_t = 0;
    bool m_onRight = false;
    double m_drawerWidth = 0;
};

struct DrawerHostDeps
{
    TickerProvider *ticker = nullptr;
    DrawerAnimationStore *store = nullptr;
    NavigationPreferencesStore *preferences = nullptr;
    HymnAudioPlaybackStore *audio = nullptr;
    // Where the reader drawer's destinations go.
    LocationNavigator *navigator = nullptr;
};

// Hosts every page below the desktop breakpoint: the side drawer that slides in from the
// left or right edge while the page tilts away, and the arbiter of every horizontal drag
// that starts on the page: it moves the drawer, drives the back swipe of the page stack,
// or does nothing. On the desktop shell (1,180 px and wider) it shows the page alone.
class DrawerHostShell : public QWidget, public DrawerEdgeHost
{
    Q_OBJECT

public:
    static constexpr double kEdgeStripWidth = 20.0;
    static constexpr double kBackStripWidth = 20.0;
    static constexpr double kScaleAtOpen = 0.82;
    static constexpr double kTiltRadians = 0.8;
    static constexpr double kCornerRadius = 15.0;

    enum class Drag { None, Drawer, Back, Inert };

    DrawerHostShell(QWidget *child, NavigationState &state, DrawerHostDeps deps, QWidget *parent = nullptr);
    ~DrawerHostShell() override;

    static DrawerHostShell *of(const QWidget *view);

    bool onRight() const override { return m_onRight; }
    double drawerWidth() const;
    Drag dragKind() const { return m_kind; }
    BackSwipeDriver &driver() { return *m_driver; }
    DrawerAnimationStore &store() const { return *m_store; }
    DrawerTiltedPage *page() const { return m_page; }
    DrawerHostPanel *panel() const { return m_panel; }
    QWidget *edgeStrip() const { return m_edgeStrip; }
    BackSwipeEdge *backStrip() const { return m_backStrip; }
    BackSwipeIndicator *indicator() const { return m_indicator; }
    HymnWidgetAudioHandoff *audioHandoff() const { return m_handoff.get(); }

    // The host's drag handlers, also for views that hand their drags over
    // (EdgeSwipeScope). Positions are global, velocities in px/s (none: cancelled).
    void dragStart(QPointF global, bool rightward) override;
    void dragUpdate(QPointF global) override;
    void dragEnd(std::optional<double> velocityX) override;

    // True while an edge swipe here would go back (not the drawer, not nothing).
    bool backIsOffered() const;
    void onPagerScroll(const PagerScrollNotification &notification);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Drag readDrag(QPointF global, bool rightward);
    void relayout();
    void applyProgress();
    double towardsOpen(double x) const { return m_onRight ? -x : x; }
    void forgetPager()
    {
        m_followedPager = nullptr;
        m_followingPager = false;
    }

    NavigationState &m_state;
    TickerProvider &m_ticker;
    DrawerAnimationStore *m_store;
    NavigationPreferencesStore *m_preferences;
    std::unique_ptr<BackSwipeDriver> m_driver;
    std::unique_ptr<HymnWidgetAudioHandoff> m_handoff;
    DrawerTiltedPage *m_page;
    QWidget *m_edgeStrip;
    HorizontalDragArea *m_edgeDrag = nullptr;
    BackSwipeEdge *m_backStrip;
    AssistantOrbLayer *m_orb;
    DrawerHostPanel *m_panel;
    BackSwipeIndicator *m_indicator;
    HorizontalDragArea *m_pagePan;
    Drag m_kind = Drag::None;
    std::optional<QPointF> m_panDown;
    bool m_panRightward = false;
    QPointer<QWidget> m_followedPager;
    bool m_followingPager = false;
    bool m_onRight = false;
    bool m_desktop = false;
};
