/*
 * Keeps a user's sets of deleted row ids as one JSON object of string lists in the preference
 * store. Reading and writing both walk the same member table, so the two directions agree on
 * names. Nothing is cached here: each load parses the stored text again, and each store replaces
 * it whole.
 */
#include "data/known_study_deletions.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "utils/json.h"
#include "utils/log.h"

#include <algorithm>

namespace {

struct Member
{
    const char *key;
    QSet<QString> StudyRowIds::*set;
};

// A set without a row here is neither written nor read back. Renaming a key orphans the lists
// already stored under the old name.
constexpr Member kMembers[] = {
    {"passages", &StudyRowIds::passages},
    {"topics", &StudyRowIds::topics},
    {"notes", &StudyRowIds::notes},
    {"markups", &StudyRowIds::markups},
    {"references", &StudyRowIds::references},
    {"passageTopics", &StudyRowIds::passageTopics},
    {"verseNotes", &StudyRowIds::verseNotes},
    {"verseNoteAppearances", &StudyRowIds::verseNoteAppearances},
};

} // namespace

KnownStudyDeletions::KnownStudyDeletions(PreferenceStore *prefs)
    : m_prefs(prefs)
{ }

PreferenceStore &KnownStudyDeletions::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QString KnownStudyDeletions::keyFor(const QString &userId)
{
    // User "42" gives "study_known_deletions_v1_user_42".
    return kBaseKey + QStringLiteral("_user_") + userId;
}

StudyRowIds KnownStudyDeletions::load(const QString &userId) const
{
    StudyRowIds ids;
    const auto text = PerUserJsonStore::readStoredText(prefs(), keyFor(userId), QStringLiteral("SyncService"));
    if (!text || text->isEmpty()) {
        return ids;
    }
    try {
        const Json json = parseJsonObject(*text);
        for (const Member &member : kMembers) {
            for (const QString &id : JsonRead::stringListOr(json, member.key, {})) {
                (ids.*member.set).insert(id);
            }
        }
    } catch (const std::exception &error) {
        // Without them a re-created record may vanish again at the next pull, nothing worse.
        debugPrint(QStringLiteral("[SyncService] known deletions unreadable, starting empty: ") + errorMessage(error));
        PerUserJsonStore::keepDamagedValue(prefs(), keyFor(userId), QStringLiteral("SyncService"), errorMessage(error));
        // A fresh value, because `ids` may be half filled: a throw at "notes" comes after passages
        // and topics were inserted.
        return StudyRowIds();
    }
    return ids;
}

// Does not merge: ids missing from `ids` are forgotten.
void KnownStudyDeletions::store(const QString &userId, const StudyRowIds &ids) const
{
    Json json = Json::object();
    for (const Member &member : kMembers) {
        // QSet has no stable order; sorting gives equal sets equal text.
        QStringList sorted((ids.*member.set).begin(), (ids.*member.set).end());
        std::sort(sorted.begin(), sorted.end());
        json[member.key] = jsonStringList(sorted);
    }
    prefs().setString(keyFor(userId), toJsonString(json));
}
