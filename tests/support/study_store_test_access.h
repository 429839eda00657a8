#pragma once

// Whole data sets for tests of sync and storage: they exchange snapshots whose records
// carry fixed ids (a record deleted on one device and made again under its id on the
// other), which the store's mutations, minting their own ids, cannot make.

#include "services/study/bible_study_store.h"

class BibleStudyStoreTestAccess
{
public:
    // The data set becomes the store's and is persisted as a mutation persists it: saved,
    // handed to sync, announced; before the first initialize or clear, memory only.
    static Task<> replaceData(BibleStudyStore &store, BibleStudySnapshot snapshot)
    {
        store.m_data = std::move(snapshot);
        auto persisting = store.persist();
        co_await persisting;
    }
};
