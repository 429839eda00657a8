/*
 * Answers the account requests of the emulator in memory: sign-up, sign-in, token refresh, mailed
 * codes, a simulated provider sign-in, user changes and logout. handle() parses the body once and
 * routes by path and method to a handler, which looks up or creates a user and, on success, ends
 * in issueSession or sessionJson, where the access token is signed. Users, hashed refresh tokens
 * and session flags are shared state, and a refresh token works only while its own record, its
 * session's flag and its user all allow it. Mailed codes wait in the outbox until verify takes
 * them, and authorization codes wait as flows until the "pkce" grant takes them. records() and
 * restore() carry users, refresh tokens and sessions across runs, but not mails, flows or the
 * plain text of a refresh token.
 */
#include "emu_auth.h"

#include "emu_values.h"

#include "utils/errors.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

#include <sodium.h>

namespace {

// createUser stores addresses in this form and findByEmail compares with it exactly, so an address
// that bypassed it could fail to be found.
std::string lower(const std::string &text)
{
    return QString::fromStdString(text).trimmed().toLower().toStdString();
}

// A missing field and one of another type both read as an empty string, so a caller that must tell
// "absent" from "empty" has to ask the body itself, as userEndpoint does for the password.
std::string stringField(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Port, path and query are free, but the scheme must be plain http. The IPv6 loopback is accepted
// with and without brackets, so the check does not depend on how the URL class reports such a
// host.
bool isLoopbackRedirect(const QString &target)
{
    const QUrl url(target);
    const QString host = url.host();
    return url.isValid() && url.scheme() == QStringLiteral("http")
        && (host == QStringLiteral("127.0.0.1") || host == QStringLiteral("localhost") || host == QStringLiteral("[::1]")
            || host == QStringLiteral("::1"));
}

// Draws from 0 to 999999 and pads with zeros on the left, so 42 becomes "000042" and a code has
// six characters whatever is drawn.
QString sixDigits()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

} // namespace

EmuAuth::EmuAuth(EmuDatabase &database, const EmuJwt &jwt, std::function<qint64()> nowUs, EmuPasswordHashing hashing)
    : m_database(database)
    , m_jwt(jwt)
    , m_nowUs(std::move(nowUs))
    , m_hashing(hashing)
{
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure and several instances can be built in one process.
    if (sodium_init() < 0) {
        throw StateError(QStringLiteral("libsodium could not start"));
    }
}

// Configuration, issuer and the rows in the database stay as they are; only accounts and what
// hangs on them are dropped.
void EmuAuth::clear()
{
    m_users.clear();
    m_refreshTokens.clear();
    m_sessions.clear();
    m_flows.clear();
    m_outbox.clear();
    m_nextOAuth = nullptr;
}

HttpResponse EmuAuth::error(const HttpRequest &request, int status, const std::string &code, const std::string &message) const
{
    // Clients that send an API version get the newer error shape.
    if (request.hasHeader("X-Supabase-Api-Version")) {
        return HttpResponse::json(status, Json{{"code", code}, {"message", message}});
    }
    // In the older shape "code" is the numeric status and the name moves to "error_code"; in the
    // newer one "code" is the name itself. The HTTP status is the same in both.
    return HttpResponse::json(status, Json{{"code", status}, {"error_code", code}, {"msg", message}});
}

namespace {

// The prefix is part of the encoded string libsodium writes, and it separates such hashes from the
// raw SHA-256 digests of older accounts.
bool isArgon2idHash(const QByteArray &hash)
{
    return hash.startsWith("$argon2id$");
}

// Both the hashing in setPassword and the rehash test at sign-in take their limits from here. If
// the two differed, each sign-in would hash the password again.
std::pair<unsigned long long, size_t> hashLimits(EmuPasswordHashing hashing)
{
    if (hashing == EmuPasswordHashing::Minimal) {
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    }
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

} // namespace

// Replaces whatever hash the user had. The caller checks length and reuse beforehand, since
// nothing here refuses a password.
void EmuAuth::setPassword(User &user, const std::string &password)
{
    const auto [ops, memory] = hashLimits(m_hashing);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), ops, memory) != 0) {
        // Only an allocation of the hash's memory fails here.
        throw StateError(QStringLiteral("the password could not be hashed"));
    }
    // The encoded Argon2id string holds its own salt and limits, so the separate salt, which only
    // the SHA-256 form uses, is emptied.
    user.salt.clear();
    user.passwordHash = QByteArray(hash);
    // sodium_memzero is used because a plain memset of a buffer that is not read again may be
    // dropped by the optimiser.
    sodium_memzero(hash, sizeof hash);
}

bool EmuAuth::passwordMatches(const User &user, const std::string &password) const
{
    // Accounts without a password, such as anonymous or provider ones, match nothing, not even an
    // empty password.
    if (user.passwordHash.isEmpty()) {
        return false;
    }
    // Verification reads salt and limits from the stored string, so a hash made under other limits
    // still checks correctly.
    if (isArgon2idHash(user.passwordHash)) {
        return crypto_pwhash_str_verify(user.passwordHash.constData(), password.data(), password.size()) == 0;
    }
    // An account saved before Argon2id: one salted SHA-256.
    const QByteArray digest = QCryptographicHash::hash(user.salt + QByteArray::fromStdString(password), QCryptographicHash::Sha256);
    // The lengths are compared first because sodium_memcmp reads the given number of bytes from
    // both sides; its running time does not depend on where they differ.
    return digest.size() == user.passwordHash.size()
        && sodium_memcmp(digest.constData(), user.passwordHash.constData(), size_t(digest.size())) == 0;
}

