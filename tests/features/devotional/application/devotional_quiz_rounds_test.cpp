/*
 * Builds the devotional's daily quiz rounds from in-memory pools and checks which cards they hold,
 * in what order and with which seeds. One fixture drives lexicon rounds, where words aligned to a
 * verse lead and review picks fill up to three cards; the other drives topic rounds, where a
 * chapter's proof texts lead. Both hand the builders callbacks that capture the fixture and read
 * its members when called, so a test sets the alignment or grades cards before it calls round().
 * The day ordinal serves as the seed, which makes a round repeatable within a day.
 */
#include "features/devotional/application/devotional_quiz_rounds.h"

#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_pool.h"

#include "../../lexicon/application/lexicon_quiz_pool_fixture.h"
#include "test_support.h"

#include <QSet>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// 2025-03-05 and the day after, as day ordinals.
constexpr std::int64_t kQuizRoundDay = 2025 * 372 + 3 * 31 + 5;
// An ordinal is year * 372 + month * 31 + day, here 753300 + 93 + 5 = 753398. Adding one gives the
// next date only inside a month, which holds for the 5th.
constexpr std::int64_t kQuizRoundNextDay = kQuizRoundDay + 1;

// Takes the map by value, so the coroutine owns its copy and a later change to the fixture's
// alignment cannot reach it.
Task<VerseAlignmentMap> quizRoundScripted(VerseAlignmentMap map)
{
    co_return map;
}

// The unreachable co_return is what makes this function a coroutine. Without it the throw would
// leave an ordinary call, before any task existed to carry the error.
Task<VerseAlignmentMap> quizRoundFailingAlignment()
{
    throw StateError(QStringLiteral("alignment unavailable"));
    co_return VerseAlignmentMap();
}

Task<std::optional<SentenceExercise>> quizRoundNoExercise()
{
    co_return std::nullopt;
}

// Keeps the cards' order, so comparing two of these lists compares the order of the rounds as well
// as their content.
QStringList quizRoundIds(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &card : cards) {
        ids.append(card.id);
    }
    return ids;
}

// The lexicon quiz pool's fixture world, an empty review memory and a scripted alignment;
// every exercise's seed is recorded.
class DevotionalLexiconRoundTest : public ::testing::Test
{
protected:
    // The review store is given pointers to reviewPrefs and world.clock, so both must be declared
    // above it. The pool is loaded in the body, once the world it reads from is complete.
    DevotionalLexiconRoundTest()
        : review(ReviewStoreDeps{&reviewPrefs, &world.clock})
    {
        pool = runTask(loadLexiconQuizPool(std::nullopt, std::nullopt, world.deps()));
    }

    // The lambdas capture the fixture, not its values: a test may change alignment or
    // alignmentFails after this returns and the next call still sees the change.
    DevotionalQuizRoundDeps deps()
    {
        DevotionalQuizRoundDeps d;
        d.loadLexiconPool = [this] { return quizPoolReady(pool); };
        d.alignVerseTokens = [this](QString, int, QString, int) {
            // Checked before the scripted map, so a test can leave usable words in alignment and
            // still get the failure.
            if (alignmentFails) {
                return quizRoundFailingAlignment();
            }
            return quizRoundScripted(alignment);
        };
        d.chipSources = LexemeChipSources{world.index, world.copy, &world.lexicons};
        d.buildExercise = [this](LexemeChip chip, std::shared_ptr<const LexiconFinderIndex>, LexiconQuizPool, int seed, QString) {
            // The key has the same form as the card id, so a test can look a seed up by card. A
            // second exercise for the same word overwrites the first seed.
            exerciseSeeds.insert(QStringLiteral("lexicon:") + chip.strong, seed);
            return quizRoundNoExercise();
        };
        d.review = &review;
        return d;
    }

    // Runs one full round for 1 John 3. A null verse asks for a round without verse words; the
    // seed defaults to the fixed day.
    DevotionalLexiconQuizRound round(std::optional<int> verse, std::int64_t seed = kQuizRoundDay)
    {
        return runTask(buildDevotionalLexiconQuizRound(QStringLiteral("1-john"), 3, seed, QStringLiteral("kjv"), verse, deps()));
    }

