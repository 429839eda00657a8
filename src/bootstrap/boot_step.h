#pragma once

#include "utils/task.h"

#include <QList>
#include <QMap>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>

class Scheduler;

// The time budget of one boot phase: a duration and a stopwatch started with it, on the
// scheduler's clock so that tests can spend it.
class BootDeadline
{
public:
    static constexpr std::chrono::seconds kMainBoot{25};
    static constexpr std::chrono::seconds kAfterFirstFrame{180};

    BootDeadline(std::chrono::milliseconds duration, Scheduler &scheduler);

    // What is left; never below zero.
    std::chrono::milliseconds remaining() const;
    Scheduler &scheduler() const { return *m_scheduler; }

private:
    std::chrono::milliseconds m_duration;
    Scheduler *m_scheduler;
    qint64 m_startedMs;
};

enum class BootFailureKind { threw, timedOut, skipped };

struct BootFailure
{
    QString step;
    BootFailureKind kind = BootFailureKind::threw;
    bool critical = false;
    // Set only for `threw`.
    std::exception_ptr error;

    // "<step> failed: <error>", "<step> timed out", "<step> skipped (boot budget spent)".
    QString describe() const;
};

// What one boot recorded: its failures in order and the time each finished step took.
// The main boot and the phase after the first frame share one.
class BootDiagnostics
{
public:
    // Appends and logs "[boot] " + ("CRITICAL " when critical) + describe.
    void record(BootFailure failure);
    // Keeps the time; logs "[boot] <step> took <ms>ms" from 500 ms up.
    void recordTiming(const QString &step, std::chrono::milliseconds elapsed);

    const QList<BootFailure> &failures() const { return m_failures; }
    const QMap<QString, std::chrono::milliseconds> &timings() const { return m_timings; }
    // The describe texts joined with "\n".
    QString summary() const;
    bool hasCriticalFailure() const;

private:
    QList<BootFailure> m_failures;
    QMap<QString, std::chrono::milliseconds> m_timings;
};

struct BootStepOptions
{
    std::chrono::milliseconds limit{std::chrono::seconds(5)};
    bool critical = false;
};

using BootStepBody = std::function<Task<>()>;

// Runs one named start-up step: skipped without running the body when the budget is
// spent, otherwise awaited for the smaller of the limit and what is left. A body that
// times out keeps running; its result is dropped. Never throws: a failure is recorded
// and the answer is false.
Task<bool> bootStep(
    QString step, BootStepBody body, BootDeadline &deadline, BootDiagnostics &diagnostics, BootStepOptions options = {});

// A synchronous body as a step body.
BootStepBody syncStep(std::function<void()> body);
