/*
 * Checks how a quiz pool is put together and how its words are polished and turned into cards. The
 * pool tests load over a QuizPoolWorld, whose words are known in advance, and compare ids in
 * order, because the order shows which source came first: the theme sets, the frequency ladder or
 * the recent words. The time comes from the argument or, when that is empty, from the world's
 * clock. The ladder test reads the generated lemma index instead and is skipped where that is
 * absent.
 */
#include "features/lexicon/application/lexicon_quiz_pool.h"

#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "lexicon_quiz_pool_fixture.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Words of the fixture without a quiz meaning.
const QSet<QString> kQuizPoolMeaningless{"G9000", "H9001"};

// Gives the remaining texts and the count fixed, non-empty values, so that comparing whole chips
// notices a change to one that should have stayed.
LexemeChip quizPoolChip(const QString &strong, const QString &translit, const QString &gloss)
{
    LexemeChip chip;
    chip.strong = strong;
    chip.lemma = QStringLiteral("λέξις");
    chip.transliteration = translit;
    chip.pronunciation = QStringLiteral("lex'-is");
    chip.gloss = gloss;
    chip.count = 9;
    chip.label = std::nullopt;
    chip.usageLine = QStringLiteral("In John.");
    return chip;
}

// The pointer leads into pool.chips, so it holds only while the pool lives and its list is
// unchanged. Null means the word is not in the pool.
const LexemeChip *quizPoolFind(const LexiconQuizPool &pool, const QString &strong)
{
    for (const LexemeChip &chip : pool.chips) {
        if (chip.strong == strong) {
            return &chip;
        }
    }
    return nullptr;
}

} // namespace

TEST(LexiconQuizChip, PolishingTakesOnlyTheFindersBetterTexts)
{
    // The blanks are deliberate: G0001's texts must come out trimmed, and G0002's gloss of two
    // spaces must count as none.
    const LexiconFinderIndex finder = parseFinderIndex(R"({"lemmas": {
        "G0001": {"l": "a", "t": " finder-t ", "g": " finder gloss ", "n": 1},
        "G0002": {"l": "b", "t": "finder-t", "g": "  ", "n": 1}}})");
    // The two texts follow opposite rules: the finder's transliteration only fills in for a blank
    // one, while its gloss wins over the chip's own unless it is blank itself.
    const struct
    {
        const char *strong;
        const char *translit;
        const char *gloss;
        bool withFinder;
        const char *expectedTranslit;
        const char *expectedGloss;
    } cases[] = {
        {"G0001", "", "own gloss", true, "finder-t", "finder gloss"},
        {"G0001", "  ", "own gloss", true, "finder-t", "finder gloss"},
        {"G0001", "own-t", "own gloss", true, "own-t", "finder gloss"},
        // The finder's gloss is empty: the chip keeps its own.
        {"G0002", "", "own gloss", true, "finder-t", "own gloss"},
        {"G0002", "own-t", "own gloss", true, "own-t", "own gloss"},
        // No finder, or a finder without the word.
        {"G0001", "", "own gloss", false, "", "own gloss"},
        {"G0003", "", "own gloss", true, "", "own gloss"},
    };
    for (const auto &c : cases) {
        const LexemeChip chip = quizPoolChip(c.strong, c.translit, c.gloss);
        const LexemeChip polished = polishQuizChip(chip, c.withFinder ? &finder : nullptr);
        EXPECT_EQ(polished.transliteration, c.expectedTranslit) << c.strong << " '" << c.translit << "'";
        EXPECT_EQ(polished.gloss, c.expectedGloss) << c.strong << " '" << c.translit << "'";
        // Everything else is the chip's.
        LexemeChip rest = polished;
        rest.transliteration = chip.transliteration;
        rest.gloss = chip.gloss;
        EXPECT_EQ(rest, chip);
    }
}

