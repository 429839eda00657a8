/*
 * Carries a study snapshot to and from eight per-user tables on the backend. Loading reads the
 * rows without a deletion time and decodes them table by table; saving upserts the local records
 * of a table and then, if deletions are to be propagated, marks the remote rows that the snapshot
 * lacks as deleted. One Context goes through all steps of a save with the user, the device, the
 * deletion time and the set of ids known to be deleted. That set decides which rows must be
 * revived and is stored again after each change, so a save that stops halfway keeps what it
 * learned.
 */
#include "data/supabase_bible_study_repository.h"

#include "services/backend/paged_select.h"
#include "services/backend/supabase_client.h"
#include "services/device/device_registration_service.h"
#include "services/network/network_errors.h"
#include "services/sync/sync_client.h"
#include "services/sync/sync_request.h"
#include "services/sync/synced_row_limit.h"
#include "utils/iso_time.h"
#include "utils/log.h"

#include <QCryptographicHash>
#include <QHash>

using namespace JsonRead;
using namespace std::chrono_literals;

namespace {

const QString kPassages = QStringLiteral("user_passages");
const QString kTopics = QStringLiteral("user_topics");
const QString kNotes = QStringLiteral("user_notes");
const QString kMarkups = QStringLiteral("user_markups");
const QString kReferences = QStringLiteral("user_references");
const QString kPassageTopics = QStringLiteral("user_passage_topics");
const QString kVerseNotes = QStringLiteral("user_verse_notes");
const QString kAppearances = QStringLiteral("user_verse_note_appearances");
// A conflict key names the columns by which an upsert finds the existing row, so it must match a
// unique constraint of the table. dedupeByConflictKey splits the same text at its commas.
const QString kIdConflict = QStringLiteral("id,user_id");
const QString kPairConflict = QStringLiteral("user_id,passage_id,topic_id");

// ---- record → row ----

Json passageRow(const BiblePassage &passage)
{
    // The whole passage travels in "data", and passageFromRow reads nothing else.
    return Json{{"id", ss(passage.id)}, {"data", passage.toJson()}};
}

Json topicRow(const Topic &topic)
{
    return Json{{"id", ss(topic.id)}, {"name", ss(topic.name)}, {"color", ss(topic.color)}, {"description", jsonOrNull(topic.description)},
        {"is_custom", topic.isCustom}, {"passage_count", topic.passageCount}, {"created_at", topic.createdAt},
        {"updated_at", topic.updatedAt}};
}

Json noteRow(const StudyNote &note)
{
    return Json{{"id", ss(note.id)}, {"passage_id", ss(note.passageId)}, {"title", ss(note.title)}, {"content", ss(note.content)},
        {"topic_ids", jsonStringList(note.topicIds)}, {"created_at", note.createdAt}, {"updated_at", note.updatedAt}};
}

Json markupRow(const Markup &markup)
{
    // The full record goes into "data", and the other columns repeat parts of it. markupFromRow
    // prefers "data", so a field that must survive a round trip has to be in Markup::toJson.
    const Json data = markup.toJson();
    return Json{{"id", ss(markup.id)}, {"passage_id", jsonOrNull(markup.passageId)}, {"type", data["type"]}, {"color", ss(markup.color)},
        {"created_at", markup.createdAt}, {"book_id", jsonOrNull(markup.bookId)},
        {"chapter", markup.chapter ? Json(*markup.chapter) : Json(nullptr)}, {"translation_id", ss(markup.translationId)}, {"data", data}};
}

Json referenceRow(const ReferenceLink &link)
{
    return Json{{"id", ss(link.id)}, {"from_passage_id", ss(link.fromPassageId)}, {"to_passage_id", ss(link.toPassageId)},
        {"type", ss(referenceTypeName(link.type))}, {"note", jsonOrNull(link.note)}, {"created_at", link.createdAt}};
}

Json verseNoteRow(const VerseNote &note)
{
    // A note that was never updated sends its creation time. updated_at goes out as ISO text in
    // UTC, while created_at stays a number of milliseconds; verseNoteFromRow reads the two
    // accordingly.
    const qint64 updated = note.updatedAt.value_or(note.createdAt);
    return Json{{"id", ss(note.id)}, {"title", ss(note.title)}, {"content", ss(note.content)}, {"topic_ids", jsonStringList(note.topicIds)},
        {"created_at", note.createdAt}, {"updated_at", ss(IsoTime::utcMs(QDateTime::fromMSecsSinceEpoch(updated, Qt::UTC)))}};
}

Json appearanceRow(const VerseNoteAppearance &appearance)
{
    // Starting from an array makes an appearance without verses send an empty list instead of
    // null.
    Json verses = Json::array();
    for (const VerseRef &verse : appearance.verses) {
        verses.push_back(verse.toJson());
    }
    return Json{{"id", ss(appearance.id)}, {"note_id", ss(appearance.noteId)}, {"verses", verses}, {"created_at", appearance.createdAt}};
}

// ---- row → record ----

BiblePassage passageFromRow(const Json &row)
{
    return BiblePassage::fromJson(requiredObject(row, "data"));
}

// Strict apart from the description: a missing or mistyped column throws, and decodeRows then
// fails the whole table.
Topic topicFromRow(const Json &row)
{
    Topic topic;
    topic.id = requiredString(row, "id");
    topic.name = requiredString(row, "name");
    topic.color = requiredString(row, "color");
    topic.description = optionalString(row, "description");
    topic.isCustom = requiredBool(row, "is_custom");
    topic.passageCount = int(requiredInt(row, "passage_count"));
    topic.createdAt = requiredInt(row, "created_at");
    topic.updatedAt = requiredInt(row, "updated_at");
    return topic;
}

StudyNote noteFromRow(const Json &row)
{
    StudyNote note;
    note.id = requiredString(row, "id");
    note.passageId = requiredString(row, "passage_id");
    note.title = requiredString(row, "title");
    note.content = requiredString(row, "content");
    note.topicIds = requiredStringList(row, "topic_ids");
    note.createdAt = requiredInt(row, "created_at");
    note.updatedAt = requiredInt(row, "updated_at");
    return note;
}

Markup markupFromRow(const Json &row)
{
    // A row with a data object is decoded from that alone, and its other columns are ignored. The
    // code below serves rows without one, taking what the columns offer and fixed values for fill
    // and translation.
    if (const Json *data = optionalObject(row, "data")) {
        return Markup::fromJson(*data);
    }
    Markup markup;
    markup.id = requiredString(row, "id");
    markup.passageId = optionalString(row, "passage_id");
    markup.type = markupTypeFromString(stringOr(row, "type", QString()));
    markup.color = stringOr(row, "color", QStringLiteral("#FFFFFF"));
    markup.createdAt = requiredInt(row, "created_at");
    markup.fill = false;
    markup.translationId = QStringLiteral("kjv");
    return markup;
}

ReferenceLink referenceFromRow(const Json &row)
{
    ReferenceLink link;
    link.id = requiredString(row, "id");
    link.fromPassageId = requiredString(row, "from_passage_id");
    link.toPassageId = requiredString(row, "to_passage_id");
    link.type = referenceTypeFromString(requiredString(row, "type"));
    link.note = optionalString(row, "note");
    link.createdAt = requiredInt(row, "created_at");
    return link;
}

// More lenient than noteFromRow: title, content and topic ids fall back to empty values, and only
// the id and the creation time are required.
VerseNote verseNoteFromRow(const Json &row)
{
    VerseNote note;
    note.id = requiredString(row, "id");
    note.title = stringOr(row, "title", QString());
    note.content = stringOr(row, "content", QString());
    note.topicIds = stringListOr(row, "topic_ids", {});
    note.createdAt = requiredTruncatedInt(row, "created_at");
    if (const auto updated = optionalString(row, "updated_at")) {
        // Text that does not parse as a time leaves updatedAt unset instead of failing the row.
        // Microseconds are cut to milliseconds: 1500999 becomes 1500.
        if (const auto micros = IsoTime::parseMicros(*updated)) {
            note.updatedAt = *micros / 1000;
        }
    }
    return note;
}

VerseNoteAppearance appearanceFromRow(const Json &row)
{
    VerseNoteAppearance appearance;
    appearance.id = requiredString(row, "id");
    appearance.noteId = requiredString(row, "note_id");
    // Without a list of verses the appearance is still returned, with no verses in it.
    if (const Json *verses = optionalList(row, "verses")) {
        for (const Json &verse : *verses) {
            appearance.verses.append(VerseRef::fromJson(verse));
        }
    }
    appearance.createdAt = requiredTruncatedInt(row, "created_at");
    return appearance;
}

// Decodes all rows or none: the first bad row ends the work. Its FormatError is thrown again with
// the table and, where the row has a text id, that id, so that the message leads to the record.
template<typename T>
QList<T> decodeRows(const QString &table, const QList<Json> &rows, T (*decode)(const Json &))
{
    QList<T> records;
    records.reserve(rows.size());
    for (const Json &row : rows) {
        try {
            records.append(decode(requireObject(row, "row")));
        } catch (const FormatError &error) {
            const QString id
                = row.is_object() && row.contains("id") && row["id"].is_string() ? qs(row["id"].get<std::string>()) : QString();
            throw FormatError(
                QStringLiteral("Bad %1 row%2: %3").arg(table, id.isEmpty() ? QString() : QStringLiteral(" ") + id, error.message()));
        }
    }
    return records;
}

// Gives a key column as comparable text: a string as it is, without quotes, and other values as
// their JSON, so the number 7 gives 7. Null gives the same text that dedupeByConflictKey uses for
// an absent column.
QString textOfKeyValue(const Json &value)
{
    if (value.is_null()) {
        return QStringLiteral("null");
    }
    return value.is_string() ? qs(value.get<std::string>()) : qs(value.dump());
}

// For the key columns that are read without a record decoder; an absent, null or non-text value
// throws instead of giving an empty id.
QString rowText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || !it->is_string()) {
        throw FormatError(QStringLiteral("expected text in \"%1\"").arg(QLatin1String(key)));
    }
    return qs(it->get<std::string>());
}

