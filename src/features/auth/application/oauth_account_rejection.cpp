/*
 * Tries the deletion first and signs out only when that reports a problem, since the account
 * store's own deletion already signs out on success.
 */
#include "features/auth/application/oauth_account_rejection.h"

Task<OAuthAccountRejection> rejectOAuthCreatedAccount(
    std::function<Task<AuthMessage>()> deleteAccount, std::function<Task<>()> signOut)
{
    auto deleting = deleteAccount();
    const AuthMessage problem = co_await deleting;
    if (!problem) {
        co_return OAuthAccountRejection::removed;
    }
    auto signingOut = signOut();
    co_await signingOut;
    co_return OAuthAccountRejection::cleanupFailed;
}
