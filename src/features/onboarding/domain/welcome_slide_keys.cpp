/*
 * Builds the ordered slide keys from two switches and derives the footer's label and hide factor
 * from the page being shown. The functions are pure, so results depend on their arguments alone.
 */
#include "features/onboarding/domain/welcome_slide_keys.h"

#include <algorithm>
#include <cmath>

QStringList _slideKeys(bool navSwap, bool notifications)
{
    QStringList keys{QStringLiteral("welcome"), QStringLiteral("appearance")};
    if (navSwap) {
        keys.append(QStringLiteral("nav_swap"));
    }
    if (notifications) {
        keys.append(QStringLiteral("notifications"));
    }
    keys.append(QStringLiteral("library_setup"));
    return keys;
}

QStringList welcomeSlideKeys()
{
    return _slideKeys(false, false);
}

QStringList liveFunnelSlideKeys()
{
    return _slideKeys(true, true);
}

bool isSetupStepKey(const QString &key)
{
    return key == QLatin1String("notifications") || key == QLatin1String("library_setup");
}

QString welcomePrimaryLabel(const QString &key)
{
    return key == QLatin1String("welcome") ? QStringLiteral("Continue") : QStringLiteral("Next");
}

FooterScrub footerScrub(std::optional<double> controllerPage, int fallbackPage, const QSet<int> &ownCallToActionPages)
{
    FooterScrub scrub;
    scrub.page = controllerPage.value_or(double(fallbackPage));
    for (const int own : ownCallToActionPages) {
        // Keeps the nearest page's value whatever order the set iterates in: at page 2.25 with own
        // pages 2 and 3 the candidates are 0.75 and 0.25, so 0.75 wins. Pages a full step or more
        // away add 0.
        scrub.hideFactor = std::max(scrub.hideFactor, std::clamp(1.0 - std::abs(scrub.page - own), 0.0, 1.0));
    }
    return scrub;
}