    QuizPoolWorld world;
    MemoryPreferenceStore reviewPrefs;
    ReviewStore review;
    LexiconQuizPool pool;
    // Maps keys such as word|0 and word|1, one for each occurrence, to the lexicon id of that
    // word.
    VerseAlignmentMap alignment;
    bool alignmentFails = false;
    QHash<QString, int> exerciseSeeds;
};

} // namespace

TEST(DevotionalQuizCitation, BookIdsReadAsNames)
{
    // The citation needs book, chapter and verse together. With one of them missing the others are
    // dropped, so John with verse 16 but no chapter reads as today's verse.
    const struct
    {
        std::optional<QString> book;
        std::optional<int> chapter;
        std::optional<int> verse;
        const char *citation;
    } cases[] = {
        {QStringLiteral("1-john"), 3, 16, "1 John 3:16"},
        {QStringLiteral("song-of-solomon"), 2, 4, "Song of Solomon 2:4"},
        {QStringLiteral("psalms"), 23, 1, "Psalms 23:1"},
        {std::nullopt, 3, 16, "today's verse"},
        {QStringLiteral("john"), std::nullopt, 16, "today's verse"},
        {QStringLiteral("john"), 3, std::nullopt, "today's verse"},
    };
    for (const auto &c : cases) {
        // The expected text is streamed as well, so a failure names the row of the table it came
        // from.
        EXPECT_EQ(verseCitation(c.book, c.chapter, c.verse), QLatin1String(c.citation)) << c.citation;
    }
}

TEST_F(DevotionalLexiconRoundTest, WithoutAVerseTheThreeCardsAreReviewPicks)
{
    const DevotionalLexiconQuizRound picked = round(std::nullopt);
    // Asserted rather than expected, because the loop below would pass without checking anything
    // on an empty round.
    ASSERT_EQ(picked.cards.size(), 3);
    QSet<QString> poolIds;
    for (const LexemeChip &chip : pool.chips) {
        poolIds.insert(QStringLiteral("lexicon:") + chip.strong);
    }
    for (const ReviewCard &card : picked.cards) {
        EXPECT_TRUE(poolIds.contains(card.id)) << qPrintable(card.id);
        // Cards drawn from a verse are titled like "In 1 John 3:16", so a title without that start
        // marks a review pick.
        EXPECT_FALSE(card.title.startsWith(QLatin1String("In "))) << qPrintable(card.title);
        // The scripted builder returns no exercise, yet the card must still have its entry in the
        // map.
        EXPECT_TRUE(picked.exercises.contains(card.id));
    }
}

TEST_F(DevotionalLexiconRoundTest, FunctionWordsFailuresAndUnknownWordsGiveNoVerseChips)
{
    // The first set writes ids in different ways: H0853 and H853 differ in padding and g2532 in
    // case. The filter has to match them whatever the spelling.
    const VerseAlignmentMap cases[] = {
        {{"the|0", "G3588"}, {"et|0", "H0853"}, {"et|1", "H853"}, {"and|0", "g2532"}},
        // Unknown to the lexicons and the index, without a quiz meaning, or no id at all.
        {{"x|0", "G7777"}, {"y|0", "G9000"}, {"z|0", ""}, {"w|0", "not an id"}},
    };
    for (const VerseAlignmentMap &tokens : cases) {
        alignment = tokens;
        EXPECT_TRUE(runTask(verseQuizChips(pool, QStringLiteral("1-john"), 3, QStringLiteral("kjv"), 16, deps())).isEmpty());
    }
    // This word does give a chip when the alignment succeeds, so the empty result below comes from
    // the failure. The error must not escape to the caller.
    alignment = {{"word|0", "G3056"}};
    alignmentFails = true;
    EXPECT_TRUE(runTask(verseQuizChips(pool, QStringLiteral("1-john"), 3, QStringLiteral("kjv"), 16, deps())).isEmpty());
}

