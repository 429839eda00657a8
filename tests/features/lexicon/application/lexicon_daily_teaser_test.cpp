/*
 * Pins down how one quiz question is chosen per local day and kept for that day. The first test
 * drives the bare pick over a list with stand-alone builders. The cache tests pass their own
 * loaders and hold promises open, which lets them count loads while one is still running. The
 * loader tests then join both parts: clock and pool dependencies go in, the cache hands back a
 * shared future, and its teaser is checked against a pool loaded separately. Several tests compare
 * futures by identity, since equal teasers alone would not show that a load was shared.
 */
#include "features/lexicon/application/lexicon_daily_teaser.h"

#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "lexicon_quiz_pool_fixture.h"
#include "services/daily/daily_rotation.h"
#include "test_support.h"

#include <QFile>
#include <QSet>

#include <iostream>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Wraps a shared future as a task, so a loader stays suspended until the test sets the promise
// behind it. The future is taken by value because the coroutine outlives the call, and the caller
// passes a temporary.
Task<std::optional<QuizTeaser>> teaserTestAwait(SharedFuture<std::optional<QuizTeaser>> outcome)
{
    co_return co_await outcome;
}

Task<std::optional<QuizTeaser>> teaserTestFailing()
{
    // The throw happens inside the coroutine, so the error ends up in the task and not at the
    // place where the loader is called. The co_return after it is not reached, but it is what
    // makes this function a coroutine.
    throw StateError(QStringLiteral("pool unavailable"));
    co_return std::nullopt;
}

// The exercise stays empty because these tests tell samples apart by card id alone.
QuizTeaser teaserTestSample(const QString &cardId)
{
    return QuizTeaser{cardId, SentenceExercise{}, QStringLiteral("TODAY'S WORD · GREEK")};
}

bool teaserTestSameFuture(const SharedFuture<std::optional<QuizTeaser>> &a, const SharedFuture<std::optional<QuizTeaser>> &b)
{
    // Compares the shared state, not the result: two separate loads that end in equal teasers
    // still count as different futures.
    return a.state() == b.state();
}

} // namespace

TEST(QuizTeaserPick, TriesTheItemsInTheDaysShuffledOrder)
{
    const QDate day(2025, 3, 9);
    const QList<int> items{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The builder would accept any item, so nullopt can come only from the list being empty.
    EXPECT_EQ(pickDailyTeaser<int>({}, day, [](const int &, qint64) { return std::optional<QuizTeaser>(teaserTestSample("x")); }),
        std::nullopt);

    // Every item is tried once when none gives a teaser; the builder gets the day index.
    QList<int> tried;
    // Refusing every item forces the walk through the whole list, which leaves the complete order
    // of the day in tried for the checks further down.
    EXPECT_EQ(pickDailyTeaser<int>(items, day,
                  [&tried, day](const int &item, qint64 dayIndex) {
                      EXPECT_EQ(dayIndex, dailyRotationDayIndex(day));
                      tried.append(item);
                      return std::optional<QuizTeaser>();
                  }),
        std::nullopt);
    // Sorts a copy, because tried must keep the order of the walk. Equality with items then proves
    // that no item was skipped or tried twice.
    QList<int> sorted = tried;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, items);

    // The first item of that order that gives one; the same on every call of the day.
    const auto onlyEven = [](const int &item, qint64) {
        return item % 2 == 0 ? std::optional<QuizTeaser>(teaserTestSample(QString::number(item))) : std::nullopt;
    };
    const std::optional<QuizTeaser> picked = pickDailyTeaser<int>(items, day, onlyEven);
    ASSERT_TRUE(picked);
    // Works out the expected pick from the recorded order. Had the walk begun 7, 3, 8, 2, the
    // first even item would be 8 and the card id "8". The start value 0 is not an item, so it
    // cannot match by accident.
    int firstEven = 0;
    for (const int item : tried) {
        if (item % 2 == 0) {
            firstEven = item;
            break;
        }
    }
    EXPECT_EQ(picked->cardId, QString::number(firstEven));
    EXPECT_EQ(pickDailyTeaser<int>(items, day, onlyEven), picked);

    // Other days walk other orders.
    QSet<int> firsts;
    for (int offset = 0; offset < 10; ++offset) {
        // The builder accepts whatever comes first, so each of the ten days adds just its first
        // item to the set.
        pickDailyTeaser<int>(items, day.addDays(offset), [&firsts](const int &item, qint64) {
            firsts.insert(item);
            return std::optional<QuizTeaser>(teaserTestSample("x"));
        });
    }
    // Two days may well start with the same item; the check asks only that the ten days do not all
    // do so.
    EXPECT_GT(firsts.size(), 1);
}

