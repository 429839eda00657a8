#pragma once

#include <QPointer>
#include <QWidget>

class AppRouter;
class ConnectivityBanner;
class ConnectivityStore;
class TickerProvider;

// The root of the window's content: the router's pages with the app-wide overlays above
// them. The connectivity banner sits at the bottom centre, 90 px above the bottom edge;
// dialogs and sheets go on the root navigator, snacks on the window's SnackHost.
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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_content;
    ConnectivityBanner *m_banner;
};