// Sign-in is the moment when the plain password is at hand and proven, so a SHA-256 hash, or an
// Argon2id one made with other limits, is replaced here. The match has to come first, or a wrong
// password would overwrite the right one.
bool EmuAuth::signInPasswordMatches(User &user, const std::string &password)
{
    if (!passwordMatches(user, password)) {
        return false;
    }
    const auto [ops, memory] = hashLimits(m_hashing);
    if (!isArgon2idHash(user.passwordHash) || crypto_pwhash_str_needs_rehash(user.passwordHash.constData(), ops, memory) != 0) {
        setPassword(user, password);
    }
    return true;
}

// Walks all users, and skips those without an address: otherwise looking up an empty address would
// return the first anonymous account. The pointer leads into m_users and must not be used once
// that user is erased.
EmuAuth::User *EmuAuth::findByEmail(const std::string &email)
{
    const std::string wanted = lower(email);
    for (auto &[id, user] : m_users) {
        if (!user.email.empty() && user.email == wanted) {
            return &user;
        }
    }
    return nullptr;
}

std::string EmuAuth::userIdForEmail(const QString &email) const
{
    // The cast is only needed because findByEmail hands out a mutable pointer; the lookup changes
    // nothing, and the id is copied out. An unknown address gives an empty string.
    auto *self = const_cast<EmuAuth *>(this);
    const User *user = self->findByEmail(email.toStdString());
    return user ? user->id : std::string();
}

std::vector<EmuAccountSummary> EmuAuth::accountSummaries() const
{
    std::vector<EmuAccountSummary> summaries;
    summaries.reserve(m_users.size());
    for (const auto &[id, user] : m_users) {
        // Times are kept in microseconds and reported in milliseconds, so 5000000 becomes 5000. A
        // user who has not signed in keeps 0.
        summaries.push_back(
            {id, QString::fromStdString(user.email).toLower().toStdString(), user.createdUs / 1000, user.lastSignInUs / 1000});
    }
    return summaries;
}

// Seeds the profile row that goes with an account. It does nothing when the schema has no such
// table or the user already has a row, so existing profile data is not overwritten.
void EmuAuth::ensureProfile(const User &user)
{
    if (!m_database.schema().table("user_profiles")) {
        return;
    }
    const EmuRowTable &profiles = m_database.rowTable("user_profiles");
    if (profiles.find(profiles.keyOfValues(Json{{"user_id", user.id}}))) {
        return;
    }
    // The first key holding a string wins, in the order listed, even if that string is empty;
    // without one the display name is stored as null.
    Json displayName = nullptr;
    for (const char *key : {"display_name", "full_name", "name"}) {
        if (user.userMetadata.contains(key) && user.userMetadata[key].is_string()) {
            displayName = user.userMetadata[key];
            break;
        }
    }
    m_database.seed("user_profiles", Json{{"user_id", user.id}, {"display_name", displayName}}, m_nowUs());
}

// Throws on an address that is already taken, so the request handlers look the address up first
// and give their own answer. Users without an address are not checked against each other, which
// lets many anonymous ones exist.
std::string EmuAuth::createUser(const Json &options)
{
    const std::string email = lower(stringField(options, "email"));
    if (!email.empty() && findByEmail(email)) {
        throw ArgumentError(QStringLiteral("a user with this email already exists"));
    }
    User user;
    user.id = randomUuid().toStdString();
    user.email = email;
    user.provider = options.value("provider", std::string("email"));
    user.isAnonymous = options.value("is_anonymous", false);
    user.confirmed = options.value("confirmed", true);
    const qint64 now = m_nowUs();
    user.createdUs = now;
    if (options.contains("created_at") && options["created_at"].is_string()) {
        // A creation time that cannot be parsed falls back to the current time instead of failing
        // the call.
        user.createdUs = parseTimestampMicros(options["created_at"].get<std::string>()).value_or(now);
    }
    user.updatedUs = user.createdUs;
    // Zero stands for "not confirmed", and userToJson leaves the confirmation fields out when it
    // finds it.
    user.confirmedUs = user.confirmed ? user.createdUs : 0;
    if (options.contains("app_metadata") && options["app_metadata"].is_object()) {
        user.appMetadata = options["app_metadata"];
    }
    if (options.contains("user_metadata") && options["user_metadata"].is_object()) {
        user.userMetadata = options["user_metadata"];
    }
    const std::string password = stringField(options, "password");
    // Without a password the hash stays empty, which passwordMatches treats as no match for
    // anything.
    if (!password.empty()) {
        setPassword(user, password);
    }
    m_users[user.id] = user;
    ensureProfile(user);
    return user.id;
}

