/*
 * Talks to a Supabase backend over HTTP: sign-in and session upkeep, table and procedure calls,
 * functions and file storage. Most requests pass through sendBytes, which applies the time limit,
 * reports reachability and returns the raw reply; the layers above it turn a status over 399 into
 * an exception and decode JSON. Data requests first ask requestBearer for a token, which refreshes
 * a session close to expiry, while auth calls are handed their token by the caller. Session
 * changes go through applySession, which updates memory, queues the write to the secret store
 * behind earlier ones and then emits authStateChanged. Coroutines can be overtaken by a sign-out
 * or another sign-in while they wait, so the code looks at m_session again after such waits.
 */
#include "services/backend/supabase_client.h"

#include "services/backend/backend_reachability.h"
#include "services/backend/secret_store.h"
#include "services/lifecycle/start_notices.h"
#include "services/network/app_network_access.h"
#include "services/network/redaction.h"
#include "services/network/reply_wait.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

#include <QCoroNetworkReply>

namespace {

const QString kSessionMissing = QStringLiteral("Auth session missing!");

// The reply of one request: aborted and let go when the request's coroutine ends or is
// destroyed. A reply its network manager took with it is left alone.
class ReplyPtr
{
public:
    explicit ReplyPtr(QNetworkReply *reply)
        : m_reply(reply)
    { }
    // A copy would abort and delete the same reply a second time.
    ReplyPtr(const ReplyPtr &) = delete;
    ReplyPtr &operator=(const ReplyPtr &) = delete;
    ~ReplyPtr()
    {
        if (!m_reply) {
            return;
        }
        if (!m_reply->isFinished()) {
            m_reply->abort();
        }
        // Deferred, because the coroutine may be ending inside a signal the reply itself is
        // emitting.
        m_reply->deleteLater();
    }
    QNetworkReply *get() const { return m_reply; }
    QNetworkReply *operator->() const { return m_reply; }

private:
    QPointer<QNetworkReply> m_reply;
};

QString scopeName(SignOutScope scope)
{
    switch (scope) {
    case SignOutScope::local:
        return QStringLiteral("local");
    case SignOutScope::others:
        return QStringLiteral("others");
    case SignOutScope::global:
        break;
    }
    return QStringLiteral("global");
}

// The URL-safe alphabet without padding, as PKCE asks: 48 bytes become 64 characters, and a
// 32-byte hash becomes 43.
QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The name goes into the URL path unencoded, so a slash, a dot, a question mark or an empty name
// is refused here.
QString checkedFunctionName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!pattern.match(name).hasMatch()) {
        throw ArgumentError(QStringLiteral("Invalid function name: ") + name);
    }
    return name;
}

// A storage path as URL segments, each percent-encoded; "." and ".." are refused so a
// path from outside cannot climb to another object.
QString encodedObjectPath(const QString &bucket, const QString &path)
{
    // The bucket goes through the same check as the path's segments, so an empty bucket throws.
    // Empty path segments are dropped: bucket "media" with "a//b c.png" gives "media/a/b%20c.png".
    // An empty path is accepted and gives the bucket alone, which removeObjects relies on.
    QStringList segments{bucket};
    segments.append(path.split(QLatin1Char('/'), Qt::SkipEmptyParts));
    QStringList encoded;
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            throw ArgumentError(QStringLiteral("Invalid storage path: ") + path);
        }
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    }
    return encoded.join(QLatin1Char('/'));
}

// What a request asked for, for messages: the table, procedure, function or auth
// endpoint after the API's "/v1/" ("user_devices", "rpc/record_bible_activity").
QString requestName(const QUrl &url)
{
    const QString path = url.path();
    // For "/rest/v1/user_devices" the marker is found at 5, so the name starts at 9:
    // "user_devices". A path without the marker is returned whole.
    const qsizetype version = path.indexOf(QLatin1String("/v1/"));
    return version < 0 ? path : path.mid(version + 4);
}

// The first of the keys the object holds as non-empty text (or a number).
QString firstText(const Json &object, std::initializer_list<const char *> keys)
{
    if (!object.is_object()) {
        return QString();
    }
    // The order of the keys is their priority. A key holding null, an object, an array or empty
    // text is passed over in favour of the next one.
    for (const char *key : keys) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_null() && !it->is_object() && !it->is_array()) {
            const QString text = jsonText(*it);
            if (!text.isEmpty()) {
                return text;
            }
        }
    }
    return QString();
}

// For error bodies, which may be HTML or plain text from a gateway: a parse failure becomes a null
// Json, so that the HTTP error is thrown and not a parse error in its place.
Json tryParse(const QByteArray &body)
{
    try {
        return parseJson(body);
    } catch (const std::exception &) {
        return Json();
    }
}

} // namespace

QString otpTypeWireName(OtpType type)
{
    switch (type) {
    case OtpType::signup:
        return QStringLiteral("signup");
    case OtpType::recovery:
        return QStringLiteral("recovery");
    case OtpType::magiclink:
        return QStringLiteral("magiclink");
    case OtpType::invite:
        return QStringLiteral("invite");
    case OtpType::emailChange:
        return QStringLiteral("email_change");
    case OtpType::email:
        break;
    }
    return QStringLiteral("email");
}

