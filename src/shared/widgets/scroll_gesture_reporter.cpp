/*
 * Turns scroll bar signals and input events into move and end notifications. Each value change is
 * sent at once as a delta, and a single-shot timer, restarted by further activity, sends the end
 * once it runs out.
 */
#include "shared/widgets/scroll_gesture_reporter.h"

#include "shared/widgets/scroll_notification.h"
#include "utils/async.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

ScrollGestureReporter::ScrollGestureReporter(QAbstractScrollArea *area)
    : QObject(area)
    , m_area(area)
    , m_quiet(new QTimer(this))
{
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(kQuietMs);
    connect(m_quiet, &QTimer::timeout, this, [this] { runGuarded([this] { reportEnd(); }, QStringLiteral("ScrollGestureReporter")); });
    QScrollBar *bar = area->verticalScrollBar();
    // Starting from the present value keeps the first delta to the real move: 40 to 100 reports
    // 60.
    m_last = bar->value();
    connect(bar, &QScrollBar::valueChanged, this,
        [this](int value) { runGuarded([this, value] { moved(value); }, QStringLiteral("ScrollGestureReporter")); });
    // A drag of the bar ends when it is let go, not after a pause in the middle of it.
    connect(
        bar, &QScrollBar::sliderReleased, this, [this] { runGuarded([this] { reportEnd(); }, QStringLiteral("ScrollGestureReporter")); });
    // Wheel events arrive at the viewport and key presses at the area, so both are watched.
    area->viewport()->installEventFilter(this);
    area->installEventFilter(this);
}

void ScrollGestureReporter::moved(int value)
{
    const int delta = value - m_last;
    m_last = value;
    if (m_area) {
        dispatchScrollMove(m_area, delta, value);
    }
    // While the slider is held no timer starts; sliderReleased ends that gesture.
    if (!m_area || !m_area->verticalScrollBar()->isSliderDown()) {
        m_quiet->start();
    }
}

bool ScrollGestureReporter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel || event->type() == QEvent::KeyPress) {
        m_quiet->start();
    }
    return QObject::eventFilter(watched, event);
}

void ScrollGestureReporter::reportEnd()
{
    // Stopping the timer keeps an end sent early from being followed by a second one.
    m_quiet->stop();
    if (!m_area) {
        return;
    }
    const QScrollBar *bar = m_area->verticalScrollBar();
    ScrollNotification end;
    end.kind = ScrollNotification::Kind::End;
    end.pixels = bar->value();
    end.minScrollExtent = bar->minimum();
    end.maxScrollExtent = bar->maximum();
    end.scrollable = m_area.data();
    dispatchScrollNotification(m_area, end);
}