// Builds the user object that the endpoints answer with and that sessionJson and mintAccessToken
// take the token's app metadata from, so a change here also changes signed claims.
Json EmuAuth::userToJson(const User &user) const
{
    Json appMetadata = {{"provider", user.isAnonymous ? "anonymous" : user.provider},
        {"providers", user.isAnonymous ? Json::array() : Json::array({user.provider})}};
    // Stored metadata is laid over the defaults, so a stored "provider" or "providers" replaces
    // the one derived from the account.
    for (auto it = user.appMetadata.begin(); it != user.appMetadata.end(); ++it) {
        appMetadata[it.key()] = it.value();
    }
    // An anonymous user has an empty identity list; any other user has exactly one, which reuses
    // the user's id.
    Json identities = Json::array();
    if (!user.isAnonymous) {
        const std::string created = renderAuthTime(user.createdUs);
        identities.push_back({{"identity_id", user.id}, {"id", user.id}, {"user_id", user.id},
            {"identity_data", {{"email", user.email}, {"email_verified", user.confirmed}, {"sub", user.id}}}, {"provider", user.provider},
            {"last_sign_in_at", user.lastSignInUs ? Json(renderAuthTime(user.lastSignInUs)) : Json(created)}, {"created_at", created},
            {"updated_at", created}, {"email", user.email}});
    }
    Json json = {{"id", user.id}, {"aud", "authenticated"}, {"role", "authenticated"}, {"email", user.email}};
    if (user.confirmedUs) {
        json["email_confirmed_at"] = renderAuthTime(user.confirmedUs);
    }
    json["phone"] = "";
    if (user.confirmedUs) {
        json["confirmed_at"] = renderAuthTime(user.confirmedUs);
    }
    // A zero time means the event has not happened, and the field is then omitted rather than
    // rendered as the epoch.
    if (user.lastSignInUs) {
        json["last_sign_in_at"] = renderAuthTime(user.lastSignInUs);
    }
    json["app_metadata"] = appMetadata;
    json["user_metadata"] = user.userMetadata;
    json["identities"] = identities;
    json["created_at"] = renderAuthTime(user.createdUs);
    json["updated_at"] = renderAuthTime(user.updatedUs);
    json["is_anonymous"] = user.isAnonymous;
    return json;
}

Json EmuAuth::userJson(const std::string &userId) const
{
    const auto it = m_users.find(userId);
    return it == m_users.end() ? Json(nullptr) : userToJson(it->second);
}

// The plain token leaves only through the return value; the map is keyed by its hash. The record
// starts unused and belongs to one session, whose flag the caller is responsible for setting.
std::string EmuAuth::newRefreshToken(const std::string &userId, const std::string &sessionId)
{
    const std::string token = randomToken(18).toStdString();
    RefreshToken record;
    record.userId = userId;
    record.sessionId = sessionId;
    m_refreshTokens[tokenHash(token)] = record;
    return token;
}

// The hash is unsalted on purpose of lookup: the same token must always give the same key, so that
// a presented token can be found by hashing it again.
std::string EmuAuth::tokenHash(const std::string &token)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256).toHex().toStdString();
}

// Signs an access token directly, with a new session but without a refresh token, and leaves the
// last sign-in time alone. The lifetime is added as given: at second 1000, a lifetime of -60 gives
// an "exp" of 940, already past.
QByteArray EmuAuth::mintAccessToken(const std::string &userId, qint64 ttlSeconds)
{
    const auto it = m_users.find(userId);
    if (it == m_users.end()) {
        throw ArgumentError(QStringLiteral("unknown user"));
    }
    const qint64 now = m_nowUs() / 1000000;
    const std::string sessionId = randomUuid().toStdString();
    m_sessions[sessionId] = true;
    Json appMetadata = userToJson(it->second)["app_metadata"];
    return m_jwt.sign(Json{{"aud", "authenticated"}, {"exp", now + ttlSeconds}, {"iat", now}, {"iss", m_issuer}, {"sub", userId},
        {"email", it->second.email}, {"phone", ""}, {"app_metadata", appMetadata}, {"user_metadata", it->second.userMetadata},
        {"role", "authenticated"}, {"aal", "aal1"}, {"session_id", sessionId}, {"is_anonymous", it->second.isAnonymous}});
}

// Builds the answer for a session that already exists: it neither creates nor checks one, so the
// caller passes a live session id and a refresh token already registered for it. At second 1000
// with a lifetime of 3600, both the "exp" claim and "expires_at" are 4600.
Json EmuAuth::sessionJson(User &user, const std::string &sessionId, const std::string &refreshToken, const std::string &method)
{
    const qint64 now = m_nowUs() / 1000000;
    const qint64 exp = now + m_config.accessTokenTtlS;
    const Json userObject = userToJson(user);
    const QByteArray access = m_jwt.sign(Json{{"aud", "authenticated"}, {"exp", exp}, {"iat", now}, {"iss", m_issuer}, {"sub", user.id},
        {"email", user.email}, {"phone", ""}, {"app_metadata", userObject["app_metadata"]}, {"user_metadata", user.userMetadata},
        {"role", "authenticated"}, {"aal", "aal1"}, {"amr", Json::array({{{"method", method}, {"timestamp", now}}})},
        {"session_id", sessionId}, {"is_anonymous", user.isAnonymous}});
    return Json{{"access_token", access.toStdString()}, {"token_type", "bearer"}, {"expires_in", m_config.accessTokenTtlS},
        {"expires_at", exp}, {"refresh_token", refreshToken}, {"user", userObject}};
}

