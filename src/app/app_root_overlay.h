#pragma once

#include <QPointer>
#include <QWidget>

class AnimatedGradientBackdrop;
class AppRouter;
class ConnectivityBanner;
class ConnectivityStore;
class FocusRingOverlay;
class NavigationState;
class RootBackSwipe;
class TickerProvider;

// The root of the window's content: the router's pages with the app-wide overlays above
// them, bottom to top: the pages (over the animated backdrop while the palette has a
// gradient), the connectivity banner at the bottom centre 90 px above the bottom safe
// edge, the update banner in the bottom-right corner, the root back swipe, and the
// keyboard's focus ring over everything. Dialogs and sheets go on the root navigator, snacks on the window's
// SnackHost.
class AppRootOverlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBannerBottom = 90;
    static constexpr int kBannerSideMargin = 16;

    AppRootOverlay(
        AppRouter *router, ConnectivityStore *store, QWidget *content, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QWidget *content() const { return m_content; }
    ConnectivityBanner *banner() const { return m_banner; }
    AnimatedGradientBackdrop *backdrop() const { return m_backdrop; }
    RootBackSwipe *rootBackSwipe() const { return m_backSwipe; }
    FocusRingOverlay *focusRing() const { return m_focusRing; }

    // The root back swipe over the router's navigation; made once, on the given ticker.
    void setNavigation(NavigationState &state, TickerProvider &ticker);
    // The desktop update banner (made with this overlay as its parent); it places
    // itself 16 px from the right and bottom edges.
    void setUpdateBanner(QWidget *banner);
    // Shows or hides the backdrop for the palette now applied.
    void refreshPalette();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    void restack();

    QPointer<QWidget> m_content;
    ConnectivityBanner *m_banner;
    AnimatedGradientBackdrop *m_backdrop;
    QPointer<QWidget> m_updateBanner;
    RootBackSwipe *m_backSwipe = nullptr;
    FocusRingOverlay *m_focusRing;
};
