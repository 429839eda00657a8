#pragma once

#include "shared/state/per_user_json_store.h"

// The user's journal entries ("journal_entries_v1") and the ids of transcripts already
// pushed ("journal_transcripts_pushed_v1") of the current namespace. Constructing it
// starts the first load.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; the entries' records and the remote sync come with the journal.
class JournalStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    explicit JournalStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    // Reads the current namespace's entries again and notifies.
    QCoro::Task<> load();
};

// The journal's pull from the backend.
//
// Stand-in: nothing is pulled until the journal's remote table exists.
class JournalStoreSync
{
public:
    static QCoro::Task<> syncFromRemote(JournalStore &store);
};
