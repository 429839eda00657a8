/*
 * Keeps records in a hash for lookup by id and a separate id list for their order, as the hash has
 * none. The two must hold the same ids, so additions go through store() and removals touch both.
 * initialize() fills them from the stored JSON array and has to finish before put() or remove(),
 * which write the whole in-memory list back over the key. These two and clear() update the
 * preference store before they emit changed().
 */
#include "services/downloads/downloaded_records_store.h"

#include "services/downloads/content_storage_root.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <algorithm>

DownloadedRecordsStore::DownloadedRecordsStore(QString tag, Layout layout, PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_tag(std::move(tag))
    , m_layout(std::move(layout))
    , m_prefs(prefs)
{ }

PreferenceStore &DownloadedRecordsStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

Task<> DownloadedRecordsStore::initialize()
{
    if (m_loaded) {
        co_return;
    }
    if (std::optional<Json> list = PerUserJsonStore::readStoredJson(prefs(), m_layout.key, m_tag)) {
        QString problem;
        bool rebased = false;
        // Rebasing comes before the records are read, so the copies kept in memory already hold
        // the moved paths.
        if (!m_layout.rebaseMarker.isEmpty() && list->is_array()) {
            auto rebasing = rebaseStoredManifest(*list, m_layout.rebaseMarker);
            rebased = co_await rebasing;
        }
        if (!list->is_array()) {
            problem = QStringLiteral("expected a JSON list");
        } else {
            try {
                for (const Json &record : *list) {
                    // A non-object is skipped and reading goes on, while an exception from idOf
                    // ends the loop; both set `problem` and keep the records stored so far.
                    if (!record.is_object()) {
                        problem = QStringLiteral("a record that is not an object");
                        continue;
                    }
                    const QString id = m_layout.idOf(record);
                    if (id.isEmpty() && m_layout.skipsEmptyIds) {
                        continue;
                    }
                    store(id, record);
                }
            } catch (const std::exception &error) {
                problem = errorMessage(error);
            }
        }
        // A damaged list is not persisted here even if paths moved, because that would replace the
        // full stored list with its readable part.
        if (!problem.isEmpty()) {
            PerUserJsonStore::keepDamagedValue(prefs(), m_layout.key, m_tag, problem);
        } else if (rebased) {
            persist();
        }
    }
    // Set before the signal, so a listener that asks isLoaded() sees true.
    m_loaded = true;
    Q_EMIT changed();
}

std::optional<Json> DownloadedRecordsStore::entryFor(const QString &id) const
{
    const auto it = m_records.constFind(id);
    if (it == m_records.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

// A field that is not an integer counts as 0, adding nothing to the total and sorting behind any
// positive time.
qint64 DownloadedRecordsStore::intField(const Json &record, const std::string &key) const
{
    const Json &value = JsonRead::memberOrNull(record, key);
    return isJsonInteger(value) ? value.get<qint64>() : 0;
}

qint64 DownloadedRecordsStore::totalSizeBytes() const
{
    qint64 total = 0;
    for (const Json &record : m_records) {
        total += intField(record, m_layout.sizeKey);
    }
    return total;
}

QList<Json> DownloadedRecordsStore::all() const
{
    QList<Json> records;
    records.reserve(m_order.size());
    for (const QString &id : m_order) {
        records.append(m_records.value(id));
    }
    // Stable, so equal times keep their stored order: times 5, 9, 5 come out as 9, the first 5,
    // the second 5.
    std::stable_sort(records.begin(), records.end(),
        [this](const Json &a, const Json &b) { return intField(a, m_layout.downloadedAtKey) > intField(b, m_layout.downloadedAtKey); });
    return records;
}

Task<> DownloadedRecordsStore::put(Json record)
{
    const QString id = m_layout.idOf(record);
    if (id.isEmpty() && m_layout.skipsEmptyIds) {
        co_return;
    }
    store(id, std::move(record));
    persist();
    Q_EMIT changed();
}

Task<> DownloadedRecordsStore::remove(QString id)
{
    if (!m_records.remove(id)) {
        co_return;
    }
    m_order.removeOne(id);
    persist();
    Q_EMIT changed();
}

Task<> DownloadedRecordsStore::clear()
{
    m_order.clear();
    m_records.clear();
    prefs().remove(m_layout.key);
    Q_EMIT changed();
    co_return;
}

void DownloadedRecordsStore::store(const QString &id, Json record)
{
    // Appending only new ids keeps m_order free of duplicates; a second entry would make persist()
    // write the record twice.
    if (!m_records.contains(id)) {
        m_order.append(id);
    }
    m_records.insert(id, std::move(record));
}

void DownloadedRecordsStore::persist()
{
    Json list = Json::array();
    for (const QString &id : m_order) {
        list.push_back(m_records.value(id));
    }
    prefs().setString(m_layout.key, toJsonString(list));
}
