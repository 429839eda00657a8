#pragma once

#include "services/backend/bounded_select.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class ConnectivityService;

// The scores of hymns kept on the device: below the documents folder, "hymn_scores/<hymn
// id>/" holds "score.svg", "score.map.json" and "meta.json" ({"svgUrl", "lyrics"}). An
// entry counts once both score files exist; it is current while its SVG address is the
// catalogue's.
//
// Stand-in: the reads of a score for the player and the score views come with the score
// loaders; this holds what the hymnal downloads need (write, freshness, removal).
class HymnScoreCache
{
public:
    static HymnScoreCache &instance();

    // Creates the hymn's folder and writes the three files; never fails.
    QCoro::Task<> write(QString hymnId, std::optional<QString> lyrics, QString mapJson, QString svg, std::optional<QString> svgUrl);
    QCoro::Task<bool> isCurrent(QString hymnId, QString svgUrl);
    // Deletes each hymn's folder with its files; a failure for one id does not stop the
    // others. Ids that are not one plain folder name are passed over.
    QCoro::Task<> remove(QStringList hymnIds);

    // The hymn's folder (not created), or nullopt without a documents folder or for an id
    // that is not one plain folder name.
    static QCoro::Task<std::optional<QString>> folderOf(QString hymnId);
};

struct HymnScorePrefetchDeps
{
    BackendReader backend;
    ConnectivityService *connectivity = nullptr;
    HymnScoreCache *cache = nullptr;
};

// Fetches the scores of the given hymns from the catalogue ("hymn_catalog": id,
// score_svg_url, score_map_url, lyrics) into the cache: 40 ids per read (20 s each; a
// failed read counts as no rows), four rows' files at a time (both files within 20 s).
// Reports ids done over all ids after each batch. Answers the number of rows now current
// in the cache; nullopt without a backend or while offline, 0 for no ids.
QCoro::Task<std::optional<int>> prefetchHymnScores(
    QStringList hymnIds, std::function<void(double)> onProgress = {}, HymnScorePrefetchDeps deps = {});

inline constexpr int kHymnScoreBatch = 40;
inline constexpr int kHymnScoreGroup = 4;
inline constexpr std::chrono::seconds kHymnScoreLimit{20};
