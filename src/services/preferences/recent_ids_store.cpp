/*
 * A user's recent ids are held in memory and written back whole by record(). read() fills m_ids
 * from the store and notes in m_namespace whose list it is; record() compares that with the
 * current user and reads again if they differ. A stored value that cannot be read gives an empty
 * list, after its row is handed to KeptAsideValues.
 */
#include "services/preferences/recent_ids_store.h"

#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/errors.h"
#include "utils/json.h"

namespace {

// The text stored under `key`; none when absent or empty, and none after keeping the row
// aside when it holds no text.
std::optional<QString> recentIdsStoredText(PreferenceStore &store, const QString &key, const QString &tag)
{
    const std::optional<PreferenceValue> stored = store.value(key);
    if (!stored) {
        if (store.contains(key)) {
            KeptAsideValues::keep(store, key, tag, QStringLiteral("the stored row reads as no value"));
        }
        return std::nullopt;
    }
    const QString *text = std::get_if<QString>(&*stored);
    if (!text) {
        KeptAsideValues::keep(store, key, tag, QStringLiteral("the stored row is not text"));
        return std::nullopt;
    }
    if (text->isEmpty()) {
        return std::nullopt;
    }
    return *text;
}

} // namespace

RecentIdsStore::RecentIdsStore(QString baseKey, QString tag, qsizetype capacity, PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_baseKey(std::move(baseKey))
    , m_tag(std::move(tag))
    , m_capacity(capacity)
    , m_prefs(prefs)
{ }

PreferenceStore &RecentIdsStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

Task<> RecentIdsStore::initialize()
{
    read();
    co_return;
}

void RecentIdsStore::read()
{
    PreferenceStore &store = prefs();
    m_namespace = UserSession::currentNamespace();
    const QString key = UserSession::key(m_baseKey);
    QStringList ids;
    if (const std::optional<QString> stored = recentIdsStoredText(store, key, m_tag)) {
        // A value that does not read is an empty list; it stays stored until the next
        // record, with a copy kept aside before that write.
        try {
            const Json value = parseJson(*stored);
            if (value.is_array()) {
                for (const Json &element : value) {
                    // Elements of other kinds are passed over without keeping a copy: ["a",3,"b"]
                    // gives a, b.
                    if (element.is_string()) {
                        ids.append(qs(element.get<std::string>()));
                    }
                }
            } else {
                KeptAsideValues::keep(store, key, m_tag, QStringLiteral("not a list"));
            }
        } catch (const std::exception &error) {
            KeptAsideValues::keep(store, key, m_tag, errorMessage(error));
        }
    }
    m_ids = std::move(ids);
    // Set even when nothing was stored, so record() does not read again for the same user.
    m_loaded = true;
    Q_EMIT changed();
}

Task<> RecentIdsStore::record(QString id)
{
    if (id.isEmpty()) {
        co_return;
    }
    if (!m_loaded || m_namespace != UserSession::currentNamespace()) {
        auto loading = initialize();
        co_await loading;
    }
    // With a, b, c held and a capacity of 3, recording c gives c, a, b, and recording d then gives
    // d, c, a. Only the recorded id loses its other places; repeats of other ids stay unless the
    // cut drops them.
    QStringList ids{id};
    for (const QString &other : std::as_const(m_ids)) {
        if (other != id) {
            ids.append(other);
        }
    }
    m_ids = ids.mid(0, m_capacity);
    Q_EMIT changed();
    // The key is built from the namespace the list was read for, so a change of user during
    // changed() cannot send the list to another user's key. It must match the key read() uses for
    // that namespace, or the next read would miss this write.
    prefs().setString(m_baseKey + QLatin1Char('_') + m_namespace, toJsonString(jsonStringList(m_ids)));
}
