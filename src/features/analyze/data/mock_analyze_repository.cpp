/*
 * Gathers the analyze home in one coroutine, one awaited step after another: clusters, classic
 * verses, history, then the pair, verse and topic of the day, and last the rails cut from what was
 * loaded. The order matters, as the topic is resolved for the chosen verse and the verse rail
 * leaves out the day's list entry. A failing asset or day source is logged and replaced by a
 * fallback or left empty, so the rest of the home still fills.
 */
#include "features/analyze/data/mock_analyze_repository.h"

#include "features/analyze/domain/analysis_history_records.h"
#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/classic_pairs_pool.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rail_pick.h"
#include "utils/clock.h"
#include "utils/log.h"

namespace {

const qsizetype kAnalyzePairsRail = 5;
const qsizetype kAnalyzeClassicVersesRail = 4;
const qsizetype kAnalyzeClustersRail = 4;

const Clock &analyzeHomeClock(const AnalyzeHomeDeps &deps)
{
    return deps.clock ? *deps.clock : Clock::system();
}

QDate analyzeHomeToday(const AnalyzeHomeDeps &deps)
{
    // Converted to local time before the date is taken: 23:30 UTC is already the next day at
    // UTC+2.
    return analyzeHomeClock(deps).now().toLocalTime().date();
}

QString analyzeHomeFailure(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// The day's verse and, when it is an entry of the classic list, that entry's position.
struct AnalyzeDayVerse
{
    FeaturedVerse verse;
    std::optional<qsizetype> classicEntry;
};

// The parts come by value, so the coroutine keeps the verse source alive while it waits.
Task<AnalyzeDayVerse> analyzeDayVerse(MockAnalyzeRepository::Parts parts, QList<FeaturedVerse> classicVerses)
{
    AnalyzeDayVerse day;
    bool resolved = false;
    try {
        // A copy of the list goes in, because the search and the fallback below still need it.
        auto resolving = parts.verseOfDay->resolve(classicVerses, parts.translationId);
        day.verse = co_await resolving;
        resolved = true;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AnalyzeHome] verse of the day failed: ") + analyzeHomeFailure(error));
    }
    if (resolved) {
        if (parts.verseOfDay->picksListEntry()) {
            // The search compares by value and finds the first equal entry; -1, as for the fixed
            // verse of an empty list, leaves `classicEntry` unset.
            const qsizetype entry = classicVerses.indexOf(day.verse);
            if (entry >= 0) {
                day.classicEntry = entry;
            }
        }
        co_return day;
    }
    if (classicVerses.isEmpty()) {
        day.verse = fixedFeaturedVerse();
        co_return day;
    }
    // This verse comes from the list whichever source failed, so its position is recorded and the
    // rail can leave it out.
    const qsizetype entry = qsizetype(DailyContentService::dayOrdinal(analyzeHomeToday(parts.deps)) % classicVerses.size());
    day.verse = classicVerses.at(entry);
    day.classicEntry = entry;
    co_return day;
}

Task<AnalyzeHomeData> analyzeLoadHome(MockAnalyzeRepository::Parts parts)
{
    AnalyzeHomeData home;

    QList<StarterCluster> clusters;
    try {
        auto loading = parts.starterClusters.load();
        clusters = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AnalyzeHome] starter clusters unreadable: ") + analyzeHomeFailure(error));
    }
    // Reached both after a failed load and for an asset without clusters; the total below then
    // counts the fallback ones.
    if (clusters.isEmpty()) {
        clusters = analyzeFallbackClusters();
    }

