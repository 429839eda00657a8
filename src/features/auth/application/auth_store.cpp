/*
 * Keeps the signed-in session, user and display name in step with the backend client, and
 * announces each change through one signal, changed(). State arrives by two routes: the client's
 * auth events, which initialize() subscribes to, and the replies to signUp and signIn, which are
 * stored directly. The display name is read separately in the background, because it lives in a
 * profile table and not in the session. Every coroutine here that touches members after a wait
 * first checks a shared flag that the destructor clears.
 */
#include "features/auth/application/auth_store.h"

#include "features/auth/application/oauth_signin_resume.h"
#include "features/auth/domain/auth_user_rules.h"
#include "services/backend/backend_config.h"
#include "services/backend/postgrest_query.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

namespace {

// Null while the service is not initialized. The constructor asks once, so a store built too early
// does not pick the client up from here later.
SupabaseClient *defaultAuthClient()
{
    SupabaseService &service = SupabaseService::instance();
    return service.isInitialized() ? &service.client() : nullptr;
}

const QString kEmailTakenMessage = QStringLiteral("This email already has an account. Sign in instead.");

// The error code decides first; the message text is a fallback for errors that carry another code
// or none. Both are lower-cased, so capitals do not matter.
bool isEmailTakenError(const AuthError &error)
{
    const QString code = error.code().toLower();
    if (code == QStringLiteral("user_already_exists") || code == QStringLiteral("email_exists")) {
        return true;
    }
    const QString message = error.message().toLower();
    return message.contains(QStringLiteral("already registered")) || message.contains(QStringLiteral("already been registered"))
        || message.contains(QStringLiteral("already exists"));
}

} // namespace

AuthStore::AuthStore()
    : AuthStore(AuthStoreDeps{})
{ }

