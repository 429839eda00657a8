/*
 * Keeps a user's saved and recent analyses as two capped lists in memory, stores both as one JSON
 * preference and reconciles them with synced rows. Recording and syncing both pass through
 * ensureLoaded, which reloads the lists when the session's namespace has changed. A new record
 * goes to the front of its list, is announced and persisted, and is then sent as a row. A sync
 * merges the fetched rows in, the newer moment winning, and sends back what the remote side lacks
 * or holds in an older state. dedupKey ties this together: it identifies an entry within a list
 * and is also the row's id.
 */
#include "services/analysis/analysis_activity_store.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/iso_time.h"
#include "utils/log.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A number cut to an integer, or none for anything else.
std::optional<int> truncated(const Json &value)
{
    // Tested first because is_number() also holds for integers; only fractional values should take
    // the path through double, where 3.9 becomes 3.
    if (value.is_number_integer()) {
        return int(value.get<qint64>());
    }
    if (value.is_number()) {
        return int(value.get<double>());
    }
    return std::nullopt;
}

std::optional<QString> text(const Json &value)
{
    // get_ref throws when the value is of another type, so this check must come first.
    if (!value.is_string()) {
        return std::nullopt;
    }
    return qs(value.get_ref<const std::string &>());
}

QString isoLocal(const QDateTime &moment)
{
    // The text carries no offset, so it has to be read back as local time, which fromJson does
    // through IsoTime::parseLocal.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QList<AnalysisActivityEntry> decodeList(const Json &value)
{
    QList<AnalysisActivityEntry> entries;
    if (!value.is_array()) {
        return entries;
    }
    for (const Json &element : value) {
        // An undecodable element is dropped by itself; the rest of the list survives.
        if (std::optional<AnalysisActivityEntry> entry = AnalysisActivityEntry::fromJson(element)) {
            entries.append(std::move(*entry));
        }
    }
    return entries;
}

Json encodeList(const QList<AnalysisActivityEntry> &entries)
{
    Json list = Json::array();
    for (const AnalysisActivityEntry &entry : entries) {
        list.push_back(entry.toJson());
    }
    return list;
}

QString refsForLog(const AnalysisActivityEntry &entry)
{
    // Gives for example "John 3:16 + Romans 5:8"; the end of a verse range is left out.
    QStringList refs;
    for (const AnalysisActivityRef &ref : entry.refs) {
        refs.append(ref.book + QLatin1Char(' ') + QString::number(ref.chapter) + QLatin1Char(':') + QString::number(ref.verse));
    }
    return refs.join(QStringLiteral(" + "));
}

} // namespace

// ---- Values ----

AnalysisActivityRef AnalysisActivityRef::fromLabel(
    const QString &bookId, int chapter, const QString &label, int verse, std::optional<int> verseEnd)
{
    // Cuts the chapter and verse off a printed label: "1 John 4:8" becomes "1 John", because the
    // leading 1 is not followed by a colon. A label without such a tail is kept whole, apart from
    // trimming.
    static const QRegularExpression tail(QStringLiteral(R"(\s+\d+:.*$)"));
    QString book = label;
    const QRegularExpressionMatch match = tail.match(book);
    if (match.hasMatch()) {
        book.remove(match.capturedStart(), match.capturedLength());
    }
    return AnalysisActivityRef{bookId, book.trimmed(), chapter, verse, verseEnd};
}

Json AnalysisActivityRef::toJson() const
{
    Json json{{"id", ss(id)}, {"b", ss(book)}, {"c", chapter}, {"v", verse}};
    if (verseEnd) {
        json["e"] = *verseEnd;
    }
    return json;
}

std::optional<AnalysisActivityRef> AnalysisActivityRef::fromJson(const Json &json)
{
    const std::optional<QString> id = text(JsonRead::memberOrNull(json, "id"));
    const std::optional<int> chapter = truncated(JsonRead::memberOrNull(json, "c"));
    const std::optional<int> verse = truncated(JsonRead::memberOrNull(json, "v"));
    // Without book id, chapter and verse a reference cannot be keyed. The printed name falls back
    // to the id, and a missing end means a single verse.
    if (!id || !chapter || !verse) {
        return std::nullopt;
    }
    return AnalysisActivityRef{
        *id, text(JsonRead::memberOrNull(json, "b")).value_or(*id), *chapter, *verse, truncated(JsonRead::memberOrNull(json, "e"))};
}

