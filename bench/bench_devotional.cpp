// The devotional's day arithmetic and profile record, which run on every build of the home
// screen and every streak change. Over three years of banked days (1,096 keys): the longest
// streak against 2 ms, the current streak of a 365-day run against 50 µs, a month's marks
// against 50 µs, reading the stored list back against 1 ms; a profile decoded and encoded
// against 20 µs.
//
// The streak store as the app holds it after three years (1,096 banked days, step ids of the
// last 120): a step done, its four values written in one batch, against 3 ms over the
// in-memory preferences and 10 ms over SQLite; a pulled three-year state merged (new
// counts, a day this device missed, today's steps joined, the write included) against
// 3 ms; the store's week marks against 20 µs and month marks against 60 µs. A full day's
// telemetry payload built against 100 µs.
//
// The day's plan, built for every level the home and the session show: a level's steps with
// the daily content answered at once (the builder's own work) against 0.5 ms; the book-by-book
// plan's chapter of a day against 1 µs; a chapter projected ten years (3,650 days) along the
// generated canon against 50 µs.
//
// What the day's steps and stops draw on: the collect id of every day from 1900 to 2100
// against 30 ms in all; the generated collect book parsed against 2 ms; the synthesis
// board's senses for 10 senses, 40 highlights and a 600-character verse, each pass
// excluding one more key, against 1 ms (it runs on every streamed delta); a preview handed
// to five listeners against 10 µs; the lexicon round over a warm pool and a scripted
// alignment against 20 ms; the topic round over a warm pool and a scripted verse text
// against 30 ms.

#include "features/devotional/application/devotional_plan_builder.h"
#include "features/devotional/application/devotional_quiz_rounds.h"
#include "features/devotional/application/devotional_reading_modes.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/devotional/application/synthesis_board.h"
#include "features/devotional/data/collect_library.h"
#include "features/devotional/domain/church_year.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/domain/devotional_profile.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/bible_canon.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/sqlite_preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"
#include "utils/json.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace {

const QDate kBenchToday(2026, 3, 29);

// 1,096 days up to today with one day missed a year ago: the current run is 365 days, the
// longest the 731 before the gap.
QSet<QString> threeYearsBanked()
{
    QSet<QString> banked;
    for (int back = 0; back <= 1096; ++back) {
        if (back != 365) {
            banked.insert(devotionalDateKey(kBenchToday.addDays(-back)));
        }
    }
    return banked;
}

QMap<QString, int> stepCountsOf(const QSet<QString> &banked)
{
    QMap<QString, int> counts;
    int n = 0;
    for (const QString &key : banked) {
        counts.insert(key, 1 + n++ % 4);
    }
    return counts;
}

const QDateTime &benchNow()
{
    static const QDateTime now(kBenchToday, QTime(20, 0));
    return now;
}

void BM_DevotionalLongestStreak(benchmark::State &state)
{
    const QSet<QString> banked = threeYearsBanked();
    int longest = 0;
    for (auto _ : state) {
        longest = devotionalLongestStreak(banked);
        benchmark::DoNotOptimize(longest);
    }
    state.counters["keys"] = double(banked.size());
    state.counters["longest"] = longest;
}
BENCHMARK(BM_DevotionalLongestStreak)->Unit(benchmark::kMicrosecond);

void BM_DevotionalCurrentStreak(benchmark::State &state)
{
    const QSet<QString> banked = threeYearsBanked();
    int streak = 0;
    for (auto _ : state) {
        streak = devotionalCurrentStreak(banked, benchNow());
        benchmark::DoNotOptimize(streak);
    }
    state.counters["streak"] = streak;
}
BENCHMARK(BM_DevotionalCurrentStreak)->Unit(benchmark::kMicrosecond);

void BM_DevotionalMonthMarks(benchmark::State &state)
{
    const QSet<QString> banked = threeYearsBanked();
    const QMap<QString, int> counts = stepCountsOf(banked);
    const QSet<QString> today = {QStringLiteral("scripture"), QStringLiteral("prayer")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(devotionalMonthMarks(banked, counts, benchNow(), today));
    }
}
BENCHMARK(BM_DevotionalMonthMarks)->Unit(benchmark::kMicrosecond);

