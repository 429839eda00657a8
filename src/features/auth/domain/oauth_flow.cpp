/*
 * Turns a rejection into its route name; a value other than cleanupFailed reads as "removed".
 */
#include "features/auth/domain/oauth_flow.h"

QString oauthAccountRejectionName(OAuthAccountRejection rejection)
{
    switch (rejection) {
    case OAuthAccountRejection::cleanupFailed:
        return QStringLiteral("cleanupFailed");
    case OAuthAccountRejection::removed:
        break;
    }
    return QStringLiteral("removed");
}
