/*
 * Finds a hymn's score by trying sources in order: downloaded files, then the remote or cached
 * copy, then a built-in sample for one id. loadHymnScore collects drawing, map and lyrics for a
 * view, while loadHymnScoreMap wants just the map and looks first in RecentHymnScoreMaps. Both put
 * a found map into that small list, so a later map request can skip the search. Exceptions end a
 * search but keep what was found so far.
 */
#include "services/hymns/hymn_score_loader.h"

#include "services/assets/asset_source.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "utils/file_writes.h"

#include <QFileInfo>

namespace {

// A null pointer in the dependencies stands for the process-wide instance. A given object is used
// by reference across suspensions, so it must outlive the load.
RecentHymnScoreMaps &recentMapsOf(const HymnScoreSourceDeps &deps)
{
    return deps.recentMaps ? *deps.recentMaps : RecentHymnScoreMaps::instance();
}

DownloadedHymnsStore &downloadsOf(const HymnScoreSourceDeps &deps)
{
    return deps.downloads ? *deps.downloads : DownloadedHymnsStore::instance();
}

// Trimming serves the test alone; text that is not blank is returned with its spaces and line
// breaks intact.
std::optional<QString> nonEmptyLyrics(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<QString> downloadedText(const std::optional<Json> &entry, const char *key)
{
    return entry ? hymnRecordText(*entry, key) : std::nullopt;
}

// A downloaded file named by the record, when it is there.
std::optional<QString> existingDownloadedFile(const std::optional<Json> &entry, const char *key)
{
    // A record can outlast its file; the path then counts as absent and the caller goes on to its
    // next source.
    std::optional<QString> path = downloadedText(entry, key);
    return path && QFileInfo::exists(*path) ? path : std::nullopt;
}

QByteArray scoreFileBytes(const QString &path)
{
    QByteArray bytes;
    if (!FileWrites::readAll(path, &bytes)) {
        throw StateError(QStringLiteral("cannot read ") + path);
    }
    return bytes;
}

// The installed library's lyrics of the hymn, when not blank; none on any error.
Task<std::optional<QString>> installedHymnLyrics(QString hymnId, HymnDataService *given)
{
    try {
        HymnDataService &library = given ? *given : HymnDataService::instance();
        auto loading = library.load();
        const HymnLibrary installed = co_await loading;
        for (const Hymn &hymn : installed.hymns) {
            if (hymn.id == hymnId) {
                // The first hymn with this id settles the matter: if its lyrics are blank the
                // result is none, and later entries are not looked at.
                co_return nonEmptyLyrics(hymn.lyrics);
            }
        }
    } catch (const std::exception &) {
        // No library, no lyrics.
    }
    co_return std::nullopt;
}

Task<HymnScoreBundle> loadWholeHymnScore(QString hymnId, HymnScoreSourceDeps deps)
{
    // Declared outside the try block, so that the parts filled in before an exception survive it
    // and are returned.
    HymnScoreBundle score;
    try {
        DownloadedHymnsStore &downloads = downloadsOf(deps);
        auto loading = downloads.initialize();
        // The record is asked for after initialize() has finished, so the lookup does not run
        // ahead of the store's loading.
        co_await loading;
        const std::optional<Json> entry = downloads.recordFor(hymnId);
        score.lyrics = downloadedText(entry, "lyrics");
        // Both files or neither: a score is never half from disk and half from elsewhere.
        const std::optional<QString> svgPath = existingDownloadedFile(entry, "score_svg_path");
        const std::optional<QString> mapPath = existingDownloadedFile(entry, "score_map_path");
        if (svgPath && mapPath) {
            score.svg = QString::fromUtf8(scoreFileBytes(*svgPath));
            score.map = HymnScoreMap::parse(scoreFileBytes(*mapPath));
        }
        // The drawing alone decides whether further sources are asked. When both downloaded files
        // were read, nothing is fetched, even if parsing gave no map.
        if (!score.svg) {
            auto fetching = fetchOrCachedHymnScore(hymnId, entry.has_value(), deps);
            const HymnRemoteScore remote = co_await fetching;
            score.svg = remote.svg;
            score.map = HymnScoreMap::parse(remote.mapJson);
            // Remote lyrics win over the downloaded ones, but blank remote text must not wipe out
            // lyrics already found.
            if (const std::optional<QString> lyrics = nonEmptyLyrics(remote.lyrics)) {
                score.lyrics = lyrics;
            }
        }
        // Reached without a drawing from disk or fetch. The sample replaces the map as well, so
        // that drawing and map belong together.
        if (!score.svg && hymnId == kSampleHymnId) {
            const AssetSource &assets = deps.assets ? *deps.assets : AssetSource::instance();
            score.svg = assets.loadStringSync(kSampleHymnSvgAsset);
            score.map = HymnScoreMap::parse(assets.loadBytesSync(kSampleHymnMapAsset));
        }
    } catch (const std::exception &) {
        // What was found before the error is shown.
    }
    // Placed after the catch block so that it also runs when the search failed. Blank downloaded
    // lyrics become none here, which opens the way to the installed library.
    score.lyrics = nonEmptyLyrics(score.lyrics);
    if (!score.lyrics) {
        auto finding = installedHymnLyrics(hymnId, deps.library);
        score.lyrics = co_await finding;
    }
    co_return score;
}

} // namespace

RecentHymnScoreMaps &RecentHymnScoreMaps::instance()
{
    static RecentHymnScoreMaps maps;
    return maps;
}

std::shared_ptr<const HymnScoreMap> RecentHymnScoreMaps::find(const QString &hymnId) const
{
    // A linear search is enough for at most twelve entries. Finding a map does not move it, so
    // lookups do not keep an entry from being dropped.
    for (const auto &entry : m_entries) {
        if (entry.first == hymnId) {
            return entry.second;
        }
    }
    return nullptr;
}

void RecentHymnScoreMaps::remember(const QString &hymnId, std::shared_ptr<const HymnScoreMap> map)
{
    // The old entry goes before the new one is appended, which keeps ids unique and renews their
    // place. With a to l stored, remembering a again puts b first, and a new m then pushes out b.
    m_entries.removeIf([&hymnId](const auto &entry) { return entry.first == hymnId; });
    m_entries.append({hymnId, std::move(map)});
    // Each call adds at most one entry, so removing one is enough to return to the limit.
    if (m_entries.size() > kCapacity) {
        m_entries.removeFirst();
    }
}

QStringList RecentHymnScoreMaps::ids() const
{
    QStringList ids;
    for (const auto &entry : m_entries) {
        ids.append(entry.first);
    }
    return ids;
}

Task<std::shared_ptr<const HymnScoreMap>> loadHymnScoreMap(QString hymnId, HymnScoreSourceDeps deps)
{
    RecentHymnScoreMaps &recent = recentMapsOf(deps);
    if (std::shared_ptr<const HymnScoreMap> known = recent.find(hymnId)) {
        co_return known;
    }
    std::shared_ptr<const HymnScoreMap> map;
    try {
        DownloadedHymnsStore &downloads = downloadsOf(deps);
        auto loading = downloads.initialize();
        co_await loading;
        if (const std::optional<QString> path = existingDownloadedFile(downloads.recordFor(hymnId), "score_map_path")) {
            map = HymnScoreMap::parse(scoreFileBytes(*path));
        }
        // True when there was no downloaded map file and also when its contents gave no map.
        if (!map) {
            auto fetching = fetchOrCachedHymnMap(hymnId, deps);
            const std::optional<QString> text = co_await fetching;
            map = HymnScoreMap::parse(text);
        }
    } catch (const std::exception &) {
        // The search ends with what it found.
    }
    // A failed search is not remembered, so the next call looks through the sources again.
    if (map) {
        recent.remember(hymnId, map);
    }
    co_return map;
}

Task<HymnScoreBundle> loadHymnScore(QString hymnId, HymnScoreSourceDeps deps)
{
    auto loading = loadWholeHymnScore(hymnId, deps);
    HymnScoreBundle score = co_await loading;
    // This function does not consult the recent maps but refreshes them, so a following
    // loadHymnScoreMap for the same id returns this very object without parsing.
    if (score.map) {
        recentMapsOf(deps).remember(hymnId, score.map);
    }
    co_return score;
}