// Every page of a select as one JSON list, for the retry wrapper.
Task<Json> selectAllAsJson(SupabaseClient &client, PostgrestQuery query)
{
    auto reading = selectAllPages(client, std::move(query));
    const QList<Json> rows = co_await reading;
    // An explicit array, so that a select without rows gives an empty list and not null.
    Json list = Json::array();
    for (const Json &row : rows) {
        list.push_back(row);
    }
    co_return list;
}

// Selects the user's rows that are not marked deleted. The order is by the columns that identify a
// row for this user, because pages read one after another could repeat or skip rows if the order
// were not fixed. Pairs have no id and are ordered by both of their columns.
PostgrestQuery liveQuery(const QString &table, const QString &userId, const QString &columns)
{
    PostgrestQuery query(table);
    query.select(columns).eq(QStringLiteral("user_id"), ss(userId)).isNull(QStringLiteral("deleted_at"));
    if (table == kPassageTopics) {
        query.order(QStringLiteral("passage_id")).order(QStringLiteral("topic_id"));
    } else {
        query.order(QStringLiteral("id"));
    }
    return query;
}

} // namespace

// The state of one save, passed by reference through its table steps. It holds the client by
// reference too, so both must outlive every step.
struct SupabaseBibleStudyRepository::Context
{
    SupabaseClient &client;
    QString userId;
    QString deviceId;
    // Taken once, so all rows deleted by one save carry the same time.
    std::string deleteTime;
    // When false, each table step ends after its upserts and no remote row is marked deleted.
    bool propagate = true;
    // Limits which remote rows may be deleted. Without a value, any row missing from the snapshot
    // may be; an empty set allows none.
    std::optional<StudyRowIds> deletable;
    // Ids this device knows as deleted on the backend. A local record found here is sent with an
    // explicit null deletion time, which brings its row back.
    StudyRowIds known;
};

