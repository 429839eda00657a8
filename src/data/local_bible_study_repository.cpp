#include "data/local_bible_study_repository.h"

#include "data/default_topics.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/state/per_user_json_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHash>

#include <functional>

namespace {

const QString kStudyRepositoryTag = QStringLiteral("LocalBibleStudyRepository");

// The stored text of a key, or none when absent. A value of another kind is no JSON of
// its collection either.
std::optional<Json> readStudyKey(PreferenceStore &store, const QString &baseKey)
{
    const QString key = UserSession::key(baseKey);
    const std::optional<PreferenceValue> value = store.value(key);
    if (!value) {
        return std::nullopt;
    }
    const QString *text = std::get_if<QString>(&*value);
    if (!text) {
        throw FormatError(key + QStringLiteral(" does not hold text"));
    }
    return parseJson(*text);
}

template<typename T>
std::optional<QList<T>> readStudyRecords(PreferenceStore &store, const QString &baseKey)
{
    const std::optional<Json> json = readStudyKey(store, baseKey);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_array()) {
        throw FormatError(UserSession::key(baseKey) + QStringLiteral(" is not a list"));
    }
    QList<T> items;
    items.reserve(qsizetype(json->size()));
    for (const Json &item : *json) {
        items.append(T::fromJson(item));
    }
    return items;
}

template<typename T>
QString encodeStudyRecords(const QList<T> &items)
{
    Json json = Json::array();
    for (const T &item : items) {
        json.push_back(item.toJson());
    }
    return toJsonString(json);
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
        snapshot.verseNotes = readStudyRecords<VerseNote>(store, kVerseNotesKey).value_or(QList<VerseNote>());
        snapshot.verseNoteAppearances
            = readStudyRecords<VerseNoteAppearance>(store, kAppearancesKey).value_or(QList<VerseNoteAppearance>());
        m_unreadableNamespaces.remove(ns);
        return snapshot;
    } catch (...) {
        m_unreadableNamespaces.insert(ns);
        throw;
    }
}

QStringList LocalBibleStudyRepository::setAsideUnreadable()
{
    PreferenceStore &store = prefs();
    // Each key decoded alone, as loadNow reads it.
    const QList<std::pair<QString, std::function<void()>>> readers{
        {kDeletedTopicsKey,
            [&store] {
                if (const std::optional<Json> deleted = readStudyKey(store, kDeletedTopicsKey)) {
                    if (!deleted->is_array()) {
                        throw FormatError(QStringLiteral("not a list"));
                    }
                    for (const Json &id : *deleted) {
                        JsonRead::asString(id, "deleted topic id");
                    }
                }
            }},
        {kTopicsKey, [&store] { readStudyRecords<Topic>(store, kTopicsKey); }},
        {kPassagesKey, [&store] { readStudyRecords<BiblePassage>(store, kPassagesKey); }},
        {kReferencesKey, [&store] { readStudyRecords<ReferenceLink>(store, kReferencesKey); }},
        {kNotesKey, [&store] { readStudyRecords<StudyNote>(store, kNotesKey); }},
        {kMarkupsKey, [&store] { readStudyRecords<Markup>(store, kMarkupsKey); }},
        {kPassageTopicsKey,
            [&store] {
                if (const std::optional<Json> pairs = readStudyKey(store, kPassageTopicsKey)) {
                    PassageTopicMap::fromJson(*pairs);
                }
            }},
        {kVerseNotesKey, [&store] { readStudyRecords<VerseNote>(store, kVerseNotesKey); }},
        {kAppearancesKey, [&store] { readStudyRecords<VerseNoteAppearance>(store, kAppearancesKey); }},
    };
    QStringList moved;
    for (const auto &[base, read] : readers) {
        try {
            read();
        } catch (const std::exception &error) {
            const QString key = UserSession::key(base);
            PerUserJsonStore::keepDamagedValue(store, key, kStudyRepositoryTag, errorMessage(error));
            // Only a value with a copy aside is removed; without one the load keeps failing.
            if (store.contains(PerUserJsonStore::damagedKey(key))) {
                store.remove(key);
                moved.append(key);
            }
        }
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
    writes.append({UserSession::key(kTopicsKey), PreferenceValue(encodeStudyRecords(snapshot.topics))});
    writes.append({UserSession::key(kPassagesKey), PreferenceValue(encodeStudyRecords(snapshot.passages))});
    writes.append({UserSession::key(kReferencesKey), PreferenceValue(encodeStudyRecords(snapshot.references))});
    writes.append({UserSession::key(kNotesKey), PreferenceValue(encodeStudyRecords(snapshot.notes))});
    writes.append({UserSession::key(kMarkupsKey), PreferenceValue(encodeStudyRecords(snapshot.markups))});
    writes.append({UserSession::key(kPassageTopicsKey), PreferenceValue(toJsonString(snapshot.passageTopics.toJson()))});
    writes.append({UserSession::key(kVerseNotesKey), PreferenceValue(encodeStudyRecords(snapshot.verseNotes))});
    writes.append({UserSession::key(kAppearancesKey), PreferenceValue(encodeStudyRecords(snapshot.verseNoteAppearances))});
    writes.append({UserSession::key(kDeletedTopicsKey), PreferenceValue(toJsonString(jsonStringList(snapshot.deletedTopicIds)))});
    store.setValues(writes);
    if (keepUnreadable) {
        m_unreadableNamespaces.remove(ns);
    }
}

QCoro::Task<BibleStudySnapshot> LocalBibleStudyRepository::load()
{
    co_return loadNow();
}

QCoro::Task<> LocalBibleStudyRepository::save(BibleStudySnapshot snapshot)
{
    saveNow(snapshot);
    co_return;
}