// Members are initialised in the order of their declaration, so m_ownNetwork has to be declared
// before m_network and m_scheduler before m_clock, which read them here. `deps.secrets` is
// dereferenced without a check and must not be null; the store is held by reference and has to
// outlive the client.
SupabaseClient::SupabaseClient(Deps deps, QObject *parent)
    : QObject(parent)
    , m_config(deps.config.value_or(BackendConfig::fromBuild()))
    , m_ownNetwork(deps.network ? nullptr : std::make_unique<AppNetworkAccessManager>())
    , m_network(deps.network ? deps.network : m_ownNetwork.get())
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
    , m_clock(deps.clock ? *deps.clock : m_scheduler.clock())
    , m_secrets(*deps.secrets)
    , m_reachability(deps.reachability)
{
    qRegisterMetaType<AuthChangeEvent>();
    // The chain of session writes starts with a future that is already complete, so the first
    // write has nothing to wait for.
    Promise<void> done;
    done.setValue();
    m_persistTail = done.future();
}

SupabaseClient::~SupabaseClient() = default;

std::optional<AuthUser> SupabaseClient::currentUser() const
{
    if (!m_session) {
        return std::nullopt;
    }
    return m_session->user;
}

QString SupabaseClient::currentUserId() const
{
    return m_session ? m_session->user.id : QString();
}

// Covers the values held at the moment of the call. Code that handles a token which may already
// have left m_session adds it to the list itself, as persistAfter and openFunction do.
QStringList SupabaseClient::secretsToRedact() const
{
    QStringList secrets{m_config.publishableKey};
    if (m_session) {
        secrets << m_session->accessToken << m_session->refreshToken;
    }
    if (!m_pkceVerifier.isEmpty()) {
        secrets << m_pkceVerifier;
    }
    return secrets;
}

void SupabaseClient::requireConfigured() const
{
    if (!isConfigured()) {
        throw StateError(BackendConfig::kNotConfiguredMessage);
    }
}

qint64 SupabaseClient::nowSeconds() const
{
    return m_clock.nowMs() / 1000;
}

// ---- transport ----

