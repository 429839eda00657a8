#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QString>

#include <chrono>

class PreferenceStore;
class Scheduler;
class SupabaseClient;
class TelemetryOnlineFlush;

struct TelemetryTransportDeps
{
    PreferenceStore *prefs = nullptr;
    Scheduler *scheduler = nullptr;
    // Resolved at each send when absent, so the app's client can come after the reporter.
    SupabaseClient *client = nullptr;
    TelemetryOnlineFlush *online = nullptr;
};

// Sends one reporter's day snapshot to its backend procedure, and parks a snapshot that
// could not be sent under the reporter's pending key of the user it was sent for
// (UserSession::keyIn), so that it goes again only while that user is signed in: one
// account's snapshot never reaches the backend as another's. Telemetry never disturbs
// the user: nothing here throws and nothing is logged.
class TelemetrySnapshotTransport
{
public:
    static constexpr std::chrono::seconds kSendLimit{8};

    TelemetrySnapshotTransport(QString procedure, QString pendingKey);
    TelemetrySnapshotTransport(QString procedure, QString pendingKey, TelemetryTransportDeps deps);

    const QString &procedure() const { return m_procedure; }
    // The base of the per-user pending keys.
    const QString &pendingKey() const { return m_pendingKey; }
    // This process parked a payload that is not cleared yet.
    bool isParked() const { return m_parked; }

    // Calls the procedure with the payload as its parameters: true when the call
    // completed within the limit, false at once while offline and on any failure.
    Task<bool> send(Json payload);
    // Sends without waiting for the answer; a failure is dropped, never parked. For the
    // last totals of a day that has ended.
    void sendOnce(Json payload);
    // Stores the payload under the pending key of the user the last send was for,
    // replacing an older one.
    void park(const Json &payload);
    // Removes what this process parked (for whichever user): a payload an earlier run left
    // behind waits for flushPending.
    void clearParked();
    // Resends a payload found under the signed-in user's pending key (none's while signed
    // out); removes it once sent.
    Task<> flushPending();
    // The same, started without waiting.
    void flushPendingLater();

private:
    SupabaseClient *client() const;

    QString m_procedure;
    QString m_pendingKey;
    PreferenceStore &m_prefs;
    Scheduler &m_scheduler;
    SupabaseClient *m_client;
    TelemetryOnlineFlush &m_online;
    bool m_parked = false;
    // The namespace of the user the last send was for, and of what this process parked.
    QString m_sentFor;
    QString m_parkedFor;
};
