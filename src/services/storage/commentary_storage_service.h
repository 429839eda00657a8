#pragma once

#include "models/commentary_compact_index.h"
#include "models/commentary_manifest_entry.h"
#include "services/backend/bounded_select.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AssetSource;
class Clock;
class LibrarySyncService;
class PreferenceStore;

struct CommentaryStorageDeps
{
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
    LibrarySyncService *librarySync = nullptr;
    AssetSource *assets = nullptr; // built-in commentaries' indexes
    BackendReader backend; // the catalogue read of the hydration
};

// The commentaries installed on the device: their manifest under "commentary_manifest"
// (device-wide), their compact indexes below the documents folder's "commentaries/", and
// the indexes loaded on demand, parsed off the UI loop and shared read-only. Every change
// of the manifest is saved, then notified (`changed`), then mirrored to the account's
// installed library without waiting.
class CommentaryStorageService : public QObject
{
    Q_OBJECT

public:
    static inline const QString kManifestKey = QStringLiteral("commentary_manifest");
    static inline const QString kFolderMarker = QStringLiteral("commentaries");
    static inline const QString kContentType = QStringLiteral("commentary");

    static CommentaryStorageService &instance();
    CommentaryStorageService();
    explicit CommentaryStorageService(CommentaryStorageDeps deps, QObject *parent = nullptr);

    // Reads the stored manifest, moves its paths onto the current documents folder, drops
    // the installs whose data file is gone, then starts the catalogue hydration. A stored
    // text that does not decode throws; the manifest stays empty and the text untouched
    // (a copy is kept under "commentary_manifest_damaged_v<n>").
    Task<> initialize();

    QList<CommentaryManifestEntry> manifest() const { return m_manifest; }
    QSet<QString> loadedIds() const { return m_loadedIds; }
    std::optional<CommentaryManifestEntry> getEntry(const QString &id) const;

    // The loaded index of an installed commentary; nullopt when the id is not installed or
    // its index cannot be read. Concurrent calls share one load.
    Task<std::optional<CommentaryCompactIndexPtr>> loadInstalled(QString id);
    // The indexes that load, in manifest order, loaded one after another.
    Task<QList<CommentaryCompactIndexPtr>> loadAllInstalled();

    // Adds the entry, or replaces the one with its id in place (forgetting its loaded
    // index); only a new id is mirrored.
    Task<> install(CommentaryManifestEntry entry);
    // Removes the entry and its data and portrait files (not a built-in one's); the
    // folder stays. An unknown id changes nothing.
    Task<> uninstall(QString id);

    // Runs `action` with notifications held back, then notifies once if anything changed,
    // also when the action throws (the error is rethrown).
    template<typename T>
    Task<T> holdNotifications(std::function<Task<T>()> action);

Q_SIGNALS:
    void changed();

private:
    struct Load
    {
        SharedFuture<std::optional<CommentaryCompactIndexPtr>> result;
    };

    PreferenceStore &prefs() const;
    void notify();
    void releaseHold();
    void save();
    void forget(const QString &id);
    void pruneMissingInstalls();
    Task<> hydrateCatalogMeta();
    Task<std::optional<CommentaryCompactIndexPtr>> load(CommentaryManifestEntry entry);
    Task<std::optional<CommentaryCompactIndexPtr>> parseInstalled(CommentaryManifestEntry entry);

    CommentaryStorageDeps m_deps;
    QList<CommentaryManifestEntry> m_manifest;
    QHash<QString, CommentaryCompactIndexPtr> m_loaded;
    QSet<QString> m_loadedIds;
    QHash<QString, std::shared_ptr<Load>> m_inFlight;
    int m_holdDepth = 0;
    bool m_pendingNotification = false;
};

template<typename T>
Task<T> CommentaryStorageService::holdNotifications(std::function<Task<T>()> action)
{
    ++m_holdDepth;
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> result;
    try {
        auto running = action();
        if constexpr (std::is_void_v<T>) {
            co_await running;
            result.emplace();
        } else {
            result.emplace(co_await running);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    releaseHold();
    if (failure) {
        std::rethrow_exception(failure);
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*result);
    }
}
