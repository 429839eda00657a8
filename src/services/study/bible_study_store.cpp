// Construction and the dependencies every concern file reaches through.

#include "services/study/bible_study_store.h"

#include "data/bible_study_repository_factory.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/mint_id.h"
#include "services/sync/sync_service.h"
#include "utils/clock.h"

BibleStudyStore::BibleStudyStore()
    : BibleStudyStore(BibleStudyStoreDeps{})
{ }

// Injected pointers are kept without ownership, so they must outlive the store. The clock is bound
// here for good because it is held as a reference, while the accessors below choose their
// fallbacks at each call.
BibleStudyStore::BibleStudyStore(BibleStudyStoreDeps deps, QObject *parent)
    : SyncedStudyStore(parent)
    , m_repository(deps.repository)
    , m_sync(deps.sync)
    , m_commentaries(deps.commentaries)
    , m_prefs(deps.prefs)
    , m_text(deps.text)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_loadHymnLibrary(std::move(deps.loadHymnLibrary))
{
    // Only a repository made here is owned; either way m_repository is what the other methods use.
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
    // The constructor has set m_repository by now, so it is used unchecked; a null device store
    // falls through to the process-wide one.
    PreferenceStore *device = m_repository->devicePreferences();
    return device ? *device : PreferenceStore::instance();
}

BibleTextSource &BibleStudyStore::text() const
{
    return m_text ? *m_text : BibleTextSource::app();
}

QString BibleStudyStore::mintId(const QString &prefix)
{
    // The leading :: reaches the free function; unqualified, the name would find this member,
    // which takes no clock.
    return ::mintId(prefix, m_clock);
}