void BM_DevotionalDecodeBankedDays(benchmark::State &state)
{
    const QSet<QString> banked = threeYearsBanked();
    QStringList keys(banked.begin(), banked.end());
    keys.sort();
    const QString stored = toJsonString(jsonStringList(keys));
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeBankedDays(stored));
    }
    state.counters["characters"] = double(stored.size());
}
BENCHMARK(BM_DevotionalDecodeBankedDays)->Unit(benchmark::kMicrosecond);

void BM_DevotionalProfileRoundTrip(benchmark::State &state)
{
    const Json stored = parseJson(QByteArray(R"({"depth":"passage","cadence":"daily","faithStage":"seeker","familiarity":"beginner",)"
                                             R"("readingMode":"ntYear","translationId":"web","shuffleSalt":123456789,)"
                                             R"("weeklyPlanStart":"2026-01-05","rovoderPlanStart":"2025-09-01","freeOrder":true,)"
                                             R"("skipped":false,"language":"es","reminderStyle":"gentle","streakGoal":[7,30]})"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DevotionalProfile::fromJson(stored).toJson());
    }
}
BENCHMARK(BM_DevotionalProfileRoundTrip)->Unit(benchmark::kMicrosecond);

// The stored streak of a user of three years: the banked days and their counts, step ids
// of today and the 119 days before it (three a day), and two steps done today.
struct BenchStreakSeed
{
    QString banked;
    QString counts;
    QString ids;
    QString today;

    static const BenchStreakSeed &threeYears()
    {
        static const BenchStreakSeed seed = [] {
            const QSet<QString> banked = threeYearsBanked();
            const QMap<QString, int> counts = stepCountsOf(banked);
            QStringList keys(banked.begin(), banked.end());
            keys.sort();
            Json countJson = Json::object();
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                countJson[ss(it.key())] = it.value();
            }
            Json idJson = Json::object();
            for (int back = 119; back >= 0; --back) {
                idJson[ss(devotionalDateKey(kBenchToday.addDays(-back)))] = Json::array({"hymn", "scripture", "synthesis~L3"});
            }
            BenchStreakSeed made;
            made.banked = toJsonString(jsonStringList(keys));
            made.counts = toJsonString(countJson);
            made.ids = toJsonString(idJson);
            made.today = toJsonString(Json{{"date", ss(devotionalDateKey(kBenchToday))}, {"ids", {"hymn", "scripture"}}});
            return made;
        }();
        return seed;
    }

    void writeTo(PreferenceStore &prefs) const
    {
        prefs.setValues({
            {UserSession::key(DevotionalStreakStore::kBankedKey), banked},
            {UserSession::key(DevotionalStreakStore::kCountsKey), counts},
            {UserSession::key(DevotionalStreakStore::kIdsKey), ids},
            {UserSession::key(DevotionalStreakStore::kTodayKey), today},
        });
    }
};

// The store loaded from the seed, before each timed call (not timed).
void benchResetStreak(PreferenceStore &prefs, DevotionalStreakStore &store)
{
    BenchStreakSeed::threeYears().writeTo(prefs);
    BenchSupport::runToEnd(store.initialize());
}

void benchSetStepDone(benchmark::State &state, PreferenceStore &prefs)
{
    FakeClock clock(benchNow());
    DevotionalStreakStore store{DevotionalStoreDeps{&prefs, &clock}};
    bool banked = false;
    for (auto _ : state) {
        state.PauseTiming();
        benchResetStreak(prefs, store);
        state.ResumeTiming();
        banked = BenchSupport::runToEnd(store.setStepDone(QStringLiteral("reflect~L2")));
        benchmark::DoNotOptimize(banked);
    }
    state.counters["banked"] = double(store.bankedDays().size());
    state.counters["idDays"] = double(store.dayStepIds().size());
    state.counters["newlyBanked"] = banked ? 1 : 0;
}

