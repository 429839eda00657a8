/*
 * Checks the plain functions the settings screen draws its content from: the account card's texts,
 * the answer on the admin section, the palettes grouped into picker pages, the pager's height and
 * the palette of the current swatch. Each test passes values straight in and compares what comes
 * back, so no window, store or event loop takes part.
 */
#include "features/settings/application/settings_screen_rules.h"

#include <gtest/gtest.h>

namespace {

AuthUser settingsUser(std::optional<QString> email, bool anonymous = false)
{
    AuthUser user;
    user.id = QStringLiteral("u1");
    user.email = std::move(email);
    user.isAnonymous = anonymous;
    return user;
}

TEST(SettingsScreenRules, AccountCardTexts)
{
    const AccountCardTexts signedOut{"Sign in to sync your data", "Access your studies and notes on any device", "SIGN IN"};
    AuthSession anonymous;
    anonymous.user = settingsUser(std::nullopt, true);
    AuthSession plain;
    plain.user = settingsUser(std::nullopt);
    AuthSession withEmail;
    withEmail.user = settingsUser(QStringLiteral("reader@example.org"));

    // The first row gives a name without a session: the name alone must not turn the card into its
    // signed-in form. The last row has both, and the e-mail wins over the name.
    const struct
    {
        const char *name;
        std::optional<AuthSession> session;
        std::optional<QString> displayName;
        AccountCardTexts expected;
    } cases[] = {
        {"no session", std::nullopt, QStringLiteral("Ruth"), signedOut},
        {"anonymous", anonymous, std::nullopt, signedOut},
        {"neither e-mail nor name", plain, std::nullopt, {"Sync & Backup", "Signed in", "MANAGE"}},
        {"a name, no e-mail", plain, QStringLiteral("Ruth"), {"Sync & Backup", "Ruth", "MANAGE"}},
        {"an e-mail", withEmail, QStringLiteral("Ruth"), {"Sync & Backup", "reader@example.org", "MANAGE"}},
    };
    for (const auto &c : cases) {
        // The user is taken from the session so that the two arguments agree; without a session it
        // stays empty.
        std::optional<AuthUser> user;
        if (c.session) {
            user = c.session->user;
        }
        EXPECT_EQ(accountCardTexts(c.session, user, c.displayName), c.expected) << c.name;
    }
}

TEST(SettingsScreenRules, OnlyASettledTrueShowsTheAdminSection)
{
    EXPECT_FALSE(showsAdminSection(std::nullopt)); // pending
    EXPECT_FALSE(showsAdminSection(false));        // failed or refused: the access counts both as false
    EXPECT_TRUE(showsAdminSection(true));
}

TEST(SettingsScreenRules, ThemePagesAndPagerHeight)
{
    // Only the ids are compared, page by page, which fixes both the order and the breaks: three
    // pages of ten, then a last one of five.
    QList<QStringList> ids;
    for (const QList<BibleThemePalette> &page : themePickerPages()) {
        QStringList pageIds;
        for (const BibleThemePalette &palette : page) {
            pageIds << palette.id;
        }
        ids << pageIds;
    }
    // The palette table's own order: the ten light palettes, then "dark" opens the dark ones.
    EXPECT_EQ(ids,
        (QList<QStringList>{{"light", "cream", "sepia", "rose", "paper", "sage", "sky", "lavender", "peach", "hc-light"},
            {"dark", "midnight", "forest", "oled", "hc-dark", "aurora", "tide", "ember", "verdant", "dusk"},
            {"obsidian", "mirage", "cathedral", "rosewindow", "cloister", "reliquary", "sanctuary", "rosette", "jubilee", "vespers"},
            {"baptistery", "verdure", "pentecost", "candlemas", "chalice"}}));
    EXPECT_TRUE(themePickerPages({}).isEmpty());

    for (double width : {390.0, 1000.0}) {
        // At width 390 this is 302 / 5 * 2 + 12 = 132.8, at 1000 it is 376.8, so the height grows
        // with the width.
        EXPECT_DOUBLE_EQ(themePickerPagerHeight(width), (width - 88) / 5 * 2 + 12) << width;
    }
}

TEST(SettingsScreenRules, AnUnknownThemeShowsTheLightSwatch)
{
    EXPECT_EQ(settingsCurrentPalette(QStringLiteral("sepia")).id, QStringLiteral("sepia"));
    EXPECT_EQ(settingsCurrentPalette(QStringLiteral("no-such-theme")).id, QStringLiteral("light"));
    // An empty id takes the same fallback as an unknown one.
    EXPECT_EQ(settingsCurrentPalette(QString()).id, QStringLiteral("light"));
}

} // namespace
