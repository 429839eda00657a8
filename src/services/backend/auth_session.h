#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// The backend's user record, as far as the system reads it.
struct AuthUser
{
    QString id;
    std::optional<QString> email;
    Json appMetadata = Json::object();
    Json userMetadata = Json::object();
    std::optional<QString> createdAt;
    std::optional<QString> lastSignInAt;
    // Missing (nullopt) differs from an empty list: a sign-up for a taken address answers
    // a user with no identities.
    std::optional<Json> identities;
    bool isAnonymous = false;

    // From the backend's user object (snake-case keys); "id" is required.
    static AuthUser fromJson(const Json &json);
    Json toJson() const;
};

// A signed-in session: the bearer token, the token that renews it, and when it expires.
struct AuthSession
{
    QString accessToken;
    QString refreshToken;
    QString tokenType = QStringLiteral("bearer");
    // Seconds since the epoch; a session without one never counts as expired.
    std::optional<qint64> expiresAt;
    AuthUser user;

    // From a token response or a persisted session. `nowSeconds` turns "expires_in" into
    // an expiry on this device's clock, which is preferred over the server's "expires_at".
    static AuthSession fromJson(const Json &json, qint64 nowSeconds);
    Json toJson() const;

    // Expired when the expiry lies before now plus the margin.
    bool isExpired(qint64 nowSeconds, qint64 marginSeconds) const;
};
