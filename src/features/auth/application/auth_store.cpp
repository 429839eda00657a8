#include "features/auth/application/auth_store.h"

#include "services/backend/postgrest_query.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/session/offline_grace_service.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

SupabaseClient *defaultClient()
{
    SupabaseService &service = SupabaseService::instance();
    return service.isInitialized() ? &service.client() : nullptr;
}

} // namespace

AuthStore::AuthStore()
    : AuthStore(AuthStoreDeps{})
{ }

AuthStore::AuthStore(AuthStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_client(deps.client ? deps.client : defaultClient())
    , m_grace(deps.grace ? deps.grace : &OfflineGraceService::instance())
{ }

AuthStore::~AuthStore()
{
    *m_alive = false;
}

void AuthStore::initialize()
{
    if (m_initialized || !m_client) {
        return;
    }
    m_initialized = true;
    m_session = m_client->currentSession();
    m_user = m_client->currentUser();
    if (m_user) {
        fireAndForget(refreshDisplayName(), QStringLiteral("AuthStore"));
    }
    connect(m_client, &SupabaseClient::authStateChanged, this,
        [this](AuthChangeEvent event, const std::optional<AuthSession> &session) { onAuthChange(int(event), session); });
}

void AuthStore::onAuthChange(int event, const std::optional<AuthSession> &session)
{
    m_session = session;
    m_user = session ? std::optional<AuthUser>(session->user) : std::nullopt;
    Q_EMIT changed();
    const auto kind = AuthChangeEvent(event);
    if (m_user && (kind == AuthChangeEvent::signedIn || kind == AuthChangeEvent::tokenRefreshed || kind == AuthChangeEvent::userUpdated)) {
        m_grace->recordServerAuth(m_user->id);
    }
    if (m_user) {
        fireAndForget(refreshDisplayName(), QStringLiteral("AuthStore"));
    } else {
        setDisplayName(std::nullopt);
    }
}

QCoro::Task<> AuthStore::refreshDisplayName()
{
    if (!m_user || !m_client) {
        setDisplayName(std::nullopt);
        co_return;
    }
    const QString userId = m_user->id;
    const std::shared_ptr<bool> alive = m_alive;
    Json rows;
    try {
        PostgrestQuery query(QStringLiteral("user_profiles"));
        query.select(QStringLiteral("display_name")).eq(QStringLiteral("user_id"), userId.toStdString()).limit(1);
        rows = co_await m_client->select(std::move(query));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AuthStore] display name read failed: ") + errorMessage(error));
        co_return;
    }
    if (!*alive || !m_user || m_user->id != userId) {
        co_return;
    }
    std::optional<QString> name;
    if (rows.is_array() && !rows.empty() && rows[0].is_object() && rows[0].contains("display_name")
        && rows[0]["display_name"].is_string()) {
        const QString trimmed = QString::fromStdString(rows[0]["display_name"].get<std::string>()).trimmed();
        if (!trimmed.isEmpty()) {
            name = trimmed;
        }
    }
    setDisplayName(name);
}

void AuthStore::setDisplayName(std::optional<QString> name)
{
    if (name == m_displayName) {
        return;
    }
    m_displayName = std::move(name);
    Q_EMIT changed();
}

QCoro::Task<> AuthStore::signOut()
{
    const std::shared_ptr<bool> alive = m_alive;
    if (m_client) {
        try {
            // Local scope: the session ends here even when the backend cannot be reached.
            co_await m_client->signOut(SignOutScope::local);
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AuthStore] sign-out request failed: ") + errorMessage(error));
        }
    }
    if (!*alive) {
        co_return;
    }
    m_session.reset();
    m_user.reset();
    m_displayName.reset();
    Q_EMIT changed();
}
