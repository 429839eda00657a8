// Loading, clearing and the installed content the store holds beside the user's data.

#include "services/study/bible_study_store.h"

#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/study_note_migration.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>

#include <exception>

// The first passage of an id wins and the order stays: ids A, B, A give A, B with the first A's
// data.
QList<BiblePassage> BibleStudyStore::dedupePassagesById(const QList<BiblePassage> &passages)
{
    QList<BiblePassage> unique;
    unique.reserve(passages.size());
    QSet<QString> seen;
    for (const BiblePassage &passage : passages) {
        if (!seen.contains(passage.id)) {
            seen.insert(passage.id);
            unique.append(passage);
        }
    }
    return unique;
}

// A failed load leaves the held data as it was. Passages, topics and references are replaced
// before the wait for the note migration, the rest after it, so m_initialized and the signal come
// last, when all parts belong to the same load.
Task<> BibleStudyStore::initialize()
{
    auto loading = m_repository->load();
    BibleStudySnapshot loaded = co_await loading;
    m_data.passages = dedupePassagesById(loaded.passages);
    m_data.topics = loaded.topics;
    m_data.references = loaded.references;
    // Kept to tell whether notes were merged: five notes that come back as four are saved again,
    // while an equal count starts no save.
    const qsizetype notesBefore = loaded.notes.size();
    StudyNoteMigration migration(prefs(), m_clock);
    auto migrating = migration.collapseToOnePerPassage(loaded.notes);
    m_data.notes = co_await migrating;
    m_data.markups = loaded.markups;
    m_data.passageTopics = loaded.passageTopics;
    m_data.verseNotes = loaded.verseNotes;
    m_data.verseNoteAppearances = loaded.verseNoteAppearances;
    m_data.deletedTopicIds = loaded.deletedTopicIds;
    m_initialized = true;
    Q_EMIT changed();
    if (m_data.notes.size() != notesBefore) {
        // No caller waits for this save; a failure is logged and the merged notes stay in
        // memory until the next change saves them.
        fireAndForget(persist(), QStringLiteral("BibleStudyStore merged notes save"));
    }
}

// Tries a normal load, then moves the unreadable data aside and tries once more; a failure of the
// second try goes to the caller. The retry stands after the handler because C++ allows no co_await
// inside a catch block.
Task<> BibleStudyStore::initializeSettingAsideUnreadable()
{
    std::exception_ptr failure;
    QString problem;
    try {
        auto loading = initialize();
        co_await loading;
        co_return;
    } catch (const std::exception &error) {
        failure = std::current_exception();
        problem = errorMessage(error);
    }
    const QStringList moved = m_repository->setAsideUnreadable();
    // With nothing moved aside there is no reason to try again, so the caller gets the first
    // failure.
    if (moved.isEmpty()) {
        std::rethrow_exception(failure);
    }
    debugPrint(QStringLiteral("[BibleStudyStore] the study data did not load (%1); set aside %2 and loading the rest")
                   .arg(problem, moved.join(QStringLiteral(", "))));
    auto loading = initialize();
    co_await loading;
}

// Empties the user's data in memory and does not save. The hymn library and commentary indexes are
// separate members and stay. The store counts as initialized afterwards, with empty data.
void BibleStudyStore::clear()
{
    m_data = BibleStudySnapshot();
    m_initialized = true;
    Q_EMIT changed();
}

void BibleStudyStore::setSyncing(bool syncing)
{
    if (m_syncing == syncing) {
        return;
    }
    m_syncing = syncing;
    Q_EMIT changed();
}

// Returns at once when a library is held. Calls made before the first load ends each start a
// reload, and the run number there settles which result is kept.
Task<> BibleStudyStore::hydrateHymnLibrary()
{
    if (m_hymnLibrary) {
        co_return;
    }
    auto reloading = reloadHymnsFromStorage();
    co_await reloading;
}

Task<> BibleStudyStore::reloadHymnsFromStorage()
{
    // The newest run wins, whichever ends first: if run 2 starts while run 1 is loading, run 1
    // finds m_hymnRun at 2 and drops its library.
    const int run = ++m_hymnRun;
    auto loading = m_loadHymnLibrary ? m_loadHymnLibrary() : HymnDataService::instance().load();
    HymnLibrary library = co_await loading;
    if (run != m_hymnRun) {
        co_return;
    }
    m_hymnLibrary = std::move(library);
    Q_EMIT changed();
}

Task<> BibleStudyStore::reloadCommentariesFromStorage()
{
    // The same run number rule as for hymns, with its own counter, so that a slow older load
    // cannot overwrite the indexes of a newer one.
    const int run = ++m_commentaryRun;
    auto loading = commentaryStorage().loadAllInstalled();
    QList<CommentaryCompactIndexPtr> indexes = co_await loading;
    if (run != m_commentaryRun) {
        co_return;
    }
    m_commentaryIndexes = std::move(indexes);
    Q_EMIT changed();
}

// Makes one attempt. A call during the load returns without waiting for the indexes, and after a
// failure the store still counts as hydrated, so later fills come through
// reloadCommentariesFromStorage.
Task<> BibleStudyStore::hydrateCommentaries()
{
    if (m_commentariesHydrated || m_commentariesLoading) {
        co_return;
    }
    if (!m_commentaryIndexes.isEmpty()) {
        m_commentariesHydrated = true;
        co_return;
    }
    m_commentariesLoading = true;
    std::exception_ptr failure;
    try {
        auto reloading = reloadCommentariesFromStorage();
        co_await reloading;
    } catch (...) {
        // Held back until the flags are set and the signal is sent; leaving here at once would
        // keep m_commentariesLoading true and turn away later calls.
        failure = std::current_exception();
    }
    m_commentariesLoading = false;
    m_commentariesHydrated = true;
    // The reload signals before the two flags change, so listeners that read them need this second
    // signal.
    Q_EMIT changed();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void BibleStudyStore::attachHymnStorageListener()
{
    // A second connection would start two reloads for each storage change, so the flag lets just
    // the first call connect.
    if (m_hymnListener) {
        return;
    }
    m_hymnListener = true;
    // The data service drops its library on the same notification: made first, it hears it first.
    HymnDataService::instance();
    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this,
        [this] { fireAndForget(reloadHymnsFromStorage(), QStringLiteral("BibleStudyStore hymns")); });
}

void BibleStudyStore::attachCommentaryStorageListener()
{
    if (m_commentaryListener) {
        return;
    }
    m_commentaryListener = true;
    connect(&commentaryStorage(), &CommentaryStorageService::changed, this,
        [this] { fireAndForget(reloadCommentariesFromStorage(), QStringLiteral("BibleStudyStore commentaries")); });
}
