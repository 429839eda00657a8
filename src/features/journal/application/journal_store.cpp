#include "features/journal/application/journal_store.h"

#include "utils/async.h"
#include "utils/clock.h"

#include <algorithm>

namespace {

const QString kJournalEntriesKey = QStringLiteral("journal_entries_v1");

// The stored entries up to the first one without a string id, which ends decoding.
int readableJournalEntries(const Json &entries)
{
    if (!entries.is_array()) {
        return 0;
    }
    int count = 0;
    for (const Json &entry : entries) {
        if (!entry.is_object() || !JsonRead::memberOrNull(entry, "id").is_string()) {
            break;
        }
        ++count;
    }
    return count;
}

QDateTime journalTime(const Json &value)
{
    return value.is_string() ? QDateTime::fromString(qs(value.get<std::string>()), Qt::ISODateWithMs) : QDateTime();
}

std::optional<QString> journalText(const Json &value)
{
    return value.is_string() ? std::optional<QString>(qs(value.get<std::string>())) : std::nullopt;
}

JournalIngestStatus journalIngestStatus(const Json &value)
{
    const QString name = journalText(value).value_or(QString());
    if (name == QLatin1String("processing")) {
        return JournalIngestStatus::processing;
    }
    if (name == QLatin1String("rejected")) {
        return JournalIngestStatus::rejected;
    }
    if (name == QLatin1String("failed")) {
        return JournalIngestStatus::failed;
    }
    return JournalIngestStatus::ready;
}

JournalEntry journalEntryOf(const Json &entry)
{
    JournalEntry found;
    found.id = qs(entry.at("id").get<std::string>());
    found.title = journalText(JsonRead::memberOrNull(entry, "title")).value_or(QStringLiteral("Untitled"));
    found.content = journalText(JsonRead::memberOrNull(entry, "content"));
    found.sourceUrl = journalText(JsonRead::memberOrNull(entry, "sourceUrl"));
    found.ingestStatus = journalIngestStatus(JsonRead::memberOrNull(entry, "status"));
    const QDateTime created = journalTime(JsonRead::memberOrNull(entry, "createdAt"));
    const QDateTime updated = journalTime(JsonRead::memberOrNull(entry, "updatedAt"));
    found.updatedAt = updated.isValid() ? updated : created.isValid() ? created : QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    return found;
}

} // namespace

JournalStore::JournalStore(PreferenceStore *prefs, QObject *parent, const Clock *clock)
    : PerUserJsonStore(QStringLiteral("JournalStore"), {kJournalEntriesKey, QStringLiteral("journal_transcripts_pushed_v1")},
        Reads::everyCall, prefs, parent)
    , m_clock(clock ? clock : &Clock::system())
{
    fireAndForget(load(), QStringLiteral("JournalStore load"));
}

QCoro::Task<> JournalStore::load()
{
    auto loading = initialize();
    co_await loading;
}

std::optional<JournalEntry> JournalStore::byId(const QString &id) const
{
    const Json entries = value(kJournalEntriesKey);
    const int readable = readableJournalEntries(entries);
    for (int i = 0; i < readable; ++i) {
        const Json &entry = entries.at(size_t(i));
        if (qs(entry.at("id").get<std::string>()) == id) {
            return journalEntryOf(entry);
        }
    }
    return std::nullopt;
}

QList<JournalEntry> JournalStore::entries() const
{
    const Json stored = value(kJournalEntriesKey);
    const int readable = readableJournalEntries(stored);
    QList<JournalEntry> list;
    list.reserve(readable);
    for (int i = 0; i < readable; ++i) {
        list.append(journalEntryOf(stored.at(size_t(i))));
    }
    std::stable_sort(list.begin(), list.end(), [](const JournalEntry &a, const JournalEntry &b) { return a.updatedAt > b.updatedAt; });
    return list;
}

QCoro::Task<> JournalStore::updateContent(QString id, std::optional<QString> content, std::optional<QString> title)
{
    Json entries = value(kJournalEntriesKey);
    const int readable = readableJournalEntries(entries);
    for (int i = 0; i < readable; ++i) {
        Json &entry = entries.at(size_t(i));
        if (qs(entry.at("id").get<std::string>()) != id) {
            continue;
        }
        if (content) {
            entry["content"] = ss(*content);
        }
        if (title && !title->trimmed().isEmpty()) {
            entry["title"] = ss(title->trimmed());
        }
        entry["updatedAt"] = ss(storedNow());
        setValue(kJournalEntriesKey, std::move(entries));
        co_return;
    }
}

QString JournalStore::storedNow() const
{
    return m_clock->now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QCoro::Task<> JournalStore::addEntry(Json entry)
{
    const Json stored = value(kJournalEntriesKey);
    Json entries = Json::array();
    entries.push_back(std::move(entry));
    if (stored.is_array()) {
        for (const Json &each : stored) {
            entries.push_back(each);
        }
    }
    setValue(kJournalEntriesKey, std::move(entries));
    co_return;
}

QCoro::Task<> JournalStore::markIngestFailed(QString id, QString message)
{
    Json entries = value(kJournalEntriesKey);
    const int readable = readableJournalEntries(entries);
    for (int i = 0; i < readable; ++i) {
        Json &entry = entries.at(size_t(i));
        if (qs(entry.at("id").get<std::string>()) != id) {
            continue;
        }
        entry["status"] = "failed";
        entry["moderationReason"] = ss(message);
        entry["updatedAt"] = ss(storedNow());
        setValue(kJournalEntriesKey, std::move(entries));
        co_return;
    }
}

QCoro::Task<> JournalStoreSync::syncFromRemote(JournalStore &)
{
    co_return;
}
