#include "features/auth/application/auth_store.h"

#include "features/auth/domain/auth_user_rules.h"
#include "services/backend/supabase_client.h"
#include "services/network/network_errors.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

namespace {

const QString kDeleteFailedPrefix = QStringLiteral("Could not delete your account: ");

// What a function's error answer says about itself: its own error text, else the status
// line's reason phrase, else a plain "server error".
QString deleteAccountFailureDetails(const BackendHttpError &error)
{
    if (!error.bodyMessage().isEmpty()) {
        return error.bodyMessage();
    }
    if (!error.reasonPhrase().isEmpty()) {
        return error.reasonPhrase();
    }
    return QStringLiteral("server error");
}

// The first sign-in, refresh or user update after re-authentication starts; false when
// the wait passed first. Listening starts before the provider flow does, since its
// sign-in event arrives while that flow is still running; the wait starts after it.
class ReauthenticationMark
{
public:
    ReauthenticationMark(SupabaseClient &client, Scheduler &scheduler)
        : m_scheduler(scheduler)
    {
        Promise<bool> mark = m_mark;
        m_connection = QObject::connect(
            &client, &SupabaseClient::authStateChanged, &client, [mark](AuthChangeEvent event, const std::optional<AuthSession> &) mutable {
                if (event == AuthChangeEvent::signedIn || event == AuthChangeEvent::tokenRefreshed
                    || event == AuthChangeEvent::userUpdated) {
                    mark.setValue(true);
                }
            });
    }

    ~ReauthenticationMark()
    {
        QObject::disconnect(m_connection);
        if (m_timer != 0) {
            m_scheduler.cancel(m_timer);
        }
        // Nothing stays suspended on a mark nobody will set.
        m_mark.setValue(false);
    }

    ReauthenticationMark(const ReauthenticationMark &) = delete;
    ReauthenticationMark &operator=(const ReauthenticationMark &) = delete;

    // The mark, or false once `limit` has passed without one.
    SharedFuture<bool> waitFor(std::chrono::milliseconds limit)
    {
        Promise<bool> mark = m_mark;
        m_timer = m_scheduler.schedule(limit, [mark]() mutable { mark.setValue(false); });
        return m_mark.future();
    }

private:
    Scheduler &m_scheduler;
    Promise<bool> m_mark;
    QMetaObject::Connection m_connection;
    Scheduler::TimerId m_timer = 0;
};

} // namespace

bool AuthStore::isNewlyCreatedUser() const
{
    return AuthUserRules::isNewlyCreated(m_user);
}

std::optional<QString> AuthStore::authProvider() const
{
    return m_user ? AuthUserRules::provider(m_user->appMetadata) : std::nullopt;
}

Task<AuthMessage> AuthStore::deleteAccount()
{
    try {
        SupabaseClient &client = backend();
        auto deleting = client.invokeFunction(QStringLiteral("delete-account"), Json::object(), kDeleteAccountLimit);
        co_await deleting;
        try {
            // The backend has ended the account; ending the session here needs no answer.
            auto signingOut = client.signOut(SignOutScope::local);
            co_await signingOut;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AuthStore] sign-out after account deletion failed: ") + errorMessage(error));
        }
    } catch (const TimeoutError &) {
        co_return QStringLiteral(
            "The delete request is taking longer than expected. Check your connection, then reopen this screen to confirm.");
    } catch (const BackendHttpError &error) {
        co_return kDeleteFailedPrefix + deleteAccountFailureDetails(error);
    } catch (const std::exception &error) {
        co_return kDeleteFailedPrefix + errorMessage(error);
    }
    co_return std::nullopt;
}

Task<AuthMessage> AuthStore::reauthenticate()
{
    const std::optional<QString> notedId = m_user ? std::optional<QString>(m_user->id) : std::nullopt;
    const std::optional<QString> notedEmail = m_user ? m_user->email : std::nullopt;
    const std::optional<QString> provider = authProvider();
    SupabaseClient *client = m_client;
    if (!client) {
        co_return QString(BackendConfig::kNotConfiguredMessage);
    }
    Scheduler &scheduler = m_scheduler;
    const auto mark = std::make_unique<ReauthenticationMark>(*client, scheduler);
    auto signingIn = provider == QStringLiteral("google") ? signInWithGoogle() : signInWithApple();
    const AuthMessage problem = co_await signingIn;
    if (problem) {
        co_return problem;
    }
    const SharedFuture<bool> marked = mark->waitFor(kReauthenticateLimit);
    const bool confirmed = co_await marked;
    if (!confirmed) {
        co_return QStringLiteral("Re-authentication timed out. Please try again.");
    }
    if (notedId && client->currentUserId() != *notedId) {
        co_return QStringLiteral("You signed in as a different account, so nothing was changed. Sign in as ")
            + (notedEmail && !notedEmail->isEmpty() ? *notedEmail : QStringLiteral("the original account"))
            + QStringLiteral(" and try again.");
    }
    co_return std::nullopt;
}