Json EmuAuth::issueSession(const std::string &userId, const std::string &method)
{
    const auto it = m_users.find(userId);
    if (it == m_users.end()) {
        throw ArgumentError(QStringLiteral("unknown user"));
    }
    User &user = it->second;
    // Set before sessionJson runs, so that the user object in the answer already shows this
    // sign-in.
    user.lastSignInUs = m_nowUs();
    // Each sign-in gets a session of its own, which is what lets logout end one and leave the
    // user's others running.
    const std::string sessionId = randomUuid().toStdString();
    m_sessions[sessionId] = true;
    return sessionJson(user, sessionId, newRefreshToken(userId, sessionId), method);
}

// Returns copies in the order of sending; an empty address selects all mails, used ones included.
std::vector<EmuMail> EmuAuth::outbox(const QString &email) const
{
    std::vector<EmuMail> mails;
    for (const EmuMail &mail : m_outbox) {
        if (email.isEmpty() || mail.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0) {
            mails.push_back(mail);
        }
    }
    return mails;
}

// Nothing is really sent: the mail with its fresh code waits in the outbox, where verify looks for
// it. The time is stored in milliseconds, the unit verify and sendMail compare in.
EmuMail &EmuAuth::queueMail(const QString &type, const QString &email)
{
    m_outbox.push_back(EmuMail{type, email, sixDigits(), m_nowUs() / 1000, false});
    return m_outbox.back();
}

// Sessions are reached through the refresh tokens because m_sessions holds just a flag per id and
// does not know the owner.
void EmuAuth::revokeUserSessions(const std::string &userId)
{
    for (auto &[token, record] : m_refreshTokens) {
        if (record.userId == userId) {
            record.revoked = true;
            m_sessions[record.sessionId] = false;
        }
    }
}

// Marks this one token and leaves its session's flag as it is. An unknown token is ignored without
// an error.
void EmuAuth::revokeRefreshToken(const std::string &token)
{
    const auto it = m_refreshTokens.find(tokenHash(token));
    if (it != m_refreshTokens.end()) {
        it->second.revoked = true;
    }
}

// Returns whether the user existed. Revoking and removing rows come before the erase because
// authorize passes the id held inside the user's own entry, so the reference dies with that entry.
bool EmuAuth::deleteUser(const std::string &userId)
{
    revokeUserSessions(userId);
    // Owned rows go with their user, as the foreign keys' cascades do.
    for (const EmuTable &table : m_database.schema().tables) {
        // Only tables whose policy is Owner are touched, and in them only the rows whose owner
        // column equals the id.
        if (table.policy == EmuPolicy::Owner) {
            m_database.rowTable(table.name).removeIf([&](const Json &row) { return row.at(table.ownerColumn) == userId; });
        }
    }
    return m_users.erase(userId) > 0;
}

// The body is parsed before the routing, so malformed JSON gets a 400 on any path, even an unknown
// one. A known path with the wrong method falls through to the 404 at the end, except "health",
// which answers every method.
HttpResponse EmuAuth::handle(const HttpRequest &request, const QString &path, const EmuCaller &caller)
{
    // An absent body becomes an empty object, so handlers can look up fields without testing for a
    // body first.
    Json body = Json::object();
    if (!request.body.trimmed().isEmpty()) {
        try {
            body = parseJson(request.body);
        } catch (const std::exception &) {
            return error(request, 400, "bad_json", "Could not parse request body as JSON");
        }
        // Text such as [] or 3 is valid JSON, but the handlers look fields up by name and need an
        // object.
        if (!body.is_object()) {
            return error(request, 400, "bad_json", "Could not parse request body as JSON");
        }
    }
    const QByteArray method = request.method;
    if (path == QStringLiteral("signup") && method == "POST")
        return signUp(request, body);
    if (path == QStringLiteral("token") && method == "POST")
        return token(request, body);
    if (path == QStringLiteral("verify") && method == "POST")
        return verify(request, body);
    if (path == QStringLiteral("resend") && method == "POST") {
        const std::string type = stringField(body, "type");
        if (type != "signup" && type != "email_change") {
            return error(request, 400, "validation_failed", "Missing one of these types: signup, email_change, sms, phone_change");
        }
        return sendMail(request, "signup", QString::fromStdString(stringField(body, "email")), false);
    }
    if (path == QStringLiteral("recover") && method == "POST") {
        return sendMail(request, "recovery", QString::fromStdString(stringField(body, "email")), true);
    }
    if (path == QStringLiteral("authorize") && method == "GET")
        return authorize(request);
    if (path == QStringLiteral("user") && (method == "GET" || method == "PUT"))
        return userEndpoint(request, body, caller);
    if (path == QStringLiteral("logout") && method == "POST")
        return logout(request, caller);
    if (path == QStringLiteral("settings") && method == "GET") {
        return HttpResponse::json(200,
            Json{{"external", {{"email", true}, {"google", true}, {"apple", true}}}, {"disable_signup", false},
                {"mailer_autoconfirm", m_config.autoconfirm}});
    }
    if (path == QStringLiteral("health")) {
        return HttpResponse::json(200, Json{{"version", "emulator"}, {"name", "GoTrue"}, {"description", "local emulator"}});
    }
    return error(request, 404, "not_found", "Not found");
}

