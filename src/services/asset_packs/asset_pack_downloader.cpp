/*
 * Installs a pack by fetching its files.json, checking the listed paths, fetching the files that
 * are not on disk yet and writing the manifest last. download drives one pack and reports failure
 * by throwing; downloadMissing runs it over several packs in turn and collects the failures
 * instead. Requests go through fetch, which turns an HTTP status failure into AssetPackFetchError,
 * so that publishesNothing can tell an unpublished pack from other failures. The object itself
 * keeps just a base URL and a source pointer; the state of an install lives on disk, behind
 * AssetPacks.
 */
#include "services/asset_packs/asset_pack_downloader.h"

#include "config/build_config.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/downloads/binary_download_client.h"
#include "utils/file_writes.h"
#include "utils/json.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cmath>

namespace {

// Not owned: whoever installs it keeps it alive and sets null again to get the real downloader
// back.
AssetPackDownloader *g_testInstance = nullptr;

// A listed path names a file below the pack folder: it must be one of the pack's own asset
// paths, of plain segments, so that no published list can write outside the folder.
bool isPackPath(const AssetPack &pack, const QString &path)
{
    return AssetSource::isSafePath(path) && pack.covers(path);
}

// Rejects a payload by throwing; the parsed JSON is dropped, since the parse serves just as a
// check.
void validatePayload(const QString &target, const QByteArray &bytes)
{
    if (target.endsWith(QLatin1String(".json"))) {
        parseJson(decodeUtf8Strictly(bytes, target.section(QLatin1Char('/'), -1)));
    } else if (bytes.isEmpty()) {
        throw FormatError(QStringLiteral("empty payload"));
    }
}

} // namespace

// The id and path are filled in by one two-argument call, so a percent marker inside the id is not
// replaced by the path.
AssetPackFetchError::AssetPackFetchError(int statusCode, const QString &packId, const QString &path)
    : VellumarError(QStringLiteral("asset pack fetch failed (%1) %2/%3").arg(statusCode).arg(packId, path))
    , m_statusCode(statusCode)
    , m_path(path)
{
}

AssetPackEmptyListError::AssetPackEmptyListError(const QString &packId)
    : StateError(QStringLiteral("asset pack ") + packId + QStringLiteral(" published an empty file list"))
{
}

bool publishesNothing(const std::exception &error)
{
    if (dynamic_cast<const AssetPackEmptyListError *>(&error)) {
        return true;
    }
    const auto *fetch = dynamic_cast<const AssetPackFetchError *>(&error);
    // The path comparison separates the two kinds of 404: one for files.json means no pack, one
    // for a listed file means a broken pack.
    return fetch && fetch->statusCode() == 404 && fetch->path() == QLatin1String("files.json");
}

AssetPackDownloader::AssetPackDownloader(QString baseUrl, const AssetSource *builtIn)
    : m_baseUrl(std::move(baseUrl))
    , m_builtIn(builtIn)
{
    // publicUrl adds its own slash, so a base ending in "//" is cut back to none.
    while (m_baseUrl.endsWith(QLatin1Char('/'))) {
        m_baseUrl.chop(1);
    }
}

AssetPackDownloader &AssetPackDownloader::instance()
{
    // Asked at each call and ahead of the static below, so a test instance also keeps the real
    // downloader from being built.
    if (g_testInstance) {
        return *g_testInstance;
    }
    static AssetPackDownloader downloader(BuildConfig::supabaseUrl());
    return downloader;
}

void AssetPackDownloader::setInstanceForTesting(AssetPackDownloader *downloader)
{
    g_testInstance = downloader;
}

QString AssetPackDownloader::publicUrl(const AssetPack &pack, const QString &path) const
{
    return m_baseUrl + QStringLiteral("/storage/v1/object/public/") + kBucket + QLatin1Char('/') + pack.id + QLatin1Char('/') + path;
}

// Takes the pack and path by value: the coroutine frame then owns them while the request is
// pending, whatever happens to the caller's objects.
Task<QByteArray> AssetPackDownloader::fetch(AssetPack pack, QString path) const
{
    if (!BuildConfig::isBackendUrlConfigured(m_baseUrl)) {
        throw StateError(QStringLiteral("no backend to fetch asset packs from"));
    }
    try {
        auto reading = BinaryDownloadClient::readBytes(QUrl(publicUrl(pack, path)));
        // Awaited inside the try, because the status exception arises there; a return of the bare
        // task would let it pass the handler. Other errors go through unchanged.
        co_return co_await reading;
    } catch (const HttpStatusException &error) {
        throw AssetPackFetchError(error.statusCode(), pack.id, path);
    }
}

