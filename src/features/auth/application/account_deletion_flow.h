#pragma once

#include "features/auth/domain/auth_result.h"
#include "utils/task.h"

#include <QString>

#include <functional>
#include <optional>

// The steps of deleting the account, held apart from the sheet that shows them: the
// word and identity checks, then the backend deletion followed by the local clean-up.
// Every outside operation comes in as a function, so the flow touches nothing global
// and the sheet builds it once from the stores it read when it opened.
class AccountDeletionFlow
{
public:
    struct Operations
    {
        // The password signs in again; the message when it did not.
        std::function<Task<AuthMessage>(QString password)> verifyPassword;
        // A fresh provider sign-in of the same account.
        std::function<Task<AuthMessage>()> reauthenticate;
        std::function<Task<AuthMessage>()> deleteAccount;
        std::function<Task<>()> wipeLocalLibrary;
        std::function<Task<>()> resetOnboarding;
    };

    static inline const QString kConfirmWord = QStringLiteral("DELETE");
    static inline const QString kConfirmMessage = QStringLiteral("Type DELETE to confirm.");
    static inline const QString kEmptyPasswordMessage = QStringLiteral("Enter your password to confirm.");
    static inline const QString kWrongPasswordMessage = QStringLiteral("Incorrect password.");

    AccountDeletionFlow(std::optional<QString> authProvider, Operations operations);

    const std::optional<QString> &authProvider() const { return m_authProvider; }
    // False only for the "google" and "apple" sign-in methods.
    bool usesPassword() const;
    // "Google" for "google", "Apple" for anything else.
    QString providerLabel() const;
    QString secondFactorHint() const;
    // The delete button's label while idle.
    QString deleteLabel() const;

    // The confirmation word trimmed and upper-cased must be DELETE.
    static bool confirmationPasses(const QString &typed);

    // A password account: an empty password (spaces count as text) or any sign-in failure
    // gives its message; a provider account: the re-authentication's message unchanged.
    Task<AuthMessage> verifyIdentity(QString password) const;
    // The backend deletion first; its message comes back with nothing local touched.
    // Once it went through, the library wipe and the intro reset follow.
    Task<AuthMessage> run() const;

private:
    std::optional<QString> m_authProvider;
    Operations m_ops;
};
