/*
 * Caches a fixed set of per-user JSON values and writes changes through to the preference store. A
 * load replaces the whole cache, value answers from the cache alone, and setValue updates
 * preference and cache together. The user's key is worked out at each preference access, so after
 * a change of user the cache keeps the former values until the next load.
 */
#include "shared/state/per_user_json_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/errors.h"
#include "utils/log.h"

PerUserJsonStore::PerUserJsonStore(QString tag, QStringList baseKeys, Reads reads, PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_tag(std::move(tag))
    , m_baseKeys(std::move(baseKeys))
    , m_reads(reads)
    , m_prefs(prefs)
{ }

PreferenceStore &PerUserJsonStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QCoro::Task<> PerUserJsonStore::initialize()
{
    if (m_loaded && m_reads == Reads::once) {
        co_return;
    }
    load();
}

QCoro::Task<> PerUserJsonStore::reload()
{
    m_loaded = false;
    auto loading = initialize();
    co_await loading;
}

void PerUserJsonStore::load()
{
    // Filled aside and moved in whole, so a key that has vanished or no longer parses drops out
    // instead of keeping its former value.
    QHash<QString, Json> values;
    for (const QString &baseKey : m_baseKeys) {
        const std::optional<QString> text = prefs().getString(UserSession::key(baseKey));
        if (!text) {
            continue;
        }
        try {
            values.insert(baseKey, parseJson(*text));
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[%1] %2 unreadable: %3").arg(m_tag, baseKey, errorMessage(error)));
        }
    }
    m_values = std::move(values);
    m_loaded = true;
    Q_EMIT changed();
}

Json PerUserJsonStore::value(const QString &baseKey) const
{
    return m_values.value(baseKey, Json());
}

void PerUserJsonStore::setValue(const QString &baseKey, Json value)
{
    // An absent key compares as null, so setting null on one neither writes nor notifies.
    if (m_values.value(baseKey, Json()) == value) {
        return;
    }
    prefs().setString(UserSession::key(baseKey), toJsonString(value));
    m_values.insert(baseKey, std::move(value));
    Q_EMIT changed();
}
