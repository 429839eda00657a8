// The journal store over a large journal on the app's preference store (a lazily opened
// SQLite file): 2,000 entries, 1,960 notes of 2 KB and 40 sermons with a 2 KB summary and
// a 60 KB transcript (about 7.5 MB stored). Loading it, the sorted list, one entry updated
// (the whole list rewritten, on the file and in memory), the merge of 2,000 remote rows into
// the 2,000 entries, and one sermon entry through its stored form, also with a timed
// transcript as long as its transcript. No backend: the pushes and pulls do nothing.

#include "bench_support.h"

#include "features/journal/application/journal_store.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

constexpr int kJournalBenchEntries = 2000;
constexpr int kJournalBenchSermons = 40;

QString journalBenchText(int characters, int salt)
{
    // Mostly ASCII, as a transcript is, with a dash now and then.
    const QString sentence = QStringLiteral("Grace upon grace, he said, and the hall fell quiet while the reader went on — ");
    QString text;
    text.reserve(characters + sentence.size());
    while (text.size() < characters) {
        text += sentence;
        text += QString::number(salt);
    }
    text.truncate(characters);
    return text;
}

JournalEntry journalBenchEntry(int i)
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-%1").arg(1'767'268'800'000'000 + qint64(i) * 1'000'123);
    entry.createdAt = JournalTime::localAt(1'767'268'800'000'000 + qint64(i) * 1'000'123);
    entry.updatedAt = JournalTime::localAt(entry.createdAt.micros + 5'000'000);
    if (i % (kJournalBenchEntries / kJournalBenchSermons) == 0) {
        entry.kind = JournalEntryKind::youtube;
        entry.title = QStringLiteral("Sermon %1").arg(i);
        entry.subtitle = QStringLiteral("YouTube");
        entry.sourceUrl = QStringLiteral("https://www.youtube.com/watch?v=abcdefghijk");
        entry.content = journalBenchText(2 * 1024, i);
        entry.transcript = journalBenchText(60 * 1024, i);
        entry.references = QStringLiteral(R"({"references":[{"ref":"John 3:16"}]})");
        entry.quiz = QStringLiteral(R"({"questions":[]})");
        entry.durationMs = 2'400'000;
    } else {
        entry.kind = JournalEntryKind::note;
        entry.title = QStringLiteral("Note %1").arg(i);
        entry.subtitle = QStringLiteral("Note");
        entry.content = journalBenchText(2 * 1024, i);
    }
    return entry;
}

QByteArray journalBenchStoredList()
{
    Json list = Json::array();
    for (int i = 0; i < kJournalBenchEntries; ++i) {
        list.push_back(journalBenchEntry(i).toJson());
    }
    return toJsonBytes(list);
}

struct JournalBenchFile
{
    JournalBenchFile()
        : prefs(LazyPreferenceStore::sqliteFile(dir.path() + QStringLiteral("/preferences.sqlite")))
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        prefs.setValue(UserSession::key(JournalStore::kEntriesKey), Utf8Text{journalBenchStoredList()});
        store = std::make_unique<JournalStore>(&prefs);
    }

    QTemporaryDir dir;
    LazyPreferenceStore prefs;
    std::unique_ptr<JournalStore> store;
};

JournalBenchFile &journalBenchFile()
{
    static JournalBenchFile file;
    return file;
}

// The load's encoding on a worker has handed its texts over.
void journalBenchSettle()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

void BM_JournalLoad(benchmark::State &state)
{
    JournalBenchFile &file = journalBenchFile();
    for (auto _ : state) {
        BenchSupport::runToEnd(file.store->load());
        state.PauseTiming();
        journalBenchSettle();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(file.store->entries().size());
    state.counters["storedBytes"] = double(journalBenchStoredList().size());
}
BENCHMARK(BM_JournalLoad)->Unit(benchmark::kMillisecond);

void BM_JournalEntries(benchmark::State &state)
{
    JournalBenchFile &file = journalBenchFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.store->entries());
    }
}
BENCHMARK(BM_JournalEntries)->Unit(benchmark::kMillisecond);

// One entry renamed, the whole list written: `store` as given (the SQLite file or memory).
// `afterLoad` 0: a later change; 1: the first change a moment after a load; 2: the first
// change at once after a load, before its encoding on a worker is done.
void journalBenchUpdate(benchmark::State &state, JournalStore &store)
{
    BenchSupport::runToEnd(store.load());
    journalBenchSettle();
    const int afterLoad = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        if (afterLoad != 0) {
            state.PauseTiming();
            journalBenchSettle();
            BenchSupport::runToEnd(store.load());
            if (afterLoad == 1) {
                journalBenchSettle();
            }
            state.ResumeTiming();
        }
        JournalEntry entry = *store.byId(journalBenchEntry(1).id);
        entry = entry.copyWith({.title = QStringLiteral("Renamed %1").arg(++round)});
        BenchSupport::runToEnd(store.updateEntry(entry));
    }
}