// Ties a table name to its set in StudyRowIds, so that syncIdKeyed picks the matching set from
// both known and deletable.
struct SupabaseBibleStudyRepository::IdTable
{
    QString name;
    QSet<QString> StudyRowIds::*set;
};

// PostgreSQL refuses an upsert that would touch the same row twice, so rows with equal key columns
// are reduced to one. The last row wins but takes the place of the first: a1, b, a2 with a1 and a2
// sharing a key gives a2, b. Key columns missing from the row count as null, as user_id would if
// it were left out.
QList<Json> dedupeByConflictKey(const QString &table, const QList<Json> &rows, const QString &conflictKey)
{
    QStringList columns;
    for (const QString &column : conflictKey.split(QLatin1Char(','))) {
        columns.append(column.trimmed());
    }
    QList<Json> kept;
    QHash<QString, qsizetype> place;
    for (const Json &row : rows) {
        QStringList parts;
        for (const QString &column : columns) {
            const auto it = row.find(ss(column));
            parts.append(it == row.end() ? QStringLiteral("null") : textOfKeyValue(*it));
        }
        // A zero character separates the parts, so that "ab" with "c" and "a" with "bc" give
        // different keys.
        const QString key = parts.join(QChar(0));
        const auto found = place.constFind(key);
        if (found != place.constEnd()) {
            kept[*found] = row;
        } else {
            place.insert(key, kept.size());
            kept.append(row);
        }
    }
    const qsizetype dropped = rows.size() - kept.size();
    if (dropped > 0) {
        debugPrint(QStringLiteral("[Sync] %1: dropped %2 row(s) sharing an (%3) key before upsert — local data has duplicate ids.")
                       .arg(table)
                       .arg(dropped)
                       .arg(conflictKey));
    }
    return kept;
}

