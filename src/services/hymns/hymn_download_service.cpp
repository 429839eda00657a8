#include "services/hymns/hymn_download_service.h"

#include "services/downloads/content_storage_root.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_score_cache.h"
#include "utils/file_writes.h"

#include <QDir>

HymnDownloadService &HymnDownloadService::instance()
{
    static HymnDownloadService service;
    return service;
}

HymnDownloadService::HymnDownloadService(DownloadedHymnsStore *downloads)
    : m_downloads(downloads)
{ }

DownloadedHymnsStore &HymnDownloadService::downloads() const
{
    return m_downloads ? *m_downloads : DownloadedHymnsStore::instance();
}

QCoro::Task<> HymnDownloadService::saveScore(QString hymnId, QString svg, QString mapJson)
{
    DownloadedHymnsStore &store = downloads();
    auto loading = store.initialize();
    co_await loading;
    std::optional<Json> entry = store.entryFor(hymnId);
    if (!entry || !HymnScoreCache::isPlainHymnId(hymnId)) {
        co_return;
    }
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    if (!documents) {
        co_return;
    }
    try {
        const QString folder = *documents + QLatin1Char('/') + kFolder + QLatin1Char('/') + hymnId;
        if (!QDir().mkpath(folder)) {
            co_return;
        }
        const QString svgPath = folder + QLatin1Char('/') + HymnScoreCache::kSvgFile;
        const QString mapPath = folder + QLatin1Char('/') + HymnScoreCache::kMapFile;
        const QByteArray svgBytes = svg.toUtf8();
        const QByteArray mapBytes = mapJson.toUtf8();
        FileWrites::writeValidated(svgPath, svgBytes);
        FileWrites::writeValidated(mapPath, mapBytes);
        // Replaced score files were counted when they were first stored.
        const bool hadScore = JsonRead::memberOrNull(*entry, "score_svg_path").is_string()
            && JsonRead::memberOrNull(*entry, "score_map_path").is_string();
        const Json &size = JsonRead::memberOrNull(*entry, "size_bytes");
        const qint64 before = isJsonInteger(size) ? size.get<qint64>() : 0;
        (*entry)["size_bytes"] = before + (hadScore ? 0 : svgBytes.size() + mapBytes.size());
        (*entry)["score_svg_path"] = ss(svgPath);
        (*entry)["score_map_path"] = ss(mapPath);
        auto storing = store.put(*entry);
        co_await storing;
    } catch (const std::exception &) {
        // The download keeps playing from the network; its score is fetched again.
    }
}
