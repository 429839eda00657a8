/*
 * Fixes the keys under which screens and their events are counted. One table maps app locations to
 * screen keys, the other checks finished event keys, and direct calls cover joining a screen with
 * an action. No value means that nothing is to be counted.
 */
#include "services/telemetry/feature_screen_keys.h"

#include <gtest/gtest.h>

// Query and fragment are cut off first, so "?tab=2" is an empty path and counts as "bible". Named
// routes beat parameters: "/confessions/saved" has its own key, while other names below it mean
// the reader. Paths without a known route fall back to their first segment, lowercased and with
// dashes as underscores: "/Settings-Pro/x" gives "settings_pro". A leading digit, a non-ASCII
// letter or 41 characters give no key.
TEST(FeatureScreenKeysTest, LocationsNameTheirScreen)
{
    struct Case
    {
        const char *location;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {"/bible?book=john&chapter=3", QStringLiteral("bible")},
        {"/", QStringLiteral("bible")},
        {"", QStringLiteral("bible")},
        {"?tab=2", QStringLiteral("bible")},
        {"/confessions/westminster/intro", QStringLiteral("confession_reader")},
        {"/confessions/westminster-shorter", QStringLiteral("confession_reader")},
        {"/confessions/saved", QStringLiteral("confession_saved")},
        {"/confessions", QStringLiteral("confessions")},
        {"/paths", QStringLiteral("paths")},
        {"/paths/abc", QStringLiteral("path_session")},
        {"/paths/trivia/book/john", QStringLiteral("paths_trivia_book")},
        {"/bible-audio/catalog", QStringLiteral("catalog_bible_audio")},
        {"/bibles", QStringLiteral("bibles")},
        {"/letters/author/calvin", QStringLiteral("letters_by_author")},
        {"/letters/42#top", QStringLiteral("letter_reader")},
        {"/insights", QStringLiteral("insights")},
        {"/insights/romans?chapter=8", QStringLiteral("insights")},
        {"/tour/widgets", QStringLiteral("tour_widgets")},
        {"/tour/unknown", QStringLiteral("tour")},
        {"/verify-email", QStringLiteral("verify_email")},
        {"/Settings-Pro/x", QStringLiteral("settings_pro")},
        {"//Add-Things", QStringLiteral("add_things")},
        {"/9lives", std::nullopt},
        {"/welcome", std::nullopt},
        {"/welcome?step=2", std::nullopt},
        {"/caf\u00e9", std::nullopt},
        {"/a123456789012345678901234567890123456789x", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(featureScreenKey(QString::fromUtf8(c.location)), c.key) << c.location;
    }
    // The welcome screen itself is untracked, yet the fallback still reads deeper paths.
    EXPECT_EQ(featureScreenKey(QStringLiteral("/welcome/again")), QStringLiteral("welcome"));
}

// "done" and "tap" are accepted as actions and "open" is not. Uppercase is refused here, not
// lowercased as in locations.
TEST(FeatureScreenKeysTest, EventKeysJoinAScreenAndAnAction)
{
    EXPECT_EQ(featureEventKey(QStringLiteral("hymns"), QStringLiteral("done")), QStringLiteral("hymns_done"));
    EXPECT_EQ(featureEventKey(QStringLiteral("topic_quiz"), QStringLiteral("tap")), QStringLiteral("topic_quiz_tap"));
    EXPECT_EQ(featureEventKey(QStringLiteral("hymns"), QStringLiteral("open")), std::nullopt);
    EXPECT_EQ(featureEventKey(QStringLiteral("Hymns"), QStringLiteral("done")), std::nullopt);
    // Length counts too: 38 letters plus "_done" would make 43 characters.
    EXPECT_EQ(featureEventKey(QString(38, QLatin1Char('a')), QStringLiteral("done")), std::nullopt);

    struct Case
    {
        const char *text;
        bool valid;
    };
    const Case cases[] = {
        {"hymns_done", true},
        {"a_tap", true},
        {"lexicon_quiz_done", true},
        {"hymns_open", false},
        {"_done", false},
        {"done", false},
        {"hymns_Done", false},
        {"hymnsdone", false},
        {"hymns done", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isFeatureEventKey(QString::fromLatin1(c.text)), c.valid) << c.text;
    }
}