TEST(DailyTeaserCache, DayKeysAreTheLocalDateWithoutLeadingZeros)
{
    // A padded date would read "2024-03-05". Two-digit parts stay as they are, as the last case
    // shows.
    EXPECT_EQ(DailyTeaserCache::dayKey(QDate(2024, 3, 5)), "2024-3-5");
    EXPECT_EQ(DailyTeaserCache::dayKey(QDate(2025, 3, 9)), "2025-3-9");
    EXPECT_EQ(DailyTeaserCache::dayKey(QDate(2026, 12, 31)), "2026-12-31");
}

TEST(DailyTeaserCache, OneLoadServesTheDayAndALoadWithoutTeaserIsTriedAgain)
{
    DailyTeaserCache cache;
    const QDate day(2024, 3, 5);
    int loads = 0;
    // Left unset for now, which keeps the first load pending while a second caller arrives.
    Promise<std::optional<QuizTeaser>> first;
    // Makes a loader that counts when it is called, not when it finishes. It holds its own copy of
    // the promise, and setting the test's copy later completes the load.
    const auto waitingFor = [&loads](Promise<std::optional<QuizTeaser>> promise) {
        return [&loads, promise] {
            ++loads;
            return teaserTestAwait(promise.future());
        };
    };

    // Callers while it loads share the one load.
    const auto pending = cache.get(day, waitingFor(first));
    // This second loader is not run: the pending future comes back and loads stays at 1.
    EXPECT_TRUE(teaserTestSameFuture(cache.get(day, waitingFor(first)), pending));
    EXPECT_EQ(loads, 1);
    first.setValue(std::nullopt);
    // The load has to be finished before the next get, since a call during a pending load would
    // share it instead of starting another.
    ASSERT_TRUE(TestSupport::waitUntilReady(pending, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(pending), std::nullopt);

    // No teaser: the next call of the day loads again; a teaser then stays all day.
    Promise<std::optional<QuizTeaser>> second;
    const auto loaded = cache.get(day, waitingFor(second));
    EXPECT_EQ(loads, 2);
    second.setValue(teaserTestSample("lexicon:G0026"));
    ASSERT_TRUE(TestSupport::waitUntilReady(loaded, std::chrono::seconds(5)));
    // Each call brings a loader that would raise the count if it ran, so loads staying at 2 shows
    // that the finished future is reused.
    for (int call = 0; call < 3; ++call) {
        EXPECT_TRUE(teaserTestSameFuture(cache.get(day, waitingFor(second)), loaded));
    }
    EXPECT_EQ(loads, 2);

    // A new day, a new load; a load that fails counts as none and is tried again.
    int failures = 0;
    const auto failing = [&failures] {
        ++failures;
        return teaserTestFailing();
    };
    // The next day has its own key, so the teaser kept for the first day cannot answer here and
    // hide the failure.
    const auto failed = cache.get(day.addDays(1), failing);
    ASSERT_TRUE(TestSupport::waitUntilReady(failed, std::chrono::seconds(5)));
    // The loader's error does not reach the caller: the future completes with nullopt, just as for
    // a load that found no teaser.
    EXPECT_EQ(TestSupport::resultOf(failed), std::nullopt);
    // The future is dropped on purpose; the count reaching 2 is enough to show the second attempt.
    cache.get(day.addDays(1), failing);
    EXPECT_EQ(failures, 2);
}

TEST(LexiconDailyTeaser, TodaysTeaserIsOneFutureADayAboutADayWordAndANewOneAfterMidnight)
{
    QuizPoolWorld world;
    DailyTeaserCache cache;
    LexiconDailyTeaserDeps deps;
    deps.cache = &cache;
    deps.clock = &world.clock;
    deps.pool = world.deps();
    // The clock holds UTC while the day is counted in local time. West of Greenwich the UTC date
    // is already 6 March at this moment, so a day taken from UTC would be wrong there.
    world.clock.setNow(quizPoolLocalTime(2024, 3, 5, 23, 58).toUTC());

    const auto today = loadLexiconQuizTeaser(deps);
    EXPECT_TRUE(teaserTestSameFuture(loadLexiconQuizTeaser(deps), today));
    ASSERT_TRUE(TestSupport::waitUntilReady(today, std::chrono::seconds(10)));
    const std::optional<QuizTeaser> teaser = TestSupport::resultOf(today);
    ASSERT_TRUE(teaser);
    // One minute later, still on 5 March and with the load long finished, the same future must
    // come back.
    world.clock.setNow(quizPoolLocalTime(2024, 3, 5, 23, 59).toUTC());
    EXPECT_TRUE(teaserTestSameFuture(loadLexiconQuizTeaser(deps), today));

    // A word of the day's ladder, asked by its meaning among the pool's.
    const LexiconQuizPool pool = runTask(loadLexiconQuizPool(quizPoolLocalTime(2024, 3, 5, 23, 58), std::nullopt, world.deps()));
    const QDate date(2024, 3, 5);
    // The day's words come from two ladders, one for each language, and the teaser may be about a
    // word of either.
    const QStringList ladder = ladderWindow(world.index->greek(), date) + ladderWindow(world.index->hebrew(), date);
    ASSERT_TRUE(teaser->cardId.startsWith("lexicon:"));
    // The prefix "lexicon:" has 8 characters, so "lexicon:G0026" leaves "G0026".
    const QString strong = teaser->cardId.mid(8);
    EXPECT_TRUE(ladder.contains(strong)) << strong.toStdString();
    // Points into the pool's own list, which is const and lives to the end of the test, so the
    // pointer stays valid after the loop.
    const LexemeChip *chip = nullptr;
    for (const LexemeChip &candidate : pool.chips) {
        if (candidate.strong == strong) {
            chip = &candidate;
        }
    }
    ASSERT_TRUE(chip);
    EXPECT_EQ(teaser->kicker, chip->isHebrew() ? "TODAY'S WORD · HEBREW" : "TODAY'S WORD · GREEK");
    EXPECT_EQ(teaser->exercise.answer, lexemeQuizMeaning(*chip));
    EXPECT_EQ(teaser->exercise.before, lexemeQuizLabel(*chip) + " means ");
    // Four options in all, the right answer included among the meanings of other words.
    EXPECT_EQ(teaser->exercise.options.size(), 4);
    // The same pool and day give the same question.
    EXPECT_EQ(buildLexiconQuizTeaser(pool, date), teaser);

    // The first moment of the new local day. East of Greenwich the UTC date is still 5 March, so
    // this also fails if the day is taken from UTC.
    world.clock.setNow(quizPoolLocalTime(2024, 3, 6, 0, 0).toUTC());
    const auto tomorrow = loadLexiconQuizTeaser(deps);
    EXPECT_FALSE(teaserTestSameFuture(tomorrow, today));
    ASSERT_TRUE(TestSupport::waitUntilReady(tomorrow, std::chrono::seconds(10)));
    EXPECT_TRUE(TestSupport::resultOf(tomorrow));
}

TEST(LexiconDailyTeaser, WithoutADayWordInThePoolAnyChipMayBeAsked)
{
    QuizPoolWorld world;
    const QDate date(2024, 3, 5);
    // Not const, unlike the other pools here, because its index is swapped below while the chips
    // stay.
    LexiconQuizPool pool = runTask(loadLexiconQuizPool(quizPoolLocalTime(2024, 3, 5, 8, 0), std::nullopt, world.deps()));
    // An index without words has no ladder words either.
    pool.index = std::make_shared<const LexemeIndex>();
    // With the ladders empty no chip can be a word of the day, so the choice falls back to the
    // chips as a whole.
    const std::optional<QuizTeaser> teaser = buildLexiconQuizTeaser(pool, date);
    ASSERT_TRUE(teaser);
    EXPECT_TRUE(quizPoolChipIds(pool.chips).contains(teaser->cardId.mid(8)));

    // Without chips there is no teaser.
    EXPECT_EQ(buildLexiconQuizTeaser(LexiconQuizPool{{}, {}, std::make_shared<const LexemeIndex>(), nullptr, std::nullopt}, date),
        std::nullopt);
}

TEST(LexiconDailyTeaser, AnEmptyPoolGivesNoTeaserAndTheNextCallTriesAgain)
{
    QuizPoolWorld world;
    // The single set names a word that the empty index below does not know, so it brings no chip
    // into the pool.
    world.catalog.sets = {{"nowhere", "Nowhere", "", "", {"G7777"}}};
    world.index = std::make_shared<const LexemeIndex>();
    // An empty store means no recently viewed word either, which closes the last source of chips.
    MemoryPreferenceStore noPrefs;
    RecentLexemesStore noRecent(RecentLexemesStoreDeps{&noPrefs, {}});
    int catalogReads = 0;
    LexiconDailyTeaserDeps deps;
    DailyTeaserCache cache;
    deps.cache = &cache;
    deps.clock = &world.clock;
    deps.pool = world.deps();
    // Counts the catalog reads to show how often a pool was really loaded: two calls that each
    // find nothing must give 2.
    deps.pool.loadCatalog = [&world, &catalogReads] {
        ++catalogReads;
        return quizPoolReady(world.catalog);
    };
    deps.pool.recent = &noRecent;
    const auto first = loadLexiconQuizTeaser(deps);
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(10)));
    EXPECT_EQ(TestSupport::resultOf(first), std::nullopt);
    const auto second = loadLexiconQuizTeaser(deps);
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(10)));
    EXPECT_FALSE(teaserTestSameFuture(first, second));
    EXPECT_EQ(catalogReads, 2);
}