QNetworkRequest SupabaseClient::makeRequest(const QUrl &url, const QString &bearer) const
{
    QNetworkRequest request(url);
    // The key identifies the app on each request, while Authorization says on whose behalf it
    // runs: the user's access token, or this same key when nobody is signed in.
    request.setRawHeader("apikey", m_config.publishableKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("X-Client-Info", "vellumar-desktop");
    return request;
}

Task<SupabaseClient::RawReply> SupabaseClient::send(QByteArray verb, QUrl url, std::optional<Json> body, QString bearer,
    QList<QPair<QByteArray, QByteArray>> headers, std::chrono::milliseconds limit)
{
    // No body and a JSON null differ: nullopt sends a request without a body, Json() sends the
    // text "null".
    std::optional<QByteArray> bytes;
    if (body) {
        bytes = toJsonBytes(*body);
    }
    auto sending = sendBytes(std::move(verb), std::move(url), std::move(bytes), std::move(bearer), std::move(headers), limit);
    co_return co_await sending;
}

Task<SupabaseClient::RawReply> SupabaseClient::sendBytes(QByteArray verb, QUrl url, std::optional<QByteArray> body, QString bearer,
    QList<QPair<QByteArray, QByteArray>> headers, std::chrono::milliseconds limit)
{
    requireConfigured();
    QNetworkRequest request = makeRequest(url, bearer);
    // Set after the defaults, and setRawHeader replaces a header of the same name; this is how an
    // upload's own Content-Type takes the place of application/json.
    for (const auto &header : headers) {
        request.setRawHeader(header.first, header.second);
    }
    ReplyPtr reply(body ? m_network->sendCustomRequest(request, verb, *body) : m_network->sendCustomRequest(request, verb));
    // Callers join loads in flight, so one request the backend never answers would hold
    // all of them for the rest of the run. Dropping the reply aborts the transfer.
    auto finishing = ReplyWait::finished(reply.get(), m_scheduler, limit);
    // False means the limit passed first. The exception then unwinds this coroutine, and ReplyPtr
    // aborts the transfer.
    if (!co_await finishing) {
        noteOutcome(0);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
        throw TimeoutError(QStringLiteral("%1 did not answer within %2 s").arg(requestName(url)).arg(seconds.count()), limit);
    }
    // Without a response head there is no status to judge, so this is a network failure. Any reply
    // with a head is returned, error statuses included, and the callers decide what a status
    // means. The error text can contain the request URL, hence the redaction.
    if (!ReplyWait::hasHead(reply.get())) {
        noteOutcome(0);
        throw NetworkError(Redaction::redact(reply->errorString(), secretsToRedact()));
    }
    RawReply raw;
    raw.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    noteOutcome(raw.status);
    raw.body = reply->readAll();
    raw.contentType = reply->rawHeader("Content-Type");
    raw.contentRange = reply->rawHeader("Content-Range");
    raw.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    co_return raw;
}

// Status 0 stands for no answer at all. An ordinary error such as 404 or 500 still proves the
// backend was reached: 503 counts as unreachable, 500 as answered.
void SupabaseClient::noteOutcome(int status) const
{
    if (!m_reachability) {
        return;
    }
    // A gateway that cannot reach the service behind it answers 502 to 504: the backend
    // is as far away as when nothing answers at all.
    if (status == 0 || (status >= 502 && status <= 504)) {
        m_reachability->noteUnreachable();
    } else {
        m_reachability->noteAnswered();
    }
}

void SupabaseClient::throwHttpError(const RawReply &reply) const
{
    const Json body = tryParse(reply.body);
    QString bodyMessage = firstText(body, {"message", "msg", "error_description", "error"});
    // Raw text serves as the message only when the body did not parse, and then at most its first
    // 300 bytes. A JSON object without any of the message keys falls through to "HTTP 500" or the
    // like.
    if (bodyMessage.isEmpty() && body.is_null() && !reply.body.isEmpty()) {
        bodyMessage = QString::fromUtf8(reply.body.left(300));
    }
    const QString message = bodyMessage.isEmpty() ? QStringLiteral("HTTP %1").arg(reply.status) : bodyMessage;
    const QString code = firstText(body, {"code", "error_code"});
    const QString details = firstText(body, {"details", "hint"});
    const QStringList secrets = secretsToRedact();
    BackendHttpError error(reply.status, Redaction::redact(message, secrets), code, Redaction::redact(details, secrets));
    error.setAnswerTexts(Redaction::redact(bodyMessage, secrets), reply.reasonPhrase);
    error.setAnswerBody(Redaction::redact(QString::fromUtf8(reply.body), secrets));
    throw error;
}

void SupabaseClient::throwAuthError(const RawReply &reply) const
{
    const Json body = tryParse(reply.body);
    QString message = firstText(body, {"msg", "message", "error_description", "error"});
    if (message.isEmpty()) {
        message = QStringLiteral("HTTP %1").arg(reply.status);
    }
    QString code = firstText(body, {"error_code"});
    // A numeric "code" is not taken as an error code: {"code": 400, "error": "invalid_grant"}
    // gives "invalid_grant". The order is "error_code", then a textual "code", then a textual
    // "error".
    if (code.isEmpty() && body.is_object() && body.contains("code") && body["code"].is_string()) {
        code = jsonText(body["code"]);
    }
    if (code.isEmpty() && body.is_object() && body.contains("error") && body["error"].is_string()) {
        code = jsonText(body["error"]);
    }
    throw AuthError(Redaction::redact(message, secretsToRedact()), code, reply.status);
}

// For the table, procedure and function calls: adds the current bearer and throws BackendHttpError
// for a status over 399. The raw reply is returned so that selectCounted can still read its
// headers.
Task<SupabaseClient::RawReply> SupabaseClient::sendChecked(
    QByteArray verb, QUrl url, std::optional<Json> body, QList<QPair<QByteArray, QByteArray>> headers, std::chrono::milliseconds limit)
{
    requireConfigured();
    auto bearerTask = requestBearer();
    const QString bearer = co_await bearerTask;
    auto sending = send(verb, url, std::move(body), bearer, std::move(headers), limit);
    RawReply reply = co_await sending;
    if (reply.status > 399) {
        throwHttpError(reply);
    }
    co_return reply;
}

// An empty body gives null, which the table calls turn into an empty array. A body of another
// content type is returned as one JSON string, and malformed JSON throws.
Json SupabaseClient::decodeJsonReply(const RawReply &reply) const
{
    if (reply.body.trimmed().isEmpty()) {
        return Json();
    }
    if (!reply.contentType.contains("json")) {
        return Json(reply.body.toStdString());
    }
    return parseJson(reply.body);
}

Task<Json> SupabaseClient::sendJson(
    QByteArray verb, QUrl url, std::optional<Json> body, QList<QPair<QByteArray, QByteArray>> headers, std::chrono::milliseconds limit)
{
    auto sending = sendChecked(verb, std::move(url), std::move(body), std::move(headers), limit);
    const RawReply reply = co_await sending;
    co_return decodeJsonReply(reply);
}

// Takes the bearer from the caller and does not ask requestBearer. The refresh itself runs through
// here, and asking for a fresh token there would make it wait for its own result. Failures are
// thrown as AuthError, whose status doRefresh and signOut examine.
Task<Json> SupabaseClient::authCall(QByteArray verb, QString path, QByteArray query, std::optional<Json> body, QString bearer)
{
    requireConfigured();
    QUrl url = m_config.endpoint(path);
    if (!query.isEmpty()) {
        // The query arrives percent-encoded already, so it is set as it stands.
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    auto sending = send(verb, url, std::move(body), bearer);
    const RawReply reply = co_await sending;
    if (reply.status > 399) {
        throwAuthError(reply);
    }
    co_return reply.body.trimmed().isEmpty() ? Json::object() : parseJson(reply.body);
}

Task<QString> SupabaseClient::requestBearer()
{
    if (!m_session) {
        // An explicit copy: GCC 12 moves from the operand of co_return, members included.
        co_return QString(m_config.publishableKey);
    }
    // Refreshes a little before the real expiry, so the token does not run out while the request
    // is under way.
    if (m_session->isExpired(nowSeconds(), kExpiryMarginSeconds)) {
        try {
            auto refreshing = refreshSession();
            co_await refreshing;
        } catch (const VellumarError &) {
            // The old token goes out; the backend's rejection tells the caller.
        }
    }
    // Looked up again after the wait: a refused refresh has cleared the session by now, and the
    // request then goes out with the publishable key.
    co_return QString(m_session ? m_session->accessToken : m_config.publishableKey);
}

// ---- session ----

Task<> SupabaseClient::persistAfter(SharedFuture<void> previous, std::optional<AuthSession> snapshot)
{
    // Waiting for the previous write keeps the store in the order of the session changes: without
    // it, a slow write from a sign-in could land after the removal from a sign-out and bring the
    // session back. How the previous write ended does not matter here.
    try {
        co_await previous;
    } catch (...) { }
    QString problem;
    // A failing store is logged and not thrown. The sign-in or sign-out stands in memory, but the
    // next start will see what the store held before.
    try {
        if (snapshot) {
            auto writing = m_secrets.write(kSessionSecretKey, toJsonString(snapshot->toJson()));
            co_await writing;
        } else {
            auto removing = m_secrets.remove(kSessionSecretKey);
            co_await removing;
        }
    } catch (const std::exception &error) {
        problem = errorMessage(error);
    }
    if (!problem.isEmpty()) {
        QStringList secrets = secretsToRedact();
        if (snapshot) {
            // By the time a write fails, m_session may hold other tokens or none, so those of the
            // snapshot are added separately.
            secrets << snapshot->accessToken << snapshot->refreshToken;
        }
        debugPrint(QStringLiteral("[Supabase] could not persist the session: ") + Redaction::redact(problem, secrets));
    }
}

// Memory changes before the first wait, so requests started meanwhile already use the new session.
// The signal comes after the write attempt, so a listener that runs on it finds the store settled
// for this change.
Task<> SupabaseClient::applySession(std::optional<AuthSession> session, AuthChangeEvent event)
{
    m_session = session;
    m_persistTail = share(persistAfter(m_persistTail, session));
    // A local copy, since another session change may replace m_persistTail while this one waits.
    SharedFuture<void> tail = m_persistTail;
    co_await tail;
    // Sends the session this call applied; m_session may have moved on during the wait.
    Q_EMIT authStateChanged(event, session);
}

// Ends with initialSession in each case, whether a session was found, none was stored or the store
// failed, so listeners can wait for that event at the start. A store that cannot be read leaves
// its entry alone; an entry that cannot be parsed is removed.
Task<> SupabaseClient::restoreSession()
{
    std::optional<QString> stored;
    try {
        auto reading = m_secrets.read(kSessionSecretKey);
        stored = co_await reading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Supabase] could not read the stored session: ") + errorMessage(error));
    }
    bool unreadable = false;
    if (stored) {
        try {
            // An expired session is taken over as it is; the first request that needs a bearer
            // refreshes it.
            m_session = AuthSession::fromJson(parseJson(*stored), nowSeconds());
        } catch (const std::exception &) {
            unreadable = true;
        }
    }
    if (unreadable) {
        debugPrint(QStringLiteral("[Supabase] the stored session could not be read; it was discarded"));
        StartNotices::instance().post(kUnreadableSessionNotice);
        m_session.reset();
        // Queues the removal directly and not through applySession, so listeners get the one
        // initialSession event and no signedOut before it.
        m_persistTail = share(persistAfter(m_persistTail, std::nullopt));
        SharedFuture<void> tail = m_persistTail;
        co_await tail;
    }
    Q_EMIT authStateChanged(AuthChangeEvent::initialSession, m_session);
}

// Three shapes are told apart, and the order matters: a session with "access_token" also carries a
// "user", so it is tested first. Next comes an object wrapping a "user", and last a bare user,
// recognised by its "id". Anything else gives an empty response.
AuthResponse SupabaseClient::parseAuthResponse(const Json &json) const
{
    AuthResponse response;
    if (json.is_object() && json.contains("access_token")) {
        response.session = AuthSession::fromJson(json, nowSeconds());
        response.user = response.session->user;
    } else if (json.is_object() && json.contains("user") && json["user"].is_object()) {
        response.user = AuthUser::fromJson(json["user"]);
    } else if (json.is_object() && json.contains("id")) {
        response.user = AuthUser::fromJson(json);
    }
    return response;
}

Task<AuthResponse> SupabaseClient::signUp(QString email, QString password, Json userMetadata)
{
    Json body = {{"email", ss(email)}, {"password", ss(password)}, {"data", userMetadata}};
    auto call = authCall("POST", QStringLiteral("/auth/v1/signup"), QByteArray(), body, m_config.publishableKey);
    const Json json = co_await call;
    AuthResponse response = parseAuthResponse(json);
    // Without a session in the answer, for instance while the address waits for confirmation,
    // nothing is stored and no event is sent.
    if (response.session) {
        auto applying = applySession(response.session, AuthChangeEvent::signedIn);
        co_await applying;
    }
    co_return response;
}

Task<AuthSession> SupabaseClient::signInWithPassword(QString email, QString password)
{
    Json body = {{"email", ss(email)}, {"password", ss(password)}};
    auto call = authCall("POST", QStringLiteral("/auth/v1/token"), "grant_type=password", body, m_config.publishableKey);
    const Json json = co_await call;
    AuthSession session = AuthSession::fromJson(json, nowSeconds());
    auto applying = applySession(session, AuthChangeEvent::signedIn);
    co_await applying;
    co_return session;
}

Task<AuthResponse> SupabaseClient::verifyOtp(QString email, QString token, OtpType type)
{
    Json body = {{"type", ss(otpTypeWireName(type))}, {"email", ss(email)}, {"token", ss(token)}};
    auto call = authCall("POST", QStringLiteral("/auth/v1/verify"), QByteArray(), body, m_config.publishableKey);
    const Json json = co_await call;
    AuthResponse response = parseAuthResponse(json);
    if (response.session) {
        // A recovery code signs the user in as well, but with its own event, so that listeners can
        // ask for a new password.
        const auto event = type == OtpType::recovery ? AuthChangeEvent::passwordRecovery : AuthChangeEvent::signedIn;
        auto applying = applySession(response.session, event);
        co_await applying;
    }
    co_return response;
}

Task<> SupabaseClient::resendOtp(QString email, OtpType type)
{
    Json body = {{"type", ss(otpTypeWireName(type))}, {"email", ss(email)}};
    auto call = authCall("POST", QStringLiteral("/auth/v1/resend"), QByteArray(), body, m_config.publishableKey);
    co_await call;
}

Task<> SupabaseClient::resetPasswordForEmail(QString email, QString redirectTo)
{
    QByteArray query;
    if (!redirectTo.isEmpty()) {
        query = PostgrestQuery::encode({{QStringLiteral("redirect_to"), redirectTo}});
    }
    Json body = {{"email", ss(email)}};
    auto call = authCall("POST", QStringLiteral("/auth/v1/recover"), query, body, m_config.publishableKey);
    co_await call;
}

Task<AuthUser> SupabaseClient::updateUser(Json attributes)
{
    // Checked before requestBearer, which would otherwise hand out the publishable key for a call
    // that needs a user.
    if (!m_session) {
        throw AuthError(kSessionMissing, QStringLiteral("session_missing"));
    }
    auto bearerTask = requestBearer();
    const QString bearer = co_await bearerTask;
    auto call = authCall("PUT", QStringLiteral("/auth/v1/user"), QByteArray(), attributes, bearer);
    const Json json = co_await call;
    AuthUser user = AuthUser::fromJson(json.contains("user") ? json["user"] : json);
    // The user may have signed out or changed during the call; then the answer is returned but not
    // stored. The copy is taken from the session of this moment, so tokens refreshed by
    // requestBearer are kept.
    if (m_session && m_session->user.id == user.id) {
        AuthSession updated = *m_session;
        updated.user = user;
        auto applying = applySession(updated, AuthChangeEvent::userUpdated);
        co_await applying;
    }
    co_return user;
}

// Starts a PKCE sign-in: the verifier stays in this object and only its hash goes into the URL.
// exchangeCodeForSession has to be called on the same client, and a second call here replaces the
// verifier, so a code from the earlier URL no longer matches.
QUrl SupabaseClient::oauthSignInUrl(const QString &provider, const QString &redirectTo)
{
    requireConfigured();
    // The generator fills whole 32-bit words, so the size must be a multiple of 4: 48 bytes are 12
    // words. Encoded, they give 64 characters, within the 43 to 128 that PKCE allows.
    QByteArray random(48, Qt::Uninitialized);
    QRandomGenerator::system()->generate(
        reinterpret_cast<quint32 *>(random.data()), reinterpret_cast<quint32 *>(random.data() + random.size()));
    m_pkceVerifier = base64Url(random);
    const QString challenge = base64Url(QCryptographicHash::hash(m_pkceVerifier.toLatin1(), QCryptographicHash::Sha256));
    QUrl url = m_config.endpoint(QStringLiteral("/auth/v1/authorize"));
    url.setQuery(QString::fromLatin1(PostgrestQuery::encode({
                     {QStringLiteral("provider"), PostgrestQuery::checkedIdentifier(provider)},
                     {QStringLiteral("redirect_to"), redirectTo},
                     {QStringLiteral("code_challenge"), challenge},
                     {QStringLiteral("code_challenge_method"), QStringLiteral("s256")},
                 })),
        QUrl::StrictMode);
    return url;
}

Task<AuthSession> SupabaseClient::exchangeCodeForSession(QUrl redirectUrl)
{
    const QUrlQuery query(redirectUrl);
    // The provider's refusal comes back on the same URL as a code would. It is looked at first, so
    // the user sees its reason and not a complaint about a missing code.
    if (query.hasQueryItem(QStringLiteral("error"))) {
        QString description = query.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
        if (description.isEmpty()) {
            description = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
        }
        throw AuthError(description, query.queryItemValue(QStringLiteral("error_code"), QUrl::FullyDecoded));
    }
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty()) {
        throw AuthError(QStringLiteral("No authorization code in the sign-in return"), QStringLiteral("missing_code"));
    }
    if (m_pkceVerifier.isEmpty()) {
        throw AuthError(QStringLiteral("No sign-in is waiting for this code"), QStringLiteral("missing_code_verifier"));
    }
    const QString verifier = m_pkceVerifier;
    Json body = {{"auth_code", ss(code)}, {"code_verifier", ss(verifier)}};
    auto call = authCall("POST", QStringLiteral("/auth/v1/token"), "grant_type=pkce", body, m_config.publishableKey);
    const Json json = co_await call;
    // Reached only when the backend accepted the code; after a failed call the verifier is still
    // there.
    m_pkceVerifier.clear();
    AuthSession session = AuthSession::fromJson(json, nowSeconds());
    auto applying = applySession(session, AuthChangeEvent::signedIn);
    co_await applying;
    co_return session;
}

