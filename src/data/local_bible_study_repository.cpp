#include "data/local_bible_study_repository.h"

#include "data/default_topics.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/errors.h"
#include "utils/json_array_decode.h"
#include "utils/log.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <cstring>
#include <functional>
#include <vector>

namespace {

const QString kStudyRepositoryTag = QStringLiteral("LocalBibleStudyRepository");

// The stored text of a key as UTF-8, or none when absent. A value of another kind, or a
// row that reads as no value at all, is no JSON of its collection either.
std::optional<QByteArray> readStudyText(PreferenceStore &store, const QString &baseKey)
{
    const QString key = UserSession::key(baseKey);
    const std::optional<PreferenceValue> value = store.valueAsUtf8(key);
    if (!value) {
        if (store.contains(key)) {
            throw FormatError(key + QStringLiteral(" holds a row that reads as no value"));
        }
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = utf8BytesOf(*value);
    if (!bytes) {
        throw FormatError(key + QStringLiteral(" does not hold text"));
    }
    return bytes;
}

std::optional<Json> readStudyKey(PreferenceStore &store, const QString &baseKey)
{
    const std::optional<QByteArray> text = readStudyText(store, baseKey);
    if (!text) {
        return std::nullopt;
    }
    return parseJson(*text);
}

// The records of a collection key. A large user's collections run to megabytes (tens of
// thousands of marks), so the list is cut into its elements and decoded in parallel.
template<typename T>
std::optional<QList<T>> readStudyRecords(PreferenceStore &store, const QString &baseKey)
{
    const std::optional<QByteArray> text = readStudyText(store, baseKey);
    if (!text) {
        return std::nullopt;
    }
    qsizetype first = 0;
    while (first < text->size() && std::strchr(" \t\n\r", text->at(first)) && text->at(first) != '\0') {
        ++first;
    }
    if (first == text->size() || text->at(first) != '[') {
        // Malformed text fails as malformed; well-formed text of another shape as no list.
        parseJson(*text);
        throw FormatError(UserSession::key(baseKey) + QStringLiteral(" is not a list"));
    }
    return decodeJsonArrayElements<T>(*text, [](const Json &item) { return T::fromJson(item); });
}

// A verse note as the notes key stores it: the record's own keys and, after them, the
// appearances that name it ("appearances"), so that where a note shows can be made again
// from the notes when the index of appearances is lost or falls out of step with them. A
// reader of the record alone passes over the extra key.
struct StoredVerseNote
{
    QString id;
    VerseNote note;
    QList<VerseNoteAppearance> appearances;

    static StoredVerseNote fromJson(const Json &json)
    {
        StoredVerseNote stored;
        stored.note = VerseNote::fromJson(json);
        stored.id = stored.note.id;
        const auto found = json.find("appearances");
        if (found != json.end() && found->is_array()) {
            for (const Json &item : *found) {
                try {
                    VerseNoteAppearance appearance = VerseNoteAppearance::fromJson(item);
                    if (appearance.noteId == stored.id) {
                        stored.appearances.append(std::move(appearance));
                    }
                } catch (const std::exception &) {
                    // Only a second copy of an index entry: the index itself still counts.
                }
            }
        }
        return stored;
    }

    Json toJson() const
    {
        Json json = note.toJson();
        Json list = Json::array();
        for (const VerseNoteAppearance &appearance : appearances) {
            list.push_back(appearance.toJson());
        }
        json["appearances"] = std::move(list);
        return json;
    }

    bool operator==(const StoredVerseNote &) const = default;
};

QList<StoredVerseNote> storedVerseNotes(const QList<VerseNote> &notes, const QList<VerseNoteAppearance> &appearances)
{
    QHash<QString, QList<VerseNoteAppearance>> byNote;
    for (const VerseNoteAppearance &appearance : appearances) {
        byNote[appearance.noteId].append(appearance);
    }
    QList<StoredVerseNote> stored;
    stored.reserve(notes.size());
    for (const VerseNote &note : notes) {
        stored.append(StoredVerseNote{note.id, note, byNote.value(note.id)});
    }
    return stored;
}

// What a save last encoded under one key: the list, the JSON text of each of its records by
// position, and the buffer the list was written into (its capacity is kept, so that a save
// of megabytes does not have the system hand out fresh pages each time).
template<typename T>
struct EncodedStudyRecords
{
    QList<T> items;
    std::vector<std::string> texts;
    QByteArray list;
};

// The records as their JSON list, written as toJsonString writes it. A record equal to the
// one last encoded under its id is not encoded again: a save after one change encodes one
// record, not the whole list. Records mostly stay where they were, so each is first looked
// for at its own position, and by id only when the list has moved. `memory` is the key's.
template<typename T>
Utf8Text encodeStudyRecordsReusing(const QList<T> &items, std::any &memory)
{
    auto *encoded = std::any_cast<EncodedStudyRecords<T>>(&memory);
    if (!encoded) {
        memory = EncodedStudyRecords<T>{};
        encoded = std::any_cast<EncodedStudyRecords<T>>(&memory);
    }
    const QList<T> &lastItems = encoded->items;
    std::vector<std::string> &lastTexts = encoded->texts;
    // A last text is handed on once; a second record of the same id is encoded anew.
    std::vector<bool> handedOn(lastTexts.size(), false);
    QHash<QString, qsizetype> lastPosition;
    const auto findLast = [&](qsizetype at, const QString &id) -> qsizetype {
        if (at < lastItems.size() && lastItems[at].id == id) {
            return at;
        }
        if (lastPosition.isEmpty() && !lastItems.isEmpty()) {
            lastPosition.reserve(lastItems.size());
            for (qsizetype i = lastItems.size() - 1; i >= 0; --i) {
                lastPosition.insert(lastItems[i].id, i);
            }
        }
        return lastPosition.value(id, -1);
    };
    std::vector<std::string> texts;
    texts.reserve(std::size_t(items.size()));
    QByteArray &out = encoded->list;
    // Written and let go of by the last save, so the buffer is this key's alone again.
    out.resize(0);
    out += '[';
    for (qsizetype i = 0; i < items.size(); ++i) {
        const T &item = items[i];
        const qsizetype last = findLast(i, item.id);
        if (last >= 0 && !handedOn[std::size_t(last)] && lastItems[last] == item) {
            handedOn[std::size_t(last)] = true;
            texts.push_back(std::move(lastTexts[std::size_t(last)]));
        } else {
            texts.push_back(item.toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
        }
        if (i > 0) {
            out += ',';
        }
        out.append(texts.back().data(), qsizetype(texts.back().size()));
    }
    out += ']';
    encoded->items = items;
    lastTexts = std::move(texts);
    return Utf8Text{out};
}

} // namespace

const QStringList &LocalBibleStudyRepository::keys()
{
    static const QStringList all{kTopicsKey, kPassagesKey, kReferencesKey, kNotesKey, kMarkupsKey, kPassageTopicsKey, kVerseNotesKey,
        kAppearancesKey, kDeletedTopicsKey};
    return all;
}

LocalBibleStudyRepository::LocalBibleStudyRepository(PreferenceStore *prefs)
    : m_prefs(prefs)
{ }

LocalBibleStudyRepository::~LocalBibleStudyRepository() = default;

void LocalBibleStudyRepository::watch(PreferenceStore &store)
{
    if (m_watched == &store && m_watcher) {
        return;
    }
    // Another store (the process's one changed under a test): nothing written to the old
    // one says anything about this one.
    m_written.clear();
    m_watcher = std::make_unique<QObject>();
    m_watched = &store;
    QObject::connect(&store, &PreferenceStore::changed, m_watcher.get(), [this](const QString &key) { m_written.remove(key); });
    QObject::connect(&store, &QObject::destroyed, m_watcher.get(), [this] {
        m_written.clear();
        m_watched = nullptr;
    });
}

template<typename T, typename Encode>
void LocalBibleStudyRepository::writeIfChanged(PreferenceWrites &writes, QHash<QString, std::any> &batch, PreferenceStore &store,
    const QString &key, const QList<T> &list, Encode encode) const
{
    const auto last = m_written.constFind(key);
    if (last != m_written.constEnd() && last->store == &store) {
        const QList<T> *held = std::any_cast<QList<T>>(&last->list);
        // A list shares its data only while neither side has changed: the same data is
        // the same collection.
        if (held && held->size() == list.size() && held->constData() == list.constData()) {
            return;
        }
    }
    writes.append({key, PreferenceValue(encode())});
    batch.insert(key, std::any(list));
}

PreferenceStore &LocalBibleStudyRepository::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QList<Topic> LocalBibleStudyRepository::mergeWithDefaultTopics(const std::optional<QList<Topic>> &stored, const QSet<QString> &deletedIds)
{
    const QList<Topic> &builtIn = defaultTopics();
    QList<Topic> merged;
    if (!stored) {
        merged.reserve(builtIn.size());
        for (const Topic &topic : builtIn) {
            if (!deletedIds.contains(topic.id)) {
                merged.append(topic);
            }
        }
        return merged;
    }
    QHash<QString, const Topic *> byId;
    byId.reserve(builtIn.size());
    for (const Topic &topic : builtIn) {
        byId.insert(topic.id, &topic);
    }
    QSet<QString> present;
    merged.reserve(stored->size() + builtIn.size());
    for (const Topic &topic : *stored) {
        if (deletedIds.contains(topic.id)) {
            continue;
        }
        present.insert(topic.id);
        const Topic *table = topic.isCustom ? nullptr : byId.value(topic.id);
        if (!table) {
            merged.append(topic);
            continue;
        }
        Topic refreshed = topic;
        refreshed.name = table->name;
        refreshed.color = table->color;
        refreshed.description = table->description ? table->description : topic.description;
        merged.append(refreshed);
    }
    for (const Topic &topic : builtIn) {
        if (!present.contains(topic.id) && !deletedIds.contains(topic.id)) {
            merged.append(topic);
        }
    }
    return merged;
}

BibleStudySnapshot LocalBibleStudyRepository::loadNow()
{
    PreferenceStore &store = prefs();
    const QString ns = UserSession::currentNamespace();
    try {
        BibleStudySnapshot snapshot;
        if (const std::optional<Json> deleted = readStudyKey(store, kDeletedTopicsKey)) {
            if (!deleted->is_array()) {
                throw FormatError(UserSession::key(kDeletedTopicsKey) + QStringLiteral(" is not a list"));
            }
            for (const Json &id : *deleted) {
                snapshot.deletedTopicIds.append(JsonRead::asString(id, "deleted topic id"));
            }
        }
        const QSet<QString> deleted(snapshot.deletedTopicIds.begin(), snapshot.deletedTopicIds.end());
        snapshot.topics = mergeWithDefaultTopics(readStudyRecords<Topic>(store, kTopicsKey), deleted);
        snapshot.passages = readStudyRecords<BiblePassage>(store, kPassagesKey).value_or(QList<BiblePassage>());
        snapshot.references = readStudyRecords<ReferenceLink>(store, kReferencesKey).value_or(QList<ReferenceLink>());
        snapshot.notes = readStudyRecords<StudyNote>(store, kNotesKey).value_or(QList<StudyNote>());
        snapshot.markups = readStudyRecords<Markup>(store, kMarkupsKey).value_or(QList<Markup>());
        if (const std::optional<Json> pairs = readStudyKey(store, kPassageTopicsKey)) {
            snapshot.passageTopics = PassageTopicMap::fromJson(*pairs);
        }
        const QList<StoredVerseNote> verseNotes
            = readStudyRecords<StoredVerseNote>(store, kVerseNotesKey).value_or(QList<StoredVerseNote>());
        snapshot.verseNotes.reserve(verseNotes.size());
        QList<QList<VerseNoteAppearance>> carried;
        carried.reserve(verseNotes.size());
        for (const StoredVerseNote &note : verseNotes) {
            snapshot.verseNotes.append(note.note);
            carried.append(note.appearances);
        }
        snapshot.verseNoteAppearances = reconcileVerseNoteAppearances(
            readStudyRecords<VerseNoteAppearance>(store, kAppearancesKey).value_or(QList<VerseNoteAppearance>()), carried);
        m_unreadableNamespaces.remove(ns);
        return snapshot;
    } catch (...) {
        m_unreadableNamespaces.insert(ns);
        throw;
    }
}

QList<VerseNoteAppearance> LocalBibleStudyRepository::reconcileVerseNoteAppearances(
    const QList<VerseNoteAppearance> &index, const QList<QList<VerseNoteAppearance>> &carried)
{
    QSet<QString> known;
    known.reserve(index.size());
    for (const VerseNoteAppearance &appearance : index) {
        known.insert(appearance.id);
    }
    QList<VerseNoteAppearance> reconciled = index;
    for (const QList<VerseNoteAppearance> &appearances : carried) {
        for (const VerseNoteAppearance &appearance : appearances) {
            if (!known.contains(appearance.id)) {
                known.insert(appearance.id);
                reconciled.append(appearance);
            }
        }
    }
    if (reconciled.size() != index.size()) {
        debugPrint(QStringLiteral("[%1] %2 lacked %3 appearances its notes carry; they show again")
                       .arg(kStudyRepositoryTag, UserSession::key(kAppearancesKey))
                       .arg(reconciled.size() - index.size()));
    }
    return reconciled;
}

namespace {

template<typename T>
bool decodesAsStudyRecord(const Json &element)
{
    try {
        T::fromJson(element);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The list text of the elements of a damaged collection that still decode whole; none
// when not one does.
std::optional<QByteArray> wholeStudyRecords(const QByteArray &stored, const std::function<bool(const Json &)> &decodes)
{
    const std::optional<Json> elements = wholeJsonArrayElements(stored);
    if (!elements) {
        return std::nullopt;
    }
    Json kept = Json::array();
    for (const Json &element : *elements) {
        if (decodes(element)) {
            kept.push_back(element);
        }
    }
    if (kept.empty()) {
        return std::nullopt;
    }
    const std::string text = kept.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

namespace {

// One of the nine keys as the start-up checks it: read alone, as loadNow reads it, and
// what one element of it must decode as (none for the passage-topic map, which is no list).
struct StudyCollection
{
    QString base;
    std::function<void(PreferenceStore &)> read;
    std::function<bool(const Json &)> element;
};

const QList<StudyCollection> &studyCollections()
{
    static const QList<StudyCollection> collections{
        {LocalBibleStudyRepository::kDeletedTopicsKey,
            [](PreferenceStore &store) {
                if (const std::optional<Json> deleted = readStudyKey(store, LocalBibleStudyRepository::kDeletedTopicsKey)) {
                    if (!deleted->is_array()) {
                        throw FormatError(QStringLiteral("not a list"));
                    }
                    for (const Json &id : *deleted) {
                        JsonRead::asString(id, "deleted topic id");
                    }
                }
            },
            [](const Json &element) { return element.is_string(); }},
        {LocalBibleStudyRepository::kTopicsKey,
            [](PreferenceStore &store) { readStudyRecords<Topic>(store, LocalBibleStudyRepository::kTopicsKey); },
            &decodesAsStudyRecord<Topic>},
        {LocalBibleStudyRepository::kPassagesKey,
            [](PreferenceStore &store) { readStudyRecords<BiblePassage>(store, LocalBibleStudyRepository::kPassagesKey); },
            &decodesAsStudyRecord<BiblePassage>},
        {LocalBibleStudyRepository::kReferencesKey,
            [](PreferenceStore &store) { readStudyRecords<ReferenceLink>(store, LocalBibleStudyRepository::kReferencesKey); },
            &decodesAsStudyRecord<ReferenceLink>},
        {LocalBibleStudyRepository::kNotesKey,
            [](PreferenceStore &store) { readStudyRecords<StudyNote>(store, LocalBibleStudyRepository::kNotesKey); },
            &decodesAsStudyRecord<StudyNote>},
        {LocalBibleStudyRepository::kMarkupsKey,
            [](PreferenceStore &store) { readStudyRecords<Markup>(store, LocalBibleStudyRepository::kMarkupsKey); },
            &decodesAsStudyRecord<Markup>},
        {LocalBibleStudyRepository::kPassageTopicsKey,
            [](PreferenceStore &store) {
                if (const std::optional<Json> pairs = readStudyKey(store, LocalBibleStudyRepository::kPassageTopicsKey)) {
                    PassageTopicMap::fromJson(*pairs);
                }
            },
            nullptr},
        {LocalBibleStudyRepository::kVerseNotesKey,
            [](PreferenceStore &store) { readStudyRecords<StoredVerseNote>(store, LocalBibleStudyRepository::kVerseNotesKey); },
            &decodesAsStudyRecord<StoredVerseNote>},
        {LocalBibleStudyRepository::kAppearancesKey,
            [](PreferenceStore &store) { readStudyRecords<VerseNoteAppearance>(store, LocalBibleStudyRepository::kAppearancesKey); },
            &decodesAsStudyRecord<VerseNoteAppearance>},
    };
    return collections;
}

// Keeps aside, each whole, the current user's values that do not decode; answers the
// collections kept aside.
QList<const StudyCollection *> keepUnreadableStudyValues(PreferenceStore &store)
{
    QList<const StudyCollection *> kept;
    for (const StudyCollection &collection : studyCollections()) {
        try {
            collection.read(store);
        } catch (const std::exception &error) {
            if (PerUserJsonStore::keepDamagedValue(store, UserSession::key(collection.base), kStudyRepositoryTag, errorMessage(error))) {
                kept.append(&collection);
            }
        }
    }
    return kept;
}

} // namespace

QStringList LocalBibleStudyRepository::setAsideUnreadable()
{
    PreferenceStore &store = prefs();
    QStringList moved;
    // Only a value with a copy aside is touched; without one the load keeps failing.
    for (const StudyCollection *collection : keepUnreadableStudyValues(store)) {
        const QString key = UserSession::key(collection->base);
        // The records that still decode whole stay in use (a list cut in half keeps its
        // first half); the whole value is in the copy.
        const std::optional<StoredRow> row = store.storedRow(key);
        const std::optional<QByteArray> whole
            = row && collection->element ? wholeStudyRecords(row->bytes, collection->element) : std::nullopt;
        if (whole) {
            store.setValue(key, PreferenceValue(Utf8Text{*whole}));
            debugPrint(QStringLiteral("[%1] %2 keeps the records that still read whole").arg(kStudyRepositoryTag, key));
        } else {
            store.remove(key);
        }
        moved.append(key);
    }
    return moved;
}

void LocalBibleStudyRepository::saveNow(const BibleStudySnapshot &snapshot)
{
    PreferenceStore &store = prefs();
    const QString ns = UserSession::currentNamespace();
    PreferenceWrites writes;
    // A save after a failed load (the store cleared for a new user) would write over the
    // values that could not be read; they are kept once, beside the data, first.
    const bool keepUnreadable = m_unreadableNamespaces.contains(ns);
    const QString backupKey = UserSession::key(kUnreadableBackupKey);
    if (keepUnreadable) {
        // Each value that does not decode is kept aside whole, beside any earlier damage.
        keepUnreadableStudyValues(store);
    }
    if (keepUnreadable && !store.contains(backupKey)) {
        Json backup = Json::object();
        for (const QString &base : keys()) {
            const QString key = UserSession::key(base);
            if (const std::optional<QString> text = store.getString(key)) {
                backup[ss(key)] = ss(*text);
            }
        }
        writes.append({backupKey, PreferenceValue(toJsonString(backup))});
        debugPrint(QStringLiteral("[LocalBibleStudyRepository] kept the unreadable study data of %1 under %2 before saving over it")
                       .arg(ns, backupKey));
    }
    watch(store);
    QHash<QString, std::any> batch;
    const auto records = [this](const QString &key, const auto &items) {
        return [this, key, &items] { return encodeStudyRecordsReusing(items, m_recordTexts[key]); };
    };
    writeIfChanged(
        writes, batch, store, UserSession::key(kTopicsKey), snapshot.topics, records(UserSession::key(kTopicsKey), snapshot.topics));
    writeIfChanged(writes, batch, store, UserSession::key(kPassagesKey), snapshot.passages,
        records(UserSession::key(kPassagesKey), snapshot.passages));
    writeIfChanged(writes, batch, store, UserSession::key(kReferencesKey), snapshot.references,
        records(UserSession::key(kReferencesKey), snapshot.references));
    writeIfChanged(writes, batch, store, UserSession::key(kNotesKey), snapshot.notes, records(UserSession::key(kNotesKey), snapshot.notes));
    writeIfChanged(
        writes, batch, store, UserSession::key(kMarkupsKey), snapshot.markups, records(UserSession::key(kMarkupsKey), snapshot.markups));
    writeIfChanged(writes, batch, store, UserSession::key(kPassageTopicsKey), snapshot.passageTopics.entries(),
        [&snapshot] { return toJsonString(snapshot.passageTopics.toJson()); });
    // Each note carries the appearances that name it: the key is written again when either
    // list changed (its records are encoded again only where they did).
    const QString verseNotesKey = UserSession::key(kVerseNotesKey);
    const auto written = m_written.constFind(verseNotesKey);
    const bool verseNotesKept = written != m_written.constEnd() && written->store == &store && m_verseNoteSources.store == &store
        && m_verseNoteSources.notes.constData() == snapshot.verseNotes.constData()
        && m_verseNoteSources.notes.size() == snapshot.verseNotes.size()
        && m_verseNoteSources.appearances.constData() == snapshot.verseNoteAppearances.constData()
        && m_verseNoteSources.appearances.size() == snapshot.verseNoteAppearances.size();
    QList<StoredVerseNote> verseNotes;
    if (!verseNotesKept) {
        verseNotes = storedVerseNotes(snapshot.verseNotes, snapshot.verseNoteAppearances);
        writeIfChanged(writes, batch, store, verseNotesKey, verseNotes, records(verseNotesKey, verseNotes));
    }
    writeIfChanged(writes, batch, store, UserSession::key(kAppearancesKey), snapshot.verseNoteAppearances,
        records(UserSession::key(kAppearancesKey), snapshot.verseNoteAppearances));
    writeIfChanged(writes, batch, store, UserSession::key(kDeletedTopicsKey), snapshot.deletedTopicIds,
        [&snapshot] { return toJsonString(jsonStringList(snapshot.deletedTopicIds)); });
    if (!writes.isEmpty()) {
        store.setValues(writes);
    }
    // Only what is stored now counts as written; a failed batch above left nothing noted.
    for (auto it = batch.begin(); it != batch.end(); ++it) {
        m_written.insert(it.key(), WrittenCollection{&store, std::move(it.value())});
    }
    if (!verseNotesKept) {
        m_verseNoteSources = VerseNoteSources{&store, snapshot.verseNotes, snapshot.verseNoteAppearances};
    }
    if (keepUnreadable) {
        m_unreadableNamespaces.remove(ns);
    }
}

Task<BibleStudySnapshot> LocalBibleStudyRepository::load()
{
    co_return loadNow();
}

Task<> LocalBibleStudyRepository::save(BibleStudySnapshot snapshot)
{
    saveNow(snapshot);
    co_return;
}