SupabaseBibleStudyRepository::SupabaseBibleStudyRepository()
    : SupabaseBibleStudyRepository(SupabaseBibleStudyRepositoryDeps{})
{ }

SupabaseBibleStudyRepository::SupabaseBibleStudyRepository(SupabaseBibleStudyRepositoryDeps deps)
    : m_deps(deps)
    , m_known(deps.prefs)
{ }

// Throws StateError when there is no signed-in client, before a request is made. The entry points
// load, loadDeletedIds and save call it first.
SupabaseClient &SupabaseBibleStudyRepository::signedInClient() const
{
    SupabaseClient *client = signedInSyncClient(m_deps.client);
    if (!client) {
        throw StateError(kNotAuthenticated);
    }
    return *client;
}

Task<QList<Json>> SupabaseBibleStudyRepository::live(SupabaseClient &client, QString table, QString userId, QString columns)
{
    auto reading = boundedSyncRequest(client.scheduler(), table, selectAllPages(client, liveQuery(table, userId, columns)));
    co_return co_await reading;
}

// The counterpart of live: the same user filter and order, but only rows that carry a deletion
// time.
Task<QList<Json>> SupabaseBibleStudyRepository::deletedRows(SupabaseClient &client, QString table, QString userId, QString columns)
{
    PostgrestQuery query(table);
    query.select(columns).eq(QStringLiteral("user_id"), ss(userId)).notNull(QStringLiteral("deleted_at"));
    if (table == kPassageTopics) {
        query.order(QStringLiteral("passage_id")).order(QStringLiteral("topic_id"));
    } else {
        query.order(QStringLiteral("id"));
    }
    auto reading = boundedSyncRequest(client.scheduler(), table, selectAllPages(client, std::move(query)));
    co_return co_await reading;
}

Task<BibleStudySnapshot> SupabaseBibleStudyRepository::load()
{
    SupabaseClient &client = signedInClient();
    // Read once before the first wait, so that all eight selects ask for the same user even if the
    // session changes meanwhile.
    const QString userId = client.currentUserId();
    const QString all = QStringLiteral("*");
    BibleStudySnapshot snapshot;
    // The tables are read one after another, and an exception from any of them leaves load without
    // a result, so a caller never gets a partly filled snapshot.
    QList<Json> rows = co_await live(client, kPassages, userId, all);
    snapshot.passages = decodeRows(kPassages, rows, &passageFromRow);
    rows = co_await live(client, kTopics, userId, all);
    snapshot.topics = decodeRows(kTopics, rows, &topicFromRow);
    rows = co_await live(client, kNotes, userId, all);
    snapshot.notes = decodeRows(kNotes, rows, &noteFromRow);
    rows = co_await live(client, kMarkups, userId, all);
    snapshot.markups = decodeRows(kMarkups, rows, &markupFromRow);
    rows = co_await live(client, kReferences, userId, all);
    snapshot.references = decodeRows(kReferences, rows, &referenceFromRow);
    rows = co_await live(client, kPassageTopics, userId, all);
    for (const Json &row : rows) {
        try {
            const QString passageId = rowText(row, "passage_id");
            // One row holds one pair, so the list is fetched, extended and put back: rows (p1, t1)
            // and (p1, t2) end as p1 with t1, t2. A passage's first row starts from the empty list
            // that value returns.
            QStringList topics = snapshot.passageTopics.value(passageId);
            topics.append(rowText(row, "topic_id"));
            snapshot.passageTopics.insert(passageId, std::move(topics));
        } catch (const FormatError &error) {
            throw FormatError(QStringLiteral("Bad %1 row: %2").arg(kPassageTopics, error.message()));
        }
    }
    rows = co_await live(client, kVerseNotes, userId, all);
    snapshot.verseNotes = decodeRows(kVerseNotes, rows, &verseNoteFromRow);
    rows = co_await live(client, kAppearances, userId, all);
    snapshot.verseNoteAppearances = decodeRows(kAppearances, rows, &appearanceFromRow);
    co_return snapshot;
}

