/*
 * Handles the e-mailed sign-up code: one operation trades it for a session and caches the session
 * and user, the other asks for a new code; both turn backend exceptions into the message to show.
 */
#include "features/auth/application/auth_store.h"

#include "features/auth/application/oauth_signin_resume.h"
#include "services/backend/supabase_client.h"
#include "utils/errors.h"

Task<AuthMessage> AuthStore::verifyEmailOtp(QString email, QString code)
{
    const std::shared_ptr<bool> alive = m_alive;
    // Runs before the request, so the stored resume state is cleared even when the code is then
    // refused.
    OAuthSignInResume::clear(prefs());
    AuthResponse reply;
    try {
        auto verifying = backend().verifyOtp(email, code.trimmed(), OtpType::signup);
        reply = co_await verifying;
    } catch (const std::exception &error) {
        co_return errorMessage(error);
    }
    // An answer can arrive without a session; the cached session and user then stay as they were.
    if (!reply.session) {
        co_return QStringLiteral("That code didn't complete sign-in. Request a new one.");
    }
    // No notice here: the authentication change that the verification caused tells everyone.
    if (*alive) {
        m_session = reply.session;
        m_user = reply.user;
    }
    co_return std::nullopt;
}

Task<AuthMessage> AuthStore::resendEmailOtp(QString email)
{
    try {
        auto resending = backend().resendOtp(email, OtpType::signup);
        co_await resending;
    } catch (const std::exception &error) {
        co_return errorMessage(error);
    }
    co_return std::nullopt;
}
