// The last step of every change: save the whole data set, hand it to sync, notify.

#include "services/study/bible_study_store.h"

#include "services/sync/sync_service.h"

Task<> BibleStudyStore::persist()
{
    if (!m_initialized) {
        co_return;
    }
    const BibleStudySnapshot snapshot = m_data;
    // The local repository writes the nine values in one batch before this task first
    // waits, so listeners only ever hear of a committed change and overlapping saves
    // can never leave two snapshots mixed on disk.
    auto saving = m_repository->save(snapshot);
    co_await saving;
    sync().queuePush(snapshot);
    Q_EMIT changed();
}
