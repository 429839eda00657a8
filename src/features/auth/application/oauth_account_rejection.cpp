#include "features/auth/application/oauth_account_rejection.h"

QCoro::Task<OAuthAccountRejection> rejectOAuthCreatedAccount(
    std::function<QCoro::Task<AuthMessage>()> deleteAccount, std::function<QCoro::Task<>()> signOut)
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
