// The study store over a large user's data on the app's preference store (a lazily opened
// SQLite file): 2,000 passages, 2,000 notes of 2 KB, 5,000 links, 20,000 marks and 1,000
// verse notes. Loading it, saving one change, the reader's verse queries, the links of a
// range, a link made and removed, and the built-in topics with their merge, beside the
// sqlite3 tool writing the same nine values in one transaction; and the start-up's
// clean-up of orphaned records over the same data.

#include "bench_support.h"

#include "data/default_topics.h"
#include "data/local_bible_study_repository.h"
#include "features/study/application/orphan_cleanup.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/sync/sync_service.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

BibleStudySnapshot largeStudyData()
{
    BibleStudySnapshot data;
    const QString body(2048, QLatin1Char('w'));
    for (int i = 0; i < 2000; ++i) {
        BiblePassage passage;
        passage.id = QStringLiteral("john_%1_%2").arg(i / 30 + 1).arg(i % 30 + 1);
        passage.reference = BibleReference{QStringLiteral("John"), i / 30 + 1, i % 30 + 1, std::nullopt};
        passage.text = QStringLiteral("In the beginning was the Word, and the Word was with God, and the Word was God.");
        data.passages.append(passage);
        StudyNote note;
        note.id = QStringLiteral("note-%1").arg(i);
        note.passageId = passage.id;
        note.title = QStringLiteral("Note");
        note.content = body;
        note.createdAt = 1700000000000 + i;
        note.updatedAt = note.createdAt;
        data.notes.append(note);
        data.passageTopics.insert(passage.id, {QStringLiteral("grace")});
    }
    for (int i = 0; i < 5000; ++i) {
        ReferenceLink link;
        link.id = QStringLiteral("ref-%1").arg(i);
        link.fromPassageId = data.passages[i % 2000].id;
        link.toPassageId = data.passages[(i * 7 + 1) % 2000].id;
        link.createdAt = 1700000000000 + i;
        data.references.append(link);
    }
    for (int i = 0; i < 20000; ++i) {
        Markup mark;
        mark.id = QStringLiteral("mark-%1").arg(i);
        mark.color = QStringLiteral("#FFEB3B");
        mark.createdAt = 1700000000000 + i;
        mark.bookId = QStringLiteral("john");
        mark.chapter = i % 21 + 1;
        mark.selection = TextSelection{0, 12, QStringLiteral("In the beginning"), i % 30, std::nullopt, 0, 3, std::nullopt};
        data.markups.append(mark);
    }
    for (int i = 0; i < 1000; ++i) {
        VerseNote note;
        note.id = QStringLiteral("vnote-%1").arg(i);
        note.title = QStringLiteral("Verse note");
        note.content = QStringLiteral("A thought on the verse.");
        note.createdAt = 1700000000000 + i;
        data.verseNotes.append(note);
        data.verseNoteAppearances.append(VerseNoteAppearance{
            QStringLiteral("vapp-%1").arg(i), note.id, {VerseRef{QStringLiteral("john"), i % 21 + 1, i % 30 + 1}}, note.createdAt});
    }
    data.topics = defaultTopics();
    return data;
}

struct BenchStudyFile
{
    BenchStudyFile()
        : prefs(LazyPreferenceStore::sqliteFile(dir.path() + QStringLiteral("/preferences.sqlite")))
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        repository.saveNow(data);
        BenchSupport::runToEnd(store.initialize());
    }

    QTemporaryDir dir;
    LazyPreferenceStore prefs;
    SyncService sync{SyncServiceDeps{nullptr, nullptr, nullptr, &prefs, nullptr}};
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore store{BibleStudyStoreDeps{&repository, &sync, nullptr, nullptr, &prefs}};
    BibleStudySnapshot data = largeStudyData();
};

BenchStudyFile &studyFile()
{
    static BenchStudyFile file;
    return file;
}

void BM_StudyStoreInitialize(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    for (auto _ : state) {
        BenchSupport::runToEnd(file.store.initialize());
    }
}
BENCHMARK(BM_StudyStoreInitialize)->Unit(benchmark::kMillisecond);

// One change (a mark's colour) saved whole: the nine values compared, the changed one
// written, in one transaction.
void BM_StudyStoreSave(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    int round = 0;
    for (auto _ : state) {
        // Read through a const snapshot: a non-const first() would copy every mark here.
        const BibleStudySnapshot snapshot = file.store.currentSnapshot();
        Markup mark = snapshot.markups.constFirst();
        mark.color = (++round % 2) ? QStringLiteral("#81D4FA") : QStringLiteral("#FFEB3B");
        BenchSupport::runToEnd(file.store.updateMarkup(mark.id, mark));
    }
}
BENCHMARK(BM_StudyStoreSave)->Unit(benchmark::kMillisecond);

