/*
 * Stores a video link as a processing journal entry and arranges its failure a fixed delay later.
 * The entry is added before the timer is set and the page opened, since both look it up by id.
 * Without a scheduler the system one serves, and its clock stamps the id and both times.
 */
#include "features/journal/application/journal_youtube_entry.h"

#include "services/navigation/location_navigator.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <QPointer>
#include <QUrl>

QCoro::Task<JournalEntry> startJournalYoutubeEntry(
    JournalStore &journal, QString url, std::optional<QString> title, bool openDetail, LocationNavigator *navigator, Scheduler *scheduler)
{
    Scheduler &timers = scheduler ? *scheduler : Scheduler::system();
    JournalEntry entry;
    entry.id = JournalEntry::newId(timers.clock());
    entry.kind = JournalEntryKind::youtube;
    entry.title = title && !title->trimmed().isEmpty() ? title->trimmed() : QStringLiteral("YouTube sermon");
    entry.subtitle = QStringLiteral("YouTube");
    entry.sourceUrl = url;
    entry.status = JournalIngestStatus::processing;
    entry.createdAt = JournalTime::now(timers.clock());
    entry.updatedAt = entry.createdAt;
    const QString id = entry.id;
    auto adding = journal.addEntry(entry);
    co_await adding;

    // The timer can fire after the journal is gone, hence a guarded pointer and a copied id.
    const QPointer<JournalStore> store(&journal);
    timers.schedule(JournalYoutubeEntry::kIngestDelay, [store, id] {
        if (store) {
            fireAndForget(store->markIngestFailed(id, JournalYoutubeEntry::kFailureText), QStringLiteral("JournalYoutubeEntry"));
        }
    });
    if (openDetail && navigator) {
        navigator->go(QStringLiteral("/journal/") + QString::fromLatin1(QUrl::toPercentEncoding(id)), QVariant());
    }
    // Read back from the store, with the local copy for an id it no longer holds.
    co_return journal.byId(id).value_or(entry);
}
