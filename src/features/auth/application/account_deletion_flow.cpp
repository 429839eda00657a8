/*
 * Answers the deletion sheet's questions from one value, the account's sign-in method, and chains
 * the supplied operations into an identity check and the deletion itself. An empty AuthMessage
 * means a step passed, so the caller awaits verifyIdentity first and goes on to run when no
 * message came back; run does not check identity again.
 */
#include "features/auth/application/account_deletion_flow.h"

AccountDeletionFlow::AccountDeletionFlow(std::optional<QString> authProvider, Operations operations)
    : m_authProvider(std::move(authProvider))
    , m_ops(std::move(operations))
{ }

// An absent provider compares unequal to both names, so an account with no recorded method is
// asked for a password.
bool AccountDeletionFlow::usesPassword() const
{
    return m_authProvider != QStringLiteral("google") && m_authProvider != QStringLiteral("apple");
}

QString AccountDeletionFlow::providerLabel() const
{
    return m_authProvider == QStringLiteral("google") ? QStringLiteral("Google") : QStringLiteral("Apple");
}

QString AccountDeletionFlow::secondFactorHint() const
{
    return QStringLiteral("You'll re-confirm with ") + providerLabel() + QStringLiteral(" to continue.");
}

QString AccountDeletionFlow::deleteLabel() const
{
    return usesPassword() ? QStringLiteral("Delete my account")
                          : QStringLiteral("Confirm with ") + providerLabel() + QStringLiteral(" & delete");
}

bool AccountDeletionFlow::confirmationPasses(const QString &typed)
{
    return typed.trimmed().toUpper() == kConfirmWord;
}

Task<AuthMessage> AccountDeletionFlow::verifyIdentity(QString password) const
{
    if (!usesPassword()) {
        auto task = m_ops.reauthenticate();
        co_return co_await task;
    }
    if (password.isEmpty()) {
        co_return kEmptyPasswordMessage;
    }
    auto task = m_ops.verifyPassword(std::move(password));
    const AuthMessage failure = co_await task;
    if (failure) {
        // The operation's own text is dropped here; whatever went wrong, the sheet gets this one
        // sentence.
        co_return kWrongPasswordMessage;
    }
    co_return std::nullopt;
}

Task<AuthMessage> AccountDeletionFlow::run() const
{
    // Copies: the sheet may close (and the flow go) while the steps still run.
    const Operations ops = m_ops;
    auto deletion = ops.deleteAccount();
    AuthMessage message = co_await deletion;
    if (message) {
        co_return message;
    }
    // Reached only after the backend deletion gave no message: wiping earlier would lose the
    // library of an account that still exists.
    auto wipe = ops.wipeLocalLibrary();
    co_await wipe;
    auto reset = ops.resetOnboarding();
    co_await reset;
    co_return std::nullopt;
}