// Every verse query the reader asks of a verse, for each of the 176 verses of Psalm 119:
// the large data set holds no psalm, so each query walks everything and finds nothing.
void BM_StudyVerseQueriesPsalm119(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    for (auto _ : state) {
        qsizetype found = 0;
        for (int verse = 1; verse <= 176; ++verse) {
            found += file.store.getPassagesContainingVerse(QStringLiteral("psalms"), 119, verse).size();
            found += file.store.getTopicsForVerse(QStringLiteral("psalms"), 119, verse).size();
            found += file.store.getNotesForVerse(QStringLiteral("Psalms"), 119, verse).size();
            found += file.store.getReferencesForVerse(QStringLiteral("psalms"), 119, verse).size();
            found += file.store.getVerseNoteAppearancesForVerse(QStringLiteral("psalms"), 119, verse).size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StudyVerseQueriesPsalm119)->Unit(benchmark::kMillisecond);

// The same queries over the 30 verses of John 3, where every verse is a study with its
// topic, links and a verse note.
void BM_StudyVerseQueriesJohn3(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    for (auto _ : state) {
        qsizetype found = 0;
        for (int verse = 1; verse <= 30; ++verse) {
            found += file.store.getPassagesContainingVerse(QStringLiteral("john"), 3, verse).size();
            found += file.store.getTopicsForVerse(QStringLiteral("john"), 3, verse).size();
            found += file.store.getNotesForVerse(QStringLiteral("John"), 3, verse).size();
            found += file.store.getReferencesForVerse(QStringLiteral("john"), 3, verse).size();
            found += file.store.getVerseNoteAppearancesForVerse(QStringLiteral("john"), 3, verse).size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StudyVerseQueriesJohn3)->Unit(benchmark::kMillisecond);

// The links of a 40-verse range whose every verse is a study.
void BM_StudyReferencesForRange40(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.store.getReferencesForRange(QStringLiteral("john"), 3, 1, 40).size());
    }
}
BENCHMARK(BM_StudyReferencesForRange40)->Unit(benchmark::kMillisecond);

// A link made and removed, each a mutation with its save (the refusal checks walk every
// link first).
void BM_StudyAddAndRemoveReference(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    for (auto _ : state) {
        const bool added = BenchSupport::runToEnd(
            file.store.addReference(QStringLiteral("john_67_1"), QStringLiteral("john_1_30"), ReferenceType::echo));
        if (!added) {
            state.SkipWithError("the link was refused");
            return;
        }
        BenchSupport::runToEnd(file.store.removeReference(file.store.currentSnapshot().references.constLast().id));
    }
    state.counters["mutations"] = benchmark::Counter(2.0 * double(state.iterations()));
}
BENCHMARK(BM_StudyAddAndRemoveReference)->Unit(benchmark::kMillisecond);

// The same link made and removed by a store whose repository keeps nothing: the
// mutation's own work (lookups, new lists, the hand-over to sync) without the save.
class BenchUnsavedRepository final : public BibleStudyRepository
{
public:
    explicit BenchUnsavedRepository(BibleStudySnapshot data)
        : m_data(std::move(data))
    { }
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(m_data); }
    Task<> save(BibleStudySnapshot) override { co_return; }

private:
    BibleStudySnapshot m_data;
};

void BM_StudyAddAndRemoveReferenceUnsaved(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    BenchUnsavedRepository repository(file.data);
    BibleStudyStore store(BibleStudyStoreDeps{&repository, &file.sync, nullptr, nullptr, &file.prefs});
    BenchSupport::runToEnd(store.initialize());
    for (auto _ : state) {
        BenchSupport::runToEnd(store.addReference(QStringLiteral("john_67_1"), QStringLiteral("john_1_30"), ReferenceType::echo));
        BenchSupport::runToEnd(store.removeReference(store.currentSnapshot().references.constLast().id));
    }
    state.counters["mutations"] = benchmark::Counter(2.0 * double(state.iterations()));
}
BENCHMARK(BM_StudyAddAndRemoveReferenceUnsaved)->Unit(benchmark::kMillisecond);

// The same nine values, every one changed, in one transaction.
void BM_StudyRepositorySaveAllNine(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    BibleStudySnapshot a = file.data;
    BibleStudySnapshot b = file.data;
    b.topics.first().passageCount += 1;
    b.passages.first().text += QLatin1Char('!');
    b.references.first().note = QStringLiteral("n");
    b.notes.first().title = QStringLiteral("Other");
    b.markups.first().color = QStringLiteral("#81D4FA");
    b.passageTopics.insert(QStringLiteral("acts_2_1"), {QStringLiteral("grace")});
    b.verseNotes.first().title = QStringLiteral("Other");
    b.verseNoteAppearances.first().createdAt += 1;
    b.deletedTopicIds = {QStringLiteral("x")};
    int round = 0;
    for (auto _ : state) {
        file.repository.saveNow(++round % 2 ? b : a);
    }
}
BENCHMARK(BM_StudyRepositorySaveAllNine)->Unit(benchmark::kMillisecond);

void BM_DefaultTopicsAndMerge(benchmark::State &state)
{
    const QList<Topic> stored = defaultTopics().mid(0, 200);
    for (auto _ : state) {
        const QList<Topic> merged = LocalBibleStudyRepository::mergeWithDefaultTopics(stored, {QStringLiteral("trinity")});
        benchmark::DoNotOptimize(merged.size());
        benchmark::DoNotOptimize(defaultTopics().size());
    }
}
BENCHMARK(BM_DefaultTopicsAndMerge)->Unit(benchmark::kMicrosecond);

// The sqlite3 tool writing the nine values of the large data set in one transaction, as
// the floor the save is set beside (the tool's own start-up included).
void BM_Sqlite3ToolNineValues(benchmark::State &state)
{
    BenchStudyFile &file = studyFile();
    QTemporaryDir dir;
    const QString script = dir.path() + QStringLiteral("/nine.sql");
    const QString database = dir.path() + QStringLiteral("/tool.sqlite");
    {
        QFile out(script);
        if (!out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the script");
            return;
        }
        out.write("PRAGMA journal_mode=WAL;\nCREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                  "NULL, value);\nBEGIN IMMEDIATE;\n");
        for (const QString &key : LocalBibleStudyRepository::keys()) {
            const QString value = file.prefs.getString(UserSession::key(key)).value_or(QString());
            QString quoted = value;
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            out.write(
                QStringLiteral("INSERT OR REPLACE INTO preferences VALUES ('%1', 0, '%2');\n").arg(UserSession::key(key), quoted).toUtf8());
        }
        out.write("COMMIT;\n");
    }
    for (auto _ : state) {
        QProcess tool;
        tool.setStandardInputFile(script);
        tool.start(QStringLiteral("sqlite3"), {database});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
            state.SkipWithError("sqlite3 failed (is the sqlite3 package installed?)");
            return;
        }
    }
}
BENCHMARK(BM_Sqlite3ToolNineValues)->Unit(benchmark::kMillisecond);

} // namespace