// The identity of an analysis: its kind and passages, without type, shares, moment or printed book
// names, so repeating an analysis replaces the earlier entry. Kind "compare" with rom 5:8 and jhn
// 3:16 gives "compare|jhn.3:16-16+rom.5:8-8". Changing this format would stop entries from
// matching rows already stored under the old ids.
QString AnalysisActivityEntry::dedupKey() const
{
    QStringList parts;
    for (const AnalysisActivityRef &ref : refs) {
        // A missing end counts as the verse itself, so 3:16 and 3:16-16 share a key.
        parts.append(ref.id + QLatin1Char('.') + QString::number(ref.chapter) + QLatin1Char(':') + QString::number(ref.verse)
            + QLatin1Char('-') + QString::number(ref.verseEnd.value_or(ref.verse)));
    }
    // Sorting makes the order in which the passages were chosen irrelevant.
    std::sort(parts.begin(), parts.end());
    return kind + QLatin1Char('|') + parts.join(QLatin1Char('+'));
}

Json AnalysisActivityEntry::toJson() const
{
    Json refList = Json::array();
    for (const AnalysisActivityRef &ref : refs) {
        refList.push_back(ref.toJson());
    }
    Json shareList = Json::array();
    for (const AnalysisShare &share : shares) {
        shareList.push_back(Json{{"n", ss(share.name)}, {"p", share.percent}});
    }
    Json json{{"kind", ss(kind)}, {"refs", std::move(refList)}, {"shares", std::move(shareList)}};
    if (type) {
        json["type"] = ss(*type);
    }
    json["at"] = ss(isoLocal(at));
    return json;
}

std::optional<AnalysisActivityEntry> AnalysisActivityEntry::fromJson(const Json &json)
{
    const std::optional<QString> kind = text(JsonRead::memberOrNull(json, "kind"));
    const std::optional<QString> atText = text(JsonRead::memberOrNull(json, "at"));
    if (!kind || !atText) {
        return std::nullopt;
    }
    const std::optional<QDateTime> at = IsoTime::parseLocal(*atText);
    if (!at) {
        return std::nullopt;
    }
    AnalysisActivityEntry entry;
    entry.kind = *kind;
    entry.at = *at;
    const Json &refs = JsonRead::memberOrNull(json, "refs");
    if (refs.is_array()) {
        for (const Json &element : refs) {
            if (element.is_object()) {
                if (std::optional<AnalysisActivityRef> ref = AnalysisActivityRef::fromJson(element)) {
                    entry.refs.append(std::move(*ref));
                }
            }
        }
    }
    // An entry needs at least one readable reference; damaged ones beside it are merely left out.
    if (entry.refs.isEmpty()) {
        return std::nullopt;
    }
    const Json &shares = JsonRead::memberOrNull(json, "shares");
    if (shares.is_array()) {
        for (const Json &element : shares) {
            if (element.is_object()) {
                // Shares are lenient: a missing name becomes empty and a missing percentage 0.
                entry.shares.append(AnalysisShare{text(JsonRead::memberOrNull(element, "n")).value_or(QString()),
                    truncated(JsonRead::memberOrNull(element, "p")).value_or(0)});
            }
        }
    }
    entry.type = text(JsonRead::memberOrNull(json, "type"));
    return entry;
}

// ---- Store ----

AnalysisActivityStore &AnalysisActivityStore::instance()
{
    static AnalysisActivityStore store;
    return store;
}