// Callers share one refresh. The backend may replace the refresh token on use, so two requests
// with the same token could make one of them fail. A finished refresh, failed or not, does not
// count as running, and the next call starts a new one.
Task<AuthSession> SupabaseClient::refreshSession()
{
    if (!m_refreshing || m_refreshing->isReady()) {
        if (!m_session || m_session->refreshToken.isEmpty()) {
            throw AuthError(kSessionMissing, QStringLiteral("session_missing"));
        }
        m_refreshing = share(doRefresh(m_session->refreshToken));
    }
    // Keeps the shared result alive for this caller even if m_refreshing is replaced during the
    // wait.
    SharedFuture<AuthSession> pending = *m_refreshing;
    co_return co_await pending;
}

Task<AuthSession> SupabaseClient::doRefresh(QString refreshToken)
{
    Json body = {{"refresh_token", ss(refreshToken)}};
    std::optional<Json> json;
    // Ending the session needs a co_await, which a catch block does not allow, so the exception is
    // kept and rethrown further down.
    std::exception_ptr failure;
    bool rejected = false;
    try {
        // Bounded, so that a refresh the backend never answers cannot hold every later
        // refresh (they join the one in flight) for the rest of the run.
        auto call = withTimeout(m_scheduler, kRefreshRequestLimit,
            authCall("POST", QStringLiteral("/auth/v1/token"), "grant_type=refresh_token", body, m_config.publishableKey));
        json = co_await call;
        if (!json) {
            throw TimeoutError(QStringLiteral("The session refresh did not answer in time"), kRefreshRequestLimit);
        }
    } catch (const AuthError &error) {
        failure = std::current_exception();
        // Only an answer in the 400s counts as a refusal: 400 ends the session, while 503, a
        // timeout or a network error leaves it in place.
        rejected = error.status() >= 400 && error.status() < 500;
    } catch (...) {
        failure = std::current_exception();
    }
    // Compared after the wait, by the token this refresh was started with. A sign-out leaves no
    // session and another sign-in a different token; both give false, and then neither a refusal
    // nor a success touches the current state.
    const bool sameSession = m_session && m_session->refreshToken == refreshToken;
    if (failure) {
        // A refresh token the backend refuses can never work again: the session is over.
        // Network failures keep it for a later attempt.
        if (rejected && sameSession) {
            auto ending = applySession(std::nullopt, AuthChangeEvent::signedOut);
            co_await ending;
        }
        std::rethrow_exception(failure);
    }
    AuthSession fresh = AuthSession::fromJson(*json, nowSeconds());
    // A sign-out or another sign-in meanwhile wins over this late answer.
    if (sameSession) {
        auto applying = applySession(fresh, AuthChangeEvent::tokenRefreshed);
        co_await applying;
    }
    // Callers that joined get the new tokens even when they were not stored.
    co_return fresh;
}

