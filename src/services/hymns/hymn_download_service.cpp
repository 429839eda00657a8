/*
 * Turns one catalogue row into a folder of files and a store record, removes both, and adds a
 * score to a hymn already recorded. Bytes reach the disk through `writeWhole`, whether they come
 * from `fetch` or from `saveScore`. Files go before the record in both directions: `download` and
 * `saveScore` put the record after their writes, and `remove` deletes the folder first. A failed
 * fetch costs only its own file, while a missing documents folder or a failing store ends a
 * download with an exception.
 */
#include "services/hymns/hymn_download_service.h"

#include "services/commentary/commentary_catalog_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/content_storage_root.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_instruments.h"
#include "services/hymns/hymn_score_cache.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The row's columns that a download reads, in the order the catalogue query names them.
const QString kHymnDownloadColumns
    = QStringLiteral("version, title, first_line, author, meter, kind, psalm_number, lyrics, hymnal_tradition, audio_url_choir, "
                     "audio_url_piano, audio_url_organ, audio_url_piano_choir, audio_url_organ_choir, score_svg_url, score_map_url");

// A folder name of its own below "hymn_downloads", with no dot run the score cache refuses
// either, so the same ids name a download and a cached score.
bool isPlainHymnFolder(const QString &hymnId)
{
    // Both rules must pass. `download`, `remove` and `saveScore` ask this before they join the id
    // to a path, since the id becomes a path segment as it stands.
    return CommentaryCatalogDetail::isPlainFolderName(hymnId) && HymnScoreCache::isPlainHymnId(hymnId);
}

// A downloaded instrument: its label, the catalogue's address of its audio.
struct HymnDownloadSource
{
    QString label;
    QString url;
};

} // namespace

HymnDownloadService &HymnDownloadService::instance()
{
    static HymnDownloadService service;
    return service;
}

HymnDownloadService::HymnDownloadService(DownloadedHymnsStore *downloads)
    : HymnDownloadService(HymnDownloadDeps{{}, downloads, {}})
{ }

HymnDownloadService::HymnDownloadService(HymnDownloadDeps deps)
    : m_deps(std::move(deps))
{ }

DownloadedHymnsStore &HymnDownloadService::downloads() const
{
    // Chosen at each call, so the shared store is not asked for until something needs it.
    return m_deps.downloads ? *m_deps.downloads : DownloadedHymnsStore::instance();
}

QString HymnDownloadService::instrumentFileName(const QString &label)
{
    // In "Piano + Choir" the space, plus and space form one run: the first adds "-" and sets
    // `inRun`, the other two add nothing. An accented letter counts as a run character too. Labels
    // that differ only in such characters share a file name.
    QString name;
    bool inRun = false;
    for (const QChar c : label.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            name.append(c);
            inRun = false;
        } else if (!inRun) {
            name.append(QLatin1Char('-'));
            inRun = true;
        }
    }
    return name + QStringLiteral(".mp3");
}

// Takes the id as already checked: `download` calls it only after `isPlainHymnFolder`.
Task<QString> HymnDownloadService::folderFor(QString hymnId) const
{
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    if (!documents) {
        throw StateError(kNoDocumentsMessage);
    }
    const QString folder = *documents + QLatin1Char('/') + kFolder + QLatin1Char('/') + hymnId;
    // `mkpath` also succeeds for a folder that is already there, so an update reuses the one from
    // the first download.
    if (!QDir().mkpath(folder)) {
        throw StateError(QStringLiteral("cannot make %1").arg(folder));
    }
    co_return folder;
}

// Throws when the check refuses the side file; `fetch` turns that into an empty result and
// `saveScore` into a log line.
void HymnDownloadService::writeWhole(const QString &path, const QByteArray &bytes) const
{
    // The side file and the rename of FileWrites::writeValidated, with the check between.
    FileWrites::commitSideFile(FileWrites::writeSideFile(path, bytes, FileWrites::kTmpSuffix), path, m_deps.checkWritten);
}

Task<std::optional<qint64>> HymnDownloadService::fetch(QString url, QString path) const
{
    // Everything from parsing the address to the final rename sits in one try, so a bad URL, a
    // failed request and a refused write all end as none, and the caller goes on to its next file
    // or try.
    try {
        // Strict parsing makes a malformed address invalid instead of repairing it; an empty
        // string is invalid as well.
        const QUrl address(url, QUrl::StrictMode);
        if (!address.isValid()) {
            throw ArgumentError(QStringLiteral("not an address: ") + url);
        }
        auto reading = BinaryDownloadClient::readBytes(address);
        const QByteArray body = co_await reading;
        writeWhole(path, body);
        co_return qint64(body.size());
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnDownload] %1 not saved: %2").arg(QFileInfo(path).fileName(), errorMessage(error)));
        co_return std::nullopt;
    }
}

