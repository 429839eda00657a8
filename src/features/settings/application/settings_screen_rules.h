#pragma once

#include "constants/bible_theme_palettes.h"
#include "services/backend/auth_session.h"

#include <QList>
#include <QString>

#include <optional>

// What the settings screen shows apart from its views: the account card's texts, whether
// the admin section shows, and how the colour theme sheet pages the palettes.

struct AccountCardTexts
{
    QString title;
    QString subtitle;
    QString pill;

    bool operator==(const AccountCardTexts &) const = default;
};

// Signed in (a session whose user is not anonymous): "Sync & Backup", the e-mail, else
// the display name, else "Signed in", and "MANAGE"; otherwise the sign-in invitation.
AccountCardTexts accountCardTexts(
    const std::optional<AuthSession> &session, const std::optional<AuthUser> &user, const std::optional<QString> &displayName);

// Only an answer that settled true shows the admin section (pending and failed do not).
inline bool showsAdminSection(std::optional<bool> adminValue)
{
    return adminValue == true;
}

inline constexpr int kThemePageSize = 10;
inline constexpr int kThemeColumns = 5;
inline constexpr int kThemeGap = 12;
inline constexpr int kThemeSidePadding = 20;

// The palettes cut in list order into pages of ten.
QList<QList<BibleThemePalette>> themePickerPages(const QList<BibleThemePalette> &palettes = BibleThemePalette::all());
// The pager's height for the sheet's width: two rows of square cells and the gap between.
double themePickerPagerHeight(double width);
// The palette of the id, or "light" when none has it (the row's swatch never falls back to
// the store's dark palette).
const BibleThemePalette &settingsCurrentPalette(const QString &themeId);