void BM_DevotionalStreakSetStepDoneMemory(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    benchSetStepDone(state, prefs);
}
BENCHMARK(BM_DevotionalStreakSetStepDoneMemory)->Unit(benchmark::kMicrosecond);

void BM_DevotionalStreakSetStepDoneSqlite(benchmark::State &state)
{
    QTemporaryDir dir;
    SqlitePreferenceStore prefs(dir.filePath(QStringLiteral("preferences.sqlite")));
    benchSetStepDone(state, prefs);
}
BENCHMARK(BM_DevotionalStreakSetStepDoneSqlite)->Unit(benchmark::kMicrosecond);

void BM_DevotionalStreakMergeRemote(benchmark::State &state)
{
    // The other device's three years: the same days but one this device missed, a higher
    // count every third day, and a step of today this device has not done.
    QSet<QString> remoteBanked = threeYearsBanked();
    remoteBanked.insert(devotionalDateKey(kBenchToday.addDays(-365)));
    QMap<QString, int> remoteCounts = stepCountsOf(remoteBanked);
    int n = 0;
    for (auto it = remoteCounts.begin(); it != remoteCounts.end(); ++it) {
        if (n++ % 3 == 0) {
            it.value() += 2;
        }
    }
    const QString today = devotionalDateKey(kBenchToday);
    const QSet<QString> remoteToday = {QStringLiteral("scripture"), QStringLiteral("letter")};
    MemoryPreferenceStore prefs;
    FakeClock clock(benchNow());
    DevotionalStreakStore store{DevotionalStoreDeps{&prefs, &clock}};
    bool changed = false;
    for (auto _ : state) {
        state.PauseTiming();
        benchResetStreak(prefs, store);
        state.ResumeTiming();
        changed = BenchSupport::runToEnd(store.mergeRemote(remoteBanked, remoteCounts, today, remoteToday));
        benchmark::DoNotOptimize(changed);
    }
    state.counters["remoteDays"] = double(remoteBanked.size());
    state.counters["changed"] = changed ? 1 : 0;
}
BENCHMARK(BM_DevotionalStreakMergeRemote)->Unit(benchmark::kMicrosecond);