Task<std::optional<QString>> HymnDownloadService::fetchScore(std::optional<QString> url, QString folder, QString fileName) const
{
    if (!url || url->isEmpty()) {
        co_return std::nullopt;
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    // Unlike audio, a score is fetched even when a file already stands at the path, so a later
    // download can bring a changed one. The second try follows at once, without a pause.
    auto first = fetch(*url, path);
    if (co_await first) {
        co_return path;
    }
    auto second = fetch(*url, path);
    if (co_await second) {
        co_return path;
    }
    co_return std::nullopt;
}

Task<std::optional<DownloadedHymn>> HymnDownloadService::download(
    QString hymnId, qint64 downloadedAtMs, QStringList traditions, std::function<void(double)> onProgress)
{
    // The id names a folder that a removal deletes whole: never one outside "hymn_downloads".
    if (!isPlainHymnFolder(hymnId) || !m_deps.backend.isConfigured()) {
        co_return std::nullopt;
    }
    PostgrestQuery query(QStringLiteral("hymn_catalog"));
    query.select(kHymnDownloadColumns).eq(QStringLiteral("id"), Json(ss(hymnId))).limit(1);
    auto reading = m_deps.backend.trySelect(query, kRowLimit);
    const std::optional<QList<Json>> rows = co_await reading;
    // No list means the read failed, an empty list that there is no such hymn; both end the same
    // way.
    if (!rows || rows->isEmpty()) {
        co_return std::nullopt;
    }
    const Json row = rows->first();
    DownloadedHymn hymn;
    QList<HymnDownloadSource> sources;
    std::optional<QString> svgUrl;
    std::optional<QString> mapUrl;
    // The whole row is read before anything is made on disk, so a row that does not read ends the
    // download without a new folder or file.
    try {
        JsonRead::requireObject(row, "hymn_catalog row");
        hymn.id = hymnId;
        hymn.title = JsonRead::stringOr(row, "title", DownloadedHymn::kUntitled);
        hymn.author = JsonRead::optionalString(row, "author");
        hymn.firstLine = JsonRead::optionalString(row, "first_line");
        hymn.lyrics = JsonRead::optionalString(row, "lyrics");
        hymn.meter = JsonRead::optionalString(row, "meter");
        hymn.kind = JsonRead::stringOr(row, "kind", QStringLiteral("hymn"));
        if (const std::optional<qint64> psalm = JsonRead::optionalInt(row, "psalm_number")) {
            hymn.psalmNumber = int(*psalm);
        }
        hymn.version = JsonRead::intOr(row, "version", 1);
        const std::optional<QString> tradition = JsonRead::optionalString(row, "hymnal_tradition");
        if (!traditions.isEmpty()) {
            hymn.traditions = traditions;
        } else if (tradition && !tradition->isEmpty() && *tradition != QLatin1String("unknown")) {
            hymn.traditions = {*tradition};
        }
        // The table's order becomes the order of the fetches and of `hymn.instruments`, so it also
        // settles the first label: without an "Acappella" recording, "Piano" leads when it is
        // obtained.
        for (const HymnInstrumentColumn &column : hymnInstrumentColumns()) {
            const std::optional<QString> url = JsonRead::optionalString(row, column.column);
            if (url && !url->isEmpty()) {
                sources.append({column.label, *url});
            }
        }
        svgUrl = JsonRead::optionalString(row, "score_svg_url");
        mapUrl = JsonRead::optionalString(row, "score_map_url");
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnDownload] the catalogue row of %1 does not read: %2").arg(hymnId, errorMessage(error)));
        co_return std::nullopt;
    }

    // The folder comes before the test for sources, so a missing documents folder throws even for
    // a row that offers no audio.
    auto making = folderFor(hymnId);
    const QString folder = co_await making;
    if (sources.isEmpty()) {
        co_return std::nullopt;
    }
    qint64 total = 0;
    int handled = 0;
    // The extra step stands for the score files. Three instruments make four steps: 0.25, 0.5 and
    // 0.75 as they are handled, then 1.0 once the scores have been tried.
    const double steps = double(sources.size() + 1);
    for (const HymnDownloadSource &source : sources) {
        const QString path = folder + QLatin1Char('/') + instrumentFileName(source.label);
        const QFileInfo existing(path);
        if (existing.isFile()) {
            // Whole: every file reaches its name only once written out in full.
            hymn.instruments.insert(source.label, path);
            total += existing.size();
        } else {
            auto fetching = fetch(source.url, path);
            if (const std::optional<qint64> bytes = co_await fetching) {
                hymn.instruments.insert(source.label, path);
                total += *bytes;
            }
        }
        // Kept files and failed fetches count too, so progress does not depend on what was
        // obtained.
        ++handled;
        if (onProgress) {
            onProgress(handled / steps);
        }
    }
    // Scores are optional: without them the hymn is still recorded as long as it has audio.
    auto drawing = fetchScore(svgUrl, folder, HymnScoreCache::kSvgFile);
    hymn.scoreSvgPath = co_await drawing;
    auto timing = fetchScore(mapUrl, folder, HymnScoreCache::kMapFile);
    hymn.scoreMapPath = co_await timing;
    // `fetchScore` answers a path and not a byte count, so the size is read from disk.
    for (const std::optional<QString> &score : {hymn.scoreSvgPath, hymn.scoreMapPath}) {
        if (score) {
            total += QFileInfo(*score).size();
        }
    }
    if (onProgress) {
        onProgress(1.0);
    }
    // Comes after the 1.0 report, so a caller must judge success by the result and not by the
    // progress.
    if (hymn.instruments.isEmpty()) {
        co_return std::nullopt;
    }
    hymn.sizeBytes = total;
    hymn.downloadedAtMs = downloadedAtMs;
    // Put last, once the files it names are in place. An exception from here leaves them on disk,
    // where a repeated download finds and keeps the audio.
    auto storing = downloads().put(hymn);
    co_await storing;
    co_return hymn;
}