// Collects the ids of rows marked deleted, table by table. Pairs are handled apart because they
// have no id column; their entry is the joined key from StudyRowIds::pairKey, the same form that
// syncPassageTopics compares.
Task<RemoteDeletedIds> SupabaseBibleStudyRepository::loadDeletedIds()
{
    SupabaseClient &client = signedInClient();
    const QString userId = client.currentUserId();
    RemoteDeletedIds deleted;
    const QString pairColumns = QStringLiteral("passage_id,topic_id");
    const QString idColumn = QStringLiteral("id");
    const QList<Json> pairs = co_await deletedRows(client, kPassageTopics, userId, pairColumns);
    for (const Json &row : pairs) {
        deleted.passageTopics.insert(StudyRowIds::pairKey(rowText(row, "passage_id"), rowText(row, "topic_id")));
    }
    const std::pair<QString, QSet<QString> StudyRowIds::*> tables[] = {
        {kPassages, &StudyRowIds::passages},
        {kTopics, &StudyRowIds::topics},
        {kNotes, &StudyRowIds::notes},
        {kMarkups, &StudyRowIds::markups},
        {kReferences, &StudyRowIds::references},
        {kVerseNotes, &StudyRowIds::verseNotes},
        {kAppearances, &StudyRowIds::verseNoteAppearances},
    };
    for (const auto &table : tables) {
        const QList<Json> rows = co_await deletedRows(client, table.first, userId, idColumn);
        for (const Json &row : rows) {
            (deleted.*table.second).insert(rowText(row, "id"));
        }
    }
    co_return deleted;
}

// Runs the action up to three times, but only network errors and timeouts lead to another try;
// other exceptions leave at once. The action is a function and not a task because each try needs a
// new request. A try that timed out may still have reached the backend, so the action must be
// harmless when repeated, as the upserts, selects and fixed-value updates here are.
Task<Json> SupabaseBibleStudyRepository::withSyncRetry(
    SupabaseClient &client, QString what, std::function<Task<Json>()> action)
{
    for (int attempt = 1;; ++attempt) {
        // The error is kept for use after the handlers, since co_await is not allowed inside a
        // catch block.
        std::exception_ptr transient;
        try {
            auto request = boundedSyncRequest(client.scheduler(), what, action());
            co_return co_await request;
        } catch (const NetworkError &) {
            transient = std::current_exception();
        } catch (const TimeoutError &) {
            transient = std::current_exception();
        }
        if (attempt == 3) {
            std::rethrow_exception(transient);
        }
        // The pause grows with the attempt: 400 ms after the first failure and 800 ms after the
        // second. The third failure is thrown above without a pause.
        co_await client.scheduler().sleep(400ms * attempt);
    }
}

// Names a row in the record of refusals, for example user_notes/n1. Pair rows have no id, so their
// whole JSON text stands in for it.
QString SupabaseBibleStudyRepository::refusalKey(const QString &table, const Json &row)
{
    const auto id = row.find("id");
    return table + QLatin1Char('/') + (id != row.end() ? textOfKeyValue(*id) : QString::fromUtf8(toJsonBytes(row)));
}

// True only if the row's text is exactly the one refused earlier. An edited row has another digest
// and so gets a new try. The text must come from toJsonBytes, as it does for noteRefused, or the
// digests would not match.
bool SupabaseBibleStudyRepository::refusedAsBefore(const QString &table, const Json &row, const QByteArray &text) const
{
    const auto found = m_refused.constFind(refusalKey(table, row));
    return found != m_refused.constEnd() && *found == QCryptographicHash::hash(text, QCryptographicHash::Sha1);
}

void SupabaseBibleStudyRepository::noteRefused(const QString &table, const Json &row, const QByteArray &text)
{
    const QString key = refusalKey(table, row);
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    // Logs once per refused content: a repeat finds its digest already noted. A row without an
    // entry gives an empty value, which never equals a digest.
    if (m_refused.value(key) != digest) {
        debugPrint(QStringLiteral("[Sync] %1: too large to sync (%2 bytes, the backend keeps at most %3); it stays on this device")
                       .arg(key)
                       .arg(text.size())
                       .arg(kMaxSyncedRowBytes));
        m_refused.insert(key, digest);
    }
}

