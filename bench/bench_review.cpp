// The review engine at the size of a heavy user: a card's exercise cut on every question,
// a grade persisted over 5,000 states, a pull merging 5,000 rows, the stored map read at
// each load and the due cards of a deck.

#include "bench_support.h"
#include "features/review/application/review_store.h"
#include "features/review/application/sentence_exercise.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/sqlite_preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds one map of 5,000 review states and times grading, merging, decoding and due-card queries
// over it, along with the cutting of a single exercise. Where a store is needed, the map is
// encoded and written under the session's key first and only then is the store initialized,
// because that is when it reads what is stored. Grading runs through one template for both the
// memory and the SQLite preferences, so those two figures differ only by what holds the data.
constexpr int kReviewStates = 5000;

// Spreads the cards by remainders so that all five boxes and ninety due dates occur. Card 7 is
// lexicon:G0007 in box 3, due 2026-01-08. The last field rises by one per card, so no two are
// equal.
LeitnerStateMap heavyStates()
{
    LeitnerStateMap states;
    for (int i = 0; i < kReviewStates; ++i) {
        states.insert(QStringLiteral("lexicon:G%1").arg(i, 4, 10, QLatin1Char('0')),
            LeitnerState{1 + i % 5, QDate(2026, 1, 1).addDays(i % 90).toString(Qt::ISODate), 1'770'000'000'000 + i});
    }
    return states;
}

void BM_BuildSentenceExercise(benchmark::State &state)
{
    // About 300 characters, as a catechism answer is.
    const QString text = QStringLiteral(
        "The chief end of man is to glorify God, and to enjoy him forever; and the Word of God, which is contained in the "
        "Scriptures of the Old and New Testaments, is the only rule to direct us how we may glorify and enjoy him, and what "
        "man is to believe concerning God, and what duty God requires of man.");
    int day = 0;
    for (auto _ : state) {
        // The counter changes the key on each pass, so no two passes ask for the same exercise.
        std::optional<SentenceExercise> exercise = buildSentenceExercise(text, QStringLiteral("catechism:wsc:1#") + QString::number(day++));
        benchmark::DoNotOptimize(exercise);
    }
}
BENCHMARK(BM_BuildSentenceExercise)->Unit(benchmark::kMicrosecond);

// Grades one card after another, each run to its end before the next, so a pass includes whatever
// the store awaits. The caller owns the preferences and keeps them alive for the store made here.
template<typename Prefs>
void gradeOverHeavyStates(benchmark::State &state, Prefs &prefs)
{
    prefs.setValue(UserSession::key(ReviewStore::kKey), Utf8Text{ReviewStore::encodeStates(heavyStates())});
    FakeClock clock;
    ReviewStore store{ReviewStoreDeps{&prefs, &clock}};
    BenchSupport::runToEnd(store.initialize());
    int i = 0;
    for (auto _ : state) {
        const QString id = QStringLiteral("lexicon:G%1").arg(i % kReviewStates, 4, 10, QLatin1Char('0'));
        // Every third grade, starting with the first, is passed as false, so both outcomes are
        // timed. The id wraps after 5,000 and is always one already stored, so the map keeps its
        // size however long the run lasts.
        BenchSupport::runToEnd(store.grade(id, i % 3 != 0));
        ++i;
    }
}

void BM_GradeWithPersist(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    gradeOverHeavyStates(state, prefs);
}
BENCHMARK(BM_GradeWithPersist)->Unit(benchmark::kMillisecond);

// The app's store writes durably before the setter returns.
void BM_GradeWithPersistToSqlite(benchmark::State &state)
{
    // Declared before the preferences, so the database is closed before its folder is removed.
    QTemporaryDir folder;
    SqlitePreferenceStore prefs(folder.filePath(QStringLiteral("prefs.sqlite")));
    gradeOverHeavyStates(state, prefs);
}
BENCHMARK(BM_GradeWithPersistToSqlite)->Unit(benchmark::kMillisecond);

void BM_MergeStates(benchmark::State &state)
{
    const LeitnerStateMap local = heavyStates();
    QList<SyncedRow> rows;
    int i = 0;
    for (const QString &id : local.ids()) {
        LeitnerState remote = *local.find(id);
        // A third graded later elsewhere, a tenth reset.
        if (i % 3 == 0) {
            // Ten milliseconds make the remote grade later than the local one. The other rows keep
            // the local time and so test the case of equal times.
            remote.g += 10;
            remote.box = 1;
        }
        // Read after the change above, so the row's time agrees with the state inside it. The last
        // value marks a reset at that same moment; rows 0, 30, 60 and so on are both graded later
        // and reset.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(remote.g);
        rows.append(SyncedRow{id, remote.toJson(), at, i % 10 == 0 ? std::optional<QDateTime>(at) : std::nullopt});
        ++i;
    }
    for (auto _ : state) {
        auto merged = ReviewStore::mergeStates(local, rows);
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(BM_MergeStates)->Unit(benchmark::kMillisecond);

void BM_DecodeStoredStates(benchmark::State &state)
{
    const QByteArray text = ReviewStore::encodeStates(heavyStates());
    for (auto _ : state) {
        // Made anew on each pass, so no decode starts with a message left by the one before.
        QString problem;
        LeitnerStateMap states = ReviewStore::decodeStates(text, problem);
        benchmark::DoNotOptimize(states);
    }
}
BENCHMARK(BM_DecodeStoredStates)->Unit(benchmark::kMillisecond);

void BM_DueCards(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    prefs.setValue(UserSession::key(ReviewStore::kKey), Utf8Text{ReviewStore::encodeStates(heavyStates())});
    FakeClock clock;
    ReviewStore store{ReviewStoreDeps{&prefs, &clock}};
    BenchSupport::runToEnd(store.initialize());
    QList<ReviewCard> cards;
    // Even cards take the ids 0, 4, 8 up to 1996, which the map holds. Odd ones take 2i + 7001,
    // from 7003 to 8999, past the last stored id of 4999. Half the look-ups therefore find a state
    // and half do not.
    for (int i = 0; i < 1000; ++i) {
        ReviewCard card;
        // Every other card never graded.
        card.id = QStringLiteral("lexicon:G%1").arg(i * 2 + (i % 2) * 7001, 4, 10, QLatin1Char('0'));
        cards.append(card);
    }
    for (auto _ : state) {
        QList<ReviewCard> due = store.dueCards(cards);
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_DueCards)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
