/*
 * Samples which section cards are in view and which one a pointer release falls on, and passes
 * their keys to the telemetry. start connects the lifecycle, installs an application-wide event
 * filter and begins a chain of one-shot timers, each tick scheduling the next. m_timer holds the
 * pending timer and also marks the object as running, so the event filter, the lifecycle handler
 * and the destructor all check it.
 */
#include "features/insights/presentation/widgets/insights_section_telemetry.h"

#include "features/insights/application/insights_telemetry.h"
#include "features/insights/domain/insights_tab.h"
#include "services/lifecycle/app_lifecycle.h"
#include "utils/scheduler.h"

#include <QApplication>
#include <QMouseEvent>

using namespace std::chrono_literals;

namespace {

constexpr auto kInsightsSectionTick = 1s;

// Cards and viewport have different parents; window coordinates make their rectangles comparable.
QRectF insightsWindowRect(const QWidget *widget)
{
    return QRectF(widget->mapTo(widget->window(), QPoint(0, 0)), QSizeF(widget->size()));
}

} // namespace

InsightsSectionTelemetry::InsightsSectionTelemetry(
    QWidget *page, LiveSections live, Viewport viewport, InsightsTelemetry &telemetry, AppLifecycle &lifecycle, Scheduler &scheduler)
    : QObject(page)
    , m_page(page)
    , m_live(std::move(live))
    , m_viewport(std::move(viewport))
    , m_telemetry(telemetry)
    , m_lifecycle(lifecycle)
    , m_scheduler(scheduler)
{ }

InsightsSectionTelemetry::~InsightsSectionTelemetry()
{
    if (m_timer) {
        stop();
        m_telemetry.pageLeft();
    }
}

void InsightsSectionTelemetry::start(const QString &bookId, bool wholeBook)
{
    // A second call while running is ignored, so the filter and the connection are not set up
    // twice.
    if (!m_telemetry.isEnabled() || m_timer) {
        return;
    }
    m_foreground = m_lifecycle.state() == AppLifecycleState::resumed;
    connect(&m_lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
        const bool foreground = state == AppLifecycleState::resumed;
        // Only the step out of the foreground is reported: going on from one background state to
        // another sends nothing more.
        if (m_foreground && !foreground && m_timer) {
            m_telemetry.pageLeft();
        }
        m_foreground = foreground;
    });
    qApp->installEventFilter(this);
    m_telemetry.pageOpened(bookId, wholeBook);
    schedule();
}

void InsightsSectionTelemetry::schedule()
{
    // The scheduled callback can outlive this object, and the guarded pointer turns it into a
    // no-op then.
    QPointer<InsightsSectionTelemetry> self(this);
    m_timer = m_scheduler.schedule(kInsightsSectionTick, [self] {
        if (self) {
            // The timer that fired is spent, so its id is dropped before schedule stores a new
            // one. Scheduling comes last and also follows a tick that returned early.
            self->m_timer.reset();
            self->tick();
            self->schedule();
        }
    });
}

void InsightsSectionTelemetry::stop()
{
    if (m_timer) {
        m_scheduler.cancel(*m_timer);
        m_timer.reset();
    }
    qApp->removeEventFilter(this);
}

void InsightsSectionTelemetry::tick()
{
    if (!m_page) {
        return;
    }
    // A page under another one, or the app in the background: nothing is in view.
    if (!m_foreground || !m_page->isVisible()) {
        m_telemetry.sectionsSeen({}, 0);
        return;
    }
    const QList<QPair<QString, QWidget *>> live = m_live();
    QWidget *viewport = m_viewport ? m_viewport() : nullptr;
    if (live.isEmpty() || !viewport || !viewport->isVisible()) {
        return;
    }
    const QRectF area = insightsWindowRect(viewport);
    QStringList seen;
    for (const auto &[key, card] : live) {
        if (insightsSectionSeen(insightsWindowRect(card), area)) {
            seen.append(key);
        }
    }
    // A fixed amount, not a measured one; it goes with the one-second tick, so the two have to
    // change together.
    m_telemetry.sectionsSeen(seen, 1000);
}

bool InsightsSectionTelemetry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease || !m_page || !m_timer) {
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sees events for the whole application; only the page and its descendants count.
    if (!widget || !(widget == m_page || m_page->isAncestorOf(widget))) {
        return false;
    }
    const auto *release = static_cast<QMouseEvent *>(event);
    // A release the card below did not take is offered again to its parents: count it once.
    if (release->timestamp() == m_lastRelease) {
        return false;
    }
    m_lastRelease = release->timestamp();
    // The position is relative to the widget that got the event. A release at (10, 5) in a widget
    // at (40, 200) of the window becomes (50, 205).
    const QPointF point = widget->mapTo(widget->window(), release->position().toPoint());
    for (const auto &[key, card] : m_live()) {
        if (insightsSectionTouched(insightsWindowRect(card), point)) {
            m_telemetry.sectionTouched(key);
            break;
        }
    }
    // The event is only observed, so it goes on to its receiver.
    return false;
}
