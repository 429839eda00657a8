#include "services/telemetry/telemetry_snapshot_transport.h"

#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/telemetry/telemetry_online_flush.h"
#include "utils/async.h"
#include "utils/scheduler.h"

TelemetrySnapshotTransport::TelemetrySnapshotTransport(QString procedure, QString pendingKey)
    : TelemetrySnapshotTransport(std::move(procedure), std::move(pendingKey), TelemetryTransportDeps{})
{ }

TelemetrySnapshotTransport::TelemetrySnapshotTransport(QString procedure, QString pendingKey, TelemetryTransportDeps deps)
    : m_procedure(std::move(procedure))
    , m_pendingKey(std::move(pendingKey))
    , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
    , m_client(deps.client)
    , m_online(deps.online ? *deps.online : TelemetryOnlineFlush::instance())
{ }

SupabaseClient *TelemetrySnapshotTransport::client() const
{
    if (m_client) {
        return m_client;
    }
    return SupabaseService::instance().isInitialized() ? &SupabaseService::instance().client() : nullptr;
}

Task<bool> TelemetrySnapshotTransport::send(Json payload)
{
    m_sentFor = UserSession::currentNamespace();
    if (!m_online.isOnline()) {
        co_return false;
    }
    try {
        SupabaseClient *backend = client();
        if (!backend) {
            co_return false;
        }
        auto call = backend->rpc(m_procedure, std::move(payload));
        const auto reply = co_await withTimeout(m_scheduler, kSendLimit, std::move(call));
        co_return reply.has_value();
    } catch (...) {
        co_return false;
    }
}

namespace {

Task<> ignoreAnswer(Task<bool> sending)
{
    try {
        co_await sending;
    } catch (...) { }
}

} // namespace

void TelemetrySnapshotTransport::sendOnce(Json payload)
{
    auto sending = send(std::move(payload));
    ignoreAnswer(std::move(sending));
}

void TelemetrySnapshotTransport::park(const Json &payload)
{
    try {
        const QString owner = m_sentFor.isEmpty() ? UserSession::currentNamespace() : m_sentFor;
        if (m_parked && m_parkedFor != owner) {
            // Another user's snapshot parked by this run stays theirs.
            m_parked = false;
        }
        m_prefs.setString(UserSession::keyIn(m_pendingKey, owner), toJsonString(payload));
        m_parked = true;
        m_parkedFor = owner;
    } catch (...) { }
}

void TelemetrySnapshotTransport::clearParked()
{
    if (!m_parked) {
        return;
    }
    m_parked = false;
    try {
        m_prefs.remove(UserSession::keyIn(m_pendingKey, m_parkedFor));
    } catch (...) { }
}

Task<> TelemetrySnapshotTransport::flushPending()
{
    try {
        const QString key = UserSession::key(m_pendingKey);
        const auto stored = m_prefs.getString(key);
        if (!stored) {
            co_return;
        }
        Json payload = parseJson(*stored);
        if (!payload.is_object()) {
            co_return;
        }
        auto sending = send(std::move(payload));
        if (co_await sending) {
            m_prefs.remove(key);
        }
    } catch (...) { }
}

void TelemetrySnapshotTransport::flushPendingLater()
{
    fireAndForget(flushPending(), QStringLiteral("telemetry resend"));
}