// m_alive is shared with running syncs, which hold their own copy and can therefore still read it
// once the store is gone.
AnalysisActivityStore::AnalysisActivityStore(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_alive(std::make_shared<bool>(true))
{ }

AnalysisActivityStore::~AnalysisActivityStore()
{
    *m_alive = false;
}

PreferenceStore &AnalysisActivityStore::prefs() const
{
    // Looked up at each use, so a store built without preferences follows the shared instance.
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

// Nothing is awaited in here, so the lists and m_namespace change together without another
// coroutine on the same thread running in between.
Task<> AnalysisActivityStore::ensureLoaded()
{
    const QString current = UserSession::currentNamespace();
    if (m_namespace == current) {
        co_return;
    }
    m_saved.clear();
    m_recent.clear();
    try {
        const QString key = UserSession::key(kPreferenceKey);
        const QString tag = QStringLiteral("AnalysisActivityStore");
        if (const std::optional<Json> value = PerUserJsonStore::readStoredJson(prefs(), key, tag)) {
            if (value->is_object()) {
                m_saved = decodeList(JsonRead::memberOrNull(*value, "saved"));
                m_recent = decodeList(JsonRead::memberOrNull(*value, "recent"));
            } else {
                // The value is valid JSON of the wrong shape. It is handed over before a later
                // persist writes to the same key, and both lists start empty.
                PerUserJsonStore::keepDamagedValue(prefs(), key, tag, QStringLiteral("expected a JSON object"));
            }
        }
    } catch (const std::exception &) {
        // The first list may already be filled when the second one throws; both are emptied so
        // that no half-loaded state remains.
        m_saved.clear();
        m_recent.clear();
    }
    // Must be set before the sync starts: syncFromRemote calls ensureLoaded itself and would
    // otherwise load again and start yet another sync. It is set after a failed read too, so the
    // read is not repeated for this namespace.
    m_namespace = current;
    UserRowSyncRefresh::registerRefresher(kRefreshName, [this] { return syncFromRemote(); });
    fireAndForget(syncFromRemote(), QStringLiteral("AnalysisActivityStore"));
}

void AnalysisActivityStore::persist()
{
    try {
        // Both lists share one value, so a change to either rewrites both.
        const Json value{{"saved", encodeList(m_saved)}, {"recent", encodeList(m_recent)}};
        prefs().setString(UserSession::key(kPreferenceKey), toJsonString(value));
    } catch (const std::exception &) {
        // An unsaved change stays in memory; the next record tries again.
    }
}

Task<> AnalysisActivityStore::recordRecent(AnalysisActivityEntry entry)
{
    auto recording = record(ListKind::recent, std::move(entry));
    co_await recording;
}

Task<> AnalysisActivityStore::recordSaved(AnalysisActivityEntry entry)
{
    auto recording = record(ListKind::saved, std::move(entry));
    co_await recording;
}

Task<> AnalysisActivityStore::record(ListKind kind, AnalysisActivityEntry entry)
{
    // Loading has to finish first, or its clearing of the lists would discard the new entry.
    auto loading = ensureLoaded();
    co_await loading;
    QList<AnalysisActivityEntry> &list = kind == ListKind::saved ? m_saved : m_recent;
    const QString key = entry.dedupKey();
    // The new entry leads and older ones with its key are skipped: recording B again in [A, B, C]
    // gives [B, A, C]. When the list is full and the key is new, the last entry falls off.
    QList<AnalysisActivityEntry> next{entry};
    for (const AnalysisActivityEntry &old : list) {
        if (next.size() >= kMaxEntries) {
            break;
        }
        if (old.dedupKey() != key) {
            next.append(old);
        }
    }
    list = std::move(next);
    debugPrint(QStringLiteral("AnalysisActivityStore: recorded ")
        + (kind == ListKind::saved ? QStringLiteral("SAVED") : QStringLiteral("RECENT")) + QLatin1Char(' ') + entry.kind + QLatin1Char(' ')
        + refsForLog(entry));
    // Listeners are told before the write, so a failed write does not hide the entry from them.
    Q_EMIT changed();
    persist();
    // Not awaited, so recording does not wait for the remote side; an entry that did not arrive is
    // found again by deltaFor at a later sync.
    fireAndForget(UserRowSync::upsert(kind == ListKind::saved ? kSavedCollection : kRecentCollection, entry.toJson(), key, entry.at),
        QStringLiteral("AnalysisActivityStore"));
}

Task<> AnalysisActivityStore::syncFromRemote()
{
    // Copied before the first suspension, because the member cannot be read after the store has
    // been destroyed.
    const std::shared_ptr<bool> alive = m_alive;
    auto loading = ensureLoaded();
    co_await loading;
    const QString noted = UserSession::currentNamespace();
    auto savedFetch = UserRowSync::fetchAll(kSavedCollection);
    auto recentFetch = UserRowSync::fetchAll(kRecentCollection);
    const std::optional<QList<SyncedRow>> savedRows = co_await savedFetch;
    const std::optional<QList<SyncedRow>> recentRows = co_await recentFetch;
    // The flag is tested before any member is touched. If either fetch gave no rows, nothing is
    // merged or sent, since a missing answer must not be taken for an empty remote list.
    if (!*alive || !savedRows || !recentRows) {
        co_return;
    }
    // The user may have changed during the fetches; these rows would then be mixed into another
    // user's lists.
    if (UserSession::currentNamespace() != noted || m_namespace != noted) {
        co_return;
    }
    // The lists are read only now, so entries recorded during the fetches take part in the merge.
    auto [savedChanged, saved] = mergeEntries(m_saved, *savedRows);
    auto [recentChanged, recent] = mergeEntries(m_recent, *recentRows);
    if (savedChanged || recentChanged) {
        m_saved = std::move(saved);
        m_recent = std::move(recent);
        persist();
        Q_EMIT changed();
    }
    // Runs even when the merge changed nothing locally, since the remote side may still lack
    // entries recorded here.
    fireAndForget(UserRowSync::upsertAll(kSavedCollection, deltaFor(m_saved, *savedRows)), QStringLiteral("AnalysisActivityStore"));
    fireAndForget(UserRowSync::upsertAll(kRecentCollection, deltaFor(m_recent, *recentRows)), QStringLiteral("AnalysisActivityStore"));
}

// Combines local entries and rows by key. With A at 10:00 locally, and A at 10:05 and B at 09:00
// remotely, the result is [A at 10:05, B] and counts as changed.
std::pair<bool, QList<AnalysisActivityEntry>> AnalysisActivityStore::mergeEntries(
    const QList<AnalysisActivityEntry> &local, const QList<SyncedRow> &rows)
{
    QList<AnalysisActivityEntry> merged = local;
    // From the end, so that of two local entries with one key the one nearer the front wins.
    QHash<QString, qsizetype> index;
    for (qsizetype i = merged.size() - 1; i >= 0; --i) {
        index.insert(merged[i].dedupKey(), i);
    }
    for (const SyncedRow &row : rows) {
        // A deleted row neither adds an entry nor removes a local one.
        if (row.isTombstone()) {
            continue;
        }
        std::optional<AnalysisActivityEntry> remote = AnalysisActivityEntry::fromJson(row.data);
        if (!remote) {
            continue;
        }
        const QString key = remote->dedupKey();
        const auto found = index.constFind(key);
        if (found == index.constEnd()) {
            // Indexed at once, so a second row with the same key is compared with this one instead
            // of being appended.
            index.insert(key, merged.size());
            merged.append(std::move(*remote));
        } else if (merged[found.value()].at < remote->at) {
            merged[found.value()] = std::move(*remote);
        }
    }
    // Stable, so entries of the same moment keep their order and do not report a change by
    // swapping places. Sorting precedes the cut, which therefore drops the oldest.
    std::stable_sort(
        merged.begin(), merged.end(), [](const AnalysisActivityEntry &a, const AnalysisActivityEntry &b) { return a.at > b.at; });
    if (merged.size() > kMaxEntries) {
        merged.resize(kMaxEntries);
    }
    // The size comparison comes first and ends the loop early, which keeps local[i] in range. Key
    // and moment suffice because an entry is replaced only by one with a later moment.
    bool changed = merged.size() != local.size();
    for (qsizetype i = 0; !changed && i < merged.size(); ++i) {
        changed = merged[i].dedupKey() != local[i].dedupKey() || merged[i].at != local[i].at;
    }
    return {changed, merged};
}

QList<SyncedRow> AnalysisActivityStore::deltaFor(const QList<AnalysisActivityEntry> &local, const QList<SyncedRow> &rows)
{
    QHash<QString, QDateTime> remoteTimes;
    for (const SyncedRow &row : rows) {
        // Deleted rows count here too, so an entry no newer than its deletion is not sent again.
        remoteTimes.insert(row.id, row.updatedAt);
    }
    QList<SyncedRow> push;
    for (const AnalysisActivityEntry &entry : local) {
        const QString key = entry.dedupKey();
        const QDateTime remote = remoteTimes.value(key, UserRowSync::missingTime());
        // A row that was not fetched compares as missingTime(). Equal moments send nothing, so
        // lists already in step cause no traffic.
        if (remote < entry.at) {
            push.append(SyncedRow{key, entry.toJson(), entry.at, std::nullopt});
        }
    }
    return push;
}
