#include "features/lexicon/domain/lexicon_theme_views.h"

#include <gtest/gtest.h>

TEST(LexiconThemeSectionPlan, HeroRestLanesAndTheBrowseButton)
{
    const struct
    {
        qsizetype daySets;
        std::optional<qsizetype> total;
        bool shown;
        QList<qsizetype> lanes;
        bool moreToBrowse;
        bool wideBrowse;
    } cases[] = {
        {0, 12, false, {}, false, false},
        // One set: the hero alone; narrow still offers the rest of the catalogue, wide
        // has no right column to hold the button.
        {1, 12, true, {}, true, false},
        // The total not loaded yet: never a button.
        {5, std::nullopt, true, {4}, false, false},
        // Every set of the catalogue is shown.
        {5, 5, true, {4}, false, false},
        {5, 20, true, {4}, true, true},
        // Seven rest sets: 4 and 3; six: one lane.
        {8, 20, true, {4, 3}, true, true},
        {7, 20, true, {6}, true, true},
        {10, 20, true, {5, 4}, true, true},
    };
    for (const auto &c : cases) {
        const LexiconThemeSectionPlan plan = planLexiconThemeSection(c.daySets, c.total);
        const std::string label = std::to_string(c.daySets) + " of " + (c.total ? std::to_string(*c.total) : "unknown");
        EXPECT_EQ(plan.shown, c.shown) << label;
        EXPECT_EQ(plan.laneSizes, c.lanes) << label;
        EXPECT_EQ(plan.moreToBrowse, c.moreToBrowse) << label;
        EXPECT_EQ(plan.wideBrowseButton, c.wideBrowse) << label;
    }
}

TEST(LexiconThemeTexts, CountsTagsAndBars)
{
    EXPECT_EQ(LexiconThemeTexts::countTag(0), "not attested on its own");
    EXPECT_EQ(LexiconThemeTexts::countTag(-3), "not attested on its own");
    EXPECT_EQ(LexiconThemeTexts::countTag(1), "once in the whole canon");
    EXPECT_EQ(LexiconThemeTexts::countTag(25), "25 times");
    EXPECT_EQ(LexiconThemeTexts::countTag(1234), "1,234 times");
    EXPECT_EQ(LexiconThemeTexts::bandWordCount(1), "1 word");
    EXPECT_EQ(LexiconThemeTexts::bandWordCount(3), "3 words");
    EXPECT_EQ(LexiconThemeTexts::wordRowCount(12345), "12,345x");
    EXPECT_EQ(LexiconThemeTexts::browseAll(12), "Browse all 12 sets");
    EXPECT_EQ(LexiconThemeTexts::themesIntroduction(5),
        "One English word, several originals behind it — 5 sets. The landing page works through them a few at a time.");

    // A word once beside one a hundred times keeps a sliver of bar.
    EXPECT_DOUBLE_EQ(lexiconThemeBarFraction(1, 100), 0.04);
    EXPECT_DOUBLE_EQ(lexiconThemeBarFraction(50, 100), 0.5);
    EXPECT_DOUBLE_EQ(lexiconThemeBarFraction(100, 100), 1.0);
    EXPECT_DOUBLE_EQ(lexiconThemeBarFraction(300, 100), 1.0);
    EXPECT_DOUBLE_EQ(lexiconThemeBarFraction(5, 0), 0.0);
}

TEST(LexiconThemeTexts, WordRowsMetaLinesAndLocations)
{
    LexemeChip agape;
    agape.strong = "G0026";
    agape.lemma = "ἀγάπη";
    agape.gloss = "love";
    agape.transliteration = "agapē";
    agape.pronunciation = "ag-ah'-pay";
    EXPECT_EQ(LexiconThemeTexts::wordRowAnnouncement(agape), "love, ἀγάπη. Open this word.");
    EXPECT_EQ(LexiconThemeTexts::sheetMetaLine(agape), "agapē · G26 · say \"ag-ah'-pay\"");

    LexemeChip bare;
    bare.strong = "G0026";
    EXPECT_EQ(LexiconThemeTexts::sheetMetaLine(bare), "G26");

    EXPECT_EQ(LexiconThemeTexts::wordLocation("G0026"), "/lexicon/G0026");
    EXPECT_EQ(LexiconThemeTexts::quizLocation("bespoke:love"), "/lexicon/quiz?set=bespoke:love");
    // Ids from a replaceable asset cannot add a path segment or a parameter.
    EXPECT_EQ(LexiconThemeTexts::wordLocation("G1/../x?y"), "/lexicon/G1%2F..%2Fx%3Fy");
    EXPECT_EQ(LexiconThemeTexts::quizLocation("a&set=b#c"), "/lexicon/quiz?set=a%26set%3Db%23c");
}
