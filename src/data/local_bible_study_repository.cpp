#include "data/local_bible_study_repository.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"

namespace {

template<typename T>
QList<T> decodeList(const std::optional<QString> &text)
{
    QList<T> items;
    if (!text) {
        return items;
    }
    const Json json = parseJson(*text);
    if (!json.is_array()) {
        throw FormatError(QStringLiteral("expected a JSON list"));
    }
    items.reserve(qsizetype(json.size()));
    for (const Json &item : json) {
        items.append(T::fromJson(item));
    }
    return items;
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
    auto read = [&store](const QString &base) { return store.getString(UserSession::key(base)); };
    BibleStudySnapshot snapshot;
    if (const auto deleted = read(kDeletedTopicsKey)) {
        const Json json = parseJson(*deleted);
        if (!json.is_array()) {
            throw FormatError(QStringLiteral("expected a JSON list of deleted topic ids"));
        }
        for (const Json &id : json) {
            snapshot.deletedTopicIds.append(JsonRead::asString(id, "deleted topic id"));
        }
    }
    const QSet<QString> deleted(snapshot.deletedTopicIds.begin(), snapshot.deletedTopicIds.end());
    for (const Topic &topic : decodeList<Topic>(read(kTopicsKey))) {
        if (!deleted.contains(topic.id)) {
            snapshot.topics.append(topic);
        }
    }
    snapshot.passages = decodeList<BiblePassage>(read(kPassagesKey));
    snapshot.references = decodeList<ReferenceLink>(read(kReferencesKey));
    snapshot.notes = decodeList<StudyNote>(read(kNotesKey));
    snapshot.markups = decodeList<Markup>(read(kMarkupsKey));
    if (const auto pairs = read(kPassageTopicsKey)) {
        snapshot.passageTopics = PassageTopicMap::fromJson(parseJson(*pairs));
    }
    snapshot.verseNotes = decodeList<VerseNote>(read(kVerseNotesKey));
    snapshot.verseNoteAppearances = decodeList<VerseNoteAppearance>(read(kAppearancesKey));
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
