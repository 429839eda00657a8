#pragma once

#include "services/backend/bounded_select.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class AssetSource;
class ConnectivityService;
class DownloadedHymnsStore;
class HymnDataService;
class HymnDownloadService;
class HymnScoreCache;
class RecentHymnScoreMaps;

// What the score sources read through; each left out is the app's own.
struct HymnScoreSourceDeps
{
    // The catalogue "hymn_catalog"; its scheduler also times the downloads.
    BackendReader backend;
    ConnectivityService *connectivity = nullptr;
    HymnScoreCache *cache = nullptr;
    DownloadedHymnsStore *downloads = nullptr;
    HymnDownloadService *downloadService = nullptr;
    // The installed hymn library, whose lyrics fill in when no score source has any.
    HymnDataService *library = nullptr;
    // The built-in sample score.
    const AssetSource *assets = nullptr;
    RecentHymnScoreMaps *recentMaps = nullptr;
};

// A hymn's score texts as the network or the cache gave them.
struct HymnRemoteScore
{
    std::optional<QString> lyrics;
    std::optional<QString> mapJson;
    std::optional<QString> svg;

    bool operator==(const HymnRemoteScore &) const = default;
};

// A text value of a catalogue row or a downloaded-hymn record; none for null, a missing
// key or any other type (their columns are each optional).
std::optional<QString> hymnRecordText(const Json &record, const char *key);

inline constexpr std::chrono::seconds kHymnScoreRowLimit{8};
// For both files of one score together, and for one catalogue read of a prefetch batch.
inline constexpr std::chrono::seconds kHymnScoreLimit{20};
inline constexpr int kHymnScoreBatch = 40;
inline constexpr int kHymnScoreGroup = 4;

// Every catalogue read and download waits for topicQueriesOnline (a backend configured
// and the device not offline). Failures are silent: they fall back to the cache, the
// cache to nothing. Loads in flight are not shared; each file is written whole, so the
// last writer of a file wins.

// The score map's text: the catalogue's `score_map_url` fetched (not cached), else the
// cached map, else nothing.
Task<std::optional<QString>> fetchOrCachedHymnMap(QString hymnId, HymnScoreSourceDeps deps = {});

// The hymn's lyrics, map and SVG. Online, the catalogue row gives the lyrics and both
// addresses; a row naming no map or no SVG answers its lyrics alone, at once. While the
// cache is not current for the SVG address both files are fetched together (20 s for
// both) and, when both answer 200, cached and, for a hymn in the user's downloads
// (`downloaded`), stored into its download too. Otherwise, and after any failure, the
// cache answers, with the row's lyrics when the row was read.
Task<HymnRemoteScore> fetchOrCachedHymnScore(QString hymnId, bool downloaded, HymnScoreSourceDeps deps = {});

// Fills the cache for a hymnal's hymns: catalogue rows 40 ids at a time (20 s each; a
// failed read counts as no rows), four rows' files at a time (both files within 20 s).
// After each batch reports ids done over all ids. Answers the number of rows now current
// in the cache; nullopt when offline or without a backend, 0 for no ids.
Task<std::optional<int>> prefetchHymnScores(
    QStringList hymnIds, std::function<void(double)> onProgress = {}, HymnScoreSourceDeps deps = {});
