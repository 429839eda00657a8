#include "features/journal/application/journal_youtube_entry.h"

#include "services/navigation/location_navigator.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <QPointer>
#include <QUrl>

QString JournalYoutubeEntry::newEntryId(const Clock &clock)
{
    return QStringLiteral("journal-") + QString::number(clock.now().toMSecsSinceEpoch() * 1000);
}

QCoro::Task<JournalEntry> startJournalYoutubeEntry(
    JournalStore &journal, QString url, std::optional<QString> title, bool openDetail, LocationNavigator *navigator, Scheduler *scheduler)
{
    Scheduler &timers = scheduler ? *scheduler : Scheduler::system();
    const QString id = JournalYoutubeEntry::newEntryId(timers.clock());
    const QString shownTitle = title && !title->trimmed().isEmpty() ? title->trimmed() : QStringLiteral("YouTube sermon");
    const QString now = journal.storedNow();
    Json entry = Json::object();
    entry["id"] = ss(id);
    entry["kind"] = "youtube";
    entry["title"] = ss(shownTitle);
    entry["subtitle"] = "YouTube";
    entry["passageId"] = nullptr;
    entry["sourceUrl"] = ss(url);
    entry["content"] = nullptr;
    entry["transcript"] = nullptr;
    entry["timedTranscript"] = nullptr;
    entry["references"] = nullptr;
    entry["quiz"] = nullptr;
    entry["status"] = "processing";
    entry["moderationReason"] = nullptr;
    entry["durationMs"] = nullptr;
    entry["pinned"] = false;
    entry["label"] = "";
    entry["locked"] = false;
    entry["createdAt"] = ss(now);
    entry["updatedAt"] = ss(now);
    auto adding = journal.addEntry(std::move(entry));
    co_await adding;

    const QPointer<JournalStore> store(&journal);
    timers.schedule(JournalYoutubeEntry::kIngestDelay, [store, id] {
        if (store) {
            fireAndForget(store->markIngestFailed(id, JournalYoutubeEntry::kFailureText), QStringLiteral("JournalYoutubeEntry"));
        }
    });
    if (openDetail && navigator) {
        navigator->go(QStringLiteral("/journal/") + QString::fromLatin1(QUrl::toPercentEncoding(id)), QVariant());
    }
    co_return journal.byId(id).value_or(JournalEntry{id, shownTitle, std::nullopt, url, JournalIngestStatus::processing, QDateTime()});
}
