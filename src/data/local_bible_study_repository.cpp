#include "data/local_bible_study_repository.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/state/per_user_json_store.h"
#include "utils/errors.h"

namespace {

const QString kStudyRepositoryTag = QStringLiteral("LocalBibleStudyRepository");

// One collection: its records up to the first that fails to decode. A value that does
// not decode whole is kept aside before the next save writes the collection again.
template<typename T, typename Decode>
QList<T> readList(PreferenceStore &store, const QString &key, Decode decode)
{
    QList<T> items;
    const std::optional<Json> json = PerUserJsonStore::readStoredJson(store, key, kStudyRepositoryTag);
    if (!json) {
        return items;
    }
    if (!json->is_array()) {
        PerUserJsonStore::keepDamagedValue(store, key, kStudyRepositoryTag, QStringLiteral("expected a JSON list"));
        return items;
    }
    items.reserve(qsizetype(json->size()));
    for (const Json &item : *json) {
        try {
            items.append(decode(item));
        } catch (const std::exception &error) {
            PerUserJsonStore::keepDamagedValue(store, key, kStudyRepositoryTag, errorMessage(error));
            break;
        }
    }
    return items;
}

template<typename T>
QList<T> readRecords(PreferenceStore &store, const QString &key)
{
    return readList<T>(store, key, [](const Json &item) { return T::fromJson(item); });
}

template<typename T>
QString encodeList(const QList<T> &items)
{
    Json json = Json::array();
    for (const T &item : items) {
        json.push_back(item.toJson());
    }
    return toJsonString(json);
}

} // namespace

LocalBibleStudyRepository::LocalBibleStudyRepository(PreferenceStore *prefs)
    : m_prefs(prefs)
{ }

PreferenceStore &LocalBibleStudyRepository::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

BibleStudySnapshot LocalBibleStudyRepository::loadNow() const
{
    PreferenceStore &store = prefs();
    BibleStudySnapshot snapshot;
    snapshot.deletedTopicIds = readList<QString>(
        store, UserSession::key(kDeletedTopicsKey), [](const Json &id) { return JsonRead::asString(id, "deleted topic id"); });
    const QSet<QString> deleted(snapshot.deletedTopicIds.begin(), snapshot.deletedTopicIds.end());
    for (const Topic &topic : readRecords<Topic>(store, UserSession::key(kTopicsKey))) {
        if (!deleted.contains(topic.id)) {
            snapshot.topics.append(topic);
        }
    }
    snapshot.passages = readRecords<BiblePassage>(store, UserSession::key(kPassagesKey));
    snapshot.references = readRecords<ReferenceLink>(store, UserSession::key(kReferencesKey));
    snapshot.notes = readRecords<StudyNote>(store, UserSession::key(kNotesKey));
    snapshot.markups = readRecords<Markup>(store, UserSession::key(kMarkupsKey));
    const QString pairsKey = UserSession::key(kPassageTopicsKey);
    if (const std::optional<Json> pairs = PerUserJsonStore::readStoredJson(store, pairsKey, kStudyRepositoryTag)) {
        try {
            snapshot.passageTopics = PassageTopicMap::fromJson(*pairs);
        } catch (const std::exception &error) {
            PerUserJsonStore::keepDamagedValue(store, pairsKey, kStudyRepositoryTag, errorMessage(error));
        }
    }
    snapshot.verseNotes = readRecords<VerseNote>(store, UserSession::key(kVerseNotesKey));
    snapshot.verseNoteAppearances = readRecords<VerseNoteAppearance>(store, UserSession::key(kAppearancesKey));
    return snapshot;
}

void LocalBibleStudyRepository::saveNow(const BibleStudySnapshot &snapshot) const
{
    PreferenceStore &store = prefs();
    store.setString(UserSession::key(kTopicsKey), encodeList(snapshot.topics));
    store.setString(UserSession::key(kPassagesKey), encodeList(snapshot.passages));
    store.setString(UserSession::key(kReferencesKey), encodeList(snapshot.references));
    store.setString(UserSession::key(kNotesKey), encodeList(snapshot.notes));
    store.setString(UserSession::key(kMarkupsKey), encodeList(snapshot.markups));
    store.setString(UserSession::key(kPassageTopicsKey), toJsonString(snapshot.passageTopics.toJson()));
    store.setString(UserSession::key(kVerseNotesKey), encodeList(snapshot.verseNotes));
    store.setString(UserSession::key(kAppearancesKey), encodeList(snapshot.verseNoteAppearances));
    store.setString(UserSession::key(kDeletedTopicsKey), toJsonString(jsonStringList(snapshot.deletedTopicIds)));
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
