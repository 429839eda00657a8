/*
 * Answers questions about an account from the session, the user record and the backend's metadata,
 * keeping no state and changing nothing. In the time and metadata readers a missing or wrongly
 * typed value gives false or none.
 */
#include "features/auth/domain/auth_user_rules.h"

#include "utils/iso_time.h"

namespace AuthUserRules {

bool isSignedIn(const std::optional<AuthSession> &session, const std::optional<AuthUser> &user)
{
    // The exact opposite of needsAccount for every pair of arguments; a change to one has to be
    // made in the other.
    return session.has_value() && !(user && user->isAnonymous);
}

bool needsAccount(const std::optional<AuthSession> &session, const std::optional<AuthUser> &user)
{
    if (!session) {
        return true;
    }
    return user && user->isAnonymous;
}

bool isNewlyCreated(const std::optional<AuthUser> &user)
{
    if (!user || !user->createdAt || !user->lastSignInAt) {
        return false;
    }
    const std::optional<qint64> created = IsoTime::parseMicros(*user->createdAt);
    const std::optional<qint64> signedIn = IsoTime::parseMicros(*user->lastSignInAt);
    if (!created || !signedIn) {
        return false;
    }
    // Both divisions cut: 4,999,999 µs becomes 4999 ms, then 4 s, still new; 5,000,000 µs becomes
    // 5 s, no longer new.
    const qint64 elapsedMs = (*signedIn - *created) / 1000;
    return elapsedMs / 1000 < 5;
}

std::optional<QString> provider(const Json &appMetadata)
{
    if (!appMetadata.is_object()) {
        return std::nullopt;
    }
    const auto it = appMetadata.find("provider");
    if (it == appMetadata.end() || !it->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(it->get<std::string>());
}

std::optional<QString> providerDisplayName(const Json &userMetadata)
{
    if (!userMetadata.is_object()) {
        return std::nullopt;
    }
    for (const char *key : {"display_name", "full_name", "name"}) {
        const auto it = userMetadata.find(key);
        if (it == userMetadata.end() || it->is_null()) {
            continue;
        }
        // {"display_name": 7, "name": "Sam"} gives none, not "Sam": the later keys are not tried.
        if (!it->is_string()) {
            return std::nullopt;
        }
        const QString name = QString::fromStdString(it->get<std::string>()).trimmed();
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    }
    return std::nullopt;
}

} // namespace AuthUserRules
