/*
 * Checks the figures and the layout choices of the lexicon's landing page. The figures start from
 * a lexeme index: synthetic corpora are built as JSON, parsed, and turned into vocabulary shapes
 * and corpus overviews, with milestones telling what share of the text the most frequent words
 * cover. One test runs the same path over the generated index and is skipped when that asset is
 * absent. The layout tests need no index and call plain functions with widths, flags and word
 * chips.
 */
#include "features/lexicon/domain/lexicon_landing.h"

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/json.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A corpus of `lemmas` lemmas, lemma i (from 1) occurring `lemmas - i + 1` times.
Json landingCorpus(int lemmas, int totalWords, int books)
{
    // The "books" object stays empty, so the number of books in an overview has to come from
    // "order".
    Json corpus = {{"totalWords", totalWords}, {"books", Json::object()}, {"order", Json::array()}, {"lemmas", Json::object()}};
    for (int b = 0; b < books; ++b) {
        corpus["order"].push_back("book-" + std::to_string(b));
    }
    for (int i = 1; i <= lemmas; ++i) {
        const int n = lemmas - i + 1;
        // Ids are padded to four digits and start with G in every corpus built here, so the Hebrew
        // one can only be told apart by its corpus id. All uses go to the first book.
        corpus["lemmas"][QStringLiteral("G%1").arg(i, 4, 10, QLatin1Char('0')).toStdString()] = {{"n", n}, {"b", {{"book-0", n}}}};
    }
    return corpus;
}

} // namespace

TEST(VocabularyMilestones, ReachesOnlyTheThresholdsTheCorpusHasLemmasFor)
{
    EXPECT_TRUE(vocabularyMilestones({5, 3}, 0).isEmpty());
    EXPECT_TRUE(vocabularyMilestones({5, 3}, -1).isEmpty());
    // Two lemmas fall short of the first threshold of 50, so even a full total gives no milestone.
    EXPECT_TRUE(vocabularyMilestones({5, 3}, 8).isEmpty());

    // One word with 201 uses and 799 with a single use add up to 1,000. The first 50 words cover
    // 201 + 49 = 250, the first 100 cover 300 and the first 500 cover 700. With 800 lemmas the
    // threshold of 1,000 is out of reach, which leaves four milestones.
    QList<int> counts(800, 1);
    counts[0] = 201;
    const QList<VocabularyMilestone> milestones = vocabularyMilestones(counts, 1000);
    ASSERT_EQ(milestones.size(), 4);
    EXPECT_EQ(milestones[0], (VocabularyMilestone{50, 0.25}));
    EXPECT_EQ(milestones[1].words, 100);
    EXPECT_DOUBLE_EQ(milestones[1].share, 0.3);
    EXPECT_EQ(milestones[3].words, 500);
    EXPECT_EQ(milestones[3].percent(), 70);

    const struct
    {
        double share;
        // Halves round up: 12.5 becomes 13 and 0.5 becomes 1, while 12.49 stays 12.
        int percent;
    } rounding[] = {{0.125, 13}, {0.1249, 12}, {0.0, 0}, {0.005, 1}, {1.0, 100}};
    for (const auto &c : rounding) {
        EXPECT_EQ((VocabularyMilestone{50, c.share}).percent(), c.percent) << c.share;
    }
}

