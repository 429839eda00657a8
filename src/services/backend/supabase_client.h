#pragma once

#include "services/backend/auth_session.h"
#include "services/backend/backend_config.h"
#include "services/backend/backend_errors.h"
#include "services/backend/function_response.h"
#include "services/backend/postgrest_query.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

class BackendReachability;
class Clock;
class Scheduler;
class SecretStore;

enum class AuthChangeEvent { initialSession, signedIn, signedOut, tokenRefreshed, userUpdated, passwordRecovery };
enum class SignOutScope { global, local, others };
// The one-time code kinds of the auth endpoints, by wire name.
enum class OtpType { signup, recovery, magiclink, email, invite, emailChange };

QString otpTypeWireName(OtpType type);

// What sign-up, sign-in and code verification answer: either may be absent (a sign-up
// waiting for its confirmation code answers a user and no session).
struct AuthResponse
{
    std::optional<AuthSession> session;
    std::optional<AuthUser> user;
};

// The system's own client of the hosted backend's HTTP API: authentication with a
// persisted session, tables over REST, remote procedures, functions (JSON or
// server-sent events) and storage. One per process in the app (SupabaseService);
// tests make their own against the local emulator.
//
// The session is a secret: it is kept in the injected SecretStore, never in the
// preference store, and neither tokens nor keys reach a log line or an error message.
// No request waits longer than kRequestTimeout (the refresh: kRefreshRequestLimit).
class SupabaseClient : public QObject
{
    Q_OBJECT

public:
    struct Deps
    {
        std::optional<BackendConfig> config;
        QNetworkAccessManager *network = nullptr;
        Scheduler *scheduler = nullptr;
        const Clock *clock = nullptr;
        // Required: where the session persists.
        SecretStore *secrets = nullptr;
        // Told the outcome of every request when given (the app's client tells the
        // process's, for the account page's sync status).
        BackendReachability *reachability = nullptr;
    };

    // The secret-store key of the persisted session.
    static inline const QString kSessionSecretKey = QStringLiteral("supabase_session");
    // Said once on screen when the persisted session cannot be read and is discarded.
    static inline const QString kUnreadableSessionNotice = QStringLiteral("Your saved sign-in could not be read; please sign in again");
    // A session this close to its expiry counts as expired.
    static constexpr qint64 kExpiryMarginSeconds = 30;
    // The longest wait for the backend's answer to a refresh.
    static constexpr std::chrono::seconds kRefreshRequestLimit{25};
    // The longest wait for any other request to finish (TimeoutError past it).
    static constexpr std::chrono::seconds kRequestTimeout{30};

    explicit SupabaseClient(Deps deps, QObject *parent = nullptr);
    ~SupabaseClient() override;

    const BackendConfig &config() const { return m_config; }
    bool isConfigured() const { return m_config.isConfigured(); }
    Scheduler &scheduler() const { return m_scheduler; }
    const Clock &clock() const { return m_clock; }
    QNetworkAccessManager &network() const { return *m_network; }

    // ---- Authentication ----

    std::optional<AuthSession> currentSession() const { return m_session; }
    std::optional<AuthUser> currentUser() const;
    // The signed-in user's id, or empty when signed out.
    QString currentUserId() const;
    bool isSignedIn() const { return m_session.has_value(); }

    // Reads the persisted session (if any) and makes it current; emits initialSession. One
    // that cannot be read is discarded, and the user told once (StartNotices).
    Task<> restoreSession();

    Task<AuthResponse> signUp(QString email, QString password, Json userMetadata = Json::object());
    Task<AuthSession> signInWithPassword(QString email, QString password);
    Task<AuthResponse> verifyOtp(QString email, QString token, OtpType type);
    Task<> resendOtp(QString email, OtpType type);
    Task<> resetPasswordForEmail(QString email, QString redirectTo = QString());
    // Changes the signed-in user (password, metadata under "data"); emits userUpdated.
    Task<AuthUser> updateUser(Json attributes);

    // The provider's authorisation URL for the code flow with a proof key (PKCE, S256).
    // The verifier stays in memory for exchangeCodeForSession.
    QUrl oauthSignInUrl(const QString &provider, const QString &redirectTo);
    // Exchanges the `code` of the URL the browser came back with for a session; a URL
    // carrying `error` raises an AuthError with the provider's description.
    Task<AuthSession> exchangeCodeForSession(QUrl redirectUrl);

    // Renews the session with its refresh token; concurrent calls share one request.
    // Throws AuthError("Auth session missing!") without a session or refresh token. A
    // refresh token the backend rejects ends the session (signedOut).
    Task<AuthSession> refreshSession();

    // Local scope ends the session here at once (listeners see it before the request);
    // the backend request that follows may fail and then throws. Global and other scopes
    // ask the backend first and keep the session when that fails.
    Task<> signOut(SignOutScope scope = SignOutScope::global);

    // ---- Tables, procedures ----