TEST_F(DevotionalLexiconRoundTest, FiveQuizzableWordsGiveThreeInTheDaysOrder)
{
    alignment
        = {{"word|0", "G3056"}, {"faith|0", "G4102"}, {"angel|0", "G32"}, {"grace|0", "G5485"}, {"peace|0", "G1515"}, {"the|0", "G3588"}};
    // The alignment says G32 but the card id has G0032, as ids are padded to four digits. G3588 is
    // left out because it is a function word.
    const QSet<QString> verseIds{"lexicon:G3056", "lexicon:G4102", "lexicon:G0032", "lexicon:G5485", "lexicon:G1515"};
    const DevotionalLexiconQuizRound today = round(16);
    ASSERT_EQ(today.cards.size(), 3);
    for (const ReviewCard &card : today.cards) {
        EXPECT_TRUE(verseIds.contains(card.id)) << qPrintable(card.id);
        EXPECT_EQ(card.title, QStringLiteral("In 1 John 3:16"));
    }
    EXPECT_EQ(quizRoundIds(round(16).cards), quizRoundIds(today.cards));
    // Order counts here. Three out of five words can be drawn in 5 * 4 * 3 = 60 ordered ways, so
    // two days could agree by chance; the check rests on these two ordinals.
    EXPECT_NE(quizRoundIds(round(16, kQuizRoundNextDay).cards), quizRoundIds(today.cards));
}

TEST_F(DevotionalLexiconRoundTest, AWordTwiceIsOneCardAndReviewPicksFillTheRound)
{
    // "g 3056" becomes G3056 once case and space are evened out, so both occurrences are one word,
    // leaving two places for review picks.
    alignment = {{"word|0", "G3056"}, {"word|1", "g 3056"}, {"the|0", "G3588"}};
    const DevotionalLexiconQuizRound picked = round(16);
    ASSERT_EQ(picked.cards.size(), 3);
    EXPECT_EQ(picked.cards[0].id, QStringLiteral("lexicon:G3056"));
    EXPECT_EQ(picked.cards[0].title, QStringLiteral("In 1 John 3:16"));
    // Also rules out a review pick that repeats the verse word already in the round.
    EXPECT_EQ(quizRoundIds(picked.cards).count(QStringLiteral("lexicon:G3056")), 1);
    EXPECT_FALSE(picked.cards[1].title.startsWith(QLatin1String("In ")));
}

TEST_F(DevotionalLexiconRoundTest, TheExerciseSeedIsTheTopicQuizSeedOfTheCardAndDay)
{
    alignment = {{"word|0", "G3056"}};
    const DevotionalLexiconQuizRound picked = round(16);
    ASSERT_EQ(picked.cards.size(), 3);
    for (const ReviewCard &card : picked.cards) {
        // The fallback of -1 stands for a card whose exercise was not requested. The loop covers
        // the verse word and the two review picks, so both kinds must be seeded alike.
        EXPECT_EQ(exerciseSeeds.value(card.id, -1), int(topicQuizSeed(card.id, kQuizRoundDay))) << qPrintable(card.id);
    }
    // Saved before the second round, which records its seed under the same key.
    const int todaySeed = exerciseSeeds.value(QStringLiteral("lexicon:G3056"));
    exerciseSeeds.clear();
    round(16, kQuizRoundNextDay);
    EXPECT_NE(exerciseSeeds.value(QStringLiteral("lexicon:G3056")), todaySeed);
}

