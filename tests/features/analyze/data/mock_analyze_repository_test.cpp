// The analyze hub's home data in one load: the assets with their fallbacks, the pair and
// the verse of the day and the rails they leave, the day's topics, and the user's history.

#include "features/analyze/data/mock_analyze_repository.h"

#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/classic_pairs_pool.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/assets/asset_source.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rail_pick.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The six book names bound count: a seventh verse would read past the array. Each verse gets its
// own book and chapter, as romans 1:1, isaiah 2:1 and genesis 3:1, so no two are equal and a
// contains check below can single out one verse.
QByteArray homeClassicVerses(int count)
{
    const char *books[] = {"romans", "isaiah", "genesis", "micah", "hebrews", "psalms"};
    Json verses = Json::array();
    for (int i = 0; i < count; ++i) {
        verses.push_back(Json{{"bookId", books[i]}, {"book", books[i]}, {"chapter", i + 1}, {"verseStart", 1}});
    }
    return toJsonBytes(Json{{"verses", verses}});
}

// Themes are numbered from "Theme 0", and each cluster has two refs whose chapter follows the
// index, so the clusters differ from one another. A count of zero still gives a readable asset,
// with an empty clusters array.
QByteArray homeClusters(int count)
{
    Json clusters = Json::array();
    for (int i = 0; i < count; ++i) {
        clusters.push_back(Json{{"theme", "Theme " + std::to_string(i)},
            {"refs",
                Json::array({Json{{"bookId", "john"}, {"book", "John"}, {"chapter", i + 1}, {"verseStart", 1}},
                    Json{{"bookId", "acts"}, {"book", "Acts"}, {"chapter", i + 1}, {"verseStart", 1}}})}});
    }
    return toJsonBytes(Json{{"clusters", clusters}});
}

// A verse source that answers one record, or fails.
class HomeVerseSource final : public AnalyzeVerseOfDaySource
{
public:
    Task<FeaturedVerse> resolve(QList<FeaturedVerse> classicVerses, QString) override
    {
        // Noted before the failure check, so a resolve that throws has still recorded how many
        // classic verses it was offered. The initial -1 means resolve was not called, which an
        // empty list's 0 could not tell.
        asked = classicVerses.size();
        if (!answer) {
            throw StateError(QStringLiteral("no verse today"));
        }
        // Answers with a copy, so the test can keep comparing against answer afterwards.
        co_return FeaturedVerse(*answer);
    }
    std::optional<FeaturedVerse> answer;
    qsizetype asked = -1;
};

class HomeTopicSource final : public AnalyzeTopicOfDaySource
{
public:
    Task<std::optional<FeaturedTopicVerse>> resolve(FeaturedVerse) override
    {
        throw StateError(QStringLiteral("no topics today"));
        // Not reached, but it makes resolve a coroutine. Without it the exception would leave the
        // call itself instead of travelling through the returned task, and the failing source
        // would be tested in another way than a real asynchronous one.
        co_return std::nullopt;
    }
};

// Two refs and the type "fulfillment" make an entry that can become a pair row. The caller varies
// only the time and the shares, and may overwrite kind to get a verse row from the same refs.
AnalysisActivityEntry homeReference(const QDateTime &at, QList<AnalysisShare> shares)
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("reference");
    entry.refs = {AnalysisActivityRef{QStringLiteral("john"), QStringLiteral("John"), 1, 1, std::nullopt},
        AnalysisActivityRef{QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, 1, std::nullopt}};
    entry.shares = std::move(shares);
    entry.type = QStringLiteral("fulfillment");
    entry.at = at;
    return entry;
}

// Names are compared exactly. A theme the index lacks counts as 0, so a test can take the
// difference of two counts without first checking that the theme is listed.
int homeThemeCount(const QList<ThemeIndexEntry> &index, const QString &name)
{
    for (const ThemeIndexEntry &entry : index) {
        if (entry.name == name) {
            return entry.count;
        }
    }
    return 0;
}

