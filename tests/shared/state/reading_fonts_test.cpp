/*
 * Checks the reading font catalogue and the rules built on it: which weight a font can show, how
 * choosing a font changes the stored preferences, and which font a verse gets for its
 * translation's language. The selection test runs against a real ReadingPreferencesStore over a
 * recording store, so the order of its writes is visible. The last test covers the date key of the
 * theme.
 */
#include "shared/state/reading_fonts.h"

#include "constants/bible_translations.h"
#include "features/settings/application/theme_today_key.h"
#include "recording_preference_store.h"
#include "shared/state/reading_preferences_store.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

TEST(ReadingFontsTest, CatalogLookupsAndWeights)
{
    EXPECT_EQ(readingFontCatalog().size(), 18);
    // An unknown id gets the "system" entry, but its label is the id itself.
    EXPECT_EQ(readingFontFor("Papyrus").id, "system");
    EXPECT_EQ(readingFontLabel("Papyrus"), "Papyrus");
    EXPECT_EQ(readingFontLabel("UnifrakturCook"), "Elizabethan Bold");
    EXPECT_TRUE(readingFontFor("Cardo").coversOriginalLanguages);

    const struct
    {
        const char *font;
        int weight;
        int expected;
    } cases[] = {
        {"Merriweather", 500, 400},
        {"Merriweather", 600, 700},
        {"Merriweather", 550, 400},
        {"Crimson Text", 550, 600},
        {"Crimson Text", 700, 700},
        {"KJV1611", 900, 400},
        {"Papyrus", 650, 600},
    };
    // Merriweather offers 400 and 700, and 550 lies 150 from both: the lighter one wins. Crimson
    // Text turns the same 550 into 600, which is only 50 away.
    for (const auto &c : cases) {
        EXPECT_EQ(nearestSupportedWeight(c.font, c.weight), c.expected) << c.font << " " << c.weight;
    }

    // A quotation is 300 heavier, held between 700 and 900: 500 gives 800, 700 would give 1000 and
    // stops at 900, and 100 would give 400 and is raised to 700.
    for (const auto &[weight, quoted] : {std::pair{400, 700}, {500, 800}, {700, 900}, {100, 700}}) {
        EXPECT_EQ(quotationFontWeight(weight), quoted) << weight;
    }
}

TEST(ReadingFontsTest, SelectingAFontMovesTheWeightToOneItHas)
{
    RecordingPreferenceStore prefs;
    ReadingPreferencesStore store(prefs);
    store.initialize();
    store.setFontWeight(700);
    prefs.writes.clear();
    // KJV1611 has no 700, so the weight drops to 400 and both keys are written, the family first.
    selectReadingFont(store, "KJV1611");
    EXPECT_EQ(prefs.writes, (QStringList{"set reading_font_family", "set reading_font_weight"}));
    EXPECT_EQ(store.fontWeight(), 400);
    prefs.writes.clear();
    selectReadingFont(store, "Lora");
    EXPECT_EQ(prefs.writes, (QStringList{"set reading_font_family"}));
    // The earlier 700 is not brought back: Lora can show 400, so the weight is left alone and not
    // written.
    EXPECT_EQ(store.fontWeight(), 400);
}

TEST(ReadingFontsTest, VerseFontsFollowTheTranslationsScript)
{
    // Built by hand with just the language set. The table below holds pointers to these two, so
    // they must outlive it.
    BibleTranslation syriac;
    syriac.language = "syc";
    BibleTranslation coptic;
    coptic.language = "cop";
    const struct
    {
        const BibleTranslation *translation;
        const char *chosen;
        const char *expected;
    } cases[] = {
        {nullptr, "Lora", "Lora"},
        {translationById("wlc"), "Cardo", "Cardo"},
        {translationById("wlc"), "Lora", "Noto Serif Hebrew"},
        {translationById("onkelos"), "system", "Noto Serif Hebrew"},
        {translationById("sblgnt"), "Lora", "Lora"},
        {translationById("kjv"), "Spectral", "Spectral"},
        {&syriac, "Cardo", "Noto Sans Syriac"},
        {&coptic, "Cardo", "Noto Sans Coptic"},
    };
    // A null translation keeps the chosen font. For the Hebrew text Cardo stays and Lora is
    // replaced; for Syriac and Coptic even Cardo is replaced.
    for (const auto &c : cases) {
        EXPECT_EQ(verseFontId(c.translation, c.chosen), c.expected) << (c.translation ? c.translation->language.toStdString() : "none");
    }
}

TEST(ReadingFontsTest, TodaysKeyIsTheLocalDate)
{
    FakeClock clock;
    // One minute before local midnight, so that the advance below crosses into the next day.
    clock.setNow(QDateTime(QDate(2026, 3, 9), QTime(23, 59), Qt::LocalTime));
    EXPECT_EQ(themeTodayKey(clock), "2026-03-09");
    clock.advance(std::chrono::minutes(1));
    EXPECT_EQ(themeTodayKey(clock), "2026-03-10");
}
