/*
 * Holds the current namespace in one process-wide string and appends it to base keys. A key built
 * before setFromSupabaseUserId still names the old namespace, so it should be built anew for each
 * access.
 */
#include "services/session/user_session.h"

namespace {

QString &namespaceValue()
{
    static QString value = UserSession::kSignedOutNamespace;
    return value;
}

} // namespace

QString UserSession::currentNamespace()
{
    return namespaceValue();
}

QString UserSession::key(const QString &baseKey)
{
    return keyIn(baseKey, namespaceValue());
}

QString UserSession::keyIn(const QString &baseKey, const QString &userNamespace)
{
    return baseKey + QLatin1Char('_') + userNamespace;
}

void UserSession::setFromSupabaseUserId(const std::optional<QString> &userId)
{
    // An empty id counts as signed out; it would otherwise give the bare namespace "user_".
    if (userId && !userId->isEmpty()) {
        namespaceValue() = QStringLiteral("user_") + *userId;
    } else {
        namespaceValue() = kSignedOutNamespace;
    }
}