    QList<FeaturedVerse> classicVerses;
    try {
        auto loading = parts.classicVerses.load();
        classicVerses = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AnalyzeHome] classic verses unreadable: ") + analyzeHomeFailure(error));
    }

    AnalysisActivityStore &history = parts.deps.history ? *parts.deps.history : AnalysisActivityStore::instance();
    auto loadingHistory = history.ensureLoaded();
    // Awaited before `recent()` and `saved()` are read further down.
    co_await loadingHistory;

    // Read once, so the pair and the three rails share one date even if midnight passes during the
    // later waits.
    const QDate today = analyzeHomeToday(parts.deps);
    const QList<AnalysisPair> &pool = kClassicPairsPool();
    const qsizetype pairOfTheDay = qsizetype(DailyContentService::dayOrdinal(today) % pool.size());
    home.pairOfTheDay = pool.at(pairOfTheDay);

    auto choosingVerse = analyzeDayVerse(parts, classicVerses);
    const AnalyzeDayVerse day = co_await choosingVerse;
    home.verseOfTheDay = day.verse;

    try {
        auto choosingTopic = parts.topicOfDay->resolve(home.verseOfTheDay);
        home.topicOfTheDay = co_await choosingTopic;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AnalyzeHome] topic of the day failed: ") + analyzeHomeFailure(error));
        home.topicOfTheDay.reset();
    }

    QList<AnalysisPair> pairs = pool;
    // Dropping the day's pair must still leave a full rail: 6 pairs leave 5, while with 5 the
    // day's pair stays in. `pairs` is still in pool order here, so the index fits.
    if (pairs.size() >= 6) {
        pairs.removeAt(pairOfTheDay);
    }
    home.classicPairs = dailyRailPick(pairs, kAnalyzePairsRail, today);

    QList<FeaturedVerse> verses = classicVerses;
    // Likewise for a rail of 4: 5 verses leave 4. A day's verse that is no list entry removes
    // nothing.
    if (verses.size() >= 5 && day.classicEntry) {
        verses.removeAt(*day.classicEntry);
    }
    home.classicVerses = dailyRailPick(verses, kAnalyzeClassicVersesRail, today);
    home.starterClusters = dailyRailPick(clusters, kAnalyzeClustersRail, today);

    const Clock &clock = analyzeHomeClock(parts.deps);
    const QList<AnalysisActivityEntry> recent = history.recent();
    const QList<AnalysisActivityEntry> saved = history.saved();
    home.recentPairs = activityPairs(recent, false, &clock);
    home.recentVerses = activityVerses(recent, false, &clock);
    home.recentClusters = activityClusters(recent, false, &clock);
    home.savedVerses = activityVerses(saved, true, &clock);
    home.savedPairs = activityPairs(saved, true, &clock);
    home.savedClusters = activityClusters(saved, true, &clock);

    // The totals count the full lists, the day's picks included, not the shortened rails.
    home.classicPairsTotal = int(pool.size());
    home.classicVersesTotal = int(classicVerses.size());
    home.starterClustersTotal = int(clusters.size());
    home.themes = analyzeBuiltInThemes();
    home.heavyVerses = analyzeBuiltInHeavyVerses();
    home.threadChips = analyzeBuiltInThreadChips();
    co_return home;
}

} // namespace

// The verse source gets the same clock as the home, so both derive today's date from it.
MockAnalyzeRepository::MockAnalyzeRepository(AnalyzeHomeDeps deps)
    : MockAnalyzeRepository(StarterClustersLoader(), ClassicVersesLoader(), std::make_shared<LocalAnalyzeVerseOfDaySource>(deps.clock),
        std::make_shared<LocalAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"), deps)
{ }

MockAnalyzeRepository::MockAnalyzeRepository(StarterClustersLoader starterClusters, ClassicVersesLoader classicVerses,
    std::shared_ptr<AnalyzeVerseOfDaySource> verseOfDay, std::shared_ptr<AnalyzeTopicOfDaySource> topicOfDay, QString translationId,
    AnalyzeHomeDeps deps)
    : m_parts{
        std::move(starterClusters), std::move(classicVerses), std::move(verseOfDay), std::move(topicOfDay), std::move(translationId), deps}
{ }

const MockAnalyzeRepository &MockAnalyzeRepository::builtIn()
{
    // Built on the first call and shared by every later one.
    static const MockAnalyzeRepository repository;
    return repository;
}

Task<AnalyzeHomeData> MockAnalyzeRepository::loadHome() const
{
    return analyzeLoadHome(m_parts);
}

Task<FeaturedVerse> MockAnalyzeRepository::verseOfDay(QList<FeaturedVerse> classicVerses) const
{
    // The list position is dropped here, as it serves only the home's verse rail.
    auto choosing = analyzeDayVerse(m_parts, std::move(classicVerses));
    co_return (co_await choosing).verse;
}