// Has four outcomes: an anonymous session, a session for a confirmed new account, a bare user who
// must still confirm by mail, or an error. Clients tell a session from a user by the shape of the
// answer.
HttpResponse EmuAuth::signUp(const HttpRequest &request, const Json &body)
{
    const std::string email = lower(stringField(body, "email"));
    const std::string password = stringField(body, "password");
    // Only a request with neither address nor password is anonymous; a password alone goes on and
    // fails the address check.
    if (email.empty() && password.empty()) {
        Json options = {{"is_anonymous", true}, {"confirmed", false}};
        if (body.contains("data") && body["data"].is_object()) {
            options["user_metadata"] = body["data"];
        }
        return HttpResponse::json(200, issueSession(createUser(options), "anonymous"));
    }
    // Needs an "@" with something on both sides. The search comes first so that front() and back()
    // are not called on an empty string.
    if (email.find('@') == std::string::npos || email.front() == '@' || email.back() == '@') {
        return error(request, 400, "validation_failed", "Unable to validate email address: invalid format");
    }
    if (password.size() < 6) {
        return error(request, 422, "weak_password", "Password should be at least 6 characters.");
    }
    if (User *existing = findByEmail(email)) {
        if (existing->confirmed) {
            if (m_config.autoconfirm) {
                return error(request, 422, "user_already_exists", "User already registered");
            }
            // Without auto-confirmation the service hides whether an address is taken: it
            // answers a look-alike user that has no identities.
            Json fake = userToJson(*existing);
            fake["id"] = randomUuid().toStdString();
            fake["identities"] = Json::array();
            fake["user_metadata"] = Json::object();
            fake.erase("email_confirmed_at");
            fake.erase("confirmed_at");
            fake.erase("last_sign_in_at");
            return HttpResponse::json(200, fake);
        }
        // Signing up again before confirming keeps the user id, takes the newer password and
        // queues another code.
        setPassword(*existing, password);
        queueMail(QStringLiteral("signup"), QString::fromStdString(email));
        return HttpResponse::json(200, userToJson(*existing));
    }
    Json options = {{"email", email}, {"password", password}, {"confirmed", m_config.autoconfirm}};
    if (body.contains("data") && body["data"].is_object()) {
        options["user_metadata"] = body["data"];
    }
    const std::string id = createUser(options);
    // With auto-confirmation the new account is signed in at once; otherwise no session exists
    // until verify accepts the mailed code.
    if (m_config.autoconfirm) {
        return HttpResponse::json(200, issueSession(id, "password"));
    }
    queueMail(QStringLiteral("signup"), QString::fromStdString(email));
    return HttpResponse::json(200, userToJson(m_users[id]));
}