Task<> HymnDownloadService::remove(QString hymnId)
{
    if (isPlainHymnFolder(hymnId)) {
        auto asking = currentDocumentsDir();
        const std::optional<QString> documents = co_await asking;
        if (!documents) {
            // Thrown before the store is touched, so the record stays.
            throw StateError(kNoDocumentsMessage);
        }
        QDir folder(*documents + QLatin1Char('/') + kFolder + QLatin1Char('/') + hymnId);
        if (folder.exists()) {
            folder.removeRecursively();
        }
    }
    DownloadedHymnsStore &store = downloads();
    auto loading = store.initialize();
    co_await loading;
    auto removing = store.remove(hymnId);
    co_await removing;
}

Task<> HymnDownloadService::saveScore(QString hymnId, QString svg, QString mapJson)
{
    DownloadedHymnsStore &store = downloads();
    auto loading = store.initialize();
    co_await loading;
    // Being downloaded is judged by the store's entry and not by files on disk, so the store is
    // initialized first.
    const std::optional<DownloadedHymn> entry = store.entryFor(hymnId);
    if (!entry || !isPlainHymnFolder(hymnId)) {
        co_return;
    }
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    // A missing documents folder ends quietly here, where `remove` throws.
    if (!documents) {
        co_return;
    }
    try {
        const QString folder = *documents + QLatin1Char('/') + kFolder + QLatin1Char('/') + hymnId;
        if (!QDir().mkpath(folder)) {
            throw StateError(QStringLiteral("cannot make %1").arg(folder));
        }
        const QString svgPath = folder + QLatin1Char('/') + HymnScoreCache::kSvgFile;
        const QString mapPath = folder + QLatin1Char('/') + HymnScoreCache::kMapFile;
        // Sizes come from the UTF-8 bytes, which are what lands on disk; `QString` lengths count
        // UTF-16 units and differ for non-ASCII text.
        const QByteArray svgBytes = svg.toUtf8();
        const QByteArray mapBytes = mapJson.toUtf8();
        // Both files are written before the record is put, so if either write fails the record
        // keeps its old paths and size.
        writeWhole(svgPath, svgBytes);
        writeWhole(mapPath, mapBytes);
        // Replaced score files were counted when they were first stored.
        const bool hadScore = entry->scoreSvgPath && entry->scoreMapPath;
        // An entry with either path missing grows by both sizes: 40000 bytes of SVG and 2000 of
        // map add 42000. With both paths present it grows by 0.
        auto storing = store.put(entry->withScore(hadScore ? 0 : svgBytes.size() + mapBytes.size(), mapPath, svgPath));
        co_await storing;
    } catch (const std::exception &error) {
        // The download keeps playing from the network; its score is fetched again.
        debugPrint(QStringLiteral("[HymnDownload] the score of %1 not saved: %2").arg(hymnId, errorMessage(error)));
    }
}