void BM_DevotionalStreakStoreMarks(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    FakeClock clock(benchNow());
    DevotionalStreakStore store{DevotionalStoreDeps{&prefs, &clock}};
    benchResetStreak(prefs, store);
    const bool month = state.range(0) == 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(month ? store.monthMarks() : store.weekMarks());
    }
    state.SetLabel(month ? "month" : "week");
}
BENCHMARK(BM_DevotionalStreakStoreMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DevotionalTelemetryPayload(benchmark::State &state)
{
    // Every step kind viewed, done and timed, and every figure set.
    DevotionalTelemetryDay day;
    day.day = devotionalDateKey(kBenchToday);
    day.opens = 4;
    day.sessionsStarted = 3;
    day.sessionsCompleted = 2;
    const DevotionalStepKind kinds[] = {DevotionalStepKind::scripture, DevotionalStepKind::catechism, DevotionalStepKind::topicQuiz,
        DevotionalStepKind::confession, DevotionalStepKind::wordStudy, DevotionalStepKind::lexiconQuiz, DevotionalStepKind::letter,
        DevotionalStepKind::hymn, DevotionalStepKind::synthesis, DevotionalStepKind::reflect, DevotionalStepKind::practice};
    int n = 1;
    for (const DevotionalStepKind kind : kinds) {
        const std::string key = ss(devotionalStepKindKey(kind));
        day.stepOpens[key] = n;
        day.stepDone[key] = 1;
        day.stepMs[key] = 60000 * n++;
    }
    day.quizRight = 7;
    day.quizWrong = 2;
    day.maxLevel = 5;
    day.streak = 365;
    day.banked = true;
    day.stepsDone = 1;
    day.readingMode = QStringLiteral("canonical");
    day.depth = QStringLiteral("chapter");
    day.planChapters = 412;
    day.planBooks = 9;
    const QString device = QStringLiteral("2f1c9d1e-8a7b-4c3d-9e2f-0a1b2c3d4e5f");
    for (auto _ : state) {
        benchmark::DoNotOptimize(day.toPayload(device));
    }
}
BENCHMARK(BM_DevotionalTelemetryPayload)->Unit(benchmark::kMicrosecond);

// The daily content as a fixed answer, so that the builder's own work is what is timed.
class BenchDailyContent final : public DevotionalDailyContent
{
public:
    Task<WidgetDayContent> contentForDay(DevotionalContentRequest /*request*/) override
    {
        WidgetDayContent content;
        content.title = QStringLiteral("Romans 8:28");
        content.body = QStringLiteral("And we know that all things work together for good to them that love God.");
        content.deepLink = QStringLiteral("/bible?book=romans&chapter=8&verse=28&translation=kjv");
        co_return content;
    }
};

// The canon the build generated from the KJV; the benchmark skips without it.
BibleCanon *benchCanon(benchmark::State &state)
{
    static BibleCanon canon{BibleCanon::Deps{&BenchSupport::generatedAssets()}};
    if (!canon.isLoaded()) {
        try {
            BenchSupport::runToEnd(canon.books());
        } catch (const std::exception &) {
            state.SkipWithError("the canon index was not generated");
            return nullptr;
        }
    }
    return &canon;
}

void BM_DevotionalPlanBuild(benchmark::State &state)
{
    BenchDailyContent content;
    const DevotionalPlanBuilder builder{DevotionalPlanBuilderDeps{&content}};
    const DevotionalProfile profile
        = DevotionalProfile::fromJson(parseJson(QByteArray(R"({"depth":"passage","faithStage":"seeker","readingMode":"shuffle",)"
                                                           R"("shuffleSalt":987654,"language":"es"})")));
    const int level = int(state.range(0));
    std::size_t steps = 0;
    for (auto _ : state) {
        const QList<DevotionalStep> built = BenchSupport::runToEnd(builder.build(PlanReading{"romans", 8},
            QStringLiteral("westminster-shorter-catechism"), level, benchNow(), profile, QStringLiteral("kjv"), StudyLanguage::es));
        steps = std::size_t(built.size());
        benchmark::DoNotOptimize(built);
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_DevotionalPlanBuild)->Arg(1)->Arg(2)->Arg(4)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_DevotionalChapterForBuild(benchmark::State &state)
{
    BibleCanon *canon = benchCanon(state);
    if (!canon) {
        return;
    }
    // Pinned the day before, so that every call takes the longer way, through the next
    // unread chapter.
    MemoryPreferenceStore prefs;
    prefs.setString(UserSession::key(DevotionalReadingPlanStore::kPlanKey),
        QStringLiteral(R"({"activeBookId":"psalms","completed":{"psalms":40,"ruth":4},"pinnedDayKey":"2026-03-28",)"
                       R"("pinnedBookId":"psalms","pinnedChapter":40})"));
    FakeClock clock(benchNow());
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock, canon}};
    BenchSupport::runToEnd(plan.initialize());
    const QString today = devotionalDateKey(benchNow());
    int part = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plan.chapterForBuild(today, 1 + part++ % 3));
    }
    state.counters["chapter"] = double(plan.chapterForBuild(today, 1).value_or(0));
}
BENCHMARK(BM_DevotionalChapterForBuild)->Unit(benchmark::kNanosecond);

void BM_DevotionalProjectTenYears(benchmark::State &state)
{
    BibleCanon *canon = benchCanon(state);
    if (!canon) {
        return;
    }
    PlanReading projected;
    for (auto _ : state) {
        projected = projectCanonicalChapter(PlanReading{"genesis", 1}, 3650, *canon);
        benchmark::DoNotOptimize(projected);
    }
    state.SetLabel(QStringLiteral("%1 %2").arg(projected.bookId).arg(projected.chapter).toStdString());
}
BENCHMARK(BM_DevotionalProjectTenYears)->Unit(benchmark::kMicrosecond);

// The collect book, the board and the quiz rounds.

using BenchSupport::runToEnd;

