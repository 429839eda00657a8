#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QTimer;

// Reports a widget scroll area's scrolling to the views above it: each move as the user's
// scroll and the move (`dispatchScrollMove`), and the end of each gesture (`Kind::End`,
// with the position and the maximum extent). A gesture ends when the scroll bar is let go,
// or `kQuiet` after the last wheel turn, key or move; a wheel turn over a list too short to
// scroll ends one too, so that such a list still hears its gestures.
class ScrollGestureReporter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuietMs = 120;

    explicit ScrollGestureReporter(QAbstractScrollArea *area);

    // Sends the end of a gesture now (what the quiet time would send).
    void reportEnd();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moved(int value);

    QPointer<QAbstractScrollArea> m_area;
    QTimer *m_quiet;
    int m_last = 0;
};
