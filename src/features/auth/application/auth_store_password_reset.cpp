/*
 * Resets a password in two steps, requesting a code and later trading it for a session under which
 * the new password is set; neither operation touches the store's members after an await, so
 * neither needs the `m_alive` check.
 */
#include "features/auth/application/auth_store.h"

#include "services/backend/supabase_client.h"
#include "utils/errors.h"

Task<AuthMessage> AuthStore::sendPasswordReset(QString email)
{
    try {
        auto sending = backend().resetPasswordForEmail(email);
        co_await sending;
    } catch (const std::exception &error) {
        co_return errorMessage(error);
    }
    co_return std::nullopt;
}

Task<AuthMessage> AuthStore::resetPassword(QString email, QString code, QString newPassword)
{
    try {
        SupabaseClient &client = backend();
        auto verifying = client.verifyOtp(email, code.trimmed(), OtpType::recovery);
        const AuthResponse reply = co_await verifying;
        // Stops before the update, which acts on the signed-in user: without a session the
        // password stays unchanged.
        if (!reply.session) {
            co_return QStringLiteral("That code didn't work. Request a new one.");
        }
        // As typed: a password may begin or end with a space.
        auto updating = client.updateUser(Json{{"password", ss(newPassword)}});
        co_await updating;
    } catch (const std::exception &error) {
        co_return errorMessage(error);
    }
    co_return std::nullopt;
}
