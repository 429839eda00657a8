#pragma once

#include "utils/async.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

// Pull-down refresh around a vertical scroll area: while the list stands at its top, a
// drag downward (mouse or touch) past kTrigger logical pixels runs the action when it is
// let go, and a wheel or trackpad scrolling on upward past the top runs it once that
// overscroll passes kTrigger. The indicator follows the pull and retracts at once; the
// action is not awaited. An awaited action (setAwaitedRefresh) instead keeps the ring at
// the top, turning, until its task ends, and a pull while it runs starts nothing.
class PullToRefreshArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kTrigger = 80;

    PullToRefreshArea(QScrollArea *area, std::function<void()> onRefresh, QWidget *parent = nullptr);
    ~PullToRefreshArea() override;

    QScrollArea *scrollArea() const { return m_area; }
    // Replaces the plain action: a refresh that ends when its task does (a sync).
    void setAwaitedRefresh(std::function<Task<>()> onRefresh);
    // Draws the pull as a ring of this stroke width filling with the pull (and turning
    // while an awaited refresh runs) in place of the arrow; 0, the default, keeps the arrow.
    void setRingStroke(double width);
    double ringStroke() const;
    // While an awaited refresh runs.
    bool isRefreshing() const { return m_refreshing; }
    // How far the current pull has come (0 while none).
    double pullDistance() const { return m_pull; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool atTop() const;
    void setPull(double distance);
    void finishPull();
    void fire();
    static Task<> runAwaited(QPointer<PullToRefreshArea> area, std::function<Task<>()> onRefresh);

    QScrollArea *m_area;
    std::function<void()> m_onRefresh;
    std::function<Task<>()> m_awaitedRefresh;
    bool m_refreshing = false;
    QWidget *m_indicator;
    double m_pull = 0;
    bool m_dragging = false;
    double m_pressY = 0;
    // The wheel's overscroll, and when it last moved (a pause starts it again).
    double m_wheelPull = 0;
    bool m_wheelFired = false;
    QElapsedTimer m_lastWheel;
};