void BM_DevotionalCollectIdsTwoCenturies(benchmark::State &state)
{
    for (auto _ : state) {
        int days = 0;
        for (QDate day(1900, 1, 1); day.year() <= 2100; day = day.addDays(1)) {
            benchmark::DoNotOptimize(collectIdForDay(day));
            ++days;
        }
        state.counters["days"] = days;
    }
}
BENCHMARK(BM_DevotionalCollectIdsTwoCenturies)->Unit(benchmark::kMillisecond);

void BM_DevotionalParseCollectBook(benchmark::State &state)
{
    const std::optional<QByteArray> bytes = BenchSupport::generatedAssets().read(CollectLibrary::kTraditionalAsset);
    if (!bytes) {
        state.SkipWithError("the collect book was not generated");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseCollectBook(*bytes, std::nullopt).collects.size());
    }
}
BENCHMARK(BM_DevotionalParseCollectBook)->Unit(benchmark::kMicrosecond);

// Ten senses of ten colours, two with visible stretches and eight whose phrases the verse
// lacks, ordered so that each pass takes the two and one more that it then excludes: nine
// passes, each locating and carving its highlights again.
void BM_DevotionalSynthesisBoardWorstCase(benchmark::State &state)
{
    const QStringList words{"grace", "light", "word", "shepherd", "water", "bread", "vine", "door", "lamb", "stone"};
    QString verse;
    for (int i = 0; verse.size() < 600; ++i) {
        verse += words[i % words.size()] + QStringLiteral(" %1 ").arg(i);
    }
    verse.truncate(600);
    const QStringList keys{
        "literal", "historical", "poetic", "symbolic", "typological", "allegorical", "apocalyptic", "prophetic", "parabolic", "figurative"};
    InterpretiveWeight weight;
    for (const QString &key : keys) {
        weight.senses.append(SenseWeight{key, key, 10, {}});
        for (int h = 0; h < 4; ++h) {
            const bool visible = weight.senses.size() <= 2;
            const QString text = visible ? verse.mid(40 * h + (weight.senses.size() - 1) * 200, 12).trimmed()
                                         : QStringLiteral("absent phrase %1 %2").arg(key).arg(h);
            weight.highlights.append(PassageHighlight{text, key});
        }
    }
    int size = 0;
    for (auto _ : state) {
        size = int(selectSynthesisBoardSenses(verse, weight, std::nullopt).size());
        benchmark::DoNotOptimize(size);
    }
    state.counters["senses"] = size;
}
BENCHMARK(BM_DevotionalSynthesisBoardWorstCase)->Unit(benchmark::kMicrosecond);

void BM_DevotionalSynthesisFanoutEmitFive(benchmark::State &state)
{
    SynthesisPreviewFanout fanout;
    const QString key = QStringLiteral("kjv|john|3|16");
    Promise<int> load;
    int calls = 0;
    for (int i = 0; i < 5; ++i) {
        fanout.listen(
            key, [&calls](const SynthesisPreview &) { ++calls; }, load.future());
    }
    SynthesisPreview preview;
    preview.passageRef = QStringLiteral("John 3:16");
    preview.passageText = QStringLiteral("For God so loved the world, that he gave his only begotten Son");
    preview.senses = {{QStringLiteral("literal"), QStringLiteral("Literal"), 60}, {QStringLiteral("poetic"), QStringLiteral("Poetic"), 30}};
    preview.highlights
        = {{QStringLiteral("loved the world"), QStringLiteral("literal")}, {QStringLiteral("he gave"), QStringLiteral("poetic")}};
    for (auto _ : state) {
        fanout.emitPreview(key, preview);
    }
    benchmark::DoNotOptimize(calls);
    load.setValue(1);
}
BENCHMARK(BM_DevotionalSynthesisFanoutEmitFive)->Unit(benchmark::kNanosecond);

Task<LexiconQuizPool> benchDevotionalPool(LexiconQuizPool pool)
{
    co_return pool;
}

Task<VerseAlignmentMap> benchDevotionalAlignment(VerseAlignmentMap map)
{
    co_return map;
}

