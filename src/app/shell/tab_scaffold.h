#pragma once

#include "app/shell/shell_stores.h"
#include "shared/widgets/scroll_notification.h"
#include "utils/animation_controller.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class AppRouter;
class BottomNavBar;
class DesktopShell;
class HymnAudioToaster;
class ScrollToTopButton;

// The frame around every top-level screen. At 1,180 logical pixels and wider it is the
// desktop shell (rail, content card, side columns); below, the bottom-bar frame: the
// screen, the audio toaster, the bottom bar that slides away while the user scrolls down
// and comes back on the way up, and a scroll-to-top button while the bar is away. It maps
// the location to a tab and switches tabs with a memory of where the user was in each.
class TabScaffold : public QWidget, public ScrollNotificationListener
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kBarShow{600};
    static constexpr std::chrono::milliseconds kBarHide{400};
    static constexpr double kBarSlideFactor = 1.25;
    static constexpr double kUpwardThresholdReader = 440;
    static constexpr double kUpwardThreshold = 560;
    static constexpr int kScrollTopSize = 48;
    static constexpr std::chrono::milliseconds kScrollToTop{360};

    TabScaffold(ShellStores stores, AppRouter &router, QWidget *child, std::optional<int> selectedIndexOverride = std::nullopt,
        bool ownsAudioDock = false, QWidget *parent = nullptr);
    ~TabScaffold() override;

    // The nearest scaffold holding `view`, or null.
    static TabScaffold *of(const QWidget *view);

    QWidget *child() const { return m_child; }
    bool usesDesktopShell() const { return m_desktop; }
    // The override when given, else the tab the location names.
    int selectedIndex() const;
    const std::optional<int> &selectedIndexOverride() const { return m_override; }

    // The bottom-bar frame's parts (null on the desktop shell).
    BottomNavBar *bottomBar() const { return m_bar; }
    ScrollToTopButton *scrollToTopButton() const { return m_scrollTop; }
    HymnAudioToaster *toaster() const { return m_toaster; }
    // True while the bar is meant to show (visible and not in reading mode).
    bool barShown() const { return m_barShown; }
    // 0 with the bar in place, 1 with it slid away.
    double barHiddenFraction() const { return m_barSlide.value(); }
    // The desktop shell (null below the desktop width).
    DesktopShell *desktopShell() const { return m_desktopShell; }

    bool assistantOpen() const { return m_assistantOpen; }
    void setDesktopAssistantPanelVisible(bool visible);
    // Whether the desktop shell shows the now-playing column.
    bool nowPlayingShown() const;

    // The one entry for every tab tap, from the bar and the rail.
    void onItemTapped(int tab);
    void scrollToTop();

    bool onScrollNotification(const ScrollNotification &notification) override;

    const ShellStores &stores() const { return m_stores; }
    AppRouter &router() const { return m_router; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rebuild();
    void switchChrome(bool desktop);
    void layoutBarFrame();
    void restoreNavOnLocationChange(const QString &location);
    void restoreTab(const QString &root, const QString &remembered);
    void navigateTo(const QString &root);
    void showBar(bool shown);
    int barHeight() const;

    ShellStores m_stores;
    AppRouter &m_router;
    QPointer<QWidget> m_child;
    std::optional<int> m_override;
    bool m_ownsAudioDock;
    TickerProvider &m_ticker;
    bool m_built = false;
    bool m_desktop = false;
    bool m_assistantOpen = false;
    bool m_nowPlaying = false;

    // Bottom-bar frame.
    QWidget *m_content = nullptr;
    HymnAudioToaster *m_toaster = nullptr;
    BottomNavBar *m_bar = nullptr;
    ScrollToTopButton *m_scrollTop = nullptr;
    AnimationController m_barSlide;
    bool m_barShown = true;

    // Desktop shell.
    DesktopShell *m_desktopShell = nullptr;

    std::optional<QString> m_lastLocation;
    QPointer<QWidget> m_tracked;
    UserScrollDirection m_lastDirection = UserScrollDirection::Idle;
    double m_upward = 0;
    std::unique_ptr<AnimationController> m_scrollAnimation;
};

// The round button that brings a scrolled page back to its top while the bar is away: a
// 48-pixel circle in the text colour with an upward arrow in the background colour. It
// fades in over 200 ms and grows over 220 ms as the bar leaves.
class ScrollToTopButton : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollToTopButton(TickerProvider &ticker, QWidget *parent = nullptr);

    void setOffered(bool offered);
    bool offered() const { return m_offered; }
    double opacity() const { return m_fade.value(); }
    double scale() const { return m_scale.value(); }

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AnimationController m_fade;
    AnimationController m_scale;
    bool m_offered = false;
};