// Returns false only when the backend refuses the request for the size of a row, which tells
// upsertChunked to look for that row. Every other failure is thrown and ends the save.
Task<bool> SupabaseBibleStudyRepository::upsertUnlessTooLarge(SupabaseClient &client, QString table, Json rows, QString conflictKey)
{
    SupabaseClient *target = &client;
    // The arguments are captured by value because withSyncRetry may call this several times,
    // building the request anew each time.
    std::function<Task<Json>()> send = [target, table, rows, conflictKey] { return target->upsert(table, rows, conflictKey); };
    try {
        auto sending = withSyncRetry(client, table, std::move(send));
        co_await sending;
    } catch (const BackendHttpError &error) {
        if (!isRowTooLargeRefusal(error)) {
            throw;
        }
        co_return false;
    }
    co_return true;
}

// Sends rows in three stages: duplicates are merged, rows too large or already refused are left
// out, and the rest goes in chunks. It returns normally even if some rows were left out, so a
// caller cannot conclude that every row was stored.
Task<> SupabaseBibleStudyRepository::upsertChunked(Context &context, QString table, QList<Json> rows, QString conflictKey)
{
    const QList<Json> unique = dedupeByConflictKey(table, rows, conflictKey);
    // A row the backend cannot keep is left out (and said once), so that it neither fails
    // the rows sent with it nor keeps the push failing: it goes again once it changed.
    QList<Json> sendable;
    sendable.reserve(unique.size());
    for (const Json &row : unique) {
        const QByteArray text = toJsonBytes(row);
        if (text.size() > kMaxSyncedRowBytes || refusedAsBefore(table, row, text)) {
            noteRefused(table, row, text);
            continue;
        }
        // This row is about to be sent, so an older refusal no longer applies; if the backend
        // refuses it again, it is noted again below.
        m_refused.remove(refusalKey(table, row));
        sendable.append(row);
    }
    SupabaseClient *client = &context.client;
    // The last chunk may be shorter: if kChunkSize were 100, 250 rows would go as 100, 100 and 50.
    // With nothing to send, no request is made.
    for (qsizetype start = 0; start < sendable.size(); start += kChunkSize) {
        Json chunk = Json::array();
        for (qsizetype i = start; i < std::min(sendable.size(), start + kChunkSize); ++i) {
            chunk.push_back(sendable[i]);
        }
        auto sending = upsertUnlessTooLarge(*client, table, chunk, conflictKey);
        if (co_await sending) {
            continue;
        }
        // The backend counts a row larger than it reads here: each row on its own finds it.
        for (const Json &row : chunk) {
            // Sends the row as a list of one, so the rows that fit are stored although their chunk
            // was refused.
            auto single = upsertUnlessTooLarge(*client, table, Json::array({row}), conflictKey);
            if (!co_await single) {
                // The noted digest keeps this row out of the chunks of later saves until its text
                // changes.
                noteRefused(table, row, toJsonBytes(row));
            }
        }
    }
}

