#pragma once

#include <QPointer>
#include <QWidget>

class AppRouter;
class ConnectivityStore;
class AnimationController;
class QAbstractButton;
class TickerProvider;

// The app-wide pill that says, while the device is offline, that changes are still saved
// on the device. It stays away on the reader ("/bible"), which shows its own state, and
// once dismissed stays hidden until the device has been online again. Between the pill
// and nothing it fades and folds over 220 ms from its bottom edge.
class ConnectivityBanner : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSwitchMs = 220;
    static constexpr int kMaxWidth = 520;

    // The switch runs on `ticker` (the system one by default).
    ConnectivityBanner(AppRouter *router, ConnectivityStore *store, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    static QString offlineText();

    // Whether the pill is meant to show now (the switch may still be running).
    bool isPillShown() const { return m_shown; }
    bool isDismissed() const { return m_dismissed; }
    // 0 while nothing shows, 1 while the pill is fully shown.
    double progress() const;
    QAbstractButton *closeButton() const { return m_close; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void shownChanged(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void apply(double progress);

    QPointer<AppRouter> m_router;
    QPointer<ConnectivityStore> m_store;
    bool m_dismissed = false;
    bool m_shown = false;
    AnimationController *m_switch;
    QAbstractButton *m_close;
};