TEST(LexiconDailyTeaser, TheGeneratedDataGiveADayPoolAndATeaser)
{
    const QString root = TestSupport::generatedAssetRoot();
    // The assets come from a separate generation step, so a build without them skips this test
    // instead of failing it.
    if (!QFile::exists(root + "/" + LexemeIndex::kAssetPath) || !QFile::exists(root + "/" + LexiconFinderIndex::kAssetPath)) {
        GTEST_SKIP() << "the lexicon assets were not generated";
    }
    FileAssetSource assets({root});
    AssetPackChanges packChanges;
    LexiconService lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &packChanges});
    LexemeIndexLoader indexLoader(&assets);
    LexemeCopyLoader copyLoader(&assets);
    LexiconFinderIndexLoader finderLoader(&assets);
    LexiconThemeCatalogLoader catalogLoader(&assets);
    MemoryPreferenceStore prefs;
    RecentLexemesStore recent(RecentLexemesStoreDeps{&prefs, {}});
    // Recorded before the pool is loaded, so that G0026 is in it whatever the sets and ladders of
    // that day hold.
    runTask(recent.record(QStringLiteral("G0026")));

    LexiconQuizPoolDeps deps;
    const LexiconThemeCatalog catalog = runTask(catalogLoader.load());
    const std::shared_ptr<const LexemeIndex> index = runTask(indexLoader.load());
    const std::shared_ptr<const LexemeCopy> copy = runTask(copyLoader.load());
    const std::shared_ptr<const LexiconFinderIndex> finder = runTask(finderLoader.load());
    // Each source is read once above and then handed out as a ready value, so loading the pool
    // itself reads none of these four again.
    deps.loadCatalog = [catalog] { return quizPoolReady(catalog); };
    deps.loadIndex = [index] { return quizPoolReady(index); };
    deps.loadCopy = [copy] { return quizPoolReady(copy); };
    deps.loadFinder = [finder] { return quizPoolReady(finder); };
    deps.lexicons = &lexicons;
    deps.recent = &recent;

    const QDateTime now = quizPoolLocalTime(2024, 3, 5, 12, 0);
    const LexiconQuizPool pool = runTask(loadLexiconQuizPool(now, std::nullopt, deps));
    // Five sets, twelve words of each ladder and the recent word, fewer those without a meaning.
    EXPECT_GT(pool.chips.size(), 20);
    EXPECT_FALSE(pool.setsByStrong.isEmpty());
    const QStringList ids = quizPoolChipIds(pool.chips);
    EXPECT_TRUE(ids.contains("G0026"));
    // A word may come from a set, a ladder and the recent list at once, but it must be one chip. A
    // repeated id would make the set smaller than the list.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    for (const LexemeChip &chip : pool.chips) {
        EXPECT_FALSE(lexemeQuizMeaning(chip).isEmpty()) << chip.strong.toStdString();
    }

    const std::optional<QuizTeaser> teaser = buildLexiconQuizTeaser(pool, now.date());
    ASSERT_TRUE(teaser);
    EXPECT_TRUE(ids.contains(teaser->cardId.mid(8)));
    EXPECT_TRUE(teaser->kicker.startsWith("TODAY'S WORD · "));
    // Prints the question with a gap for the answer, so that a person can judge the wording;
    // nothing is asserted on it.
    std::cout << "[teaser] " << teaser->kicker.toStdString() << ": " << teaser->exercise.before.toStdString() << "___"
              << teaser->exercise.after.toStdString() << " (" << teaser->exercise.options.join(" / ").toStdString() << ")\n";
}