class MockAnalyzeRepositoryTest : public ::testing::Test
{
protected:
    // Each argument left out gets a default: the local verse source on the fixture's clock, the
    // local topic source, and the fixture's own assets. The repository is built anew on each call,
    // but clock and history are handed over by address, so what a test changes in them reaches the
    // next repository too.
    MockAnalyzeRepository repository(std::shared_ptr<AnalyzeVerseOfDaySource> verses = {},
        std::shared_ptr<AnalyzeTopicOfDaySource> topics = {}, const AssetSource *source = nullptr)
    {
        source = source ? source : &assets;
        return MockAnalyzeRepository(StarterClustersLoader(StarterClustersLoader::kAssetPath, source),
            ClassicVersesLoader(ClassicVersesLoader::kAssetPath, source),
            verses ? verses : std::make_shared<LocalAnalyzeVerseOfDaySource>(&clock),
            topics ? topics : std::make_shared<LocalAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"), AnalyzeHomeDeps{&history, &clock});
    }

    // Reads the clock on each call, so the value follows clock.advance. It uses the local date,
    // since the day's items change with the user's calendar day.
    qint64 ordinal() const { return DailyContentService::dayOrdinal(clock.now().toLocalTime().date()); }

    TestSupport::ScopedAppPaths paths;
    // Noon leaves room on both sides: 24 hours later is the next local date even if a clock change
    // shifts the hour.
    FakeClock clock{QDateTime(QDate(2026, 6, 10), QTime(12, 0))};
    FakeAssetSource assets;
    // Must stay above history, which is given its address: members are constructed in order of
    // declaration and destroyed in reverse.
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history{&prefs};
};

} // namespace

TEST_F(MockAnalyzeRepositoryTest, TheAssetsFallBackAndTheRailsLeaveOutTheItemsOfTheDay)
{
    struct Case
    {
        const char *name;
        std::optional<int> clusters; // none: no asset
        std::optional<int> classics;
        int clustersShown;
        int clustersTotal;
    };
    // An asset without clusters counts like a missing one: both show the two fallback clusters.
    // With six, the rail stops at four while the total still says six.
    for (const Case &c : {Case{"no assets", std::nullopt, std::nullopt, 2, 2}, Case{"no clusters in the asset", 0, 4, 2, 2},
             Case{"six clusters, five verses", 6, 5, 4, 6}}) {
        SCOPED_TRACE(c.name);
        // A source for each case, so an asset added for one case can't be found by the next. It
        // outlives the load, which gets only its address.
        FakeAssetSource caseAssets;
        if (c.clusters) {
            caseAssets.add(StarterClustersLoader::kAssetPath, homeClusters(*c.clusters));
        }
        if (c.classics) {
            caseAssets.add(ClassicVersesLoader::kAssetPath, homeClassicVerses(*c.classics));
        }
        const AnalyzeHomeData home = runTask(repository({}, {}, &caseAssets).loadHome());
        EXPECT_EQ(home.starterClusters.size(), c.clustersShown);
        EXPECT_EQ(home.starterClustersTotal, c.clustersTotal);
        if (!c.clusters || *c.clusters == 0) {
            EXPECT_EQ(home.starterClusters, analyzeFallbackClusters());
        }
        // The expected verses go through the same parser as the loaded ones, so whole records can
        // be compared. A missing asset is matched by an empty list and so by a total of 0.
        const QList<FeaturedVerse> classics = ClassicVersesLoader::parse(c.classics ? homeClassicVerses(*c.classics) : "{\"verses\":[]}");
        EXPECT_EQ(home.classicVersesTotal, classics.size());
        if (classics.isEmpty()) {
            EXPECT_TRUE(home.classicVerses.isEmpty());
            EXPECT_EQ(home.verseOfTheDay, fixedFeaturedVerse());
        } else {
            // The day's verse goes round the list by remainder. With five verses, ordinals 10, 11
            // and 15 would give the indexes 0, 1 and 0.
            EXPECT_EQ(home.verseOfTheDay, classics.at(ordinal() % classics.size()));
            // Four are all shown, the verse of the day among them; of five it is left out.
            EXPECT_EQ(home.classicVerses.size(), 4);
            EXPECT_EQ(home.classicVerses.contains(home.verseOfTheDay), classics.size() < 5);
        }

        // The pair of the day is the pool's at today's ordinal and not in the rail of five.
        EXPECT_EQ(home.pairOfTheDay, kClassicPairsPool().at(ordinal() % 24));
        EXPECT_EQ(home.classicPairs.size(), 5);
        EXPECT_FALSE(home.classicPairs.contains(home.pairOfTheDay));
        EXPECT_EQ(home.classicPairsTotal, 24);
        // The topics are built from the verse of the day, so the expected value must start from
        // the verse this case got, fixed or classic.
        EXPECT_EQ(home.topicOfTheDay, fixedFeaturedTopicVerse(home.verseOfTheDay));
        EXPECT_EQ(home.themes, analyzeBuiltInThemes());
        EXPECT_EQ(home.heavyVerses, analyzeBuiltInHeavyVerses());
        EXPECT_EQ(home.threadChips, analyzeBuiltInThreadChips());
    }

    // The next day moves the pair of the day on.
    clock.advance(std::chrono::hours(24));
    // Both sides read the advanced clock, so the index is one further than before and wraps to 0
    // after 23.
    EXPECT_EQ(runTask(repository().loadHome()).pairOfTheDay, kClassicPairsPool().at(ordinal() % 24));
}

