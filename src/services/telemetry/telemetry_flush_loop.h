#pragma once

#include "utils/json.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppLifecycle;
class DeviceRegistrationService;
class PreferenceStore;
class SupabaseClient;
class TelemetryOnlineFlush;
class TelemetrySnapshotTransport;

// What a usage reporter is built with; every member has the app's default.
struct TelemetryReporterDeps
{
    PreferenceStore *prefs = nullptr;
    Scheduler *scheduler = nullptr;
    SupabaseClient *client = nullptr;
    DeviceRegistrationService *devices = nullptr;
    TelemetryOnlineFlush *online = nullptr;
    AppLifecycle *lifecycle = nullptr;
    // Off under the test runner unless given.
    std::optional<bool> enabled;
};

// What a reporter adds to each flush of its TelemetryFlushLoop.
struct TelemetryFlushSteps
{
    // Called once per round; builds the payload (and may store the day record). None
    // skips the round: there is nothing new to say (no content, or what was sent last).
    std::function<std::optional<Json>()> nextPayload;
    // Called once at the start of each flush, before the first round (loading the stored
    // day, for instance).
    std::function<void()> beforeFlush = {};
    // Called with each payload the backend took, after what this run parked was cleared.
    std::function<void(const Json &payload)> afterSent = {};
};

// The send side every usage reporter shares: a change marks the day dirty and restarts the
// delay; when it runs out (or at once when asked) one flush sends the day's payload, parks
// it when it cannot go and clears what this run parked when it went, and goes round again
// while changes came in meanwhile. One flush at a time; nothing is thrown.
class TelemetryFlushLoop
{
public:
    // Called once per round; builds today's payload (and may store the day record).
    using NextPayload = std::function<Json()>;
    // Called once at the start of each flush, before the first round (loading the stored
    // day, for instance).
    using BeforeFlush = std::function<void()>;

    TelemetryFlushLoop(TelemetrySnapshotTransport &transport, Scheduler &scheduler, std::chrono::milliseconds delay,
        NextPayload nextPayload, BeforeFlush beforeFlush = {});
    TelemetryFlushLoop(
        TelemetrySnapshotTransport &transport, Scheduler &scheduler, std::chrono::milliseconds delay, TelemetryFlushSteps steps);
    ~TelemetryFlushLoop();
    TelemetryFlushLoop(const TelemetryFlushLoop &) = delete;
    TelemetryFlushLoop &operator=(const TelemetryFlushLoop &) = delete;

    // `restart` off: a delay already running keeps its time, so a reporter that changes
    // every second (section time in view) still sends within one delay of its first change.
    void mark(bool immediate = false, bool restart = true);
    bool isFlushing() const { return m_flushing; }

private:
    Task<> flush();

    TelemetrySnapshotTransport &m_transport;
    Scheduler &m_scheduler;
    std::chrono::milliseconds m_delay;
    TelemetryFlushSteps m_steps;
    bool m_dirty = false;
    bool m_flushing = false;
    Scheduler::TimerId m_timer = 0;
    // Lets a flush suspended in its send notice that the reporter is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
