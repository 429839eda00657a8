// The topic quiz engine and pool: one question over 45 topics of 30 proof texts (no verse
// fetch), a round over 45 × 30 cards, the backbone pool of ten topics from the generated
// details (cold: a new reader each time; warm: one reader kept), its items, and today's
// teaser from a warm pool. The quiz screen's session over the generated backbone: its load
// step over ten topics cold (a new reader and review store each time, the first round
// included), and the preparing of a round of 8 with the verses read from the loaded KJV.
// Set VELLUMAR_ASSET_ROOT to <build>/generated-assets when the bench build has none of its
// own.

#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_engine.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "features/topics/application/topic_quiz_session.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/preferences/preference_store.h"
#include "services/topics/topic_data.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace {

template<typename T>
T benchTopicRun(Task<T> task)
{
    SharedFuture<T> future = share(std::move(task));
    QElapsedTimer clock;
    clock.start();
    while (!future.isReady() && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return *settledValue(future);
}

TopicQuizPool benchTopicPool()
{
    const char *books[] = {"genesis", "exodus", "psalms", "isaiah", "matthew", "john", "romans", "galatians", "ephesians", "hebrews"};
    TopicQuizPool pool;
    for (int t = 0; t < 45; ++t) {
        TopicQuizEntry entry;
        entry.topic.id = QStringLiteral("topic-%1").arg(t);
        entry.topic.name = QStringLiteral("Doctrine %1").arg(t);
        entry.topic.description = QStringLiteral("Doctrine %1: what the confessions teach of it").arg(t);
        for (int v = 0; v < 30; ++v) {
            TopicVerseRef ref{QString::fromLatin1(books[(t + v) % 10]), 1 + (t * 7 + v) % 40, 1 + v, 0, 0, 1 + v % 3};
            entry.proofTexts.append(ref);
            entry.verseKeys.insert(topicVerseKeyOf(ref));
        }
        pool.entries.append(entry);
    }
    pool.quizzable = pool.entries;
    return pool;
}

QList<Topic> benchBackboneTopics()
{
    QList<Topic> topics;
    for (const QString &id : topicQuizBackboneIds()) {
        Topic topic;
        topic.id = id;
        topic.name = id;
        topics.append(topic);
    }
    return topics;
}

void BM_QuestionOverFortyFiveTopics(benchmark::State &state)
{
    const TopicQuizPool pool = benchTopicPool();
    const QList<TopicQuizItem> items = topicQuizItems(pool);
    const TopicVerseFetch none = [](TopicVerseRef) -> Task<QString> { co_return QString(); };
    std::int64_t seed = 1;
    for (auto _ : state) {
        const TopicQuizQuestion question = benchTopicRun(buildTopicQuizQuestion(items[seed % items.size()], pool, seed, none));
        benchmark::DoNotOptimize(question.exercise.has_value());
        ++seed;
    }
}
BENCHMARK(BM_QuestionOverFortyFiveTopics)->Unit(benchmark::kMicrosecond);

void BM_RoundOverFortyFiveByThirtyCards(benchmark::State &state)
{
    const QList<TopicQuizItem> items = topicQuizItems(benchTopicPool());
    QList<ReviewCard> cards;
    for (const TopicQuizItem &item : items) {
        cards.append(item.card);
    }
    const auto due = [](const ReviewCard &card) { return card.id.endsWith(QLatin1Char('1')); };
    std::int64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pickTopicQuizRound(cards, due, seed++).size());
    }
}
BENCHMARK(BM_RoundOverFortyFiveByThirtyCards)->Unit(benchmark::kMicrosecond);

bool benchTopicHasDetails(benchmark::State &state, AssetSource &assets)
{
    if (!assets.read(QStringLiteral("assets/topics/detail/justification.json"))) {
        state.SkipWithError("the topic backbone was not generated");
        return false;
    }
    return true;
}

void BM_BackbonePoolOfTenCold(benchmark::State &state)
{
    AssetSource &assets = AssetSource::instance();
    if (!benchTopicHasDetails(state, assets)) {
        return;
    }
    const QList<Topic> topics = benchBackboneTopics();
    for (auto _ : state) {
        TopicOfflineAssets offline(&assets);
        TopicQuizPoolDeps deps;
        deps.detail = [&offline](QString id) { return offline.detail(std::move(id)); };
        benchmark::DoNotOptimize(benchTopicRun(loadTopicQuizPool(1, topics, std::nullopt, 10, deps)).entries.size());
    }
}
BENCHMARK(BM_BackbonePoolOfTenCold)->Unit(benchmark::kMillisecond);