// Brings one table with an id column in line with the local rows: new and changed rows first, then
// rows to revive, then deletions. The remote ids are read only after the upserts, and localIds
// holds every local row, including those too large to send, so a row kept only on this device does
// not get its remote copy deleted.
Task<> SupabaseBibleStudyRepository::syncIdKeyed(Context &context, const IdTable &table, QList<Json> rows)
{
    QSet<QString> &known = context.known.*table.set;
    QSet<QString> localIds;
    QList<Json> plain;
    QList<Json> recreated;
    for (Json &row : rows) {
        const QString id = qs(row["id"].get<std::string>());
        localIds.insert(id);
        // The row builders give no user_id, so it is added here from the context, along with the
        // device that writes. Both columns of the conflict key are then present.
        Json full = Json{{"id", row["id"]}, {"user_id", ss(context.userId)}};
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key() != "id") {
                full[it.key()] = it.value();
            }
        }
        full["device_id"] = ss(context.deviceId);
        // Only rows known as deleted send a deletion time, set to null. The others leave that
        // column out, so the upsert does not touch it. The two kinds go in separate requests
        // because a bulk upsert expects the same columns in each row.
        if (known.contains(id)) {
            full["deleted_at"] = nullptr;
            recreated.append(std::move(full));
        } else {
            plain.append(std::move(full));
        }
    }
    if (!plain.isEmpty()) {
        auto upserting = upsertChunked(context, table.name, std::move(plain), kIdConflict);
        co_await upserting;
    }
    if (!recreated.isEmpty()) {
        // Passed as a copy, not moved, because the ids are read from the list below.
        auto upserting = upsertChunked(context, table.name, recreated, kIdConflict);
        co_await upserting;
        for (const Json &row : recreated) {
            // Ids leave the known set only once the upsert has returned. If it throws, they stay,
            // and the next save sends the null deletion time again.
            known.remove(qs(row["id"].get<std::string>()));
        }
        m_known.store(context.userId, context.known);
    }
    if (!context.propagate) {
        co_return;
    }
    SupabaseClient *client = &context.client;
    const PostgrestQuery idsQuery = liveQuery(table.name, context.userId, QStringLiteral("id"));
    std::function<Task<Json>()> readIds = [client, idsQuery] { return selectAllAsJson(*client, idsQuery); };
    auto reading = withSyncRetry(*client, table.name, std::move(readIds));
    const Json remote = co_await reading;
    QStringList toDelete;
    for (const Json &row : remote) {
        const QString id = rowText(row, "id");
        // A remote row is deleted if it is missing locally and the limit permits it. With a and b
        // local, a, b, c and d remote, and only c in deletable, c is deleted and d stays; without
        // a limit both go.
        if (!localIds.contains(id) && (!context.deletable || (*context.deletable.*table.set).contains(id))) {
            toDelete.append(id);
        }
    }
    if (toDelete.isEmpty()) {
        co_return;
    }
    PostgrestQuery target(table.name);
    // The user filter is needed beside the ids because the conflict key makes an id unique only
    // together with its user.
    target.eq(QStringLiteral("user_id"), ss(context.userId)).in(QStringLiteral("id"), toDelete);
    // The row is marked, not removed, so other devices can learn of the deletion through
    // loadDeletedIds.
    const Json values = {{"deleted_at", context.deleteTime}, {"device_id", ss(context.deviceId)}};
    std::function<Task<Json>()> softDelete = [client, target, values] { return client->update(target, values); };
    auto deleting = withSyncRetry(*client, table.name, std::move(softDelete));
    co_await deleting;
    for (const QString &id : toDelete) {
        // Noted only after the update succeeded, and stored for each table, so a failure in a
        // later table does not lose it. A record that returns with this id is then revived.
        known.insert(id);
    }
    m_known.store(context.userId, context.known);
}

