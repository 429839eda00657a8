/*
 * Stores hymn scores as one folder per hymn and fills that store in bulk from the catalogue.
 * prefetchHymnScores reads rows in batches and runs cacheHymnScoreRow on small groups of them;
 * that step asks isCurrent, downloads the two score files if needed and hands them to write. The
 * paths of write, isCurrent and remove all come from folderOf, which refuses unsuitable ids.
 * Failures of a row end as false, so one bad score does not stop the rest.
 */
#include "features/audio/application/hymn_score_cache.h"

#include "services/backend/postgrest_query.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/content_storage_root.h"
#include "utils/async.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kHymnScoreSvg = QStringLiteral("score.svg");
const QString kHymnScoreMap = QStringLiteral("score.map.json");
const QString kHymnScoreMeta = QStringLiteral("meta.json");

// Turns a failed download into nullopt, so the pair below can await both results without an
// exception from the first leaving the second unread.
QCoro::Task<std::optional<QByteArray>> fetchHymnScoreFile(QString url)
{
    try {
        auto reading = BinaryDownloadClient::readBytes(QUrl(url));
        co_return co_await reading;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::pair<std::optional<QByteArray>, std::optional<QByteArray>>> fetchHymnScorePair(QString svgUrl, QString mapUrl)
{
    // Both downloads are started before either is awaited, so they overlap and the caller's time
    // limit covers them together.
    auto svg = share(fetchHymnScoreFile(svgUrl));
    auto map = share(fetchHymnScoreFile(mapUrl));
    const std::optional<QByteArray> svgBytes = co_await svg;
    const std::optional<QByteArray> mapBytes = co_await map;
    co_return std::make_pair(svgBytes, mapBytes);
}

// The row is taken by value because it must survive the suspensions. The cache and scheduler are
// references, so the caller has to keep them alive until the task ends; prefetchHymnScores does so
// by awaiting each group.
QCoro::Task<bool> cacheHymnScoreRow(HymnScoreCache &cache, Scheduler &scheduler, Json row)
{
    try {
        const QString id = JsonRead::textOrEmpty(row, "id");
        const QString svgUrl = JsonRead::textOrEmpty(row, "score_svg_url");
        const QString mapUrl = JsonRead::textOrEmpty(row, "score_map_url");
        if (id.isEmpty() || svgUrl.isEmpty() || mapUrl.isEmpty()) {
            co_return false;
        }
        // A hit costs no download and still answers true, so the final count includes scores that
        // were already stored.
        auto checking = cache.isCurrent(id, svgUrl);
        if (co_await checking) {
            co_return true;
        }
        auto fetching = withTimeout(scheduler, kHymnScoreLimit, fetchHymnScorePair(svgUrl, mapUrl));
        const auto files = co_await fetching;
        // Either a timeout or one missing file rejects the pair: nothing is written, and an
        // earlier entry stays as it was.
        if (!files || !files->first || !files->second) {
            co_return false;
        }
        const Json &lyrics = JsonRead::memberOrNull(row, "lyrics");
        // The arguments run map first, then SVG, the reverse of the pair's order. Lyrics that are
        // not a string become nullopt and end up as null in the metadata.
        auto writing = cache.write(id, lyrics.is_string() ? std::optional<QString>(qs(lyrics.get<std::string>())) : std::nullopt,
            QString::fromUtf8(*files->second), QString::fromUtf8(*files->first), svgUrl);
        co_await writing;
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace

HymnScoreCache &HymnScoreCache::instance()
{
    static HymnScoreCache cache;
    return cache;
}

QCoro::Task<std::optional<QString>> HymnScoreCache::folderOf(QString hymnId)
{
    // The id becomes the last part of a path that remove() deletes recursively, so it must be
    // checked before it is joined. With documents in "/d", the id "12" gives "/d/hymn_scores/12".
    if (!CommentaryCatalogDetail::isPlainFolderName(hymnId)) {
        co_return std::nullopt;
    }
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    if (!documents) {
        co_return std::nullopt;
    }
    co_return *documents + QStringLiteral("/hymn_scores/") + hymnId;
}

QCoro::Task<> HymnScoreCache::write(
    QString hymnId, std::optional<QString> lyrics, QString mapJson, QString svg, std::optional<QString> svgUrl)
{
    auto finding = folderOf(hymnId);
    const std::optional<QString> folder = co_await finding;
    if (!folder) {
        co_return;
    }
    try {
        if (!QDir().mkpath(*folder)) {
            co_return;
        }
        FileWrites::writeValidated(*folder + QLatin1Char('/') + kHymnScoreSvg, svg.toUtf8());
        FileWrites::writeValidated(*folder + QLatin1Char('/') + kHymnScoreMap, mapJson.toUtf8());
        // The metadata goes last because its address is what marks the entry as current. If an
        // earlier write throws, the new address is not recorded and the score is fetched again.
        const Json meta{{"svgUrl", jsonOrNull(svgUrl)}, {"lyrics", jsonOrNull(lyrics)}};
        FileWrites::writeValidated(*folder + QLatin1Char('/') + kHymnScoreMeta, toJsonBytes(meta));
    } catch (const std::exception &) {
        // The cache is a convenience: a score that could not be written is fetched again.
    }
}

QCoro::Task<bool> HymnScoreCache::isCurrent(QString hymnId, QString svgUrl)
{
    auto finding = folderOf(hymnId);
    const std::optional<QString> folder = co_await finding;
    if (!folder || !QFileInfo::exists(*folder + QLatin1Char('/') + kHymnScoreSvg)
        || !QFileInfo::exists(*folder + QLatin1Char('/') + kHymnScoreMap)) {
        co_return false;
    }
    try {
        QByteArray bytes;
        if (!FileWrites::readAll(*folder + QLatin1Char('/') + kHymnScoreMeta, &bytes)) {
            co_return false;
        }
        const Json meta = parseJson(bytes);
        // Metadata that is missing, unparsable or not an object counts as out of date, which leads
        // to a new download, not an error.
        co_return meta.is_object() && JsonRead::textOrEmpty(meta, "svgUrl") == svgUrl;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<> HymnScoreCache::remove(QStringList hymnIds)
{
    // The list is the coroutine's own copy, so iterating over it across the awaits does not depend
    // on the caller's list.
    for (const QString &id : hymnIds) {
        auto finding = folderOf(id);
        const std::optional<QString> folder = co_await finding;
        if (folder && QFileInfo::exists(*folder)) {
            QDir(*folder).removeRecursively();
        }
    }
}

QCoro::Task<std::optional<int>> prefetchHymnScores(QStringList hymnIds, std::function<void(double)> onProgress, HymnScorePrefetchDeps deps)
{
    ConnectivityService &connectivity = deps.connectivity ? *deps.connectivity : ConnectivityService::instance();
    // This comes before the check for an empty list, so an empty request while offline answers
    // nullopt, not 0.
    if (!deps.backend.isConfigured() || connectivity.currentType() == NetworkType::offline) {
        co_return std::nullopt;
    }
    if (hymnIds.isEmpty()) {
        co_return 0;
    }
    HymnScoreCache &cache = deps.cache ? *deps.cache : HymnScoreCache::instance();
    int stored = 0;
    qsizetype done = 0;
    // With 95 ids the batches hold 40, 40 and 15. Progress counts ids asked for, not rows found,
    // so it reports 40/95, 80/95 and then 1 even when some ids have no row.
    for (qsizetype start = 0; start < hymnIds.size(); start += kHymnScoreBatch) {
        const QStringList batch = hymnIds.mid(start, kHymnScoreBatch);
        PostgrestQuery query(QStringLiteral("hymn_catalog"));
        query.select(QStringLiteral("id, score_svg_url, score_map_url, lyrics")).in(QStringLiteral("id"), batch);
        auto reading = deps.backend.trySelect(query, kHymnScoreLimit);
        const QList<Json> rows = (co_await reading).value_or(QList<Json>());
        for (qsizetype group = 0; group < rows.size(); group += kHymnScoreGroup) {
            std::vector<SharedFuture<bool>> running;
            for (qsizetype i = group; i < std::min(group + kHymnScoreGroup, rows.size()); ++i) {
                running.push_back(share(cacheHymnScoreRow(cache, deps.backend.scheduler(), rows[i])));
            }
            // The whole group is awaited before the next begins, which caps the rows in flight at
            // kHymnScoreGroup. Ten rows run as 4, 4 and 2.
            for (SharedFuture<bool> &row : running) {
                stored += (co_await row) ? 1 : 0;
            }
        }
        done += batch.size();
        if (onProgress) {
            onProgress(double(done) / double(hymnIds.size()));
        }
    }
    co_return stored;
}
