/*
 * Holds topic scan results in memory, writes them to the preference store as one JSON object, and
 * mirrors them to two backend tables. A change builds a new Results snapshot, swaps it in,
 * persists it, emits changed() and then queues the remote work. Each topic has at most one drain
 * coroutine, which sends the operation in its m_pending slot and then whatever replaced it
 * meanwhile. A pull goes the other way: it compares scan times first and fetches items just for
 * topics whose remote scan is newer. Coroutines that use members after a remote await hold a copy
 * of m_alive and test it first, since the store may be gone by then.
 */
#include "features/topics/application/topic_scan_results_store.h"

#include "constants/bible_books.h"
#include "services/backend/postgrest_query.h"
#include "services/backend/supabase_client.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/sync_client.h"
#include "services/sync/sync_request.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/iso_time.h"
#include "utils/json_tape.h"
#include "utils/json_writer.h"
#include "utils/log.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kScanStoreTag = QStringLiteral("TopicScanResultsStore");

// A book's place in the canon; a book outside the table after all others.
int scanBookOrder(const QString &bookId)
{
    // Built on the first call and kept. Only books whose division is not `other` take a number, so
    // those left out do not shift the ones after them.
    static const QHash<QString, int> order = [] {
        QHash<QString, int> map;
        int index = 0;
        for (const BibleBookEntry &book : bibleBookTable()) {
            if (book.division != BibleCanonDivision::other) {
                map.insert(book.id, index++);
            }
        }
        return map;
    }();
    return order.value(bookId, 66);
}

// Two books outside the table share the same place, so they are not told apart here and their
// verses mix by chapter and verse: 1:5 of one comes before 2:1 of the other.
bool scanCanonicalOrder(const TopicScanVerse &a, const TopicScanVerse &b)
{
    const int bookA = scanBookOrder(a.bookId);
    const int bookB = scanBookOrder(b.bookId);
    if (bookA != bookB) {
        return bookA < bookB;
    }
    return a.chapter != b.chapter ? a.chapter < b.chapter : a.verse < b.verse;
}

// Keeps the prior order: a match with a known id replaces the old one where it stands, and a new
// id goes to the end. Prior [a, b] with next [b, c] gives a, the new b, then c. Appended ids are
// entered in `place` too, so an id repeated within `next` overwrites its earlier entry instead of
// being added twice.
QList<TopicScanContentMatch> scanUnionById(const QList<TopicScanContentMatch> &prior, const QList<TopicScanContentMatch> &next)
{
    if (next.isEmpty()) {
        return prior;
    }
    QList<TopicScanContentMatch> united = prior;
    QHash<QString, qsizetype> place;
    for (qsizetype i = 0; i < united.size(); ++i) {
        place.insert(united[i].id, i);
    }
    for (const TopicScanContentMatch &match : next) {
        const auto found = place.constFind(match.id);
        if (found != place.constEnd()) {
            united[*found] = match;
        } else {
            place.insert(match.id, united.size());
            united.append(match);
        }
    }
    return united;
}

std::optional<TopicScanAttestation> scanRowAttestation(const Json &row)
{
    const Json &value = JsonRead::memberOrNull(row, "attestation_kind");
    return topicScanAttestationFrom(value.is_string() ? std::optional(qs(value.get<std::string>())) : std::nullopt);
}

std::optional<QString> scanRowText(const Json &row, const char *key)
{
    const Json &value = JsonRead::memberOrNull(row, key);
    return value.is_string() ? std::optional(qs(value.get<std::string>())) : std::nullopt;
}

// A missing attestation or note is written as an explicit null rather than left out. On the way
// back scanRowAttestation() and scanRowText() treat null, an absent key and a value that is not
// text alike.
Json scanItemRow(const QString &userId, const QString &topicId, const char *type, const QString &key,
    const std::optional<TopicScanAttestation> &attestation, const std::optional<QString> &note)
{
    return Json{{"user_id", ss(userId)}, {"topic_id", ss(topicId)}, {"item_type", type}, {"item_key", ss(key)},
        {"attestation_kind", attestation ? Json(ss(topicScanAttestationName(*attestation))) : Json(nullptr)},
        {"note", note ? Json(ss(*note)) : Json(nullptr)}};
}