    Task<Json> select(PostgrestQuery query);
    // A select that asks the backend to count the whole result (Prefer: count=exact):
    // the rows, and how many rows match in all, from the answer's Content-Range ("0-999/2500"
    // with status 206 while rows remain); none when the backend counted nothing.
    struct CountedRows
    {
        Json rows;
        std::optional<qint64> total;
    };
    Task<CountedRows> selectCounted(PostgrestQuery query);
    // Inserts or, on a conflict of `onConflict` columns, updates only the columns sent.
    Task<Json> upsert(QString table, Json rows, QString onConflict, bool returnRows = false);
    // Update and delete refuse a query without filters: a whole-table change is never meant.
    Task<Json> update(PostgrestQuery query, Json values, bool returnRows = false);
    Task<Json> deleteRows(PostgrestQuery query, bool returnRows = false);
    Task<Json> rpc(QString function, Json params = Json::object());

    // ---- Functions ----

    // POSTs a JSON body to the function and answers its JSON reply (null for an empty
    // body); a status above 399 throws BackendHttpError. `limit` replaces kRequestTimeout
    // for a function known to take longer.
    Task<Json> invokeFunction(QString name, Json body = Json::object(), std::chrono::milliseconds limit = kRequestTimeout);
    // POSTs and answers the response once its head is in (within `headLimit`, else
    // TimeoutError), body unread (for streams). `bearer` replaces the session token when
    // given. A status above 399 is left to the caller.
    Task<std::shared_ptr<FunctionResponse>> openFunction(
        QString name, Json body, std::optional<QString> bearer = std::nullopt, std::chrono::milliseconds headLimit = kRequestTimeout);
    QUrl functionUrl(const QString &name) const;

    // ---- Storage ----

    QUrl publicObjectUrl(const QString &bucket, const QString &path) const;
    Task<QByteArray> downloadObject(QString bucket, QString path);
    // Puts `bytes` at the object with their content type and a cache-control of
    // `cacheControlSeconds`; with `upsert` an object already there is replaced, without it
    // the backend refuses. A refusal throws BackendHttpError.
    Task<> uploadObject(QString bucket, QString path, QByteArray bytes, QString contentType, int cacheControlSeconds, bool upsert);
    // A link that reads the object without credentials for `expiresInSeconds` (a private
    // bucket's objects are read this way). The link carries its token: never log it.
    Task<QUrl> createSignedUrl(QString bucket, QString path, int expiresInSeconds);
    // Removes the objects at `paths` in one request and answers the paths the backend
    // removed: one that is not there, or that the caller may not remove, is left out
    // without an error. A refusal of the request throws BackendHttpError.
    Task<QStringList> removeObjects(QString bucket, QStringList paths);

    // Credentials that must never appear in text this client produces.
    QStringList secretsToRedact() const;

Q_SIGNALS:
    // Every change of the session: its kind and the new session (none when signed out).
    void authStateChanged(AuthChangeEvent event, const std::optional<AuthSession> &session);

private:
    struct RawReply
    {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
        QByteArray contentRange;
        QString reasonPhrase;
    };

    void requireConfigured() const;
    // Tells the reachability what became of a request: its status, 0 for no answer.
    void noteOutcome(int status) const;
    qint64 nowSeconds() const;
    // The token for a request: the session's (renewed when expired), else the key.
    Task<QString> requestBearer();
    QNetworkRequest makeRequest(const QUrl &url, const QString &bearer) const;
    Task<RawReply> send(QByteArray verb, QUrl url, std::optional<Json> body, QString bearer,
        QList<QPair<QByteArray, QByteArray>> headers = {}, std::chrono::milliseconds limit = kRequestTimeout);
    // As send, with a body of any type (`headers` name its Content-Type).
    Task<RawReply> sendBytes(QByteArray verb, QUrl url, std::optional<QByteArray> body, QString bearer,
        QList<QPair<QByteArray, QByteArray>> headers = {}, std::chrono::milliseconds limit = kRequestTimeout);
    Task<Json> sendJson(QByteArray verb, QUrl url, std::optional<Json> body, QList<QPair<QByteArray, QByteArray>> headers = {},
        std::chrono::milliseconds limit = kRequestTimeout);
    // As sendJson, answering the reply itself (after the same error handling).
    Task<RawReply> sendChecked(QByteArray verb, QUrl url, std::optional<Json> body, QList<QPair<QByteArray, QByteArray>> headers,
        std::chrono::milliseconds limit = kRequestTimeout);
    Json decodeJsonReply(const RawReply &reply) const;
    Task<Json> authCall(QByteArray verb, QString path, QByteArray query, std::optional<Json> body, QString bearer);
    [[noreturn]] void throwHttpError(const RawReply &reply) const;
    [[noreturn]] void throwAuthError(const RawReply &reply) const;
    QUrl restUrl(const QString &table, const QByteArray &query) const;

    Task<AuthSession> doRefresh(QString refreshToken);
    // Makes `session` current, persists it, then notifies.
    Task<> applySession(std::optional<AuthSession> session, AuthChangeEvent event);
    Task<> persistAfter(SharedFuture<void> previous, std::optional<AuthSession> snapshot);
    AuthResponse parseAuthResponse(const Json &json) const;

    BackendConfig m_config;
    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
    QNetworkAccessManager *m_network;
    Scheduler &m_scheduler;
    const Clock &m_clock;
    SecretStore &m_secrets;
    BackendReachability *m_reachability;
    std::optional<AuthSession> m_session;
    std::optional<SharedFuture<AuthSession>> m_refreshing;
    SharedFuture<void> m_persistTail;
    QString m_pkceVerifier;
};

Q_DECLARE_METATYPE(AuthChangeEvent)
