#pragma once

#include "models/hymns/hymnal_entries.h"
#include "services/backend/bounded_select.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class Clock;
class ConnectivityService;
class HymnStorageService;
class PreferenceStore;

struct HymnCollectionCatalogDeps
{
    BackendReader backend;
    HymnStorageService *storage = nullptr;
    ConnectivityService *connectivity = nullptr;
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
    const Clock *clock = nullptr;
    // The score fetch of a hymnal's hymns; left out, prefetchHymnScores over `backend`.
    std::function<Task<std::optional<int>>(QStringList ids, std::function<void(double)> onProgress)> prefetchScores;
};

// The hosted hymnals: the catalogue, the install of one below the documents folder
// ("hymnals/<id>/": ".keep", "index.compact.json", "cover.png" when it has a cover) with
// the scores of its hymns, and at start the refresh of installs the catalogue has moved on
// from and, on Wi-Fi, the scores an earlier install could not fetch.
class HymnCollectionCatalogService
{
public:
    static constexpr std::chrono::seconds kCatalogReadLimit{30};
    // Progress shares of an install: the data file, then the scores of its hymns.
    static constexpr double kDataShare = 0.3;

    static HymnCollectionCatalogService &instance();
    HymnCollectionCatalogService();
    explicit HymnCollectionCatalogService(HymnCollectionCatalogDeps deps);

    // Every row, by sort order then name, both descending with empty values last. Throws
    // StateError "Supabase is not configured. ..." without a backend, and the read's or a
    // row's error.
    Task<QList<HymnalCatalogEntry>> fetchCatalog();

    // Downloads the data file (decoded when ".gz") and the cover, installs the hymnal and
    // fetches its scores; progress runs 0 to 0.3 over the data, 0.3 to 1 over the scores.
    // An id that is not one plain folder name fails before anything is written; any
    // download error propagates as it came, before the install leaving the manifest as it
    // was (the old data file too: the new one replaces it only once complete).
    Task<> downloadAndInstall(HymnalCatalogEntry entry, std::function<void(double)> onProgress = {});

    // Fetches the scores of the installed hymnal's hymns; once the fetch could run, marks
    // the version's scores as fetched ("hymnal_scores_cached.<id>.v<version>").
    Task<> cacheScores(QString hymnalId, int version, std::function<void(double)> onProgress = {});

    // Re-installs, one after another, the installed hymnals whose catalogue version is
    // higher, then back-fills scores. Every failure is swallowed.
    Task<> refreshOutdatedInstalls();
    // On Wi-Fi (or wired), fetches the scores of installed hymnals not marked as fetched.
    Task<> backfillScores();

    static QString scoresFlagKey(const QString &hymnalId, int version);

private:
    HymnStorageService &storage() const;
    PreferenceStore &prefs() const;
    Task<bool> tryDownloadAndInstall(HymnalCatalogEntry entry);
    Task<bool> tryCacheScores(QString hymnalId, int version);

    HymnCollectionCatalogDeps m_deps;
};