Task<> SupabaseClient::signOut(SignOutScope scope)
{
    if (!m_session) {
        co_return;
    }
    // Copied first, because a local sign-out clears m_session before the backend call that needs
    // the token.
    const QString token = m_session->accessToken;
    const QByteArray query = PostgrestQuery::encode({{QStringLiteral("scope"), scopeName(scope)}});
    // A local sign-out takes effect before the backend is asked, so it works offline too; a
    // failing call is still thrown afterwards.
    if (scope == SignOutScope::local) {
        auto ending = applySession(std::nullopt, AuthChangeEvent::signedOut);
        co_await ending;
    }
    std::exception_ptr failure;
    try {
        auto call = authCall("POST", QStringLiteral("/auth/v1/logout"), query, std::nullopt, token);
        co_await call;
    } catch (const AuthError &error) {
        // The backend no longer knows the session: it has ended there already.
        if (error.status() != 401 && error.status() != 403 && error.status() != 404) {
            failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // A global sign-out clears the session only after the backend has ended it or no longer knows
    // it. On any other failure the rethrow above comes first and the user stays signed in, with a
    // token for another try. The scope "others" leaves this session as it is.
    if (scope == SignOutScope::global) {
        auto ending = applySession(std::nullopt, AuthChangeEvent::signedOut);
        co_await ending;
    }
}

// ---- tables, procedures ----

QUrl SupabaseClient::restUrl(const QString &table, const QByteArray &query) const
{
    QUrl url = m_config.endpoint(QStringLiteral("/rest/v1/") + PostgrestQuery::checkedIdentifier(table));
    if (!query.isEmpty()) {
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return url;
}

Task<Json> SupabaseClient::select(PostgrestQuery query)
{
    requireConfigured();
    auto call = sendJson("GET", restUrl(query.table(), query.encodedQuery()), std::nullopt);
    Json rows = co_await call;
    // An empty body decodes to null; callers get an empty array and can iterate without a check.
    co_return rows.is_null() ? Json::array() : rows;
}

namespace {

// The total of a Content-Range ("0-999/2500", "*/2500"); none for "*" or a range in
// another shape.
std::optional<qint64> contentRangeTotal(const QByteArray &range)
{
    const qsizetype slash = range.lastIndexOf('/');
    if (slash < 0) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 total = range.mid(slash + 1).trimmed().toLongLong(&ok);
    return ok && total >= 0 ? std::optional<qint64>(total) : std::nullopt;
}

} // namespace

Task<SupabaseClient::CountedRows> SupabaseClient::selectCounted(PostgrestQuery query)
{
    requireConfigured();
    // Uses sendChecked and not sendJson, because the total comes in the Content-Range header,
    // which the decoded JSON no longer has. PostgREST counts the rows only when asked with this
    // Prefer header.
    auto call = sendChecked("GET", restUrl(query.table(), query.encodedQuery()), std::nullopt, {{"Prefer", "count=exact"}});
    const RawReply reply = co_await call;
    CountedRows counted;
    counted.rows = decodeJsonReply(reply);
    if (counted.rows.is_null()) {
        counted.rows = Json::array();
    }
    counted.total = contentRangeTotal(reply.contentRange);
    co_return counted;
}

Task<Json> SupabaseClient::upsert(QString table, Json rows, QString onConflict, bool returnRows)
{
    requireConfigured();
    QStringList columns;
    // "user_id, device_id" is split, trimmed and checked name by name, then joined as
    // "user_id,device_id". An empty text leaves the parameter out, and PostgREST then goes by the
    // primary key.
    for (const QString &column : onConflict.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        columns.append(PostgrestQuery::checkedIdentifier(column.trimmed()));
    }
    QList<QPair<QString, QString>> params;
    if (!columns.isEmpty()) {
        params.append({QStringLiteral("on_conflict"), columns.join(QLatin1Char(','))});
    }
    // Rows that meet an existing key are merged into it and do not fail as duplicates. With
    // "minimal" the reply has no body, so the caller gets an empty array.
    const QByteArray prefer = QByteArray("resolution=merge-duplicates,return=") + (returnRows ? "representation" : "minimal");
    auto call = sendJson("POST", restUrl(table, PostgrestQuery::encode(params)), rows, {{"Prefer", prefer}});
    Json result = co_await call;
    co_return result.is_null() ? Json::array() : result;
}

Task<Json> SupabaseClient::update(PostgrestQuery query, Json values, bool returnRows)
{
    requireConfigured();
    // PostgREST applies a PATCH without a filter to the whole table, so a forgotten filter is
    // stopped here before anything is sent.
    if (!query.hasFilters()) {
        throw ArgumentError(QStringLiteral("Refusing to update every row of ") + query.table());
    }
    const QByteArray prefer = QByteArray("return=") + (returnRows ? "representation" : "minimal");
    auto call = sendJson("PATCH", restUrl(query.table(), query.encodedQuery()), values, {{"Prefer", prefer}});
    Json result = co_await call;
    co_return result.is_null() ? Json::array() : result;
}

Task<Json> SupabaseClient::deleteRows(PostgrestQuery query, bool returnRows)
{
    requireConfigured();
    // The same guard as in update: a DELETE without a filter would empty the table as far as the
    // user's rights reach.
    if (!query.hasFilters()) {
        throw ArgumentError(QStringLiteral("Refusing to delete every row of ") + query.table());
    }
    const QByteArray prefer = QByteArray("return=") + (returnRows ? "representation" : "minimal");
    auto call = sendJson("DELETE", restUrl(query.table(), query.encodedQuery()), std::nullopt, {{"Prefer", prefer}});
    Json result = co_await call;
    co_return result.is_null() ? Json::array() : result;
}

// Unlike the table calls, this passes null through, so a procedure that returns nothing can be
// told from one that returns an empty list.
Task<Json> SupabaseClient::rpc(QString function, Json params)
{
    requireConfigured();
    const QUrl url = m_config.endpoint(QStringLiteral("/rest/v1/rpc/") + PostgrestQuery::checkedIdentifier(function));
    auto call = sendJson("POST", url, params);
    co_return co_await call;
}

// ---- functions ----

QUrl SupabaseClient::functionUrl(const QString &name) const
{
    return m_config.endpoint(QStringLiteral("/functions/v1/") + checkedFunctionName(name));
}

Task<Json> SupabaseClient::invokeFunction(QString name, Json body, std::chrono::milliseconds limit)
{
    requireConfigured();
    // The caller's own limit is passed on, as a function may run much longer than a table request.
    auto call = sendJson("POST", functionUrl(name), body, {}, limit);
    co_return co_await call;
}

// For answers read while they arrive: returns once the wait for the head is over, and the caller
// reads the body from the FunctionResponse. The request bypasses sendBytes, so the limit covers
// the head alone, and neither the status check nor noteOutcome runs here.
Task<std::shared_ptr<FunctionResponse>> SupabaseClient::openFunction(
    QString name, Json body, std::optional<QString> bearer, std::chrono::milliseconds headLimit)
{
    requireConfigured();
    const QUrl url = functionUrl(name);
    QString token;
    // A bearer given by the caller is used unchanged, with no look at the session and no refresh.
    if (bearer) {
        token = *bearer;
    } else {
        auto bearerTask = requestBearer();
        token = co_await bearerTask;
    }
    QNetworkRequest request = makeRequest(url, token);
    QStringList secrets = secretsToRedact();
    // A bearer passed in need not belong to the session, so it is added to the values to redact.
    secrets << token;
    auto response = std::make_shared<FunctionResponse>(m_network->post(request, toJsonBytes(body)), m_scheduler, secrets);
    auto head = response->waitForHead(headLimit);
    co_await head;
    co_return response;
}

// ---- storage ----

QUrl SupabaseClient::publicObjectUrl(const QString &bucket, const QString &path) const
{
    // Builds the link without sending anything; it works for buckets the backend serves publicly.
    return m_config.endpoint(QStringLiteral("/storage/v1/object/public/") + encodedObjectPath(bucket, path));
}

Task<QByteArray> SupabaseClient::downloadObject(QString bucket, QString path)
{
    requireConfigured();
    const QUrl url = m_config.endpoint(QStringLiteral("/storage/v1/object/") + encodedObjectPath(bucket, path));
    auto bearerTask = requestBearer();
    const QString bearer = co_await bearerTask;
    // Uses send directly, because the body is the file's own bytes and must not be decoded as
    // JSON.
    auto sending = send("GET", url, std::nullopt, bearer);
    const RawReply reply = co_await sending;
    if (reply.status > 399) {
        throwHttpError(reply);
    }
    co_return reply.body;
}

Task<> SupabaseClient::uploadObject(
    QString bucket, QString path, QByteArray bytes, QString contentType, int cacheControlSeconds, bool upsert)
{
    requireConfigured();
    const QUrl url = m_config.endpoint(QStringLiteral("/storage/v1/object/") + encodedObjectPath(bucket, path));
    auto bearerTask = requestBearer();
    const QString bearer = co_await bearerTask;
    // The Content-Type here replaces the JSON default of makeRequest. A cache time of 3600 gives
    // "max-age=3600", and "x-upsert" decides whether an existing object is overwritten or the
    // upload is refused.
    const QList<QPair<QByteArray, QByteArray>> headers{
        {"Content-Type", contentType.toUtf8()},
        {"cache-control", "max-age=" + QByteArray::number(cacheControlSeconds)},
        {"x-upsert", upsert ? "true" : "false"},
    };
    // sendBytes sends the bytes unchanged, where send would write them out as JSON.
    auto sending = sendBytes("POST", url, std::move(bytes), bearer, headers);
    const RawReply reply = co_await sending;
    if (reply.status > 399) {
        throwHttpError(reply);
    }
}

Task<QUrl> SupabaseClient::createSignedUrl(QString bucket, QString path, int expiresInSeconds)
{
    requireConfigured();
    const QUrl url = m_config.endpoint(QStringLiteral("/storage/v1/object/sign/") + encodedObjectPath(bucket, path));
    auto call = sendJson("POST", url, Json{{"expiresIn", expiresInSeconds}});
    const Json answer = co_await call;
    const Json &signedPath = JsonRead::memberOrNull(answer, "signedURL");
    // The service answers a path relative to its own root, which is appended to "/storage/v1"
    // below. Without the leading slash the two would run together into another path, so such an
    // answer is refused.
    if (!signedPath.is_string() || !signedPath.get_ref<const std::string &>().starts_with('/')) {
        throw FormatError(QStringLiteral("The storage service answered no signed link"));
    }
    co_return m_config.endpoint(QStringLiteral("/storage/v1") + qs(signedPath.get<std::string>()));
}

Task<QStringList> SupabaseClient::removeObjects(QString bucket, QStringList paths)
{
    requireConfigured();
    // Each path is checked as the URL of one object would be: no climbing out of the bucket.
    Json prefixes = Json::array();
    for (const QString &path : std::as_const(paths)) {
        // Both tests are needed: encodedObjectPath throws for "." and "..", but a path such as ""
        // or "/" passes it and yields the bucket alone, so the split catches that case. One bad
        // path stops the call before anything is deleted.
        if (path.split(QLatin1Char('/'), Qt::SkipEmptyParts).isEmpty() || encodedObjectPath(bucket, path).isEmpty()) {
            throw ArgumentError(QStringLiteral("Invalid storage path: ") + path);
        }
        // The path goes into the JSON body as it is; percent-encoding belongs to URLs and would
        // name a different object.
        prefixes.push_back(ss(path));
    }
    // An empty list is answered at once, without a request.
    if (prefixes.empty()) {
        co_return QStringList();
    }
    const QUrl url = m_config.endpoint(QStringLiteral("/storage/v1/object/") + encodedObjectPath(bucket, QString()));
    auto call = sendJson("DELETE", url, Json{{"prefixes", prefixes}});
    const Json answer = co_await call;
    QStringList removed;
    // The result lists what the backend says it removed, so it can be shorter than `paths`. An
    // answer that is not an array gives an empty list, and entries without a textual name are
    // skipped.
    if (answer.is_array()) {
        for (const Json &object : answer) {
            const Json &name = JsonRead::memberOrNull(object, "name");
            if (name.is_string()) {
                removed.append(qs(name.get<std::string>()));
            }
        }
    }
    co_return removed;
}
