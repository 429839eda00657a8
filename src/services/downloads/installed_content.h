#pragma once

#include "services/backend/backend_config.h"
#include "services/backend/bounded_select.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

// The pieces a downloaded content kind's catalogue and storage share once its manifest is
// read (stored_manifest.h): the install folder, the manifest's list operations, the removal
// of an install's files and the cache of installed documents read from disk.

// A catalogue table's rows as entries (`Entry::fromJson`), in the order `query` asks, read
// within `limit`. Throws StateError with the not-configured message when the build names no
// backend; read errors pass on.
template<typename Entry>
Task<QList<Entry>> fetchCatalogEntries(BackendReader backend, PostgrestQuery query, std::chrono::milliseconds limit)
{
    if (!backend.isConfigured()) {
        throw StateError(BackendConfig::kNotConfiguredMessage);
    }
    auto reading = backend.select(std::move(query), limit);
    const QList<Json> rows = co_await reading;
    QList<Entry> entries;
    entries.reserve(rows.size());
    for (const Json &row : rows) {
        entries.append(Entry::fromJson(row));
    }
    co_return entries;
}

// Creates documents + "/" + `relativeFolder` with its empty ".keep" marker and answers the
// folder. Throws StateError "No documents folder to install <what> in" or "Cannot create
// <path>". The caller has checked every segment that came from outside.
Task<QString> createContentFolder(QString relativeFolder, QString what);

// Fetches a catalogue picture to folder + "/" + fileName and answers that path; none, with
// nothing fetched, when `url` is none or empty. Whatever the image's format, the file has
// that name: readers look for it. Fetch errors pass on.
Task<std::optional<QString>> storeCatalogPicture(std::optional<QString> url, QString folder, QString fileName);

// Deletes an install's data file, then the folder holding it with all it contains;
// failures are ignored.
void removeInstalledFiles(const QString &dataPath);

// Manifests are lists of entries with an `id`, a `dataPath` and `toJson`.

template<typename Entry>
std::optional<Entry> manifestEntryById(const QList<Entry> &manifest, const QString &id)
{
    for (const Entry &entry : manifest) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

template<typename Entry>
QList<Entry> manifestWithout(const QList<Entry> &manifest, const QString &id)
{
    QList<Entry> kept;
    for (const Entry &entry : manifest) {
        if (entry.id != id) {
            kept.append(entry);
        }
    }
    return kept;
}

// The manifest with `entry` in place of the entries of its id, sorted by `before` (a
// stable sort: equal entries keep their order).
template<typename Entry, typename Before>
QList<Entry> manifestWith(const QList<Entry> &manifest, Entry entry, Before before)
{
    QList<Entry> next = manifestWithout(manifest, entry.id);
    next.append(std::move(entry));
    std::stable_sort(next.begin(), next.end(), before);
    return next;
}

template<typename Entry>
Json manifestJson(const QList<Entry> &manifest)
{
    Json list = Json::array();
    for (const Entry &entry : manifest) {
        list.push_back(entry.toJson());
    }
    return list;
}

// The documents of installed items read from disk, by id, kept until forgotten. `T` is
// null when a read failed (a shared pointer, an optional): a failure is not kept, so the
// next load reads again. Concurrent loads of one id share one read; a read that a
// `forget` overtook (a new install, an uninstall) is answered but not kept.
template<typename T>
class InstalledDocumentCache
{
public:
    Task<T> load(QString id, std::function<Task<T>()> read)
    {
        if (const auto cached = m_documents.constFind(id); cached != m_documents.constEnd()) {
            co_return T(*cached);
        }
        if (const auto running = m_inFlight.constFind(id); running != m_inFlight.constEnd()) {
            const SharedFuture<T> joined = *running;
            co_return co_await joined;
        }
        const SharedFuture<T> started = share(read());
        m_inFlight.insert(id, started);
        T document = co_await started;
        if (const auto current = m_inFlight.constFind(id); current != m_inFlight.constEnd() && current->state() == started.state()) {
            m_inFlight.remove(id);
            if (document) {
                m_documents.insert(id, document);
            }
        }
        co_return document;
    }

    void forget(const QString &id)
    {
        m_documents.remove(id);
        m_inFlight.remove(id);
    }

    void clear()
    {
        m_documents.clear();
        m_inFlight.clear();
    }

private:
    QHash<QString, T> m_documents;
    QHash<QString, SharedFuture<T>> m_inFlight;
};
