/*
 * Supplies a hymn's score page and map from the remote catalogue when topicQueriesOnline allows
 * it, and from HymnScoreCache otherwise. The two fetch functions follow one path: read the
 * catalogue row, download what it points to, and fall through to a cache read when that yields
 * nothing. fetchOrCachedHymnScore also stores what it downloads, whereas fetchOrCachedHymnMap only
 * returns it. prefetchHymnScores fills the same cache ahead of time, batch by batch.
 */
#include "services/hymns/hymn_score_remote.h"

#include "services/backend/postgrest_query.h"
#include "services/downloads/binary_download_client.h"
#include "services/hymns/hymn_download_service.h"
#include "services/hymns/hymn_score_cache.h"
#include "services/topics/topic_data.h"
#include "utils/async.h"

#include <vector>

namespace {

const QString kHymnCatalogTable = QStringLiteral("hymn_catalog");

// Callers keep this reference across suspension points, so a cache passed in through deps must
// outlive the task that uses it.
HymnScoreCache &scoreCacheOf(const HymnScoreSourceDeps &deps)
{
    return deps.cache ? *deps.cache : HymnScoreCache::instance();
}

// One row of the catalogue for the hymn, or none; throws when the read fails.
Task<std::optional<Json>> catalogueRow(BackendReader backend, QString hymnId, QString columns)
{
    PostgrestQuery query(kHymnCatalogTable);
    query.select(columns).eq(QStringLiteral("id"), Json(ss(hymnId))).limit(1);
    auto reading = backend.select(query, kHymnScoreRowLimit);
    const QList<Json> rows = co_await reading;
    co_return rows.isEmpty() ? std::nullopt : std::optional<Json>(rows.front());
}

// The body of a 200 answer, or none for any other status and any failure.
Task<std::optional<QByteArray>> fetchHymnScoreFile(QString url)
{
    // A failed download becomes an empty optional, so fetchHymnScorePair can await both files and
    // compare the results without a handler of its own.
    try {
        auto reading = BinaryDownloadClient::readBytes(QUrl(url));
        co_return co_await reading;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// Exists only when both downloads succeeded, so the cache is handed a page and a map from the same
// fetch, never one without the other.
struct HymnScoreFiles
{
    QString svg;
    QString mapJson;
};

Task<std::optional<HymnScoreFiles>> fetchHymnScorePair(QString svgUrl, QString mapUrl)
{
    // Both requests are under way before either is awaited.
    auto svg = share(fetchHymnScoreFile(svgUrl));
    auto map = share(fetchHymnScoreFile(mapUrl));
    const std::optional<QByteArray> svgBytes = co_await svg;
    const std::optional<QByteArray> mapBytes = co_await map;
    if (!svgBytes || !mapBytes) {
        co_return std::nullopt;
    }
    co_return HymnScoreFiles{QString::fromUtf8(*svgBytes), QString::fromUtf8(*mapBytes)};
}

// Both files of a score within the one time limit; none when either fails or time runs out.
Task<std::optional<HymnScoreFiles>> fetchHymnScoreFiles(Scheduler &scheduler, QString svgUrl, QString mapUrl)
{
    auto fetching = withTimeout(scheduler, kHymnScoreLimit, fetchHymnScorePair(svgUrl, mapUrl));
    // The outer optional is empty when time ran out, the inner one when a download failed. Callers
    // treat both alike, so the next line folds them into one.
    const std::optional<std::optional<HymnScoreFiles>> files = co_await fetching;
    co_return files ? *files : std::nullopt;
}

// True means the score is in the cache, whether just written or already current; false covers a
// missing id or URL, a failed download and any standard exception. The row is taken by value
// because the coroutine still reads it after suspending.
Task<bool> cacheHymnScoreRow(HymnScoreCache &cache, Scheduler &scheduler, Json row)
{
    try {
        const QString id = JsonRead::textOrEmpty(row, "id");
        const QString svgUrl = JsonRead::textOrEmpty(row, "score_svg_url");
        const QString mapUrl = JsonRead::textOrEmpty(row, "score_map_url");
        if (id.isEmpty() || svgUrl.isEmpty() || mapUrl.isEmpty()) {
            co_return false;
        }
        // Asking first spares two downloads for a score that is already stored. The URL passed
        // here is the one handed to write further down.
        auto checking = cache.isCurrent(id, svgUrl);
        if (co_await checking) {
            co_return true;
        }
        auto fetching = fetchHymnScoreFiles(scheduler, svgUrl, mapUrl);
        const std::optional<HymnScoreFiles> files = co_await fetching;
        if (!files) {
            co_return false;
        }
        auto writing = cache.write(id, hymnRecordText(row, "lyrics"), files->mapJson, files->svg, svgUrl);
        co_await writing;
        co_return true;
    } catch (const std::exception &) {
        // The failure ends with this row, so the other rows of the group and the batches after it
        // carry on.
        co_return false;
    }
}

} // namespace

// Keeps absent apart from empty: a string comes back even when it is empty, a value of another
// type as none. The choice of lyrics in fetchOrCachedHymnScore rests on this difference.
std::optional<QString> hymnRecordText(const Json &record, const char *key)
{
    const Json &value = JsonRead::memberOrNull(record, key);
    return value.is_string() ? std::optional<QString>(qs(value.get<std::string>())) : std::nullopt;
}

Task<std::optional<QString>> fetchOrCachedHymnMap(QString hymnId, HymnScoreSourceDeps deps)
{
    auto checking = topicQueriesOnline(deps.backend, deps.connectivity);
    if (co_await checking) {
        try {
            auto reading = catalogueRow(deps.backend, hymnId, QStringLiteral("score_map_url"));
            const std::optional<Json> row = co_await reading;
            const QString mapUrl = row ? JsonRead::textOrEmpty(*row, "score_map_url") : QString();
            if (!mapUrl.isEmpty()) {
                auto fetching = withTimeout(deps.backend.scheduler(), kHymnScoreLimit, fetchHymnScoreFile(mapUrl));
                const std::optional<std::optional<QByteArray>> body = co_await fetching;
                // Two tests for two failures: the outer optional is empty on a timeout, the inner
                // one when the download itself failed.
                if (body && *body) {
                    co_return QString::fromUtf8(**body);
                }
            }
        } catch (const std::exception &) {
            // The cache answers instead.
        }
    }
    // Reached when offline, when the row or its map URL is missing, and after a failed or late
    // download. Unlike in fetchOrCachedHymnScore, an empty URL still lets the cache answer.
    auto reading = scoreCacheOf(deps).read(hymnId);
    const std::optional<HymnCachedScore> cached = co_await reading;
    co_return cached ? std::optional<QString>(cached->mapJson) : std::nullopt;
}

Task<HymnRemoteScore> fetchOrCachedHymnScore(QString hymnId, bool downloaded, HymnScoreSourceDeps deps)
{
    HymnScoreCache &cache = scoreCacheOf(deps);
    // Declared outside the try block so that lyrics already read survive a later failure and can
    // still be returned with the cached score.
    std::optional<QString> rowLyrics;
    auto checking = topicQueriesOnline(deps.backend, deps.connectivity);
    if (co_await checking) {
        try {
            auto reading = catalogueRow(deps.backend, hymnId, QStringLiteral("score_svg_url, score_map_url, lyrics"));
            const std::optional<Json> row = co_await reading;
            const QString svgUrl = row ? JsonRead::textOrEmpty(*row, "score_svg_url") : QString();
            const QString mapUrl = row ? JsonRead::textOrEmpty(*row, "score_map_url") : QString();
            rowLyrics = row ? hymnRecordText(*row, "lyrics") : std::nullopt;
            // The catalogue has no score for the hymn: an older cache entry is not shown.
            if (svgUrl.isEmpty() || mapUrl.isEmpty()) {
                co_return HymnRemoteScore{rowLyrics, std::nullopt, std::nullopt};
            }
            auto current = cache.isCurrent(hymnId, svgUrl);
            // A current entry needs no download: control leaves the try block and the cache read
            // at the end delivers it. A failed download takes the same way and may deliver an
            // older entry.
            if (!co_await current) {
                auto fetching = fetchHymnScoreFiles(deps.backend.scheduler(), svgUrl, mapUrl);
                const std::optional<HymnScoreFiles> files = co_await fetching;
                if (files) {
                    auto writing = cache.write(hymnId, rowLyrics, files->mapJson, files->svg, svgUrl);
                    co_await writing;
                    // For a downloaded hymn the new files also go to the download service, so that
                    // its saved score is renewed along with the cache.
                    if (downloaded) {
                        HymnDownloadService &service = deps.downloadService ? *deps.downloadService : HymnDownloadService::instance();
                        auto saving = service.saveScore(hymnId, files->svg, files->mapJson);
                        co_await saving;
                    }
                    co_return HymnRemoteScore{rowLyrics, files->mapJson, files->svg};
                }
            }
        } catch (const std::exception &) {
            // The cache answers instead, with the row's lyrics when they were read.
        }
    }
    auto reading = cache.read(hymnId);
    const std::optional<HymnCachedScore> cached = co_await reading;
    // Without a cache entry there is no score to show, but lyrics from the row are still worth
    // returning.
    if (!cached) {
        co_return HymnRemoteScore{rowLyrics, std::nullopt, std::nullopt};
    }
    // The test is for presence, not content: an empty text from the row still takes precedence
    // over cached lyrics.
    co_return HymnRemoteScore{rowLyrics ? rowLyrics : cached->lyrics, cached->mapJson, cached->svg};
}

// None means the catalogue could not be asked, which callers can tell from 0, where nothing was
// stored. Hymns whose cached score was already current count as stored too.
Task<std::optional<int>> prefetchHymnScores(QStringList hymnIds, std::function<void(double)> onProgress, HymnScoreSourceDeps deps)
{
    auto checking = topicQueriesOnline(deps.backend, deps.connectivity);
    if (!co_await checking) {
        co_return std::nullopt;
    }
    if (hymnIds.isEmpty()) {
        co_return 0;
    }
    HymnScoreCache &cache = scoreCacheOf(deps);
    int stored = 0;
    qsizetype done = 0;
    for (qsizetype start = 0; start < hymnIds.size(); start += kHymnScoreBatch) {
        const QStringList batch = hymnIds.mid(start, kHymnScoreBatch);
        PostgrestQuery query(kHymnCatalogTable);
        query.select(QStringLiteral("id, score_svg_url, score_map_url, lyrics")).in(QStringLiteral("id"), batch);
        auto reading = deps.backend.trySelect(query, kHymnScoreLimit);
        // A failed batch query becomes an empty list, so its hymns are skipped and the remaining
        // batches still run.
        const QList<Json> rows = (co_await reading).value_or(QList<Json>());
        for (qsizetype group = 0; group < rows.size(); group += kHymnScoreGroup) {
            std::vector<SharedFuture<bool>> running;
            for (qsizetype i = group; i < std::min(group + kHymnScoreGroup, rows.size()); ++i) {
                // All rows of a group are started here before the loop below awaits the first. The
                // next group begins only when every one has finished, so at most kHymnScoreGroup
                // rows are in progress at once.
                running.push_back(share(cacheHymnScoreRow(cache, deps.backend.scheduler(), rows[i])));
            }
            for (SharedFuture<bool> &row : running) {
                stored += (co_await row) ? 1 : 0;
            }
        }
        // Counts the ids asked for, not the rows that came back, so progress still reaches 1 when
        // hymns are missing from the catalogue or a query fails.
        done += batch.size();
        // Once per batch, never per row.
        if (onProgress) {
            onProgress(double(done) / double(hymnIds.size()));
        }
    }
    co_return stored;
}
