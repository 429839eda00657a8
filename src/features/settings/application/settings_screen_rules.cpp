/*
 * Works out what the settings screen shows: the account card's wording, the theme sheet's pages
 * and height, and the palette of the current theme. Each function computes its result from its
 * arguments and the palette list, and keeps no state.
 */
#include "features/settings/application/settings_screen_rules.h"

#include "features/auth/domain/auth_user_rules.h"

#include <algorithm>

AccountCardTexts accountCardTexts(
    const std::optional<AuthSession> &session, const std::optional<AuthUser> &user, const std::optional<QString> &displayName)
{
    const bool signedIn = AuthUserRules::isSignedIn(session, user);
    if (!signedIn) {
        return {QStringLiteral("Sign in to sync your data"), QStringLiteral("Access your studies and notes on any device"),
            QStringLiteral("SIGN IN")};
    }
    QString subtitle = QStringLiteral("Signed in");
    // An absent or empty e-mail falls through to the display name, and an absent or empty name
    // leaves "Signed in".
    if (user && user->email && !user->email->isEmpty()) {
        subtitle = *user->email;
    } else if (displayName && !displayName->isEmpty()) {
        subtitle = *displayName;
    }
    return {QStringLiteral("Sync & Backup"), subtitle, QStringLiteral("MANAGE")};
}

QList<QList<BibleThemePalette>> themePickerPages(const QList<BibleThemePalette> &palettes)
{
    QList<QList<BibleThemePalette>> pages;
    // mid() stops at the end of the list, so 23 palettes give pages of 10, 10 and 3, and an empty
    // list gives no page.
    for (qsizetype start = 0; start < palettes.size(); start += kThemePageSize) {
        pages.append(palettes.mid(start, kThemePageSize));
    }
    return pages;
}

double themePickerPagerHeight(double width)
{
    // A width of 400 leaves 400 - 40 - 48 = 312, so cells of 62.4 and a height of 136.8. Below 88
    // the cell would turn negative, so it is held at 0.
    const double cell = std::max(0.0, (width - 2 * kThemeSidePadding - (kThemeColumns - 1) * kThemeGap) / kThemeColumns);
    return cell * 2 + kThemeGap;
}

const BibleThemePalette &settingsCurrentPalette(const QString &themeId)
{
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        if (palette.id == themeId) {
            return palette;
        }
    }
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        if (palette.id == QLatin1String("light")) {
            return palette;
        }
    }
    return BibleThemePalette::dark();
}
