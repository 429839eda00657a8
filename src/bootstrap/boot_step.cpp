/*
 * Runs named start-up steps against a shared time budget and keeps a record of how each one ended.
 * bootStep asks the deadline what is left, then either skips the step or races its body against a
 * timeout. A skip, a throw or a timeout goes into the diagnostics as a failure; a finish in time
 * goes in as a timing. Elapsed times come from the scheduler's monotonic clock, so a change of
 * wall-clock time does not disturb the budget.
 */
#include "bootstrap/boot_step.h"

#include "services/lifecycle/startup_marks.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <algorithm>

using namespace std::chrono;

BootDeadline::BootDeadline(milliseconds duration, Scheduler &scheduler)
    : m_duration(duration)
    , m_scheduler(&scheduler)
    , m_startedMs(scheduler.clock().monotonicMs())
{ }

milliseconds BootDeadline::remaining() const
{
    const qint64 elapsed = m_scheduler->clock().monotonicMs() - m_startedMs;
    // Clamped so that an overrun reads as spent: 25 s granted and 27 s gone gives 0, not -2 s.
    return std::max(milliseconds(0), m_duration - milliseconds(elapsed));
}

QString BootFailure::describe() const
{
    switch (kind) {
    case BootFailureKind::threw:
        return step + QStringLiteral(" failed: ") + (error ? errorMessage(error) : QString());
    case BootFailureKind::timedOut:
        return step + QStringLiteral(" timed out");
    case BootFailureKind::skipped:
        return step + QStringLiteral(" skipped (boot budget spent)");
    }
    return step;
}

void BootDiagnostics::record(BootFailure failure)
{
    debugPrint(QStringLiteral("[boot] ") + (failure.critical ? QStringLiteral("CRITICAL ") : QString()) + failure.describe());
    m_failures.append(std::move(failure));
}

void BootDiagnostics::recordTiming(const QString &step, milliseconds elapsed)
{
    // A step name used again replaces its earlier time, since the map holds one entry per name.
    m_timings.insert(step, elapsed);
    if (elapsed >= milliseconds(500)) {
        debugPrint(QStringLiteral("[boot] %1 took %2ms").arg(step).arg(elapsed.count()));
    }
}

QString BootDiagnostics::summary() const
{
    QStringList lines;
    for (const BootFailure &failure : m_failures) {
        lines.append(failure.describe());
    }
    return lines.join(QLatin1Char('\n'));
}

bool BootDiagnostics::hasCriticalFailure() const
{
    return std::any_of(m_failures.begin(), m_failures.end(), [](const BootFailure &failure) { return failure.critical; });
}

namespace {

// Calls the body; a synchronous throw comes back through the task like a later one.
Task<> startBody(BootStepBody body)
{
    // The coroutine owns the body as its parameter, so the captures of a step's lambda stay alive
    // while a timed-out step runs on.
    auto task = body();
    co_await task;
}

} // namespace

Task<bool> bootStep(QString step, BootStepBody body, BootDeadline &deadline, BootDiagnostics &diagnostics, BootStepOptions options)
{
    const milliseconds remaining = deadline.remaining();
    if (remaining <= milliseconds(0)) {
        diagnostics.record(BootFailure{step, BootFailureKind::skipped, options.critical, nullptr});
        co_return false;
    }
    Scheduler &scheduler = deadline.scheduler();
    const qint64 startedMs = scheduler.clock().monotonicMs();
    std::exception_ptr error;
    bool inTime = false;
    try {
        auto running = startBody(std::move(body));
        // With 3 s of budget left, a 5 s limit waits 3 s; with 60 s left it waits 5 s.
        auto waiting = withTimeout(scheduler, std::min(remaining, options.limit), std::move(running));
        inTime = co_await waiting;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        diagnostics.record(BootFailure{step, BootFailureKind::threw, options.critical, error});
        co_return false;
    }
    if (!inTime) {
        diagnostics.record(BootFailure{step, BootFailureKind::timedOut, options.critical, nullptr});
        co_return false;
    }
    const milliseconds took(scheduler.clock().monotonicMs() - startedMs);
    diagnostics.recordTiming(step, took);
    StartupMarks::trace(QStringLiteral("step %1 (%2 ms)").arg(step).arg(took.count()));
    co_return true;
}

BootStepBody syncStep(std::function<void()> body)
{
    return [body = std::move(body)]() -> Task<> {
        // The body goes in as a parameter because a capture would die with the lambda object,
        // while a parameter is copied into the coroutine's frame.
        return [](std::function<void()> inner) -> Task<> {
            inner();
            co_return;
        }(body);
    };
}