// John 3:16 as the alignment gives it: function words among the words.
VerseAlignmentMap benchJohnThreeSixteen()
{
    return {{"for|0", "G1063"}, {"god|0", "G2316"}, {"so|0", "G3779"}, {"loved|0", "G0025"}, {"the|0", "G3588"}, {"world|0", "G2889"},
        {"gave|0", "G1325"}, {"only|0", "G3439"}, {"begotten|0", "G3439"}, {"son|0", "G5207"}, {"believeth|0", "G4100"},
        {"perish|0", "G0622"}, {"everlasting|0", "G0166"}, {"life|0", "G2222"}};
}

void BM_DevotionalLexiconRoundWarm(benchmark::State &state)
{
    if (!BenchSupport::generatedAssets().exists(LexemeIndex::kAssetPath)) {
        state.SkipWithError("the generated lexicon assets are missing");
        return;
    }
    const LexiconQuizPool pool = runToEnd(loadLexiconQuizPool());
    MemoryPreferenceStore prefs;
    ReviewStore review(ReviewStoreDeps{&prefs, nullptr});
    runToEnd(review.initialize());
    DevotionalQuizRoundDeps deps;
    deps.loadLexiconPool = [pool] { return benchDevotionalPool(pool); };
    deps.alignVerseTokens = [](QString, int, QString, int) { return benchDevotionalAlignment(benchJohnThreeSixteen()); };
    deps.review = &review;
    const std::int64_t seed = 2026 * 372 + 3 * 31 + 29;
    // The first round aligns the exercises' verses; later ones find them kept.
    runToEnd(buildDevotionalLexiconQuizRound(QStringLiteral("john"), 3, seed, QStringLiteral("kjv"), 16, deps));
    qsizetype cards = 0;
    for (auto _ : state) {
        const DevotionalLexiconQuizRound round
            = runToEnd(buildDevotionalLexiconQuizRound(QStringLiteral("john"), 3, seed, QStringLiteral("kjv"), 16, deps));
        cards = round.cards.size();
        benchmark::DoNotOptimize(cards);
    }
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_DevotionalLexiconRoundWarm)->Unit(benchmark::kMillisecond);

Task<TopicQuizPool> benchDevotionalTopicPool(TopicQuizPool pool)
{
    co_return pool;
}

Task<QString> benchDevotionalVerseText(TopicVerseRef)
{
    co_return QStringLiteral("Being justified freely by his grace through the redemption that is in Christ Jesus");
}

// Ten doctrines of thirty proof texts each, four of them in Romans 3.
void BM_DevotionalTopicRoundWarm(benchmark::State &state)
{
    const char *books[] = {"genesis", "exodus", "psalms", "isaiah", "matthew", "john", "romans", "galatians", "ephesians", "hebrews"};
    TopicQuizPool pool;
    for (int t = 0; t < 10; ++t) {
        TopicQuizEntry entry;
        entry.topic.id = QStringLiteral("topic-%1").arg(t);
        entry.topic.name = QStringLiteral("Doctrine %1").arg(t);
        for (int v = 0; v < 30; ++v) {
            TopicVerseRef ref{QString::fromLatin1(books[(t + v) % 10]), 1 + (t * 7 + v) % 16, 1 + v, 0, 0, 1 + v % 3};
            entry.proofTexts.append(ref);
            entry.verseKeys.insert(topicVerseKeyOf(ref));
        }
        pool.entries.append(entry);
    }
    pool.quizzable = pool.entries;
    MemoryPreferenceStore prefs;
    ReviewStore review(ReviewStoreDeps{&prefs, nullptr});
    runToEnd(review.initialize());
    DevotionalQuizRoundDeps deps;
    deps.loadTopicPool = [pool](std::int64_t, QList<Topic>) { return benchDevotionalTopicPool(pool); };
    deps.review = &review;
    const std::int64_t seed = 2026 * 372 + 3 * 31 + 29;
    qsizetype cards = 0;
    for (auto _ : state) {
        const DevotionalTopicQuizRound round
            = runToEnd(buildDevotionalTopicQuizRound(seed, QStringLiteral("romans"), 3, {}, &benchDevotionalVerseText, deps));
        cards = round.cards.size();
        benchmark::DoNotOptimize(cards);
    }
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_DevotionalTopicRoundWarm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