// The default scheduler is taken from m_client, so the class must declare m_client before
// m_scheduler: members initialize in declaration order, whatever the order of this list.
AuthStore::AuthStore(AuthStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_client(deps.client ? deps.client : defaultAuthClient())
    , m_grace(deps.grace ? deps.grace : &OfflineGraceService::instance())
    , m_prefs(deps.prefs)
    , m_openBrowser(std::move(deps.openBrowser))
    , m_loopbackPort(deps.loopbackPort)
    , m_scheduler(deps.scheduler ? *deps.scheduler
              : m_client         ? m_client->scheduler()
                                 : Scheduler::system())
{ }

// Suspended coroutines hold their own reference to this flag, so it outlives the store and they
// can still read it once the members are gone.
AuthStore::~AuthStore()
{
    *m_alive = false;
}

// signUp and signIn call this inside their try blocks, so a missing backend reaches the user as a
// failed result and not as an exception.
SupabaseClient &AuthStore::backend() const
{
    if (!m_client) {
        throw StateError(BackendConfig::kNotConfiguredMessage);
    }
    return *m_client;
}

PreferenceStore &AuthStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

void AuthStore::initialize()
{
    // Without a client m_initialized stays false and the store simply remains signed out. With
    // one, a second call must not connect again, or each event would be handled twice.
    if (m_initialized || !m_client) {
        return;
    }
    m_initialized = true;
    m_session = m_client->currentSession();
    m_user = m_client->currentUser();
    if (m_user) {
        fireAndForget(refreshDisplayName(), QStringLiteral("AuthStore"));
    }
    m_subscription = connect(m_client, &SupabaseClient::authStateChanged, this,
        [this](AuthChangeEvent event, const std::optional<AuthSession> &session) { onAuthChange(int(event), session); });
}

void AuthStore::dispose()
{
    // m_initialized stays set, so calling initialize() after this does not subscribe again.
    disconnect(m_subscription);
}

bool AuthStore::isSignedIn() const
{
    return AuthUserRules::isSignedIn(m_session, m_user);
}

bool AuthStore::needsAccount() const
{
    return AuthUserRules::needsAccount(m_session, m_user);
}

void AuthStore::onAuthChange(int event, const std::optional<AuthSession> &session)
{
    // Taken before m_user is overwritten, since the checks below need to know whether the user
    // changed or left.
    const std::optional<QString> previousId = m_user ? std::optional<QString>(m_user->id) : std::nullopt;
    m_session = session;
    m_user = session ? std::optional<AuthUser>(session->user) : std::nullopt;
    Q_EMIT changed();
    const auto kind = AuthChangeEvent(event);
    // Other events that carry a user leave the offline grace record as it is.
    if (m_user && (kind == AuthChangeEvent::signedIn || kind == AuthChangeEvent::tokenRefreshed || kind == AuthChangeEvent::userUpdated)) {
        m_grace->recordServerAuth(m_user->id);
    }
    if (!m_user && previousId) {
        applyDisplayName(std::nullopt);
    }
    // A refreshed token or an updated user keeps the name already read.
    if (m_user && (m_user->id != previousId || !m_displayName)) {
        // On a first sign-in previousId is empty, which counts as a different user, so the name is
        // read. While no name is known, each further event with a user tries again.
        fireAndForget(refreshDisplayName(), QStringLiteral("AuthStore"));
    }
}

Task<> AuthStore::refreshDisplayName()
{
    if (!m_user || !m_client) {
        applyDisplayName(std::nullopt);
        co_return;
    }
    const QString userId = m_user->id;
    const std::shared_ptr<bool> alive = m_alive;
    Json rows;
    try {
        PostgrestQuery query(QStringLiteral("user_profiles"));
        query.select(QStringLiteral("display_name")).eq(QStringLiteral("user_id"), userId.toStdString()).limit(1);
        auto reading = m_client->select(std::move(query));
        rows = co_await reading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AuthStore] display name read failed: ") + errorMessage(error));
        // A failed read keeps the name known so far instead of blanking it.
        co_return;
    }
    // A read that another user's sign-in overtook is not this user's name.
    if (!*alive || !m_user || m_user->id != userId) {
        co_return;
    }
    std::optional<QString> name;
    // Each test makes the next access valid. No row or a null name leaves the value empty, and
    // applying that clears an earlier name.
    if (rows.is_array() && !rows.empty() && rows[0].is_object() && rows[0].contains("display_name")
        && rows[0]["display_name"].is_string()) {
        name = QString::fromStdString(rows[0]["display_name"].get<std::string>()).trimmed();
    }
    applyDisplayName(name);
}

void AuthStore::setDisplayName(const QString &name)
{
    applyDisplayName(name.trimmed());
}

void AuthStore::applyDisplayName(std::optional<QString> name)
{
    // An empty name is stored as no name, so setDisplayName("  "), trimmed to "", clears it. An
    // unchanged name returns below without emitting changed().
    if (name && name->isEmpty()) {
        name.reset();
    }
    if (name == m_displayName) {
        return;
    }
    m_displayName = std::move(name);
    Q_EMIT changed();
}

void AuthStore::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT changed();
}

Task<AuthResult> AuthStore::signUp(QString email, QString password)
{
    const std::shared_ptr<bool> alive = m_alive;
    setBusy(true);
    OAuthSignInResume::clear(prefs());
    std::optional<AuthResponse> reply;
    AuthResult failed;
    try {
        auto signingUp = backend().signUp(email, password);
        reply = co_await signingUp;
    } catch (const AuthError &error) {
        failed = AuthResult::failure(isEmailTakenError(error) ? kEmailTakenMessage : error.message());
    } catch (const std::exception &error) {
        failed = AuthResult::failure(errorMessage(error));
    }
    // The store may have been destroyed during the request; in that case the answer is built from
    // locals alone.
    if (!*alive) {
        co_return reply ? AuthResult::success() : failed;
    }
    // Cleared directly and not through setBusy, so listeners get the end of the wait and the new
    // session in a single changed().
    m_busy = false;
    if (!reply) {
        Q_EMIT changed();
        co_return failed;
    }
    // The backend hides a taken address behind a look-alike user with no identities.
    if (!reply->session && reply->user && (!reply->user->identities || reply->user->identities->empty())) {
        Q_EMIT changed();
        // Leaving before the assignments below keeps the look-alike user out of m_user.
        co_return AuthResult::failure(kEmailTakenMessage);
    }
    m_session = reply->session;
    m_user = reply->user;
    Q_EMIT changed();
    // A reply without a session means the address still awaits confirmation: m_user is then set
    // while m_session is empty.
    co_return reply->session ? AuthResult::success() : AuthResult::confirmationNeeded();
}

