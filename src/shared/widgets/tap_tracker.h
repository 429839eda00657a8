#pragma once

#include <QObject>
#include <QPointF>

class QWidget;
class Scheduler;

// Turns raw presses into taps and long presses, the same way for every tappable view:
// a press starts tracking; moving further than the slop, a scroll starting or cancel()
// drops it; a release while still tracking is a tap. With long presses enabled, holding
// for 500 ms fires a long press instead, and the release that follows is not a tap.
class TapTracker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLongPressMs = 500;

    // Long-press timing goes through `scheduler` (the system one by default).
    explicit TapTracker(QObject *parent = nullptr, Scheduler *scheduler = nullptr);
    ~TapTracker() override;

    // Distance in logical pixels a press may move and still be a tap (the style's drag
    // distance by default).
    void setSlop(double slop) { m_slop = slop; }
    double slop() const { return m_slop; }
    void setLongPressEnabled(bool enabled) { m_longPressEnabled = enabled; }

    void press(QPointF position);
    void move(QPointF position);
    void release(QPointF position);
    void cancel();

    bool isTracking() const { return m_tracking; }
    QPointF pressPosition() const { return m_pressPosition; }

    // The pointing hand while the view under the pointer has an action, else the
    // view's default cursor.
    static void showActionCursor(QWidget *widget, bool hasAction);

Q_SIGNALS:
    void pressed(QPointF position);
    void tapped(QPointF position);
    void longPressed(QPointF position);
    // Tracking ended, after any tap or long press it made.
    void released();
    void canceled();

private:
    void stopTimer();

    Scheduler *m_scheduler;
    double m_slop;
    bool m_longPressEnabled = false;
    bool m_tracking = false;
    QPointF m_pressPosition;
    quint64 m_timer = 0;
};