void BM_BackbonePoolOfTenWarmItemsAndTeaser(benchmark::State &state)
{
    AssetSource &assets = AssetSource::instance();
    if (!benchTopicHasDetails(state, assets)) {
        return;
    }
    const QList<Topic> topics = benchBackboneTopics();
    TopicOfflineAssets offline(&assets);
    TopicQuizPoolDeps deps;
    deps.detail = [&offline](QString id) { return offline.detail(std::move(id)); };
    benchTopicRun(loadTopicQuizPool(1, topics, std::nullopt, 45, deps));
    const int part = int(state.range(0));
    const TopicQuizPool warm = benchTopicRun(loadTopicQuizPool(1, topics, std::nullopt, 10, deps));
    for (auto _ : state) {
        if (part == 0) {
            benchmark::DoNotOptimize(benchTopicRun(loadTopicQuizPool(1, topics, std::nullopt, 10, deps)).entries.size());
        } else if (part == 1) {
            benchmark::DoNotOptimize(topicQuizItems(warm).size());
        } else {
            benchmark::DoNotOptimize(buildTopicQuizTeaser(warm, QDate(2026, 12, 27)).has_value());
        }
    }
}
// 0: the pool warm; 1: its items; 2: the teaser from it.
BENCHMARK(BM_BackbonePoolOfTenWarmItemsAndTeaser)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A session over the generated backbone read afresh through `offline`, its review store
// in memory, its verses from the generated KJV.
TopicQuizSessionDeps benchTopicSessionDeps(TopicOfflineAssets &offline, ReviewStore &review)
{
    TopicQuizSessionDeps deps;
    const QList<Topic> topics = benchBackboneTopics();
    deps.topics = [topics] { return topics; };
    deps.loadPool = [&offline](std::int64_t seed, QList<Topic> shown, std::optional<QString> topicId) {
        TopicQuizPoolDeps pool;
        pool.detail = [&offline](QString id) { return offline.detail(std::move(id)); };
        return loadTopicQuizPool(seed, std::move(shown), std::move(topicId), 10, std::move(pool));
    };
    deps.review = &review;
    deps.verseText = [](TopicVerseRef verse, QString translationId) {
        return BenchSupport::generatedBibles().getVerse(verse.bookId, verse.chapter, verse.verse, std::move(translationId));
    };
    deps.readerTranslation = [] { return QStringLiteral("kjv"); };
    return deps;
}

void BM_TopicQuizLoadStepOfTenCold(benchmark::State &state)
{
    AssetSource &assets = AssetSource::instance();
    if (!benchTopicHasDetails(state, assets) || BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    // The KJV is read once beforehand: the load step reads only the verses it quizzes.
    BenchSupport::kjvChapter(QStringLiteral("romans"), 3);
    int questions = 0;
    for (auto _ : state) {
        MemoryPreferenceStore prefs;
        ReviewStore review(ReviewStoreDeps{&prefs, nullptr});
        TopicOfflineAssets offline(&assets);
        TopicQuizSession session(std::nullopt, benchTopicSessionDeps(offline, review));
        benchTopicRun([](TopicQuizSession *s) -> Task<bool> {
            co_await s->load();
            co_return true;
        }(&session));
        questions = int(session.round().size());
    }
    state.counters["round"] = questions;
}
BENCHMARK(BM_TopicQuizLoadStepOfTenCold)->Unit(benchmark::kMillisecond);

void BM_TopicQuizRoundOfEightWithVerses(benchmark::State &state)
{
    AssetSource &assets = AssetSource::instance();
    if (!benchTopicHasDetails(state, assets) || BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    MemoryPreferenceStore prefs;
    ReviewStore review(ReviewStoreDeps{&prefs, nullptr});
    TopicOfflineAssets offline(&assets);
    TopicQuizSession session(std::nullopt, benchTopicSessionDeps(offline, review));
    const auto loadAndRound = [](TopicQuizSession *s, bool load) -> Task<bool> {
        if (load) {
            co_await s->load();
        } else {
            co_await s->startRound();
        }
        co_return true;
    };
    benchTopicRun(loadAndRound(&session, true));
    // Every book the pool quizzes is read once, so that the rounds measure the round.
    for (int warm = 0; warm < 20; ++warm) {
        benchTopicRun(loadAndRound(&session, false));
    }
    for (auto _ : state) {
        benchTopicRun(loadAndRound(&session, false));
    }
    state.counters["round"] = double(session.round().size());
    state.counters["cards"] = double(session.cards().size());
}
BENCHMARK(BM_TopicQuizRoundOfEightWithVerses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchSupport::runSpecifiedWithFigures();
    benchmark::Shutdown();
    return 0;
}