TEST(LexiconQuizCard, TheCardOfAWordLeadsToItsPage)
{
    // The id appears in two forms: padded in the card's key and route (G0026), without the zero
    // where it is shown (G26). The gloss is cut at its comma, so "love, affection" becomes "love".
    const ReviewCard greek = lexiconQuizCard(quizPoolChip("G0026", "agapē", "love, affection"));
    EXPECT_EQ(greek, (ReviewCard{"lexicon:G0026", "lexicon", "Greek vocabulary", "love", QStringLiteral("G26"), QStringLiteral("agapē"),
                         "/lexicon/G0026", "Lexicon"}));

    // A blank transliteration must give no term at all, not a blank one.
    LexemeChip hebrew = quizPoolChip("H2617", " ", "kindness");
    // The label takes precedence over the gloss, so "kindness" must not appear on the card.
    hebrew.label = QStringLiteral("steadfast love");
    const ReviewCard card = lexiconQuizCard(hebrew, QStringLiteral("Love"));
    EXPECT_EQ(card.title, "Love");
    EXPECT_EQ(card.text, "steadfast love");
    EXPECT_EQ(card.extra, "H2617");
    EXPECT_EQ(card.term, std::nullopt);
    // With no title given, the word's language supplies it: Hebrew for this H id, Greek for the G
    // id above.
    EXPECT_EQ(lexiconQuizCard(hebrew).title, "Hebrew vocabulary");
}

TEST(LexiconQuizPool, TheDaysPoolHoldsItsSetsThenTheLadderThenTheRecentWordsEachOnce)
{
    QuizPoolWorld world;
    // Passed in explicitly, so the day does not depend on the world's clock here.
    const QDateTime now = quizPoolLocalTime(2024, 3, 5, 9, 30);
    const LexiconQuizPool pool = runTask(loadLexiconQuizPool(now, std::nullopt, world.deps()));

    // 5 March 2024 shows the sets from the sixth on: "nowhere" (nothing resolves),
    // "terms", "love", "faith" and "word"; G9000 has no meaning.
    const QStringList setWords{"G1001", "G1002", "G0026", "G0025", "G5368", "H0157", "H2617", "G4102", "G1680", "G5485", "G3056", "G4487"};
    const QStringList ids = quizPoolChipIds(pool.chips);
    ASSERT_GE(ids.size(), setWords.size());
    EXPECT_EQ(ids.mid(0, setWords.size()), setWords);
    // Only words that came in through a set have an entry; ladder and recent words have none, so a
    // chip of the pool may well lack a key here.
    EXPECT_EQ(QSet<QString>(pool.setsByStrong.keyBegin(), pool.setsByStrong.keyEnd()), QSet<QString>(setWords.begin(), setWords.end()));
    ASSERT_TRUE(pool.setsByStrong.contains("G0026"));
    EXPECT_EQ(pool.setsByStrong.constFind("G0026")->set().id, "love");
    // Siblings are the other words of the same set, in the set's order and without the word
    // itself.
    EXPECT_EQ(quizPoolChipIds(siblingsOf(pool, *quizPoolFind(pool, "G0026"))), QStringList({"G0025", "G5368", "H0157", "H2617"}));

    // Then the day's Greek and Hebrew ladder words and the recent words not met yet, those
    // with a meaning only.
    QStringList rest;
    const QDate today = now.date();
    // The expected tail is built with ladderWindow() itself, so this pins the order, the filter
    // and the dropping of repeats; the rotation has its own test below.
    for (const QString &strong : ladderWindow(world.index->greek(), today) + ladderWindow(world.index->hebrew(), today)
             + QStringList{"G1515", "G0026", "G9000"}) {
        if (!setWords.contains(strong) && !rest.contains(strong) && !kQuizPoolMeaningless.contains(strong)) {
            rest.append(strong);
        }
    }
    EXPECT_EQ(ids.mid(setWords.size()), rest);
    // The "peace" set is not among the day's five, so G1515 can come only from the ladder or the
    // recent words.
    EXPECT_TRUE(rest.contains("G1515"));
    // It is in the "love" set and among the recent words, yet it is taken once, at its first
    // place.
    EXPECT_EQ(ids.count("G0026"), 1);
    // G3588 and H0853 lead their corpora by count, but the ladder passes over function words.
    EXPECT_FALSE(ids.contains("G3588"));
    EXPECT_FALSE(ids.contains("H0853"));

    // Polished with the finder: G0025 takes its transliteration and gloss.
    EXPECT_EQ(quizPoolFind(pool, "G0025")->transliteration, "agapaō");
    EXPECT_EQ(quizPoolFind(pool, "G0025")->gloss, "to love dearly");
    // This word has a transliteration of its own, so the finder's "agapē (finder)" is not taken.
    EXPECT_EQ(quizPoolFind(pool, "G0026")->transliteration, "agapē");
    EXPECT_EQ(pool.title, std::nullopt);
    EXPECT_EQ(pool.index, world.index);
    EXPECT_EQ(pool.finder, world.finder);
}

