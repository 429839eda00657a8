/*
 * Ties one JSON list to one user: a load takes the current namespace, and later writes build their
 * key from that kept value, not from whoever is current by then. Ids and times come from one
 * clock, held by reference, so a clock passed in must outlive the store.
 */
#include "features/study/application/personal_records_store.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/mint_id.h"
#include "utils/clock.h"

PersonalRecordsStore::PersonalRecordsStore(QString tag, QString baseKey, PersonalRecordsStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_tag(std::move(tag))
    , m_baseKey(std::move(baseKey))
    , m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

PreferenceStore &PersonalRecordsStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QString PersonalRecordsStore::storedKey() const
{
    return m_baseKey + QLatin1Char('_') + m_namespace;
}

bool PersonalRecordsStore::isCurrentUser() const
{
    return m_namespace == UserSession::currentNamespace();
}

std::optional<Json> PersonalRecordsStore::readStoredElements()
{
    // Set before the read, because storedKey() is built from it: namespace "u1" with
    // "personal_hymn_refs_v1" gives "personal_hymn_refs_v1_u1".
    m_namespace = UserSession::currentNamespace();
    std::optional<Json> stored = PerUserJsonStore::readStoredJson(prefs(), storedKey(), m_tag);
    if (!stored) {
        return std::nullopt;
    }
    if (!stored->is_array()) {
        keepUnreadable(QStringLiteral("expected a JSON list"));
        return std::nullopt;
    }
    Json elements = Json::array();
    // A list of an object, a number and a null yields just the object; the skipped elements vanish
    // from storage at the next write, which replaces the whole list.
    for (Json &element : *stored) {
        if (element.is_object()) {
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

void PersonalRecordsStore::keepUnreadable(const QString &problem)
{
    PerUserJsonStore::keepDamagedValue(prefs(), storedKey(), m_tag, problem);
}

void PersonalRecordsStore::writeStoredList(const Json &list)
{
    prefs().setString(storedKey(), toJsonString(list));
}

QString PersonalRecordsStore::newId(const QString &prefix) const
{
    return mintBase36Id(prefix, m_clock);
}

QDateTime PersonalRecordsStore::nowLocal() const
{
    return m_clock.now().toLocalTime();
}