TEST(LexiconLandingData, ShapesAndOverviewsOfTheCorporaWithWordsGreekFirst)
{
    Json corpora = Json::object();
    corpora["TAHOT"] = landingCorpus(1200, 20000, 39);
    corpora["TAGNT"] = landingCorpus(60, 2000, 27);
    // The corpus ends at G0060, so this id adds a lemma instead of replacing one.
    corpora["TAGNT"]["lemmas"]["G0070"] = {{"n", 1}, {"b", {{"book-1", 1}}}};
    // This corpus has words but no lemmas, and the next has lemmas but no words. Both must be left
    // out of the shapes and the overviews.
    corpora["EMPTY"] = landingCorpus(0, 100, 1);
    corpora["NOWORDS"] = landingCorpus(10, 0, 1);
    const LexemeIndex index = LexemeIndex::parse(toJsonBytes(Json{{"corpora", corpora}}));

    const QList<LexiconVocabularyShape> shapes = lexiconVocabularyShapes(index);
    ASSERT_EQ(shapes.size(), 2);
    EXPECT_EQ(shapes[0].name, "Greek New Testament");
    EXPECT_TRUE(shapes[0].isGreek);
    EXPECT_EQ(shapes[0].lemmaCount, 61);
    // Lemma 60 and the added one occur once.
    EXPECT_EQ(shapes[0].hapaxCount, 2);
    // 61 lemmas reach the threshold of 50 but not that of 100.
    ASSERT_EQ(shapes[0].milestones.size(), 1);
    // The 50 most frequent: 60 + 59 + ... + 11.
    EXPECT_DOUBLE_EQ(shapes[0].milestones[0].share, (60 + 11) * 25 / 2000.0);
    EXPECT_EQ(shapes[1].name, "Hebrew Old Testament");
    EXPECT_FALSE(shapes[1].isGreek);
    EXPECT_EQ(shapes[1].milestones.size(), 5);
    EXPECT_EQ(shapes[1].milestones.last().words, 1000);

    EXPECT_EQ(lexiconCorpusOverviews(index),
        (QList<LexiconCorpusOverview>{{"Greek New Testament", true, 2000, 61, 27}, {"Hebrew Old Testament", false, 20000, 1200, 39}}));
    EXPECT_TRUE(lexiconVocabularyShapes(LexemeIndex()).isEmpty());
}

TEST(ThemeSetSummary, CountsEachLanguage)
{
    const struct
    {
        int greek;
        int hebrew;
        // The noun is singular only for a lone word of one language; with both languages named it
        // stays plural, even after "1 Hebrew".
        const char *line;
    } cases[] = {{0, 0, "No words"}, {1, 0, "1 Greek word"}, {3, 0, "3 Greek words"}, {2, 1, "2 Greek and 1 Hebrew words"},
        {0, 1, "1 Hebrew word"}, {0, 4, "4 Hebrew words"}};
    for (const auto &c : cases) {
        EXPECT_EQ(themeSetSummary(c.greek, c.hebrew), c.line) << c.greek << " " << c.hebrew;
    }
    // The Hebrew word stands between the two Greek ones, so the counting must not depend on the
    // order of the set.
    const ResolvedThemeSet set(
        LexiconThemeSet{"s", "t", "", "", {"G0026", "H0157", "G0025"}}, {LexemeChip{"G0026"}, LexemeChip{"H0157"}, LexemeChip{"G0025"}});
    EXPECT_EQ(set.summary(), "2 Greek and 1 Hebrew words");
}

TEST(FinderVerseWord, OnlyAWordWithANumberIsSignificant)
{
    EXPECT_TRUE((FinderVerseWord{LexemeToken{"λόγος", "G3056"}}).isSignificant());
    EXPECT_FALSE((FinderVerseWord{LexemeToken{"ὁ", ""}}).isSignificant());
}