TEST(LexiconQuizPool, ANamedSetGivesOnlyItsWordsWithAMeaningAndItsTitle)
{
    QuizPoolWorld world;
    const LexiconQuizPool faith = runTask(loadLexiconQuizPool(std::nullopt, QStringLiteral("faith"), world.deps()));
    EXPECT_EQ(quizPoolChipIds(faith.chips), QStringList({"G4102", "G1680", "G5485"}));
    EXPECT_EQ(faith.title, "Faith");
    ASSERT_TRUE(faith.setsByStrong.contains("G5485"));
    EXPECT_EQ(faith.setsByStrong.constFind("G5485")->set().id, "faith");
    // Three of the set's four words: G9000 is gone from the resolved set as well, not just from
    // the pool's chips.
    EXPECT_EQ(faith.setsByStrong.constFind("G5485")->chips().size(), 3);

    // A set whose words resolve nowhere: no chips and no title.
    const LexiconQuizPool nowhere = runTask(loadLexiconQuizPool(std::nullopt, QStringLiteral("nowhere"), world.deps()));
    EXPECT_TRUE(nowhere.chips.isEmpty());
    EXPECT_EQ(nowhere.title, std::nullopt);

    // No set of that id: the empty pool.
    const LexiconQuizPool none = runTask(loadLexiconQuizPool(std::nullopt, QStringLiteral("no-such-set"), world.deps()));
    EXPECT_TRUE(none.chips.isEmpty());
    EXPECT_TRUE(none.setsByStrong.isEmpty());
    // The index is an empty object, not null, so a reader can query it without a check; the
    // finder, by contrast, is null.
    ASSERT_TRUE(none.index);
    EXPECT_TRUE(none.index->isEmpty());
    EXPECT_EQ(none.finder, nullptr);
    EXPECT_EQ(none.title, std::nullopt);
}

TEST(LexiconQuizPool, TheDaysPoolHoldsAllDayAndTurnsAtLocalMidnight)
{
    QuizPoolWorld world;
    const auto poolAt = [&world](const QDateTime &localTime) {
        // The clock is set in UTC while the day is counted in local time, so both ends of 5 March
        // must give the same pool even where the UTC date changes in between.
        world.clock.setNow(localTime.toUTC());
        return quizPoolChipIds(runTask(loadLexiconQuizPool(std::nullopt, std::nullopt, world.deps())).chips);
    };
    const QStringList morning = poolAt(quizPoolLocalTime(2024, 3, 5, 0, 0));
    EXPECT_EQ(poolAt(quizPoolLocalTime(2024, 3, 5, 23, 59)), morning);
    const QStringList nextDay = poolAt(quizPoolLocalTime(2024, 3, 6, 0, 0));
    EXPECT_NE(nextDay, morning);
    // 6 March shows "peace" and "angel" first.
    EXPECT_EQ(nextDay.mid(0, 2), QStringList({"G1515", "G0032"}));
}

