#pragma once

#include <QString>

#include <exception>

// The sentence shown in the conversation for an error that ended an assistant turn.
struct AiChatErrorNotice
{
    // The two sentences that offer no retry.
    static inline const QString kNeedsAccount
        = QStringLiteral("The study assistant needs an account — create one on the Account page to keep asking.");
    static inline const QString kSessionExpired = QStringLiteral("Your session has expired. Sign in again to keep studying.");

    QString message;
};

// The error's text form (a time-limit error reads as "TimeoutException: …", a transport
// error as "SocketException: …", any other as its message), lower-cased, sorted into the
// first of seven groups whose words it contains: a dropped connection, a time-out, a
// server fault, too many requests, an account needed, an expired session, anything else.
AiChatErrorNotice aiChatErrorNotice(const std::exception &error);
AiChatErrorNotice aiChatErrorNotice(std::exception_ptr error);

// Whether a stored error message offers "Try again": false only for the account and the
// session sentences (compared trimmed).
bool aiChatErrorCanRetry(const QString &message);
