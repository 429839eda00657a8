/*
 * Decides from the path and the intro flag alone whether a navigation is sent elsewhere; the
 * checks run in order and the first match wins.
 */
#include "shared/navigation/app_redirect.h"

#include <QStringList>

std::optional<QString> resolveAppRedirect(const QString &location, bool introCompleted)
{
    static const QStringList beforeIntro = {
        QStringLiteral("/welcome"),
        QStringLiteral("/sign-in"),
        QStringLiteral("/sign-up"),
        QStringLiteral("/verify-email"),
        QStringLiteral("/forgot-password"),
    };
    const QString bible = QStringLiteral("/bible");
    const QString welcome = QStringLiteral("/welcome");

    if (location.startsWith(QLatin1String("/legal/"))) {
        return std::nullopt;
    }
    // Never shown in either state, so this comes before the general intro check.
    if (location == QLatin1String("/profile-setup") || location == QLatin1String("/personalize")) {
        return introCompleted ? bible : welcome;
    }
    if (!introCompleted && !beforeIntro.contains(location)) {
        return welcome;
    }
    if (introCompleted && location == welcome) {
        return bible;
    }
    // Reached only with the intro completed, since "/" is not in beforeIntro.
    if (location == QLatin1String("/")) {
        return bible;
    }
    return std::nullopt;
}