QString scanFailure(const std::exception &error)
{
    if (const auto *known = dynamic_cast<const VellumarError *>(&error)) {
        return known->message();
    }
    return QString::fromUtf8(error.what());
}

} // namespace

TopicScanResultsStore::TopicScanResultsStore(PreferenceStore *prefs, QObject *parent)
    : TopicScanResultsStore(Deps{prefs, nullptr, kBackendPageSize}, parent)
{ }

// m_results starts as an empty snapshot, not a null pointer, and replace() always sets a new one,
// so readers dereference it without a check.
TopicScanResultsStore::TopicScanResultsStore(Deps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
    , m_results(std::make_shared<const Results>())
{ }

// Running drains and pulls share this flag and outlive the store if a request is still out. Once
// it is false they return without touching a member.
TopicScanResultsStore::~TopicScanResultsStore()
{
    *m_alive = false;
}

PreferenceStore &TopicScanResultsStore::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

// Null when there is no client to sync with or it is not configured. The callers then skip the
// remote step, and the local change stands by itself.
SupabaseClient *TopicScanResultsStore::remoteClient() const
{
    SupabaseClient *client = signedInSyncClient(m_deps.client);
    return client && client->isConfigured() ? client : nullptr;
}

std::optional<TopicScanResult> TopicScanResultsStore::resultFor(const QString &topicId) const
{
    const auto found = m_results->byId.constFind(topicId);
    return found == m_results->byId.constEnd() ? std::nullopt : std::optional(*found);
}

QStringList TopicScanResultsStore::topicIds() const
{
    return m_results->ids;
}

// Counts one for a running pull and one for each topic that has a drain, not one per queued
// operation.
bool TopicScanResultsStore::remoteBusy() const
{
    return m_remoteRunning > 0;
}

// Snapshots are const and are swapped whole, never edited in place. A caller copies *m_results,
// changes the copy and passes it here, so code that still holds the old pointer, as persist()
// does, keeps a consistent view.
void TopicScanResultsStore::replace(Results results)
{
    m_results = std::make_shared<const Results>(std::move(results));
}

// There is no await in this body, so nothing else on the thread changes the store between the read
// and the swap. With no stored value the snapshot is left as it is, which is why reload() empties
// it beforehand.
Task<> TopicScanResultsStore::initialize()
{
    if (m_loaded) {
        co_return;
    }
    const QString key = UserSession::key(kBaseKey);
    // Megabytes for a reader who scans many topics: read as a tape, since building the
    // `Json` tree took most of the start-up read.
    if (const std::unique_ptr<JsonTape> stored = PerUserJsonStore::readStoredTape(prefs(), key, kScanStoreTag)) {
        // What does not read is named and the stored value kept aside whole before the next
        // save writes the key; the entries that read stay in use.
        QString problem;
        Results results;
        if (const JsonTapeValue root = stored->root(); !root.is_object()) {
            problem = QStringLiteral("expected a JSON object");
        } else {
            // One bad entry does not stop the others: it sets `problem` and the loop goes on.
            // `problem` keeps just the last message, which is enough, since any text in it causes
            // the whole stored value to be set aside.
            for (const auto &[topicId, value] : root.members()) {
                const QString id = QString::fromUtf8(topicId.data(), qsizetype(topicId.size()));
                if (!value.is_object()) {
                    problem = QStringLiteral("topic %1: expected a JSON object").arg(id);
                    continue;
                }
                try {
                    QString passedOver;
                    TopicScanResult result = TopicScanResult::fromTape(value, &passedOver);
                    if (!passedOver.isEmpty()) {
                        problem = QStringLiteral("topic %1: %2").arg(id, passedOver);
                    }
                    // If the stored object repeats a topic id, the id is listed once at its first
                    // position and the later value wins.
                    if (!results.byId.contains(id)) {
                        results.ids.append(id);
                    }
                    results.byId.insert(id, std::move(result));
                } catch (const std::exception &error) {
                    problem = QStringLiteral("topic %1: %2").arg(id, scanFailure(error));
                }
            }
        }
        if (!problem.isEmpty()) {
            PerUserJsonStore::keepDamagedValue(prefs(), key, kScanStoreTag, problem);
        }
        replace(std::move(results));
    }
    // Set before the signal, so a listener that asks isLoaded() gets true. The running count is
    // raised here and lowered by the guard inside pullRemote(); the two must stay paired.
    m_loaded = true;
    Q_EMIT changed();
    m_remoteRunning += 1;
    fireAndForget(pullRemote(), kScanStoreTag);
}

// m_loaded has to be cleared first, or initialize() would return at once. The snapshot is emptied
// as well, so that a user with nothing stored does not go on seeing the results of the one before.
Task<> TopicScanResultsStore::reload()
{
    m_loaded = false;
    replace(Results());
    m_encoded.clear();
    co_await initialize();
}

Task<> TopicScanResultsStore::persist()
{
    const std::shared_ptr<const Results> results = m_results;
    // Each topic's text is kept with the result it spells, and only a result that differs
    // from it is written again: a save of one topic no longer prints all the others.
    QHash<QString, EncodedResult> encoded;
    encoded.reserve(results->ids.size());
    QByteArray out;
    JsonTextWriter writer(out);
    writer.beginObject();
    for (const QString &id : results->ids) {
        const TopicScanResult result = results->byId.value(id);
        EncodedResult entry = m_encoded.value(id);
        // An empty text means the topic has not been written since the store was created or
        // reloaded. With 40 topics and one saved, one is spelled anew and the other 39 texts are
        // reused.
        if (entry.text.isEmpty() || !(entry.result == result)) {
            entry.result = result;
            entry.text.clear();
            JsonTextWriter topicWriter(entry.text);
            result.writeJson(topicWriter);
        }
        writer.key(id.toStdString()).raw(entry.text);
        encoded.insert(id, std::move(entry));
    }
    writer.endObject();
    // The new map was filled from the current ids only, so this also lets go of the text of
    // removed topics.
    m_encoded = std::move(encoded);
    prefs().setValue(UserSession::key(kBaseKey), PreferenceValue(Utf8Text{out}));
    co_return;
}

// Coverage decides, not what was found. If the prior result has verses in books A and B and the
// new scan covered B, the verses of A stay and those of B come from the new scan, even when it
// found none there. In the same way, a complete but empty letter or hymn list clears the old one,
// while an incomplete empty list leaves it as it was.
TopicScanResult TopicScanResultsStore::mergedOverPrior(
    const std::optional<TopicScanResult> &prior, const TopicScanResult &next, const TopicScanCoverage &coverage)
{
    if (!prior) {
        return next;
    }
    TopicScanResult merged = next;
    merged.verses.clear();
    for (const TopicScanVerse &verse : prior->verses) {
        if (!coverage.bookIds.contains(verse.bookId)) {
            merged.verses.append(verse);
        }
    }
    merged.verses.append(next.verses);
    // The prior verses and the new ones are each added as a block, so the joined list needs
    // sorting. Being stable, the sort leaves verses with the same place in the order they were
    // added.
    std::stable_sort(merged.verses.begin(), merged.verses.end(), scanCanonicalOrder);
    merged.letters = coverage.lettersComplete ? next.letters : scanUnionById(prior->letters, next.letters);
    merged.hymns = coverage.hymnsComplete ? next.hymns : scanUnionById(prior->hymns, next.hymns);
    return merged;
}

Task<> TopicScanResultsStore::save(TopicScanResult result, TopicScanCoverage coverage)
{
    const TopicScanResult merged = mergedOverPrior(resultFor(result.topicId), result, coverage);
    Results results = *m_results;
    if (!results.byId.contains(merged.topicId)) {
        results.ids.append(merged.topicId);
    }
    results.byId.insert(merged.topicId, merged);
    replace(std::move(results));
    auto persisting = persist();
    co_await persisting;
    Q_EMIT changed();
    // The merged result is queued, not the new scan alone: pushRemote() deletes the topic's item
    // rows and writes just what it is given, so a partial result would lose the books this scan
    // did not cover.
    queueRemote(RemoteOp{merged.topicId, merged});
}

// An unknown topic is left without a write, a signal or a remote delete. Otherwise the steps run
// in the same order as in save().
Task<> TopicScanResultsStore::removeForTopic(QString topicId)
{
    if (!m_results->byId.contains(topicId)) {
        co_return;
    }
    Results results = *m_results;
    results.ids.removeAll(topicId);
    results.byId.remove(topicId);
    replace(std::move(results));
    auto persisting = persist();
    co_await persisting;
    Q_EMIT changed();
    queueRemote(RemoteOp{topicId, std::nullopt});
}

// A key in m_pending means a drain is running for that topic; its value is the operation still
// waiting, if there is one. If A is in flight while B and then C are queued, C takes B's place and
// the backend gets A, then C. `running` must be read before the insert, which creates the key.
void TopicScanResultsStore::queueRemote(RemoteOp op)
{
    const QString topicId = op.topicId;
    const bool running = m_pending.contains(topicId);
    // A newer operation replaces the one still waiting; the one in flight finishes first.
    m_pending.insert(topicId, std::move(op));
    if (!running) {
        m_remoteRunning += 1;
        fireAndForget(drainRemote(topicId), kScanStoreTag);
    }
}

Task<> TopicScanResultsStore::drainRemote(QString topicId)
{
    const std::shared_ptr<bool> alive = m_alive;
    while (true) {
        // Looked up again on each pass, because an insert for another topic during the await can
        // move the hash's entries and leave an old reference dangling.
        std::optional<RemoteOp> &slot = m_pending[topicId];
        // An empty slot means nothing arrived during the last request. Removing the key lets the
        // next queueRemote() start a new drain.
        if (!slot) {
            m_pending.remove(topicId);
            m_remoteRunning -= 1;
            co_return;
        }
        const RemoteOp op = std::move(*slot);
        // A moved-from optional still counts as holding a value, so it is reset by hand. This
        // happens before the await, leaving the slot free for an operation queued in the meantime.
        // With no client the operation just taken is dropped, not kept for later.
        slot.reset();
        SupabaseClient *client = remoteClient();
        if (client) {
            if (op.push) {
                auto pushing = pushRemote(client, *op.push);
                co_await pushing;
            } else {
                auto deleting = deleteRemote(client, op.topicId);
                co_await deleting;
            }
        }
        if (!*alive) {
            co_return;
        }
    }
}

// Clears the topic's item rows, inserts the new ones, and writes the scan row last. Since
// pullRemote() judges by that row's "scanned_at", another device sees the new time only once the
// items are in place, and a failed insert skips the scan row. After the awaits it uses only its
// parameters and static names, so it needs no m_alive check.
Task<> TopicScanResultsStore::pushRemote(SupabaseClient *client, TopicScanResult result)
{
    try {
        const QString userId = client->currentUserId();
        // The inserts below replace nothing, so the rows of an earlier push have to go first.
        PostgrestQuery clearing(kItemsTable);
        clearing.eq(QStringLiteral("user_id"), ss(userId)).eq(QStringLiteral("topic_id"), ss(result.topicId));
        auto deleting = boundedSyncRequest(client->scheduler(), kItemsTable, client->deleteRows(std::move(clearing)));
        co_await deleting;

        Json rows = Json::array();
        for (const TopicScanVerse &verse : result.verses) {
            Json row = scanItemRow(userId, result.topicId, "verse", verse.key(), verse.attestation, verse.note);
            row["strength"] = verse.strength ? Json(*verse.strength) : Json(nullptr);
            rows.push_back(std::move(row));
        }
        for (const TopicScanContentMatch &letter : result.letters) {
            rows.push_back(scanItemRow(userId, result.topicId, "letter", letter.id, letter.attestation, letter.note));
        }
        for (const TopicScanContentMatch &hymn : result.hymns) {
            rows.push_back(scanItemRow(userId, result.topicId, "hymn", hymn.id, hymn.attestation, hymn.note));
        }
        // 1,200 rows go out as 500, 500 and 200. A result without items makes no insert at all,
        // and its scan row is still written.
        for (size_t from = 0; from < rows.size(); from += kInsertBatch) {
            Json batch = Json::array();
            for (size_t i = from; i < std::min(rows.size(), from + size_t(kInsertBatch)); ++i) {
                batch.push_back(rows[i]);
            }
            // The items have no key of their own: a plain insert.
            auto inserting = boundedSyncRequest(client->scheduler(), kItemsTable, client->upsert(kItemsTable, std::move(batch), QString()));
            co_await inserting;
        }
        const Json scanRow{{"user_id", ss(userId)}, {"topic_id", ss(result.topicId)}, {"topic_name", ss(result.topicName)},
            {"definition", ss(result.definition)}, {"scope_label", ss(result.scopeLabel)}, {"scanned_at", result.scannedAt},
            {"updated_at", ss(IsoTime::utcFromMicros(client->clock().nowUs()))}};
        // The conflict columns make this an update when the user already has a row for the topic,
        // so a rescan does not add a second one.
        auto upserting = boundedSyncRequest(
            client->scheduler(), kScansTable, client->upsert(kScansTable, Json::array({scanRow}), QStringLiteral("user_id,topic_id")));
        co_await upserting;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScanResultsStore: push failed: ") + scanFailure(error));
    }
}

// Items go before the scan row. If the first delete throws, the second is not tried, so this call
// does not remove a scan row while its items remain.
Task<> TopicScanResultsStore::deleteRemote(SupabaseClient *client, QString topicId)
{
    try {
        const QString userId = client->currentUserId();
        for (const QString &table : {kItemsTable, kScansTable}) {
            PostgrestQuery query(table);
            query.eq(QStringLiteral("user_id"), ss(userId)).eq(QStringLiteral("topic_id"), ss(topicId));
            auto deleting = boundedSyncRequest(client->scheduler(), table, client->deleteRows(std::move(query)));
            co_await deleting;
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScanResultsStore: delete failed: ") + scanFailure(error));
    }
}

// Brings in results scanned on other devices. A pulled result replaces the local one whole,
// without the merging that save() does, and is not queued for a push.
Task<> TopicScanResultsStore::pullRemote()
{
    const std::shared_ptr<bool> alive = m_alive;
    struct Done
    {
        std::shared_ptr<bool> alive;
        TopicScanResultsStore *store;
        // Runs on each way out, early returns and exceptions included, so the count raised by
        // initialize() is always given back while the store lives.
        ~Done()
        {
            if (*alive) {
                store->m_remoteRunning -= 1;
            }
        }
    } done{alive, this};
    SupabaseClient *client = remoteClient();
    if (!client) {
        co_return;
    }
    try {
        const QString userId = client->currentUserId();
        PostgrestQuery scans(kScansTable);
        scans.select(QStringLiteral("topic_id,topic_name,definition,scope_label,scanned_at")).eq(QStringLiteral("user_id"), ss(userId));
        auto reading = boundedSyncRequest(client->scheduler(), kScansTable, client->select(std::move(scans)));
        const Json scanRows = co_await reading;
        if (!*alive) {
            co_return;
        }
        QHash<QString, Json> scanRowOf;
        QStringList order;
        // Rows without a text topic id are passed over. If a topic comes twice, its last row is
        // used but it keeps its first place in `order`.
        for (const Json &row : scanRows) {
            const std::optional<QString> topicId = scanRowText(row, "topic_id");
            if (!topicId) {
                continue;
            }
            if (!scanRowOf.contains(*topicId)) {
                order.append(*topicId);
            }
            scanRowOf.insert(*topicId, row);
        }
        // A missing local result counts as -1 and an unreadable remote time as 0, so a topic this
        // device lacks is pulled even when its time is missing. Equal times are not stale, which
        // keeps a device from pulling back its own push. The local result is looked up at each
        // call, so asking again later takes newer saves into account.
        const auto isStale = [this, &scanRowOf](const QString &topicId) {
            const qint64 remote = JsonRead::memberOrNull(scanRowOf.value(topicId), "scanned_at").is_number()
                ? JsonRead::truncatedIntOr(scanRowOf.value(topicId), "scanned_at", 0)
                : 0;
            const std::optional<TopicScanResult> local = resultFor(topicId);
            return remote > (local ? local->scannedAt : -1);
        };
        QStringList stale;
        for (const QString &topicId : order) {
            if (isStale(topicId)) {
                stale.append(topicId);
            }
        }
        // When every topic is up to date, the pull ends after one small request, with no item
        // read, no write and no signal.
        if (stale.isEmpty()) {
            co_return;
        }
        // Ordered by the item key, then by topic and type, so that offset pages over the
        // same verse in several topics neither skip nor repeat a row.
        PostgrestQuery items(kItemsTable);
        items.select(QStringLiteral("topic_id,item_type,item_key,attestation_kind,note,strength"))
            .eq(QStringLiteral("user_id"), ss(userId))
            .in(QStringLiteral("topic_id"), stale)
            .order(QStringLiteral("item_key"), false, true)
            .order(QStringLiteral("topic_id"))
            .order(QStringLiteral("item_type"));
        auto paging = boundedSyncRequest(client->scheduler(), kItemsTable, selectAllPages(*client, std::move(items), m_deps.pageSize));
        const QList<Json> itemRows = co_await paging;
        if (!*alive) {
            co_return;
        }
        QHash<QString, QList<Json>> itemsOf;
        for (const Json &row : itemRows) {
            if (const std::optional<QString> topicId = scanRowText(row, "topic_id")) {
                itemsOf[*topicId].append(row);
            }
        }
        bool replaced = false;
        for (const QString &topicId : stale) {
            // A save made while the pull ran may be newer now.
            if (!isStale(topicId)) {
                continue;
            }
            Results results = *m_results;
            if (!results.byId.contains(topicId)) {
                results.ids.append(topicId);
            }
            results.byId.insert(topicId, resultFromRows(topicId, scanRowOf.value(topicId), itemsOf.value(topicId)));
            replace(std::move(results));
            replaced = true;
        }
        // All pulled topics share one write and one signal, and when the second check passed over
        // every topic there is neither.
        if (replaced) {
            auto persisting = persist();
            co_await persisting;
            Q_EMIT changed();
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScanResultsStore: pull failed: ") + scanFailure(error));
    }
}

// Rebuilds a result from what pushRemote() wrote. Missing or mistyped header values become empty
// text or 0 instead of failing the pull.
TopicScanResult TopicScanResultsStore::resultFromRows(const QString &topicId, const Json &scanRow, const QList<Json> &itemRows)
{
    TopicScanResult result;
    result.topicId = topicId;
    result.topicName = scanRowText(scanRow, "topic_name").value_or(QString());
    result.definition = scanRowText(scanRow, "definition").value_or(QString());
    result.scopeLabel = scanRowText(scanRow, "scope_label").value_or(QString());
    result.scannedAt = JsonRead::memberOrNull(scanRow, "scanned_at").is_number() ? JsonRead::truncatedIntOr(scanRow, "scanned_at", 0) : 0;
    for (const Json &row : itemRows) {
        const QString key = scanRowText(row, "item_key").value_or(QString());
        const std::optional<TopicScanAttestation> attestation = scanRowAttestation(row);
        const std::optional<QString> note = scanRowText(row, "note");
        const std::optional<QString> type = scanRowText(row, "item_type");
        if (type == QLatin1String("verse")) {
            const QStringList parts = key.split(QLatin1Char('|'));
            bool chapterOk = false;
            bool verseOk = false;
            // "x|3|16" gives book x, chapter 3, verse 16. With "x|3" the count is wrong, so
            // neither number is parsed, both flags stay false and the row is skipped; "x|3|b"
            // fails on the verse alone. The book part is taken as it stands.
            const int chapter = parts.size() == 3 ? parts[1].toInt(&chapterOk) : 0;
            const int verse = parts.size() == 3 ? parts[2].toInt(&verseOk) : 0;
            if (!chapterOk || !verseOk) {
                continue;
            }
            const Json &strength = JsonRead::memberOrNull(row, "strength");
            result.verses.append(TopicScanVerse{
                parts[0], chapter, verse, attestation, note, strength.is_number() ? std::optional(strength.get<double>()) : std::nullopt});
        } else if (type == QLatin1String("letter")) {
            result.letters.append(TopicScanContentMatch{key, attestation, note});
        } else if (type == QLatin1String("hymn")) {
            result.hymns.append(TopicScanContentMatch{key, attestation, note});
        }
    }
    return result;
}