TEST(LexiconQuizPool, AFinderThatFailsToLoadLeavesTheChipsUnpolished)
{
    QuizPoolWorld world;
    LexiconQuizPoolDeps deps = world.deps();
    // The finder only improves texts, so its failure must not fail the whole load; the other
    // loaders stay as they were.
    deps.loadFinder = [] { return quizPoolBrokenFinder(); };
    const LexiconQuizPool pool = runTask(loadLexiconQuizPool(std::nullopt, QStringLiteral("love"), deps));
    EXPECT_EQ(pool.finder, nullptr);
    EXPECT_EQ(quizPoolChipIds(pool.chips), QStringList({"G0026", "G0025", "G5368", "H0157", "H2617"}));
    // Both texts are the lexicon entry's own: no transliteration, and a gloss the finder would
    // have turned into "to love dearly".
    EXPECT_EQ(quizPoolFind(pool, "G0025")->transliteration, "");
    EXPECT_EQ(quizPoolFind(pool, "G0025")->gloss, "to love");
}

TEST(LexiconQuizLadder, TheGeneratedIndexRotatesItsHundredAndFiftyMostFrequentWordsTwelveADay)
{
    const QString root = TestSupport::generatedAssetRoot();
    // The index is produced outside this test, so a tree without it skips the checks and does not
    // fail them.
    if (!QFile::exists(root + "/" + LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lexicon assets were not generated";
    }
    FileAssetSource assets({root});
    LexemeIndexLoader loader(&assets);
    const std::shared_ptr<const LexemeIndex> index = runTask(loader.load());
    // Words that lead by count but must not be quizzed. The test keeps its own list to hold
    // against the ladder's choice.
    const QSet<QString> functionWords{"G3588", "G2532", "G1722", "G1519", "G1537", "G1909", "G3754", "G3756", "G3361", "G1161", "G1063",
        "G3739", "G0846", "G1473", "G4771", "H0853", "H0834", "H3605", "H4480", "H5921", "H0413", "H3808"};
    for (const LexemeCorpus *corpus : {index->greek(), index->hebrew()}) {
        ASSERT_TRUE(corpus);
        // The most frequent word of each corpus is a function word.
        EXPECT_TRUE(functionWords.contains(corpus->byFrequency().first().strong)) << corpus->id.toStdString();
        QSet<QString> window;
        // 31 days of 12 words make 372 picks, more than two rounds of 150, so a full round fits
        // into the month wherever it starts.
        for (int day = 1; day <= 31; ++day) {
            const QStringList picked = ladderWindow(corpus, QDate(2026, 1, day));
            EXPECT_EQ(picked.size(), 12);
            EXPECT_EQ(ladderWindow(corpus, QDate(2026, 1, day)), picked);
            window.unite(QSet<QString>(picked.begin(), picked.end()));
        }
        // Over a month every one of the 150 words comes round, and no function word.
        EXPECT_EQ(window.size(), 150) << corpus->id.toStdString();
        EXPECT_FALSE(window.intersects(functionWords));
        // The 150 most frequent of the rest.
        int least = INT_MAX;
        for (const QString &strong : window) {
            // record() is read without a null check, which relies on each picked id having a
            // record in this corpus.
            least = std::min(least, corpus->record(strong)->count);
        }
        int beyond = 0;
        // The list runs from the most to the least frequent, so the first word that is neither a
        // function word nor in the window is the most frequent one left out, and the search can
        // stop there.
        for (const LexemeTotal &total : corpus->byFrequency()) {
            if (!functionWords.contains(total.strong) && !window.contains(total.strong)) {
                beyond = total.count;
                break;
            }
        }
        // Equality is allowed because words on either side of the cut may have the same count.
        EXPECT_GE(least, beyond) << corpus->id.toStdString();
    }
    EXPECT_FALSE(ladderWindow(index->greek(), QDate(2026, 1, 1)).contains("G3588"));
    EXPECT_FALSE(ladderWindow(index->hebrew(), QDate(2026, 1, 1)).contains("H0853"));
}
