/*
 * Checks the small decisions behind the overview of a word: which lexicon entry is shown, what the
 * cards say, when the missing-statistics notice appears and which texts a chart panel carries.
 * They are plain functions over values, so each test passes inputs and compares the result, with
 * no set-up or order of calls. An empty optional means there is no text to show, which the tests
 * keep apart from an empty string.
 */
#include "features/lexicon/domain/lexeme_overview_rules.h"
#include "shared/state/canon_distribution.h"

#include <gtest/gtest.h>

namespace {

// The label is derived from the source id, so an entry differs from another by its id and
// definition alone.
LexiconEntryRecord overviewEntry(const QString &source, const std::optional<QString> &definition)
{
    LexiconEntryRecord entry;
    entry.sourceId = source;
    entry.sourceLabel = source.toUpper();
    entry.definition = definition;
    return entry;
}

} // namespace

TEST(LexemeOverviewRules, TheShownEntryAndTheDefinitionCardsTexts)
{
    // The first definition has blanks around it and the second nothing but blanks, which separates
    // trimming from treating a text as absent.
    const QList<LexiconEntryRecord> entries{overviewEntry("abbott", "  love  "), overviewEntry("strongs", "   ")};
    // No entries gives -1, so the caller must check the index before using it.
    EXPECT_EQ(LexemeOverviewRules::shownEntryIndex({}, std::nullopt), -1);
    EXPECT_EQ(LexemeOverviewRules::shownEntryIndex(entries, std::nullopt), 0);
    EXPECT_EQ(LexemeOverviewRules::shownEntryIndex(entries, QStringLiteral("strongs")), 1);
    EXPECT_EQ(LexemeOverviewRules::shownEntryIndex(entries, QStringLiteral("bdb")), 0) << "a source the word lacks shows the first";

    // A single entry leaves nothing to compare, so the subtitle starts with the second.
    EXPECT_EQ(LexemeOverviewRules::definitionSubtitle(1), std::nullopt);
    EXPECT_EQ(LexemeOverviewRules::definitionSubtitle(2), "Lexicons disagree, and the disagreements are informative — compare them.");
    EXPECT_EQ(LexemeOverviewRules::definitionText(entries.at(0)), "love");
    EXPECT_EQ(LexemeOverviewRules::definitionText(entries.at(1)), std::nullopt) << "blank shows the muted sentence";
    EXPECT_EQ(LexemeOverviewRules::definitionText(overviewEntry("x", std::nullopt)), std::nullopt);
}

TEST(LexemeOverviewRules, TheCanonSubtitleNamesTheMeasureAndTheCorpus)
{
    using M = LexemeMeasure;
    // The raw measure has a sentence that names no corpus; the rate names the Testament, which is
    // worked out from the corpus id.
    EXPECT_EQ(LexemeOverviewRules::canonSubtitle(M::raw, "TAGNT"),
        "Shaded by raw occurrence count — note how the long books now dominate purely because they are long.");
    EXPECT_EQ(LexemeOverviewRules::canonSubtitle(M::ratePerThousand, "TAGNT"),
        "Every book of the Greek New Testament in canonical order, shaded by how often the word appears per 1,000 words of the "
        "original. Tap a book to scope the page to it.");
    EXPECT_TRUE(LexemeOverviewRules::canonSubtitle(M::ratePerThousand, "TAHOT").startsWith("Every book of the Hebrew Old Testament in"));
}

TEST(LexemeOverviewRules, NoticesDistributionCountsAndPanelKeys)
{
    // The notice needs two things: no statistics, and a second value that is not true. An unknown
    // second value counts like false, so the notice still appears.
    EXPECT_TRUE(LexemeOverviewRules::showsMissingStatsNotice(false, std::nullopt));
    EXPECT_TRUE(LexemeOverviewRules::showsMissingStatsNotice(false, false));
    EXPECT_FALSE(LexemeOverviewRules::showsMissingStatsNotice(false, true)) << "the pack card explains it";
    EXPECT_FALSE(LexemeOverviewRules::showsMissingStatsNotice(true, false));

    LexemeStats stats;
    // "mark" has a size but no occurrence. It is dropped from the counts, and the remaining books
    // keep their order.
    stats.books = {{"matthew", 3, 100}, {"mark", 0, 100}, {"romans", 9, 100}};
    EXPECT_EQ(LexemeOverviewRules::distributionCounts(stats), (QList<std::pair<QString, int>>{{"matthew", 3}, {"romans", 9}}));
    stats.books = {{"mark", 0, 100}};
    // With the one book dropped the counts are empty, and so is the distribution made from them.
    EXPECT_TRUE(CanonDistribution::fromCounts(LexemeOverviewRules::distributionCounts(stats)).isEmpty()) << "a word in no book";

    const struct
    {
        const char *kind;
        const char *key;
        const char *button;
        const char *header;
    } panels[] = {
        {"canon_distribution", "ci-canon-G0026", "Explain this pattern", "WHY THE SHAPE"},
        {"author_share", "ci-share-G0026", "Explain this pattern", "WHY THE SHAPE"},
        {"collocation", "ci-colloc-G0026", "Explain this pattern", "WHY THE SHAPE"},
        {"root_family", "root-family-insight-G0026", "Explain this family", "HOW THE FAMILY GREW"},
    };
    for (const auto &p : panels) {
        const LexemeChartPanelTexts texts = LexemeChartPanelTexts::of(p.kind, "G0026");
        EXPECT_EQ(texts.key, p.key);
        EXPECT_EQ(texts.button, p.button);
        EXPECT_EQ(texts.header, p.header);
    }
    EXPECT_EQ(LexemeChartPanelTexts::of("root_family", "H0430").invitation,
        "How did these words grow from one root, and does each belong? An AI reading of the family above.");
    EXPECT_EQ(LexemeChartPanelTexts::of("canon_distribution", "G1").loading, "Reading the chart…");
}