// The once-per-device clean-up of orphaned records over the large user's data on its own
// SQLite file: every value read and decoded once. With `orphans`, the last 50 passages
// are missing from the passages value, so about 50 notes, 250 links and 50 topic entries
// are removed, kept aside and the pruned values written; the stored values are put back
// between passes, outside the measured time.
struct BenchOrphanFile
{
    explicit BenchOrphanFile(bool orphans)
        : prefs(LazyPreferenceStore::sqliteFile(dir.path() + QStringLiteral("/preferences.sqlite")))
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        BibleStudySnapshot data = largeStudyData();
        if (orphans) {
            data.passages.resize(data.passages.size() - 50);
        }
        repository.saveNow(data);
        for (const QString &key : prefs.keys()) {
            stored.append({key, *prefs.value(key)});
        }
    }

    void restore()
    {
        prefs.remove(OrphanCleanup::kMarker);
        prefs.remove(OrphanCleanup::kBackupBase + UserSession::currentNamespace());
        prefs.setValues(stored);
    }

    QTemporaryDir dir;
    LazyPreferenceStore prefs;
    LocalBibleStudyRepository repository{&prefs};
    PreferenceWrites stored;
};

void BM_OrphanCleanupLargeStudy(benchmark::State &state)
{
    BenchOrphanFile file(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        file.restore();
        state.ResumeTiming();
        BenchSupport::runToEnd(pruneOrphanedUserData(&file.prefs));
    }
}
BENCHMARK(BM_OrphanCleanupLargeStudy)->Arg(0)->Arg(1)->ArgName("orphans")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
