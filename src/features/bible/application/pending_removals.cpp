/*
 * Keeps removed ids and their times in memory and mirrors them as one JSON object per user
 * namespace. Loading chooses the store and key that later writes use, so changes made before it
 * stay in memory only. Each write replaces the whole object. The order list must hold the same ids
 * as the map, so the two are changed together.
 */
#include "features/bible/application/pending_removals.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "utils/json.h"

PendingRemovals::PendingRemovals(QString prefix)
    : m_prefix(std::move(prefix))
{ }

QString PendingRemovals::key() const
{
    return m_prefix + QStringLiteral("_removed_") + m_namespace;
}

void PendingRemovals::load(PreferenceStore &prefs, const QString &userNamespace)
{
    // Bound before the read, so later writes go to this user's key even when reading fails. The
    // pointer is kept, so the store must outlive its use here. Clearing drops the previous user's
    // entries from memory only.
    m_prefs = &prefs;
    m_namespace = userNamespace;
    m_removed.clear();
    m_order.clear();
    const QString tag = QStringLiteral("PendingRemovals");
    try {
        const std::optional<Json> stored = PerUserJsonStore::readStoredJson(prefs, key(), tag);
        if (!stored) {
            return;
        }
        if (!stored->is_object()) {
            PerUserJsonStore::keepDamagedValue(prefs, key(), tag, QStringLiteral("expected a JSON object"));
            return;
        }
        bool skipped = false;
        for (auto it = stored->begin(); it != stored->end(); ++it) {
            // One bad entry does not cost the others: from {"a": 5, "b": "x"}, a is loaded and b
            // only sets the flag.
            if (!it.value().is_number_integer()) {
                skipped = true;
                continue;
            }
            const QString id = qs(it.key());
            if (!m_removed.contains(id)) {
                m_order.append(id);
            }
            m_removed.insert(id, it.value().get<qint64>());
        }
        if (skipped) {
            PerUserJsonStore::keepDamagedValue(prefs, key(), tag, QStringLiteral("a removal time that is not a whole number"));
        }
    } catch (...) {
        // Keeps what was read; a lost entry only lets one deletion come back.
    }
}

void PendingRemovals::add(const QString &id, qint64 removedAtMs)
{
    // An id added again keeps its first place in the order and only its time changes.
    if (!m_removed.contains(id)) {
        m_order.append(id);
    }
    m_removed.insert(id, removedAtMs);
    persist();
}

void PendingRemovals::forget(const QSet<QString> &ids)
{
    bool removed = false;
    for (const QString &id : ids) {
        // The removal stands before the || so that it runs for every id; the other way round,
        // short-circuiting would stop removing after the first hit.
        removed = m_removed.remove(id) > 0 || removed;
    }
    if (!removed) {
        return;
    }
    m_order.removeIf([this](const QString &id) { return !m_removed.contains(id); });
    persist();
}

void PendingRemovals::persist()
{
    if (!m_prefs) {
        return;
    }
    try {
        // With nothing pending the key itself is deleted instead of storing an empty object.
        if (m_removed.isEmpty()) {
            m_prefs->remove(key());
            return;
        }
        Json object = Json::object();
        for (const QString &id : m_order) {
            object[ss(id)] = m_removed.value(id);
        }
        m_prefs->setString(key(), toJsonString(object));
    } catch (...) {
        // Memory stays ahead of storage until the next write.
    }
}