// Serves three grants: "password", "refresh_token" and "pkce". The last two consume what they are
// given, so a repeated request does not simply get the same answer again.
HttpResponse EmuAuth::token(const HttpRequest &request, const Json &body)
{
    const QString grant = request.queryValue(QStringLiteral("grant_type"));
    if (grant == QStringLiteral("password")) {
        User *user = findByEmail(stringField(body, "email"));
        // An unknown address and a wrong password give the same answer. The confirmation state is
        // tested afterwards, so it is only told to someone who knows the password.
        if (!user || !signInPasswordMatches(*user, stringField(body, "password"))) {
            return error(request, 400, "invalid_credentials", "Invalid login credentials");
        }
        if (!user->confirmed) {
            return error(request, 400, "email_not_confirmed", "Email not confirmed");
        }
        return HttpResponse::json(200, issueSession(user->id, "password"));
    }
    if (grant == QStringLiteral("refresh_token")) {
        const std::string presented = stringField(body, "refresh_token");
        if (presented.empty()) {
            return error(request, 400, "validation_failed", "refresh_token required");
        }
        const std::string presentedHash = tokenHash(presented);
        const auto it = m_refreshTokens.find(presentedHash);
        // All failures share one answer. Looking up an unknown session with [] inserts it as
        // false, so a session without an entry counts as ended.
        if (it == m_refreshTokens.end() || it->second.revoked || !m_sessions[it->second.sessionId] || !m_users.count(it->second.userId)) {
            return error(request, 400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
        }
        RefreshToken &record = it->second;
        const qint64 now = m_nowUs();
        // A non-zero time marks a token that was already exchanged. With an interval of 10 s and a
        // first use at 100 s, a repeat at 105 s or at exactly 110 s is served, and one at 111 s
        // ends the session.
        if (record.usedAtUs) {
            // A token used again shortly after rotation (two requests racing) gets the
            // current child; later reuse is treated as theft and ends the session.
            // A token restored from a saved emulator no longer knows its child's text.
            if (now - record.usedAtUs <= qint64(m_config.refreshReuseIntervalS) * 1000000 && !record.childToken.empty()) {
                std::string current = record.childToken;
                // Follows the chain to its newest token: if A was exchanged for B and B already
                // for C, repeating A returns C. It also stops where a child's text is unknown.
                const RefreshToken *node = &m_refreshTokens[record.childHash];
                while (node->usedAtUs && !node->childToken.empty()) {
                    current = node->childToken;
                    node = &m_refreshTokens[node->childHash];
                }
                User &user = m_users[record.userId];
                return HttpResponse::json(200, sessionJson(user, record.sessionId, current, "token_refresh"));
            }
            // Clearing the flag is enough to disable every token of the session, since each
            // refresh checks it; the records need not be marked one by one.
            m_sessions[record.sessionId] = false;
            return error(request, 400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
        }
        record.usedAtUs = now;
        // Copied out because newRefreshToken adds to the same container. From there on the record
        // is looked up by its hash again, so nothing relies on a reference taken before the
        // insertion.
        const std::string userId = record.userId;
        const std::string sessionId = record.sessionId;
        const std::string child = newRefreshToken(userId, sessionId);
        // The child's text serves a quick repeat in this run; its hash is the key for walking the
        // chain and is the part that gets saved.
        m_refreshTokens[presentedHash].childToken = child;
        m_refreshTokens[presentedHash].childHash = tokenHash(child);
        return HttpResponse::json(200, sessionJson(m_users[userId], sessionId, child, "token_refresh"));
    }
    if (grant == QStringLiteral("pkce")) {
        const std::string code = stringField(body, "auth_code");
        const std::string verifier = stringField(body, "code_verifier");
        if (code.empty() || verifier.empty()) {
            return error(request, 400, "validation_failed", "invalid request: both auth code and code verifier should be non-empty");
        }
        const auto it = m_flows.find(code);
        // A flow can be redeemed for 300 seconds after authorize created it, the last second
        // included.
        if (it == m_flows.end() || m_nowUs() - it->second.createdUs > 300LL * 1000000) {
            return error(request, 404, "flow_state_not_found", "invalid flow state, no valid flow state found");
        }
        // A copy, because the entry is erased below while its user id is still needed.
        const FlowState flow = it->second;
        // For "plain" the verifier is the challenge itself; any other method is treated as SHA-256
        // in URL-safe base64, which has to equal the stored challenge character for character.
        const std::string computed = flow.method == "plain"
            ? verifier
            : base64UrlEncode(QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256)).toStdString();
        if (computed != flow.challenge) {
            return error(request, 403, "bad_code_verifier", "code challenge does not match previously saved code verifier");
        }
        // Erased only after the verifier matched: a wrong verifier leaves the code redeemable, and
        // a right one uses it up.
        m_flows.erase(it);
        // The user may have been deleted between authorize and this exchange.
        if (!m_users.count(flow.userId)) {
            return error(request, 404, "user_not_found", "User not found");
        }
        return HttpResponse::json(200, issueSession(flow.userId, "oauth"));
    }
    return error(request, 400, "unsupported_grant_type", "unsupported_grant_type");
}

// Exchanges a mailed code for a session. A wrong, used or outdated code and a vanished user all
// end in the same 403, so the answer does not say which it was.
HttpResponse EmuAuth::verify(const HttpRequest &request, const Json &body)
{
    const std::string type = stringField(body, "type");
    const QString email = QString::fromStdString(stringField(body, "email")).trimmed();
    const QString code = QString::fromStdString(stringField(body, "token")).trimmed();
    // Every accepted type other than "recovery" is looked up among the sign-up mails.
    const QString mailType = type == "recovery" ? QStringLiteral("recovery") : QStringLiteral("signup");
    if (type != "signup" && type != "email" && type != "recovery" && type != "magiclink" && type != "invite") {
        return error(request, 400, "validation_failed", "Verify requires a verification type");
    }
    const qint64 nowMs = m_nowUs() / 1000;
    // Searches from the newest mail back, so if two mails carried the same code the later one is
    // taken.
    for (auto it = m_outbox.rbegin(); it != m_outbox.rend(); ++it) {
        EmuMail &mail = *it;
        if (mail.used || mail.type != mailType || mail.email.compare(email, Qt::CaseInsensitive) != 0 || mail.code != code) {
            continue;
        }
        // Mails are queued in order of time, so any further match would be older still and the
        // search can stop here.
        if (nowMs - mail.sentAtMs > qint64(m_config.otpTtlS) * 1000) {
            break;
        }
        User *user = findByEmail(email.toStdString());
        if (!user) {
            break;
        }
        // Marked before the session is issued, so that a code works once.
        mail.used = true;
        // A recovery code confirms the account too, since it was read from the same mailbox a
        // sign-up code goes to.
        if (!user->confirmed) {
            user->confirmed = true;
            user->confirmedUs = m_nowUs();
        }
        return HttpResponse::json(200, issueSession(user->id, "otp"));
    }
    return error(request, 403, "otp_expired", "Token has expired or is invalid");
}

HttpResponse EmuAuth::sendMail(const HttpRequest &request, const std::string &type, const QString &rawEmail, bool silentUnknown)
{
    const QString email = rawEmail.trimmed().toLower();
    if (email.isEmpty()) {
        return error(request, 400, "validation_failed", "An email address is required");
    }
    User *user = findByEmail(email.toStdString());
    // An unknown address, or a sign-up mail for an account already confirmed, gets the same empty
    // 200 as a queued mail.
    if (!user || (type == "signup" && user->confirmed)) {
        return HttpResponse::json(200, Json::object());
    }
    (void)silentUnknown;
    // Zero switches the limit off. Mails of any type to the address count, including the one
    // queued by signUp: with 60 s, a request 59 s after the last mail is refused and one at 60 s
    // goes through. Exact comparison suffices because both places that queue mail lower-case the
    // address.
    if (m_config.emailFrequencyS > 0) {
        for (const EmuMail &mail : m_outbox) {
            if (mail.email == email && m_nowUs() / 1000 - mail.sentAtMs < qint64(m_config.emailFrequencyS) * 1000) {
                return error(request, 429, "over_email_send_rate_limit",
                    "For security purposes, you can only request this after " + std::to_string(m_config.emailFrequencyS) + " seconds.");
            }
        }
    }
    queueMail(QString::fromStdString(type), email);
    return HttpResponse::json(200, Json::object());
}

// Plays the provider's sign-in page without showing one: it picks an outcome and at once redirects
// back with either an error or a code for the "pkce" grant.
HttpResponse EmuAuth::authorize(const HttpRequest &request)
{
    const QString provider = request.queryValue(QStringLiteral("provider"));
    const QString redirect = request.queryValue(QStringLiteral("redirect_to"));
    if (provider.isEmpty()) {
        return error(request, 400, "validation_failed", "Unsupported provider: provider is required");
    }
    // The hosted service only redirects to allow-listed addresses; here that is loopback.
    if (!isLoopbackRedirect(redirect)) {
        return error(request, 400, "validation_failed", "redirect_to must be a loopback http address");
    }
    // A prepared outcome is used for one request and then dropped; without one the sign-in
    // succeeds with an address derived from the provider's name. Requests refused above return
    // earlier and so leave a prepared outcome in place.
    const Json outcome = m_nextOAuth.is_object() ? m_nextOAuth : Json::object();
    m_nextOAuth = nullptr;
    QUrl target(redirect);
    // Starts from the query the redirect address already has, so the client's own parameters
    // survive.
    QUrlQuery query(target);
    if (outcome.contains("error")) {
        query.addQueryItem(QStringLiteral("error"), QString::fromStdString(outcome.value("error", std::string("access_denied"))));
        query.addQueryItem(QStringLiteral("error_description"),
            QString::fromStdString(outcome.value("error_description", std::string("The user denied access"))));
    } else {
        const std::string email = lower(outcome.value("email", "oauth." + provider.toStdString() + "@example.test"));
        User *user = findByEmail(email);
        // "new_user" forces a first sign-in by deleting the account that holds the address. The
        // pointer is reset because its target is gone, which leads into the creation below.
        if (outcome.value("new_user", false) && user) {
            deleteUser(user->id);
            user = nullptr;
        }
        // A provider account is created confirmed and without a password. An existing account is
        // used as it stands, keeping its provider and metadata.
        if (!user) {
            const std::string id = createUser(Json{{"email", email}, {"confirmed", true}, {"provider", provider.toStdString()},
                {"user_metadata", {{"full_name", outcome.value("full_name", std::string("Provider User"))}}}});
            user = &m_users[id];
        }
        const std::string code = randomUuid().toStdString();
        std::string method = lower(request.queryValue(QStringLiteral("code_challenge_method")).toStdString());
        // The code is only the key of this flow; the session is made when the code is exchanged.
        // The method is lower-cased, so "S256" and "s256" are alike, and a missing one counts as
        // "s256".
        m_flows[code] = FlowState{
            user->id, request.queryValue(QStringLiteral("code_challenge")).toStdString(), method.empty() ? "s256" : method, m_nowUs()};
        query.addQueryItem(QStringLiteral("code"), QString::fromStdString(code));
    }
    target.setQuery(query);
    HttpResponse response = HttpResponse::empty(302);
    response.setHeader("Location", target.toEncoded());
    response.headDelayMs = outcome.value("delay_ms", 0);
    return response;
}

// GET and PUT both end by returning the user; PUT applies its changes first. The password is
// checked before any metadata is touched, so a refused request changes nothing.
HttpResponse EmuAuth::userEndpoint(const HttpRequest &request, const Json &body, const EmuCaller &caller)
{
    if (!caller.isUser()) {
        return error(request, 401, "no_authorization", "This endpoint requires a valid Bearer token");
    }
    const auto it = m_users.find(caller.userId);
    if (it == m_users.end()) {
        return error(request, 403, "user_not_found", "User from sub claim in JWT does not exist");
    }
    User &user = it->second;
    if (request.method == "PUT") {
        const std::string password = stringField(body, "password");
        // Tests for the key rather than a non-empty value, so an empty or non-string password is
        // refused as too short instead of being ignored.
        if (body.contains("password")) {
            if (password.size() < 6) {
                return error(request, 422, "weak_password", "Password should be at least 6 characters.");
            }
            if (passwordMatches(user, password)) {
                return error(request, 422, "same_password", "New password should be different from the old password.");
            }
            setPassword(user, password);
        }
        if (body.contains("data") && body["data"].is_object()) {
            // Merges key by key: null removes a key, another value replaces it, and keys not sent
            // stay. With {"a":1,"b":2} stored, sending {"a":null,"c":3} leaves {"b":2,"c":3}.
            for (auto d = body["data"].begin(); d != body["data"].end(); ++d) {
                if (d.value().is_null()) {
                    user.userMetadata.erase(d.key());
                } else {
                    user.userMetadata[d.key()] = d.value();
                }
            }
        }
        user.updatedUs = m_nowUs();
    }
    return HttpResponse::json(200, userToJson(user));
}

// Without a scope all of the user's sessions end. For a caller in session s1 who also has s2,
// "local" ends s1, "others" ends s2 and "global" ends both.
HttpResponse EmuAuth::logout(const HttpRequest &request, const EmuCaller &caller)
{
    if (!caller.isUser()) {
        return error(request, 401, "no_authorization", "This endpoint requires a valid Bearer token");
    }
    const QString scope
        = request.hasQuery(QStringLiteral("scope")) ? request.queryValue(QStringLiteral("scope")) : QStringLiteral("global");
    const std::string current = caller.claims.value("session_id", std::string());
    for (auto &[token, record] : m_refreshTokens) {
        if (record.userId != caller.userId) {
            continue;
        }
        const bool isCurrent = record.sessionId == current;
        if ((scope == QStringLiteral("local") && isCurrent) || scope == QStringLiteral("global")
            || (scope == QStringLiteral("others") && !isCurrent)) {
            record.revoked = true;
            m_sessions[record.sessionId] = false;
        }
    }
    return HttpResponse::empty(204);
}

// Gives each record as JSON bytes under its kind and id. The keys and field names here are the
// ones restore reads, so the two must change together.
EmuAuth::Records EmuAuth::records() const
{
    Records out;
    auto &users = out["auth:users"];
    for (const auto &[id, user] : m_users) {
        // Salt and hash go out as base64 because an older account's are raw bytes, which need not
        // be valid UTF-8 as JSON strings require.
        const Json record = {{"id", user.id}, {"email", user.email}, {"salt", user.salt.toBase64().toStdString()},
            {"password_hash", user.passwordHash.toBase64().toStdString()}, {"confirmed", user.confirmed},
            {"is_anonymous", user.isAnonymous}, {"provider", user.provider}, {"app_metadata", user.appMetadata},
            {"user_metadata", user.userMetadata}, {"created_us", user.createdUs}, {"updated_us", user.updatedUs},
            {"confirmed_us", user.confirmedUs}, {"last_sign_in_us", user.lastSignInUs}};
        users[id] = toJsonBytes(record);
    }
    auto &tokens = out["auth:refresh_tokens"];
    for (const auto &[hash, token] : m_refreshTokens) {
        // The child's plain token is left out, so the saved form holds only hashes of refresh
        // tokens.
        const Json record = {{"user_id", token.userId}, {"session_id", token.sessionId}, {"revoked", token.revoked},
            {"used_at_us", token.usedAtUs}, {"child_hash", token.childHash}};
        tokens[hash] = toJsonBytes(record);
    }
    auto &sessions = out["auth:sessions"];
    for (const auto &[id, active] : m_sessions) {
        sessions[id] = active ? QByteArray("true") : QByteArray("false");
    }
    return out;
}

// Replaces users, refresh tokens and sessions with the saved ones; a kind absent from the records
// ends up empty. Fields missing from a record take defaults, with "confirmed" then false, unlike
// in createUser. Profile rows are not seeded here.
void EmuAuth::restore(const Records &records)
{
    m_users.clear();
    m_refreshTokens.clear();
    m_sessions.clear();
    const auto kindOf = [&records](const char *kind) -> const std::map<std::string, QByteArray> & {
        // Static, so that the lambda can return a reference to an empty map that outlives the
        // call.
        static const std::map<std::string, QByteArray> none;
        const auto it = records.find(kind);
        return it != records.end() ? it->second : none;
    };
    for (const auto &[id, bytes] : kindOf("auth:users")) {
        const Json record = parseJsonObject(bytes);
        User user;
        user.id = record.value("id", id);
        user.email = record.value("email", std::string());
        user.salt = QByteArray::fromBase64(QByteArray::fromStdString(record.value("salt", std::string())));
        user.passwordHash = QByteArray::fromBase64(QByteArray::fromStdString(record.value("password_hash", std::string())));
        user.confirmed = record.value("confirmed", false);
        user.isAnonymous = record.value("is_anonymous", false);
        user.provider = record.value("provider", std::string("email"));
        user.appMetadata = record.value("app_metadata", Json::object());
        user.userMetadata = record.value("user_metadata", Json::object());
        // The typed zero matters: value() returns the type of its default, and a plain int could
        // not hold a time in microseconds.
        user.createdUs = record.value("created_us", qint64(0));
        user.updatedUs = record.value("updated_us", qint64(0));
        user.confirmedUs = record.value("confirmed_us", qint64(0));
        user.lastSignInUs = record.value("last_sign_in_us", qint64(0));
        m_users[user.id] = user;
    }
    for (const auto &[hash, bytes] : kindOf("auth:refresh_tokens")) {
        const Json record = parseJsonObject(bytes);
        RefreshToken token;
        token.userId = record.value("user_id", std::string());
        token.sessionId = record.value("session_id", std::string());
        token.revoked = record.value("revoked", false);
        token.usedAtUs = record.value("used_at_us", qint64(0));
        token.childHash = record.value("child_hash", std::string());
        // childToken stays empty, so a token that was already exchanged before saving ends its
        // session when it is presented again, even within the reuse interval.
        m_refreshTokens[hash] = token;
    }
    for (const auto &[id, bytes] : kindOf("auth:sessions")) {
        // Anything other than exactly "true" is restored as an ended session.
        m_sessions[id] = bytes == "true";
    }
}