TEST(LexiconLandingData, TheGeneratedCorporaOverview)
{
    const QString root = TestSupport::generatedAssetRoot();
    if (!QFile::exists(root + "/" + LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lexicon assets were not generated";
    }
    // The source is handed over by address, so it has to live until the bytes are read.
    FileAssetSource assets({root});
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    const QList<LexiconCorpusOverview> overviews = lexiconCorpusOverviews(index);
    ASSERT_EQ(overviews.size(), 2);
    // These are exact figures of the generated data, so a change to that data has to be matched
    // here.
    EXPECT_EQ(overviews[0], (LexiconCorpusOverview{"Greek New Testament", true, 137554, 5117, 27}));
    EXPECT_FALSE(overviews[1].isGreek);
    EXPECT_EQ(overviews[1].bookCount, 39);

    const QList<LexiconVocabularyShape> shapes = lexiconVocabularyShapes(index);
    ASSERT_EQ(shapes.size(), 2);
    EXPECT_EQ(shapes[1].lemmaCount, 8632);
    for (const LexiconVocabularyShape &shape : shapes) {
        // Must stop the test on failure, because last() below needs a milestone. Five of them also
        // mean that the corpus has at least 1,000 lemmas.
        ASSERT_EQ(shape.milestones.size(), 5) << shape.name.toStdString();
        // Shares only grow with more words, and the commonest thousand cover most of the text.
        for (qsizetype i = 1; i < shape.milestones.size(); ++i) {
            EXPECT_GT(shape.milestones[i].share, shape.milestones[i - 1].share);
        }
        EXPECT_GT(shape.milestones.last().share, 0.5);
        EXPECT_GT(shape.hapaxCount, 0);
        // Prints the figures to the test log for reading; nothing is checked here.
        std::cout << "[vocabulary] " << shape.name.toStdString() << ": " << shape.lemmaCount << " lemmas, " << shape.hapaxCount << " once;";
        for (const VocabularyMilestone &milestone : shape.milestones) {
            std::cout << " " << milestone.words << "=" << milestone.percent() << "%";
        }
        std::cout << "\n";
    }
}

TEST(LexiconLandingLayout, TheInsetTheSlotAndTheQuizCard)
{
    // The inset is half of what the width has left over, and never negative. On the desktop 1400 −
    // 1384 = 16 gives 8, and otherwise 1179 − 924 = 255 gives 127.5.
    struct Case
    {
        double width;
        bool desktop;
        double inset;
    };
    // Desktop from 1180: a content of 1360 leaves no inset until 1384.
    for (const Case &c : {Case{1180, true, 0}, Case{1400, true, 8}, Case{1179, false, 127.5}, Case{390, false, 0}, Case{924, false, 0}}) {
        EXPECT_DOUBLE_EQ(LexiconLandingLayout::sideInset(c.width, c.desktop), c.inset) << c.width;
    }
    EXPECT_EQ(LexiconLandingLayout::heroImagePath(true), "assets/lexicon/hero.jpg");
    EXPECT_EQ(LexiconLandingLayout::heroImagePath(false), "assets/lexicon/hero_mobile.jpg");

    using Slot = LexiconLandingLayout::ThemeSlot;
    struct SlotCase
    {
        // No value means that the sets are not resolved yet. Then only a failure replaces the
        // spinner, even if the index is missing. Once resolved, the pack card needs both an empty
        // result and a missing index.
        std::optional<bool> empty;
        bool failed;
        bool missing;
        Slot slot;
    };
    for (const SlotCase &c : {SlotCase{std::nullopt, false, true, Slot::spinner}, SlotCase{std::nullopt, true, false, Slot::failed},
             SlotCase{true, false, true, Slot::packCard}, SlotCase{false, false, true, Slot::sets} /* resolved despite a missing index */,
             SlotCase{true, false, false, Slot::sets}}) {
        EXPECT_EQ(LexiconLandingLayout::themeSlot(c.empty, c.failed, c.missing), c.slot);
    }
    EXPECT_FALSE(LexiconLandingLayout::showsQuizCard(true));
    EXPECT_TRUE(LexiconLandingLayout::showsQuizCard(false));
}

TEST(LexiconLandingLayout, TheResumeAndRecentLines)
{
    LexemeChip agape;
    agape.strong = QStringLiteral("G0026");
    agape.lemma = QStringLiteral("ἀγάπη");
    agape.transliteration = QStringLiteral("agapē");
    agape.gloss = QStringLiteral("love");
    agape.count = 1116;
    // The count is grouped by thousands and the id loses its padding zeros.
    EXPECT_EQ(LexiconLandingLayout::resumeMeta(agape), "agapē · G26 · 1,116 times");
    EXPECT_EQ(LexiconLandingLayout::titleLine(agape), "love");
    EXPECT_EQ(LexiconLandingLayout::recentSecondLine(agape), "love");

    // A title equal to the lemma, no transliteration and a count of 0.
    LexemeChip bare;
    bare.strong = QStringLiteral("H0430");
    bare.lemma = QStringLiteral("אֱלֹהִים");
    // Parts without a value vanish together with their separators, so only the id is left.
    EXPECT_EQ(LexiconLandingLayout::resumeMeta(bare), "H430");
    EXPECT_EQ(LexiconLandingLayout::titleLine(bare), std::nullopt);
    // Without a title line the second line falls back to the meta line, here just the id.
    EXPECT_EQ(LexiconLandingLayout::recentSecondLine(bare), "H430");
    EXPECT_EQ(LexiconLandingLayout::timesLine(bare), std::nullopt);
}
