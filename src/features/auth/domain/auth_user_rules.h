#pragma once

#include "services/backend/auth_session.h"
#include "utils/json.h"

#include <QString>

#include <optional>

// What the account screens read off the session and the user, as plain functions of them.
namespace AuthUserRules {

// A session whose user is not anonymous (a session without a user record counts).
bool isSignedIn(const std::optional<AuthSession> &session, const std::optional<AuthUser> &user);
// No session, or an anonymous user.
bool needsAccount(const std::optional<AuthSession> &session, const std::optional<AuthUser> &user);
// Signed in for the first time within five whole seconds of the account's creation (the
// fraction cut, not rounded). False without a user or with a time missing or unreadable.
bool isNewlyCreated(const std::optional<AuthUser> &user);
// The sign-in method the backend names under "provider" ("google", "apple"), or none.
std::optional<QString> provider(const Json &appMetadata);
// The name a provider gave: "display_name", else "full_name", else "name", the first key
// that is present and not null deciding; trimmed; none when that is not text or empty.
std::optional<QString> providerDisplayName(const Json &userMetadata);

} // namespace AuthUserRules
