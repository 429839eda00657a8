#pragma once

#include "features/auth/domain/auth_result.h"
#include "features/auth/domain/oauth_flow.h"
#include "utils/task.h"

#include <functional>

// Undoes an account that a provider sign-in created when the user meant to sign in to an
// existing one: runs `deleteAccount` (the account store's); when that answers a message,
// runs `signOut` and waits for it. Answers `removed` or `cleanupFailed`; a failure of the
// sign-out reaches the caller.
Task<OAuthAccountRejection> rejectOAuthCreatedAccount(
    std::function<Task<AuthMessage>()> deleteAccount, std::function<Task<>()> signOut);
