#include "features/journal/application/journal_store.h"

#include "utils/async.h"

JournalStore::JournalStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("JournalStore"),
        {QStringLiteral("journal_entries_v1"), QStringLiteral("journal_transcripts_pushed_v1")}, Reads::everyCall, prefs, parent)
{
    fireAndForget(load(), QStringLiteral("JournalStore load"));
}

QCoro::Task<> JournalStore::load()
{
    auto loading = initialize();
    co_await loading;
}

QCoro::Task<> JournalStoreSync::syncFromRemote(JournalStore &)
{
    co_return;
}