Task<AuthResult> AuthStore::signIn(QString email, QString password)
{
    const std::shared_ptr<bool> alive = m_alive;
    setBusy(true);
    OAuthSignInResume::clear(prefs());
    std::optional<AuthSession> session;
    AuthResult failed;
    try {
        auto signingIn = backend().signInWithPassword(email, password);
        session = co_await signingIn;
    } catch (const AuthError &error) {
        // An unconfirmed address is not reported as a failure, so the caller can tell it apart
        // from a wrong password.
        failed = error.code() == QStringLiteral("email_not_confirmed") ? AuthResult::confirmationNeeded()
                                                                       : AuthResult::failure(error.message());
    } catch (const std::exception &error) {
        failed = AuthResult::failure(errorMessage(error));
    }
    if (!*alive) {
        co_return session ? AuthResult::success() : failed;
    }
    // A failed attempt leaves the session and user that were there before untouched.
    if (session) {
        m_session = session;
        m_user = session->user;
    }
    m_busy = false;
    Q_EMIT changed();
    co_return session ? AuthResult::success() : failed;
}

Task<> AuthStore::signOut()
{
    const std::shared_ptr<bool> alive = m_alive;
    if (m_client) {
        try {
            // Local scope: the session ends here even when the backend cannot be reached.
            auto signingOut = m_client->signOut(SignOutScope::local);
            co_await signingOut;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AuthStore] sign-out request failed: ") + errorMessage(error));
        }
    }
    if (!*alive) {
        co_return;
    }
    // Runs after a failed request and without a client too, so signing out always ends locally.
    // The name is reset directly, which keeps this to one changed().
    m_session.reset();
    m_user.reset();
    m_displayName.reset();
    Q_EMIT changed();
}

Task<AuthMessage> AuthStore::signInWithGoogle(std::optional<OAuthResumeFlow>)
{
    auto signingIn = signInWithProvider(QStringLiteral("google"));
    co_return co_await signingIn;
}

Task<AuthMessage> AuthStore::signInWithApple(std::optional<OAuthResumeFlow>)
{
    auto signingIn = signInWithProvider(QStringLiteral("apple"));
    co_return co_await signingIn;
}

// Holds the busy flag for the whole provider sign-in and passes its message on unchanged.
Task<AuthMessage> AuthStore::signInWithProvider(QString provider)
{
    const std::shared_ptr<bool> alive = m_alive;
    setBusy(true);
    auto signingIn = signInWithOAuthLoopback(std::move(provider));
    const AuthMessage message = co_await signingIn;
    if (*alive) {
        setBusy(false);
    }
    co_return message;
}

// changed() also fires for the busy flag and the display name, so the last signed-in value is
// remembered and fn runs only when it goes from false to true. A session that already exists at
// registration does not count; signing out and in again does. The connection ends with owner.
void onSessionStarted(AuthStore &auth, QObject *owner, std::function<void()> fn)
{
    auto signedIn = std::make_shared<bool>(auth.isSignedIn());
    QObject::connect(&auth, &AuthStore::changed, owner, [&auth, signedIn, fn = std::move(fn)] {
        const bool now = auth.isSignedIn();
        const bool started = now && !*signedIn;
        *signedIn = now;
        // The remembered value is updated before fn runs, so a changed() emitted from inside fn is
        // not taken for another start.
        if (started && fn) {
            runGuarded(fn, QStringLiteral("AuthStore"));
        }
    });
}