// Follows the same steps as syncIdKeyed for rows identified by passage and topic. Rows to revive
// are again sent apart from the plain ones, and deletions compare joined keys instead of ids.
Task<> SupabaseBibleStudyRepository::syncPassageTopics(Context &context, PassageTopicMap passageTopics)
{
    QSet<QString> &known = context.known.passageTopics;
    QSet<QString> localKeys;
    QList<Json> plain;
    QList<Json> recreated;
    for (const auto &entry : passageTopics) {
        for (const QString &topicId : entry.second) {
            const QString key = StudyRowIds::pairKey(entry.first, topicId);
            // A topic listed twice for one passage gives a single row.
            if (localKeys.contains(key)) {
                continue;
            }
            localKeys.insert(key);
            Json row = {{"user_id", ss(context.userId)}, {"passage_id", ss(entry.first)}, {"topic_id", ss(topicId)},
                {"device_id", ss(context.deviceId)}};
            if (known.contains(key)) {
                row["deleted_at"] = nullptr;
                recreated.append(std::move(row));
            } else {
                plain.append(std::move(row));
            }
        }
    }
    if (!plain.isEmpty()) {
        auto upserting = upsertChunked(context, kPassageTopics, std::move(plain), kPairConflict);
        co_await upserting;
    }
    if (!recreated.isEmpty()) {
        auto upserting = upsertChunked(context, kPassageTopics, recreated, kPairConflict);
        co_await upserting;
        for (const Json &row : recreated) {
            known.remove(StudyRowIds::pairKey(qs(row["passage_id"].get<std::string>()), qs(row["topic_id"].get<std::string>())));
        }
        m_known.store(context.userId, context.known);
    }
    if (!context.propagate) {
        co_return;
    }
    SupabaseClient *client = &context.client;
    const PostgrestQuery pairsQuery = liveQuery(kPassageTopics, context.userId, QStringLiteral("passage_id,topic_id"));
    std::function<Task<Json>()> readPairs = [client, pairsQuery] { return selectAllAsJson(*client, pairsQuery); };
    auto reading = withSyncRetry(*client, kPassageTopics, std::move(readPairs));
    const Json remote = co_await reading;
    for (const Json &row : remote) {
        const QString passageId = rowText(row, "passage_id");
        const QString topicId = rowText(row, "topic_id");
        const QString key = StudyRowIds::pairKey(passageId, topicId);
        // Skips pairs that are still local and, when a limit is given, pairs outside it.
        if (localKeys.contains(key) || (context.deletable && !context.deletable->passageTopics.contains(key))) {
            continue;
        }
        // Each pair gets its own update, since a row is matched by two columns together and a list
        // filter on each would also hit other combinations.
        PostgrestQuery target(kPassageTopics);
        target.eq(QStringLiteral("user_id"), ss(context.userId))
            .eq(QStringLiteral("passage_id"), ss(passageId))
            .eq(QStringLiteral("topic_id"), ss(topicId));
        const Json values = {{"deleted_at", context.deleteTime}, {"device_id", ss(context.deviceId)}};
        std::function<Task<Json>()> softDelete = [client, target, values] { return client->update(target, values); };
        auto deleting = withSyncRetry(*client, kPassageTopics, std::move(softDelete));
        co_await deleting;
        known.insert(key);
        // Stored after each pair, so if a later update fails, the deletions already made remain
        // known.
        m_known.store(context.userId, context.known);
    }
}

Task<> SupabaseBibleStudyRepository::save(BibleStudySnapshot snapshot, bool propagateDeletes, std::optional<StudyRowIds> deletable)
{
    SupabaseClient &client = signedInClient();
    // A service given through the dependencies takes precedence over the shared instance.
    DeviceRegistrationService &devices = m_deps.devices ? *m_deps.devices : DeviceRegistrationService::instance();
    Context context{client, client.currentUserId(), devices.getDeviceId(), ss(IsoTime::utcMs(client.clock().now())), propagateDeletes,
        std::move(deletable), {}};
    // Must be loaded before the first table step, which would otherwise treat every record as
    // plain and then store a set lacking the earlier ids.
    context.known = m_known.load(context.userId);

    const auto rowsOf = [](const auto &records, auto toRow) {
        QList<Json> rows;
        rows.reserve(records.size());
        for (const auto &record : records) {
            rows.append(toRow(record));
        }
        return rows;
    };
    const IdTable passages{kPassages, &StudyRowIds::passages};
    const IdTable topics{kTopics, &StudyRowIds::topics};
    const IdTable notes{kNotes, &StudyRowIds::notes};
    const IdTable markups{kMarkups, &StudyRowIds::markups};
    const IdTable references{kReferences, &StudyRowIds::references};
    const IdTable verseNotes{kVerseNotes, &StudyRowIds::verseNotes};
    const IdTable appearances{kAppearances, &StudyRowIds::verseNoteAppearances};

    // Each table is finished before the next begins. An exception ends the save with the earlier
    // tables already written; a later save can repeat them, because the upserts find the same rows
    // by key.
    auto step1 = syncIdKeyed(context, passages, rowsOf(snapshot.passages, &passageRow));
    co_await step1;
    auto step2 = syncIdKeyed(context, topics, rowsOf(snapshot.topics, &topicRow));
    co_await step2;
    auto step3 = syncIdKeyed(context, notes, rowsOf(snapshot.notes, &noteRow));
    co_await step3;
    auto step4 = syncIdKeyed(context, markups, rowsOf(snapshot.markups, &markupRow));
    co_await step4;
    auto step5 = syncIdKeyed(context, references, rowsOf(snapshot.references, &referenceRow));
    co_await step5;
    auto step6 = syncPassageTopics(context, snapshot.passageTopics);
    co_await step6;
    auto step7 = syncIdKeyed(context, verseNotes, rowsOf(snapshot.verseNotes, &verseNoteRow));
    co_await step7;
    auto step8 = syncIdKeyed(context, appearances, rowsOf(snapshot.verseNoteAppearances, &appearanceRow));
    co_await step8;
}
