/*
 * Converts users and sessions to and from JSON, a session nesting its user through AuthUser's own
 * pair of functions. Reading turns a relative lifetime into an absolute second, and writing stores
 * only that absolute value, so a saved session keeps its expiry however much later it is read
 * back.
 */
#include "services/backend/auth_session.h"

AuthUser AuthUser::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "user");
    AuthUser user;
    // The id is the one field read as required; the others fall back to none, false or the
    // member's default.
    user.id = JsonRead::requiredString(json, "id");
    user.email = JsonRead::optionalString(json, "email");
    if (const Json *meta = JsonRead::optionalObject(json, "app_metadata")) {
        user.appMetadata = *meta;
    }
    if (const Json *meta = JsonRead::optionalObject(json, "user_metadata")) {
        user.userMetadata = *meta;
    }
    user.createdAt = JsonRead::optionalString(json, "created_at");
    user.lastSignInAt = JsonRead::optionalString(json, "last_sign_in_at");
    if (const Json *identities = JsonRead::optionalList(json, "identities")) {
        user.identities = *identities;
    }
    user.isAnonymous = JsonRead::boolOr(json, "is_anonymous", false);
    return user;
}

Json AuthUser::toJson() const
{
    // Missing optional values are written as null, so the set of keys stays the same for each
    // user.
    return Json{
        {"id", ss(id)},
        {"email", email ? Json(ss(*email)) : Json(nullptr)},
        {"app_metadata", appMetadata},
        {"user_metadata", userMetadata},
        {"created_at", createdAt ? Json(ss(*createdAt)) : Json(nullptr)},
        {"last_sign_in_at", lastSignInAt ? Json(ss(*lastSignInAt)) : Json(nullptr)},
        {"identities", identities ? *identities : Json(nullptr)},
        {"is_anonymous", isAnonymous},
    };
}

AuthSession AuthSession::fromJson(const Json &json, qint64 nowSeconds)
{
    JsonRead::requireObject(json, "session");
    AuthSession session;
    session.accessToken = JsonRead::requiredString(json, "access_token");
    session.refreshToken = JsonRead::stringOr(json, "refresh_token", QString());
    session.tokenType = JsonRead::stringOr(json, "token_type", QStringLiteral("bearer"));
    // A relative lifetime wins over expires_at: 3600 read at second 1000 gives 4600. With neither
    // present the session has no expiry.
    if (const auto expiresIn = JsonRead::optionalTruncatedInt(json, "expires_in")) {
        session.expiresAt = nowSeconds + *expiresIn;
    } else {
        session.expiresAt = JsonRead::optionalTruncatedInt(json, "expires_at");
    }
    session.user = AuthUser::fromJson(JsonRead::requiredObject(json, "user"));
    return session;
}

Json AuthSession::toJson() const
{
    return Json{
        {"access_token", ss(accessToken)},
        {"refresh_token", ss(refreshToken)},
        {"token_type", ss(tokenType)},
        {"expires_at", expiresAt ? Json(*expiresAt) : Json(nullptr)},
        {"user", user.toJson()},
    };
}

bool AuthSession::isExpired(qint64 nowSeconds, qint64 marginSeconds) const
{
    // With an expiry of 1000 and a margin of 60, second 940 is still valid and 941 counts as
    // expired. A session without an expiry never expires here.
    return expiresAt.has_value() && *expiresAt < nowSeconds + marginSeconds;
}
