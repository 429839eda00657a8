#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class AppLifecycle;
class Clock;
enum class AppLifecycleState;

// Milliseconds per key, in the order the keys were first timed.
using DwellTotals = QList<QPair<QString, qint64>>;

struct SlideDwellOptions
{
    // Upper bound of any key's total.
    qint64 capMs = 300000;
    // Entering this key stops the timing instead of timing it; none times every key.
    std::optional<QString> landingKey = QStringLiteral("welcome");
};

struct SlideDwellDeps
{
    const Clock *clock = nullptr;
    AppLifecycle *lifecycle = nullptr;
};

// Times how long each key (a slide, a screen, a step) is in front. Time away from the
// app is never counted: leaving the foreground banks and stops, resuming restarts.
class SlideDwellTracker : public QObject
{
    Q_OBJECT

public:
    SlideDwellTracker();
    explicit SlideDwellTracker(SlideDwellOptions options, SlideDwellDeps deps = SlideDwellDeps{}, QObject *parent = nullptr);

    qint64 capMs() const { return m_options.capMs; }
    const std::optional<QString> &landingKey() const { return m_options.landingKey; }
    // The key being timed, if any.
    const std::optional<QString> &currentKey() const { return m_current; }

    // Banks the current key, then times `key` (the landing key stops the timing).
    void enter(const QString &key);
    // Banks the current key and stops.
    void leave();
    // Forgets every total and the current key.
    void resetAll();
    // Banks the current key (timing goes on) and answers the totals.
    DwellTotals snapshotMs();
    // The totals as banked so far, without banking.
    const DwellTotals &slideMs() const { return m_totals; }

    // Runs after time was banked because the app left the foreground.
    void setOnPauseBanked(std::function<void()> callback) { m_onPauseBanked = std::move(callback); }

    void didChangeAppLifecycleState(AppLifecycleState state);

private:
    bool bank();
    void restartStopwatch();

    SlideDwellOptions m_options;
    const Clock &m_clock;
    AppLifecycle &m_lifecycle;
    DwellTotals m_totals;
    std::optional<QString> m_current;
    bool m_running = false;
    qint64 m_startedMs = 0;
    bool m_observing = false;
    std::function<void()> m_onPauseBanked;
};
