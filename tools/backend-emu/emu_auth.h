#pragma once

// The auth service subset: e-mail sign-up with one-time codes, password sign-in,
// refresh-token rotation, PKCE code exchange (provider sign-in through a loopback
// redirect), the user endpoints and sign-out. Access tokens are HS256 JWTs.

#include "emu_http.h"
#include "emu_jwt.h"
#include "emu_rest.h"

#include "utils/json.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct EmuMail
{
    QString type; // "signup", "recovery"
    QString email;
    QString code;
    qint64 sentAtMs = 0;
    bool used = false;
};

// An account as the admin dashboard counts it.
struct EmuAccountSummary
{
    std::string id;
    std::string email; // lower case
    qint64 createdMs = 0;
    qint64 lastSignInMs = 0; // 0: never signed in
};

// How much work a password's hash costs: what the local backend uses (libsodium's
// interactive limits), or the least Argon2id allows, for test programs that sign many
// users in and never keep the hashes.
enum class EmuPasswordHashing { Interactive, Minimal };

class EmuAuth
{
public:
    struct Config
    {
        int accessTokenTtlS = 3600;
        bool autoconfirm = false;
        int refreshReuseIntervalS = 10;
        int emailFrequencyS = 0; // minimum seconds between mails to one address; 0: no limit
        int otpTtlS = 3600;
    };

    // Throws StateError when libsodium cannot start.
    EmuAuth(EmuDatabase &database, const EmuJwt &jwt, std::function<qint64()> nowUs,
        EmuPasswordHashing hashing = EmuPasswordHashing::Interactive);

    Config &config() { return m_config; }
    void setIssuer(const QString &issuer) { m_issuer = issuer.toStdString(); }

    // `path` is what follows "/auth/v1/".
    HttpResponse handle(const HttpRequest &request, const QString &path, const EmuCaller &caller);

    // Test controls. createUser takes {"email","password","confirmed"(true),"provider"("email"),
    // "app_metadata","user_metadata","is_anonymous","created_at"} and answers the new id;
    // throws ArgumentError when the email is taken.
    std::string createUser(const Json &options);
    // A fresh session for the user, as a sign-in would answer it.
    Json issueSession(const std::string &userId, const std::string &method = "password");
    // An access token for the user that expires `ttlSeconds` from now (negative: already expired).
    QByteArray mintAccessToken(const std::string &userId, qint64 ttlSeconds);
    std::vector<EmuMail> outbox(const QString &email = {}) const;
    // What the next provider sign-in yields: {"email","new_user","error","error_description","delay_ms"}.
    void setNextOAuth(const Json &outcome) { m_nextOAuth = outcome; }
    void revokeUserSessions(const std::string &userId);
    void revokeRefreshToken(const std::string &token);
    bool deleteUser(const std::string &userId);
    Json userJson(const std::string &userId) const;
    bool hasUser(const std::string &userId) const { return m_users.count(userId) > 0; }
    std::string userIdForEmail(const QString &email) const;
    std::vector<EmuAccountSummary> accountSummaries() const;
    void clear();

    // Accounts, refresh tokens and sessions as records for a saved emulator: kind
    // ("auth:users", "auth:refresh_tokens", "auth:sessions") → id → JSON text. A refresh
    // token is kept under its SHA-256 only, so the saved file holds no usable token.
    using Records = std::map<std::string, std::map<std::string, QByteArray>>;
    Records records() const;
    // Replaces the accounts, tokens and sessions with saved ones.
    void restore(const Records &records);

private:
    struct User
    {
        std::string id;
        std::string email;
        // An Argon2id string ("$argon2id$v=19$m=…"), with no salt beside it (it holds its
        // own); accounts saved before hold a salted SHA-256 digest and its salt, replaced
        // by an Argon2id string at their next sign-in.
        QByteArray salt;
        QByteArray passwordHash;
        bool confirmed = false;
        bool isAnonymous = false;
        std::string provider = "email";
        Json appMetadata = Json::object();
        Json userMetadata = Json::object();
        qint64 createdUs = 0;
        qint64 updatedUs = 0;
        qint64 confirmedUs = 0;
        qint64 lastSignInUs = 0;
    };
    // Kept under the SHA-256 of its token.
    struct RefreshToken
    {
        std::string userId;
        std::string sessionId;
        bool revoked = false;
        qint64 usedAtUs = 0;
        std::string childHash;
        std::string childToken; // in memory only: a restored token has none
    };
    struct FlowState
    {
        std::string userId;
        std::string challenge;
        std::string method;
        qint64 createdUs = 0;
    };

    HttpResponse error(const HttpRequest &request, int status, const std::string &code, const std::string &message) const;
    HttpResponse signUp(const HttpRequest &request, const Json &body);
    HttpResponse token(const HttpRequest &request, const Json &body);
    HttpResponse verify(const HttpRequest &request, const Json &body);
    HttpResponse sendMail(const HttpRequest &request, const std::string &type, const QString &email, bool silentUnknown);
    HttpResponse authorize(const HttpRequest &request);
    HttpResponse userEndpoint(const HttpRequest &request, const Json &body, const EmuCaller &caller);
    HttpResponse logout(const HttpRequest &request, const EmuCaller &caller);

    User *findByEmail(const std::string &email);
    Json userToJson(const User &user) const;
    std::string newRefreshToken(const std::string &userId, const std::string &sessionId);
    Json sessionJson(User &user, const std::string &sessionId, const std::string &refreshToken, const std::string &method);
    void setPassword(User &user, const std::string &password);
    bool passwordMatches(const User &user, const std::string &password) const;
    // passwordMatches, and on a match an old or weaker hash is replaced by a new one.
    bool signInPasswordMatches(User &user, const std::string &password);
    void ensureProfile(const User &user);
    EmuMail &queueMail(const QString &type, const QString &email);

    EmuDatabase &m_database;
    const EmuJwt &m_jwt;
    std::function<qint64()> m_nowUs;
    EmuPasswordHashing m_hashing;
    Config m_config;
    std::string m_issuer = "http://127.0.0.1/auth/v1";
    std::map<std::string, User> m_users;
    static std::string tokenHash(const std::string &token);

    std::map<std::string, RefreshToken> m_refreshTokens; // by tokenHash
    std::map<std::string, bool> m_sessions; // id -> active
    std::map<std::string, FlowState> m_flows;
    std::vector<EmuMail> m_outbox;
    Json m_nextOAuth;
};