void BM_JournalUpdateEntryOnFile(benchmark::State &state)
{
    journalBenchUpdate(state, *journalBenchFile().store);
}
BENCHMARK(BM_JournalUpdateEntryOnFile)->Arg(0)->Arg(1)->Arg(2)->ArgName("afterLoad")->Unit(benchmark::kMillisecond);

void BM_JournalUpdateEntryInMemory(benchmark::State &state)
{
    UserSession::setFromSupabaseUserId(std::nullopt);
    MemoryPreferenceStore prefs;
    prefs.setValue(UserSession::key(JournalStore::kEntriesKey), Utf8Text{journalBenchStoredList()});
    JournalStore store(&prefs);
    journalBenchUpdate(state, store);
}
BENCHMARK(BM_JournalUpdateEntryInMemory)->Arg(0)->Arg(1)->Arg(2)->ArgName("afterLoad")->Unit(benchmark::kMillisecond);

// Each remote row's own time: every fourth row newer (a replacement), the rest equal (the
// local entry kept), as a second device's pull of the same journal gives.
QList<RemoteJournalEntry> journalBenchRemote(const QList<JournalEntry> &local)
{
    QList<RemoteJournalEntry> remote;
    remote.reserve(local.size());
    for (qsizetype i = 0; i < local.size(); ++i) {
        JournalEntry row = local[i];
        row.transcript.reset();
        row.timedTranscript.reset();
        if (i % 4 == 0) {
            row.updatedAt.micros += 1'000;
            row.title += QStringLiteral(" (edited)");
        }
        remote.append(RemoteJournalEntry{row, std::nullopt});
    }
    // The pull is ordered by id, the local list by creation.
    std::reverse(remote.begin(), remote.end());
    return remote;
}

void BM_JournalMerge(benchmark::State &state)
{
    QList<JournalEntry> local;
    for (int i = 0; i < kJournalBenchEntries; ++i) {
        local.append(journalBenchEntry(i));
    }
    const QList<RemoteJournalEntry> remote = journalBenchRemote(local);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mergeJournalEntries(local, remote, {}));
    }
}
BENCHMARK(BM_JournalMerge)->Unit(benchmark::kMillisecond);

Task<std::optional<QList<RemoteJournalEntry>>> journalBenchPull(QList<RemoteJournalEntry> rows)
{
    co_return rows;
}

Task<> journalBenchNothing()
{
    co_return;
}

Task<bool> journalBenchRefused()
{
    co_return false;
}

// The whole merge of the store: the pull answered at once, the merged list written to
// memory, the upload and the transcript catch-up doing nothing.
void BM_JournalSyncFromRemote(benchmark::State &state)
{
    UserSession::setFromSupabaseUserId(std::nullopt);
    MemoryPreferenceStore prefs;
    prefs.setValue(UserSession::key(JournalStore::kEntriesKey), Utf8Text{journalBenchStoredList()});
    QList<JournalEntry> local;
    for (int i = 0; i < kJournalBenchEntries; ++i) {
        local.append(journalBenchEntry(i));
    }
    const QList<RemoteJournalEntry> remote = journalBenchRemote(local);
    // The load's own merge pulls nothing, so that each measured merge changes the list.
    bool answering = false;
    JournalSyncCalls calls;
    calls.fetchAll = [&remote, &answering] { return journalBenchPull(answering ? remote : QList<RemoteJournalEntry>()); };
    calls.pushAll = [](QList<JournalEntry>) { return journalBenchNothing(); };
    calls.upsert = [](JournalEntry) { return journalBenchRefused(); };
    JournalStore store(JournalStoreDeps{&prefs, nullptr, calls});
    const QByteArray stored = journalBenchStoredList();
    for (auto _ : state) {
        state.PauseTiming();
        answering = false;
        prefs.setValue(UserSession::key(JournalStore::kEntriesKey), Utf8Text{stored});
        BenchSupport::runToEnd(store.load());
        journalBenchSettle();
        answering = true;
        state.ResumeTiming();
        BenchSupport::runToEnd(JournalStoreSync::syncFromRemote(store));
    }
}
BENCHMARK(BM_JournalSyncFromRemote)->Unit(benchmark::kMillisecond);

void BM_JournalSermonRoundTrip(benchmark::State &state)
{
    JournalEntry sermon = journalBenchEntry(0);
    if (state.range(0) != 0) {
        sermon.timedTranscript = journalBenchText(60 * 1024, 1);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(JournalEntry::fromJson(sermon.toJson()));
    }
}
BENCHMARK(BM_JournalSermonRoundTrip)->Arg(0)->Arg(1)->ArgName("timedTranscript")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