Task<AssetPackDownloader::FileList> AssetPackDownloader::fileList(AssetPack pack) const
{
    auto fetching = fetch(pack, QStringLiteral("files.json"));
    const QByteArray bytes = co_await fetching;
    const Json list = parseJsonObject(decodeUtf8Strictly(bytes, QStringLiteral("files.json")));
    FileList result;
    const Json &version = JsonRead::memberOrNull(list, "version");
    // A null version leaves the default of 1. A fraction is rounded down, so 2.9 counts as 2.
    if (version.is_number()) {
        result.version = int(std::floor(version.get<double>()));
    } else if (!version.is_null()) {
        throw FormatError(QStringLiteral("files.json of ") + pack.id + QStringLiteral(" has a version that is not a number"));
    }
    const Json &files = JsonRead::memberOrNull(list, "files");
    if (!files.is_array()) {
        throw FormatError(QStringLiteral("files.json of ") + pack.id + QStringLiteral(" has no file list"));
    }
    for (const Json &file : files) {
        if (!file.is_string()) {
            throw FormatError(QStringLiteral("files.json of ") + pack.id + QStringLiteral(" lists a file that is not text"));
        }
        result.files.append(qs(file.get_ref<const std::string &>()));
    }
    co_return result;
}

Task<bool> AssetPackDownloader::download(AssetPack pack, Progress onProgress) const
{
    const auto report = [&](double fraction) {
        if (onProgress) {
            onProgress(fraction);
        }
    };
    FileList list;
    // An installed pack tolerates a failed listing, since there is something to serve; for a new
    // install the same failure goes to the caller.
    if (AssetPacks::isInstalled(pack.id)) {
        try {
            auto listing = fileList(pack);
            list = co_await listing;
        } catch (const std::exception &error) {
            // Offline or unpublished: the installed pack keeps serving as it is.
            debugPrint(QStringLiteral("[AssetPackDownloader] no file list for installed ") + pack.id + QStringLiteral(": ") +
                errorMessage(error));
            report(1.0);
            co_return true;
        }
        // An installed manifest without a usable version counts as 0, so a published version 1 is
        // already newer and the install goes on.
        if (list.version <= AssetPacks::installedVersion(pack.id).value_or(0)) {
            report(1.0);
            co_return true;
        }
    } else {
        auto listing = fileList(pack);
        list = co_await listing;
    }
    if (list.files.isEmpty()) {
        throw AssetPackEmptyListError(pack.id);
    }
    const QString dir = AssetPacks::packDir(pack);
    // The whole list is checked before the first file is fetched, so one bad path fails the
    // download with nothing written.
    for (const QString &path : std::as_const(list.files)) {
        if (!isPackPath(pack, path)) {
            throw FormatError(QStringLiteral("asset pack ") + pack.id + QStringLiteral(" lists a file outside the pack: ") + path);
        }
    }
    const qsizetype count = list.files.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QString target = dir + QLatin1Char('/') + list.files.at(i);
        if (!QFileInfo::exists(target)) {
            auto fetching = fetch(pack, list.files.at(i));
            const QByteArray bytes = co_await fetching;
            if (!QDir().mkpath(QFileInfo(target).path())) {
                throw StateError(QStringLiteral("Cannot create ") + QFileInfo(target).path());
            }
            FileWrites::writeValidated(target, bytes, [&target](const QByteArray &payload) { validatePayload(target, payload); });
        }
        // The extra step in the divisor is kept for the manifest: three files report 0.25, 0.5 and
        // 0.75, and 1.0 follows once the manifest is written. A skipped file advances the progress
        // too.
        report(double(i + 1) / double(count + 1));
    }
    // Must come last, because isInstalled goes by the manifest's existence. An exception before
    // this point leaves a new pack uninstalled, or an installed one at its old version, and the
    // next call tries again.
    AssetPacks::writeManifest(pack, list.files, list.version);
    report(1.0);
    co_return true;
}

Task<QList<AssetPack>> AssetPackDownloader::downloadMissing(OverallProgress onProgress) const
{
    // The two lists cannot overlap: one takes packs that are not installed, the other those that
    // are. With nothing in either, no progress is reported and the answer is empty.
    const QList<AssetPack> work = AssetPacks::missing(m_builtIn) + AssetPacks::stale();
    QList<AssetPack> failed;
    const qsizetype count = work.size();
    for (qsizetype k = 0; k < count; ++k) {
        const AssetPack &pack = work.at(k);
        try {
            auto downloading = download(pack, [&](double fraction) {
                if (onProgress) {
                    // Each pack weighs the same whatever its size: halfway through the second of
                    // four gives (1 + 0.5) / 4 = 0.375.
                    onProgress((double(k) + fraction) / double(count), pack);
                }
            });
            // The progress callback refers to this iteration's k and pack, so the download has to
            // finish before the loop moves on.
            co_await downloading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AssetPackDownloader] ") + pack.id + QStringLiteral(" failed: ") + errorMessage(error));
            failed.append(pack);
        }
    }
    co_return failed;
}

Task<QString> AssetPackDownloader::fetchString(QString path) const
{
    // The dereference relies on the catalogue holding a pack with the id "plates"; renaming it
    // there breaks this call. The file comes from the bucket even when the pack is installed.
    auto fetching = fetch(*packById(QStringLiteral("plates")), path);
    const QByteArray bytes = co_await fetching;
    co_return QString::fromUtf8(bytes);
}