namespace {

TopicVerseRef quizRoundVerse(const char *book, int chapter, int verse)
{
    TopicVerseRef ref;
    ref.bookId = QString::fromLatin1(book);
    ref.chapter = chapter;
    ref.verse = verse;
    ref.confessionCount = 1;
    return ref;
}

// Fills the proof list and the verse keys from the same references, so the two cannot disagree.
TopicQuizEntry quizRoundEntry(const char *id, QList<TopicVerseRef> proofs)
{
    TopicQuizEntry entry;
    entry.topic.id = QString::fromLatin1(id);
    entry.topic.name = QStringLiteral("Doctrine ") + QString::fromLatin1(id);
    entry.proofTexts = proofs;
    for (const TopicVerseRef &ref : proofs) {
        entry.verseKeys.insert(topicVerseKeyOf(ref));
    }
    return entry;
}

Task<TopicQuizPool> quizRoundTopicPoolReady(TopicQuizPool pool)
{
    co_return pool;
}

// Ignores the reference and gives the same text for each verse, since these tests check cards and
// not wording.
Task<QString> quizRoundVerseText(TopicVerseRef)
{
    co_return QStringLiteral("For by grace are ye saved through faith");
}

// Four doctrines over Romans 3, Ephesians 2 and other chapters; only Romans 3 has two
// proof texts.
class DevotionalTopicRoundTest : public ::testing::Test
{
protected:
    // The clock stands at noon on the date of kQuizRoundDay, so grades given in a test fall on the
    // day the round is built for.
    DevotionalTopicRoundTest()
        : clock(QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC))
        , review(ReviewStoreDeps{&prefs, &clock})
    {
        pool.entries = {quizRoundEntry("grace", {quizRoundVerse("romans", 3, 24), quizRoundVerse("ephesians", 2, 8)}),
            quizRoundEntry("sin", {quizRoundVerse("romans", 3, 23), quizRoundVerse("genesis", 3, 6)}),
            quizRoundEntry("faith", {quizRoundVerse("hebrews", 11, 1), quizRoundVerse("galatians", 2, 16)}),
            quizRoundEntry("prayer", {quizRoundVerse("matthew", 6, 9), quizRoundVerse("james", 5, 16)})};
        // Copied after the entries are filled, which makes all four doctrines quizzable.
        pool.quizzable = pool.entries;
        // Done here because one test grades cards before it builds a round.
        runTask(review.initialize());
    }

    // Sets just the topic pool and the review store; a topic round is built without the lexicon
    // callbacks.
    DevotionalTopicQuizRound round(std::optional<QString> book, std::optional<int> chapter)
    {
        DevotionalQuizRoundDeps deps;
        deps.loadTopicPool = [this](std::int64_t, QList<Topic>) { return quizRoundTopicPoolReady(pool); };
        deps.review = &review;
        return runTask(buildDevotionalTopicQuizRound(kQuizRoundDay, std::move(book), chapter, {}, &quizRoundVerseText, deps));
    }

    MemoryPreferenceStore prefs;
    FakeClock clock;
    ReviewStore review;
    TopicQuizPool pool;
};

} // namespace

TEST_F(DevotionalTopicRoundTest, AChaptersProofTextsComeFirstThenAPick)
{
    const DevotionalTopicQuizRound picked = round(QStringLiteral("romans"), 3);
    ASSERT_EQ(picked.cards.size(), 3);
    const QSet<QString> chapterIds{topicQuizCardId(QStringLiteral("grace"), quizRoundVerse("romans", 3, 24)),
        topicQuizCardId(QStringLiteral("sin"), quizRoundVerse("romans", 3, 23))};
    // Compared as a set, so either Romans card may come first. Two equal ids would shrink the set
    // and fail the check.
    EXPECT_EQ((QSet<QString>{picked.cards[0].id, picked.cards[1].id}), chapterIds);
    EXPECT_FALSE(chapterIds.contains(picked.cards[2].id));
    for (const ReviewCard &card : picked.cards) {
        ASSERT_TRUE(picked.questions.contains(card.id));
        EXPECT_EQ(picked.questions.value(card.id).card.id, card.id);
    }
}

TEST_F(DevotionalTopicRoundTest, AChapterWithoutProofTextsTakesThreeReviewPicksDueFirst)
{
    // One card of each doctrine left due, the other answered today: the picks, one per
    // doctrine, take the due one.
    const QList<TopicQuizItem> items = topicQuizItems(pool);
    // The indices rely on two items per doctrine in pool order, pairs 0-1, 2-3, 4-5 and 6-7.
    // Taking 1, 3, 4 and 7 leaves one due in each, so a change to the pool needs new indices.
    const QSet<QString> due{items[1].card.id, items[3].card.id, items[4].card.id, items[7].card.id};
    for (const TopicQuizItem &item : items) {
        if (!due.contains(item.card.id)) {
            runTask(review.grade(item.card.id, true));
        }
    }
    // No doctrine in the pool has a proof text in John 1, so all three places go to review picks.
    const DevotionalTopicQuizRound picked = round(QStringLiteral("john"), 1);
    ASSERT_EQ(picked.cards.size(), 3);
    for (const ReviewCard &card : picked.cards) {
        EXPECT_TRUE(due.contains(card.id)) << qPrintable(card.id);
    }
}
