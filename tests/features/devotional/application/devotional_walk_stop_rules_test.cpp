// What the walk's stops and the by-step report show, away from their cards: the hero's
// colours and button, the commentary line, the quote's source, the collect's text and
// footer, where the collect opens, and the report's rows and lines.

#include "features/devotional/application/devotional_by_step_rules.h"
#include "features/devotional/application/devotional_walk_stop_rules.h"

#include <gtest/gtest.h>

namespace {

// The accent follows from the step's kind alone, and the base and the undone button's text colour
// are mixed from that accent, so one changed accent moves several of the expected values below.
TEST(DevotionalWalkStopRules, HeroColoursAndButtonFollowTheKindAndDone)
{
    const DevotionalHeroColors scripture = devotionalHeroColors(DevotionalStepKind::scripture);
    EXPECT_EQ(scripture.accent, Color::argb(0xFF1A4FB0));
    // #0E0B1A 20 % of the way to #1A4FB0, channel by channel.
    EXPECT_EQ(scripture.base, Color::argb(0xFF101938));
    EXPECT_EQ(devotionalHeroColors(DevotionalStepKind::hymn).accent, Color::argb(0xFFB3122B));

    const DevotionalHeroButtonLook undone = devotionalHeroButtonLook(false, scripture.accent, StudyLanguage::en);
    EXPECT_EQ(undone.label, "Start reading");
    EXPECT_EQ(undone.fill, Color::argb(0xFFFFFFFF));
    // The text is the accent at 60 % of each channel, rounded: 1A is 26, which gives 15.6 and so
    // 10 in hex, 4F gives 2F and B0 gives 6A.
    EXPECT_EQ(undone.foreground, Color::argb(0xFF102F6A));
    EXPECT_FALSE(undone.check);

    // Once the step is done the button takes nothing from the accent: its text is opaque white and
    // its fill is white at alpha 24 in hex, 36 of 255 or about 14 %, so the hero shows through it.
    const DevotionalHeroButtonLook done = devotionalHeroButtonLook(true, scripture.accent, StudyLanguage::en);
    EXPECT_EQ(done.label, "Read today · open again");
    EXPECT_EQ(done.fill, Color::argb(0x24FFFFFF));
    EXPECT_EQ(done.foreground, Color::argb(0xFFFFFFFF));
    EXPECT_TRUE(done.check);

    EXPECT_EQ(devotionalHeroButtonLook(true, scripture.accent, StudyLanguage::es).label, "Leído hoy · abrir de nuevo");
    EXPECT_EQ(devotionalHeroButtonLook(false, scripture.accent, StudyLanguage::es).label, "Comenzar a leer");
    // The minutes take no language, so the text is the same in English and Spanish.
    EXPECT_EQ(devotionalHeroMinutes(7), "7 min");
}

// The line is worded in two parts: the category keeps its English name, while the joining word and
// the book name follow the language. Psalm 23:1 becomes Salmo 23:1, with chapter and verse
// untouched.
TEST(DevotionalWalkStopRules, CommentaryLineKeepsTheEnglishLabelInBothLanguages)
{
    EXPECT_EQ(devotionalCommentaryLine(CommentaryCategory::puritans, QStringLiteral("Psalm 23:1"), StudyLanguage::en),
        "Puritans · on Psalm 23:1");
    EXPECT_EQ(devotionalCommentaryLine(CommentaryCategory::puritans, QStringLiteral("Psalm 23:1"), StudyLanguage::es),
        "Puritans · sobre Salmo 23:1");
    EXPECT_EQ(devotionalCommentaryLine(CommentaryCategory::earlyFathers, QStringLiteral("John 3:16"), StudyLanguage::es),
        "Early Fathers · sobre Juan 3:16");
}

// The separator is written together with the year, so a letter without one ends at its title and
// not in a dangling dot.
TEST(DevotionalWalkStopRules, QuoteSourceLineUsesTheShortTitleAndAKnownYear)
{
    const struct
    {
        const char *name;
        // Null and empty both mean that there is no short title. Without the check for empty, the
        // third row would show a blank source.
        std::optional<QString> shortTitle;
        std::optional<int> year;
        const char *expected;
    } cases[] = {
        {"short title and year", QStringLiteral("To the Ephesians"), 110, "To the Ephesians · 110"},
        {"no short title", std::nullopt, 110, "The Epistle of Ignatius to the Ephesians · 110"},
        {"an empty short title", QString(), std::nullopt, "The Epistle of Ignatius to the Ephesians"},
        {"no year", QStringLiteral("To the Ephesians"), std::nullopt, "To the Ephesians"},
    };
    for (const auto &c : cases) {
        Letter letter;
        letter.title = QStringLiteral("The Epistle of Ignatius to the Ephesians");
        letter.shortTitle = c.shortTitle;
        letter.yearWritten = c.year;
        EXPECT_EQ(devotionalQuoteSourceLine(letter), c.expected) << c.name;
    }
}

TEST(DevotionalWalkStopRules, CollectShowsModernOnlyWhenItExistsAndIsChosen)
{
    Collect plain{QStringLiteral("advent-1"), QStringLiteral("The First Sunday in Advent"), QStringLiteral("Almighty God, give us grace"),
        std::nullopt};
    // The copy differs from the plain collect in its modern text alone, so a different result
    // between the rows comes from that field or from the chosen variant.
    Collect modern = plain;
    modern.modernText = QStringLiteral("Almighty God, help us");
    const QString work = QStringLiteral("The Book of Common Prayer (1662)");
    const struct
    {
        const char *name;
        Collect collect;
        CommentaryTranslationVariant variant;
        // An empty label falls back to the work's title, so the footer is not blank even when the
        // modern text is shown.
        QString label;
        // The expected values are the text, the footer, whether the modern wording is shown, and
        // whether there is one to choose. The last two differ in the 1662 row, where a modern text
        // exists but is not chosen.
        DevotionalCollectShown expected;
    } cases[] = {
        {"no modern text", plain, CommentaryTranslationVariant::modern, QStringLiteral("Modern"), {plain.text, work, false, false}},
        {"modern chosen", modern, CommentaryTranslationVariant::modern, QStringLiteral("Modern (AI)"),
            {*modern.modernText, QStringLiteral("Modern (AI)"), true, true}},
        {"modern with an empty label", modern, CommentaryTranslationVariant::modern, QString(), {*modern.modernText, work, true, true}},
        {"1662 chosen", modern, CommentaryTranslationVariant::original, QStringLiteral("Modern (AI)"), {modern.text, work, false, true}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(devotionalCollectShown(c.collect, c.variant, work, c.label), c.expected) << c.name;
    }
}

TEST(DevotionalWalkStopRules, CollectRouteCarriesTheIdAsOneEncodedValue)
{
    Collect collect;
    collect.id = QStringLiteral("advent-1");
    EXPECT_EQ(collectReaderRoute(collect), "/confessions/bcp-1662-collects?section=collect-advent-1");
    // Left as they are, the ampersand would start a second parameter and the hash would cut the
    // section value short, so each of the three special characters must be percent-encoded.
    collect.id = QStringLiteral("x&admin=1#top");
    EXPECT_EQ(collectReaderRoute(collect), "/confessions/bcp-1662-collects?section=collect-x%26admin%3D1%23top");
}

TEST(DevotionalByStepRules, RowsShareAndActiveDays)
{
    const DevotionalKindStat scripture{QStringLiteral("scripture"), QStringLiteral("Scripture"), QStringLiteral("menu_book"), 2, 3};
    const DevotionalByStepRow row = devotionalByStepRow(scripture, StudyLanguage::en);
    EXPECT_EQ(row.label, "Scripture");
    // The value keeps the exact fraction, while the percentage is rounded for display: 2 of 3 is
    // 66.67 and shows as 67%.
    EXPECT_DOUBLE_EQ(row.value, 2.0 / 3.0);
    EXPECT_EQ(row.percent, "67%");
    EXPECT_EQ(devotionalByStepRow(scripture, StudyLanguage::es).label, "Escritura");

    // 1 of 8 is 12.5 %, so this row also fixes that a half rounds up to 13. Its label stays as the
    // stat gives it in Spanish, unlike that of scripture.
    const DevotionalKindStat other{QStringLiteral("hymn"), QStringLiteral("Hymn"), QStringLiteral("music_note"), 1, 8};
    EXPECT_EQ(devotionalByStepRow(other, StudyLanguage::es).label, "Hymn");
    EXPECT_EQ(devotionalByStepRow(other, StudyLanguage::en).percent, "13%");
    // Zero of zero must not be divided: the result would be NaN, and the row expects an empty
    // share instead.
    const DevotionalKindStat idle{QStringLiteral("scripture"), QStringLiteral("Scripture"), QStringLiteral("menu_book"), 0, 0};
    EXPECT_DOUBLE_EQ(devotionalByStepRow(idle, StudyLanguage::en).value, 0);
    EXPECT_EQ(devotionalByStepRow(idle, StudyLanguage::en).percent, "0%");

    EXPECT_EQ(devotionalByStepActiveDays({}), 0);
    // With totals of 3 and 8 the result is 3, so it is neither the larger total nor their sum of
    // 11.
    EXPECT_EQ(devotionalByStepActiveDays({scripture, other}), 3);

    // The day count picks singular or plural, and in Spanish the adjective changes along with the
    // noun.
    EXPECT_EQ(devotionalByStepActiveDaysLine(1, StudyLanguage::en), "Over 1 active day");
    EXPECT_EQ(devotionalByStepActiveDaysLine(12, StudyLanguage::en), "Over 12 active days");
    EXPECT_EQ(devotionalByStepActiveDaysLine(1, StudyLanguage::es), "En 1 día activo");
    EXPECT_EQ(devotionalByStepActiveDaysLine(12, StudyLanguage::es), "En 12 días activos");
    EXPECT_EQ(devotionalByStepToday(2, 3, StudyLanguage::en), "Today 2/3");
    EXPECT_EQ(devotionalByStepToday(2, 3, StudyLanguage::es), "Hoy 2/3");
    EXPECT_EQ(devotionalByStepTitle(StudyLanguage::es), "POR PASO · ÚLTIMOS 30 DÍAS");
}

} // namespace
