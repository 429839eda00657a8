/*
 * Changes the study data held in memory and passes each change on to storage. A mutation edits
 * m_data first and then awaits persist(), so readers of the store see the new state before the
 * save has finished. Mutations that find nothing to change return before persist(). Collaborators
 * given in the deps are borrowed pointers; those left null are resolved to a shared instance at
 * each use, except the repository and the clock, which the constructor settles once.
 */
#include "features/study/application/bible_study_store.h"

#include "data/bible_study_repository_factory.h"
#include "features/study/application/mint_id.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/sync/sync_service.h"
#include "utils/clock.h"

#include <QSet>

#include <algorithm>

BibleStudyStore::BibleStudyStore()
    : BibleStudyStore(BibleStudyStoreDeps{})
{ }

BibleStudyStore::BibleStudyStore(BibleStudyStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_repository(deps.repository)
    , m_sync(deps.sync)
    , m_commentaries(deps.commentaries)
    , m_prefs(deps.prefs)
    , m_text(deps.text)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{
    // m_repository is the pointer used everywhere else; m_ownRepository only holds the lifetime of
    // one created here. An injected repository is not owned and has to outlive the store.
    if (!m_repository) {
        m_ownRepository = createRepository();
        m_repository = m_ownRepository.get();
    }
}

BibleStudyStore::~BibleStudyStore() = default;

CommentaryStorageService &BibleStudyStore::commentaryStorage() const
{
    return m_commentaries ? *m_commentaries : CommentaryStorageService::instance();
}

SyncService &BibleStudyStore::sync() const
{
    return m_sync ? *m_sync : SyncService::instance();
}

PreferenceStore &BibleStudyStore::prefs() const
{
    if (m_prefs) {
        return *m_prefs;
    }
    // An injected store wins, then the one the repository offers, and the process-wide one is the
    // last resort.
    PreferenceStore *device = m_repository->devicePreferences();
    return device ? *device : PreferenceStore::instance();
}

BibleTextSource &BibleStudyStore::text() const
{
    return m_text ? *m_text : BibleTextSource::app();
}

QString BibleStudyStore::mintId(const QString &prefix)
{
    // The leading "::" selects the free function; without it the member of the same name would
    // hide it.
    return ::mintId(prefix, m_clock);
}

QCoro::Task<> BibleStudyStore::replaceData(BibleStudySnapshot snapshot)
{
    m_data = std::move(snapshot);
    auto persisting = persist();
    co_await persisting;
}

QCoro::Task<Markup> BibleStudyStore::addReaderMark(ReaderMarkInput input)
{
    Markup mark;
    mark.id = mintId(QStringLiteral("mark"));
    mark.type = input.type;
    mark.color = input.color;
    mark.createdAt = m_clock.nowMs();
    mark.selection = std::move(input.selection);
    mark.label = std::move(input.label);
    mark.animation = input.animation;
    mark.fill = input.fill;
    mark.translationId = std::move(input.translationId);
    mark.bookId = std::move(input.bookId);
    mark.chapter = input.chapter;
    mark.chapterVerseCount = input.chapterVerseCount;
    // Copied, not moved, because the same mark is still returned after the save.
    m_data.markups.append(mark);
    auto persisting = persist();
    co_await persisting;
    co_return mark;
}

QCoro::Task<> BibleStudyStore::updateMarkup(QString id, Markup mark)
{
    // The whole record is replaced, its id included, while its place in the list stays the same.
    auto found = std::find_if(m_data.markups.begin(), m_data.markups.end(), [&id](const Markup &m) { return m.id == id; });
    if (found == m_data.markups.end()) {
        co_return;
    }
    *found = std::move(mark);
    auto persisting = persist();
    co_await persisting;
}

QCoro::Task<> BibleStudyStore::removeMarkup(QString id)
{
    const qsizetype removed = m_data.markups.removeIf([&id](const Markup &m) { return m.id == id; });
    if (removed == 0) {
        co_return;
    }
    auto persisting = persist();
    co_await persisting;
}

QCoro::Task<> BibleStudyStore::restoreMarkup(Markup mark)
{
    // Restoring the same mark twice therefore adds it once. A restored mark goes to the end of the
    // list, not back to its former place.
    const bool present = std::any_of(m_data.markups.begin(), m_data.markups.end(), [&mark](const Markup &m) { return m.id == mark.id; });
    if (present) {
        co_return;
    }
    m_data.markups.append(std::move(mark));
    auto persisting = persist();
    co_await persisting;
}
