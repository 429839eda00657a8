#pragma once

#include <QString>

#include <optional>

// The preference namespace of the current user. Every per-user key carries it as a
// suffix, so the data of several accounts on one device stays apart; signed out, the
// namespace is "user_1". Device-wide keys never go through here.
class UserSession
{
public:
    static inline const QString kSignedOutNamespace = QStringLiteral("user_1");

    // "user_1" until a user id is set; "user_<uuid>" while somebody is signed in.
    static QString currentNamespace();

    // The namespaced key for the namespace current at the moment of the call:
    // key("reading_progress") is "reading_progress_user_1" when signed out.
    static QString key(const QString &baseKey);
    // The same key for a namespace that may no longer be the current one.
    static QString keyIn(const QString &baseKey, const QString &userNamespace);

    // Switches the namespace to "user_" + id, or back to "user_1" for no id. Reloads
    // nothing: the caller reloads the per-user stores.
    static void setFromSupabaseUserId(const std::optional<QString> &userId);
};