TEST_F(MockAnalyzeRepositoryTest, TheDaysSourcesAnswerOrFallBack)
{
    // Five is one more than the rail holds, so it shows whether the day's verse was taken out
    // before the pick: four remain if it was, and five are there to pick from if it was not.
    assets.add(ClassicVersesLoader::kAssetPath, homeClassicVerses(5));
    const QList<FeaturedVerse> classics = ClassicVersesLoader::parse(homeClassicVerses(5));
    auto verses = std::make_shared<HomeVerseSource>();

    // A record of the day's own, even one equal to a classic verse, leaves the rail whole.
    verses->answer = classics.at(ordinal() % 5);
    AnalyzeHomeData home = runTask(repository(verses).loadHome());
    // The source is offered the full list, not the shortened rail.
    EXPECT_EQ(verses->asked, 5);
    EXPECT_EQ(home.verseOfTheDay, *verses->answer);
    QList<FeaturedVerse> rail = classics;
    // The pick depends on the date, so the expected rail needs the same local day as the load.
    EXPECT_EQ(home.classicVerses, dailyRailPick(rail, 4, clock.now().toLocalTime().date()));

    // A failing verse source: the classic verse at today's ordinal, left out of the rail;
    // a failing topic source: no topic of the day.
    verses->answer.reset();
    // The errors of both sources stay inside loadHome; one that escaped would end the test here.
    home = runTask(repository(verses, std::make_shared<HomeTopicSource>()).loadHome());
    EXPECT_EQ(home.verseOfTheDay, classics.at(ordinal() % 5));
    EXPECT_FALSE(home.classicVerses.contains(home.verseOfTheDay));
    EXPECT_FALSE(home.topicOfTheDay);
    // Asked directly with no classic verses, there is no list to index by the ordinal, so a
    // failing source leads to the fixed verse.
    EXPECT_EQ(runTask(repository(verses).verseOfDay({})), fixedFeaturedVerse());
}

TEST_F(MockAnalyzeRepositoryTest, TheHistoryBecomesRowsAndItsPairsJoinTheThemeIndex)
{
    // No history: the pair of the day and the five of the rail, three shares each.
    AnalyzeHomeData home = runTask(repository().loadHome());
    int counted = 0;
    for (const ThemeIndexEntry &entry : analyzeThemeIndex(home)) {
        counted += entry.count;
    }
    EXPECT_EQ(counted, 18);
    // The built-in pairs may already count towards this theme, so the count before any history is
    // kept as the base for the last check.
    const int covenant = homeThemeCount(analyzeThemeIndex(home), QStringLiteral("Covenant"));

    const QDateTime yesterday = clock.now().addDays(-1);
    runTask(history.ensureLoaded());
    runTask(history.recordRecent(homeReference(yesterday, {AnalysisShare{QStringLiteral("Covenant"), 60}})));
    AnalysisActivityEntry verse = homeReference(yesterday, {});
    verse.kind = QStringLiteral("interpretive");
    // The same two refs under another kind give a verse row instead of a second pair.
    runTask(history.recordRecent(verse));
    runTask(history.recordSaved(homeReference(clock.now(), {AnalysisShare{QStringLiteral("Covenant"), 60}})));

    home = runTask(repository().loadHome());
    ASSERT_EQ(home.recentPairs.size(), 1);
    EXPECT_EQ(home.recentPairs.front().when, QStringLiteral("Yesterday"));
    EXPECT_EQ(home.recentPairs.front().pair.type, AnalyzeHub::ReferenceType::prophecy);
    ASSERT_EQ(home.recentVerses.size(), 1);
    // A verse row takes the entry's first ref; genesis, the second, is not its passage.
    EXPECT_EQ(home.recentVerses.front().passage.bookId, QStringLiteral("john"));
    // Recent and saved are separate lists: the saved entry did not raise the number of recent
    // pairs above.
    ASSERT_EQ(home.savedPairs.size(), 1);
    EXPECT_EQ(home.savedPairs.front().when, QStringLiteral("Saved Jun 10"));
    EXPECT_TRUE(home.savedVerses.isEmpty() && home.recentClusters.isEmpty() && home.savedClusters.isEmpty());
    // The recent pair adds one; the saved one adds nothing.
    EXPECT_EQ(homeThemeCount(analyzeThemeIndex(home), QStringLiteral("Covenant")), covenant + 1);
}
