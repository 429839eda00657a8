#include "services/hymns/hymn_artwork_cache.h"

#include "services/assets/asset_source.h"
#include "services/downloads/binary_download_client.h"
#include "services/network/network_errors.h"
#include "utils/app_paths.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/freed_memory.h"
#include "utils/log.h"
#include "utils/seeded_random.h"
#include "utils/whole_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

namespace {

// Stable across runs (unlike qHash, seeded per process), so an asset converted once is
// found again.
QString hymnArtworkKey(const QString &text)
{
    return QString::number(stableHash32(text));
}

HymnArtworkDownscale &appHymnArtworkDownscale()
{
    static HymnArtworkDownscale downscale;
    return downscale;
}

// Whether a file URI of the cache's own folder still holds a whole picture; one that does
// not is deleted. Another file (a track's own path) counts as whole.
bool keptCopyIsWhole(const QString &folder, const QString &fileUri)
{
    const QString path = QUrl(fileUri).toLocalFile();
    if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        return true;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && isWholeImageFile(file.readAll())) {
        return true;
    }
    QFile::remove(path);
    return false;
}

// The asset's bytes as the picture kept for it: downscaled, else as they are.
QByteArray downscaled(const HymnArtworkDownscale &downscale, const QByteArray &bytes)
{
    if (!downscale) {
        return bytes;
    }
    QByteArray png = downscale(bytes, HymnArtworkCache::kAssetWidth);
    return png.isEmpty() ? bytes : png;
}

// The copy of a built-in picture in `folder`, made when there is none or it is damaged.
// Runs on a worker: it reads only what it is given.
QString keptAssetPath(const QString &folder, const QString &path)
{
    return folder + QStringLiteral("/art_") + hymnArtworkKey(path) + QLatin1Char('_') + QString::number(HymnArtworkCache::kAssetWidth)
        + QStringLiteral(".png");
}

std::optional<QString> keptAssetCopy(
    const AssetSource &assets, const QString &folder, const HymnArtworkDownscale &downscale, const QString &path)
{
    const QString target = keptAssetPath(folder, path);
    try {
        if (QFileInfo::exists(target) && !keptCopyIsWhole(folder, QUrl::fromLocalFile(target).toString())) {
            debugPrint(QStringLiteral("HymnArtworkCache: the copy of %1 does not read as a picture; made again").arg(path));
            QFile::remove(target);
        }
        if (!QFileInfo::exists(target)) {
            const std::optional<QByteArray> bytes = assets.read(path);
            if (!bytes) {
                throw StateError(QStringLiteral("Unable to load asset: ") + path);
            }
            FileWrites::ensurePrivateFolder(folder);
            FileWrites::writeValidated(target, downscaled(downscale, *bytes));
        }
        return QUrl::fromLocalFile(target).toString();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("HymnArtworkCache asset artwork failed for ") + path + QStringLiteral(": ") + errorMessage(error));
        return std::nullopt;
    }
}

} // namespace

void HymnArtworkCache::installAppDownscale(HymnArtworkDownscale downscale)
{
    appHymnArtworkDownscale() = std::move(downscale);
}

HymnArtworkCache::HymnArtworkCache(HymnArtworkDeps deps)
    : m_deps(std::move(deps))
{ }

HymnArtworkCache::~HymnArtworkCache()
{
    m_fallbackWork.waitForFinished();
}

HymnArtworkCache::Conversion HymnArtworkCache::conversion() const
{
    return Conversion{m_deps.assets ? m_deps.assets : &AssetSource::instance(), folder(),
        m_deps.downscale ? m_deps.downscale : appHymnArtworkDownscale()};
}

QString HymnArtworkCache::folder() const
{
    return m_deps.folder.isEmpty() ? AppPaths::cache() + QStringLiteral("/hymn_artwork") : m_deps.folder;
}

bool HymnArtworkCache::Conversion::decodes(const QString &path) const
{
    return downscale && !QFileInfo::exists(keptAssetPath(folder, path));
}

std::optional<QString> HymnArtworkCache::Conversion::keptCopy(const QString &path) const
{
    return keptAssetCopy(*assets, folder, downscale, path);
}

Task<> HymnArtworkCache::loadFallback()
{
    if (m_fallback) {
        co_return;
    }
    if (const Conversion made = conversion(); !m_fallbackWork.isValid() && !made.decodes(kFallbackAsset)) {
        // Only a copy kept by an earlier run to check, or the bytes to write as they are.
        m_fallback = made.keptCopy(kFallbackAsset);
        co_return;
    }
    if (!m_fallbackWork.isValid()) {
        m_fallbackWork = QtConcurrent::run([made = conversion()] { return made.keptCopy(kFallbackAsset); });
    }
    // A copy of the future: every waiting load reads the one result.
    const QFuture<std::optional<QString>> work = m_fallbackWork;
    const std::weak_ptr<const bool> alive = m_alive;
    co_await qCoro(work).waitForFinished();
    if (alive.expired() || m_fallback || !m_fallbackWork.isValid()) {
        co_return;
    }
    m_fallback = work.result();
    m_fallbackWork = {};
    FreedMemory::releaseSoon();
}

Task<std::optional<QString>> HymnArtworkCache::resolve(std::optional<QString> reference)
{
    if (!reference || reference->isEmpty()) {
        auto waiting = fallbackOnceMade();
        co_return co_await waiting;
    }
    if (const auto found = m_memo.constFind(*reference); found != m_memo.constEnd()) {
        // A copy damaged since (the cache folder is the system's to clear) is made again.
        if (standsAsRemembered(found.value()) || keptCopyIsWhole(folder(), found.value().uri)) {
            co_return QString(found.value().uri);
        }
        m_memo.remove(*reference);
    }
    std::optional<QString> resolved;
    const std::weak_ptr<const bool> alive = m_alive;
    if (reference->startsWith(QLatin1String("http://")) || reference->startsWith(QLatin1String("https://"))) {
        auto fetching = download(*reference);
        resolved = co_await fetching;
    } else if (reference->startsWith(QLatin1String("assets/"))) {
        auto converting = assetArtwork(*reference);
        resolved = co_await converting;
    } else if (QFileInfo(*reference).isFile()) {
        resolved = QUrl::fromLocalFile(QFileInfo(*reference).absoluteFilePath()).toString();
    }
    if (alive.expired()) {
        co_return std::nullopt;
    }
    if (!resolved) {
        auto waiting = fallbackOnceMade();
        co_return co_await waiting;
    }
    m_memo.insert(*reference, remembered(*resolved));
    co_return resolved;
}

Task<std::optional<QString>> HymnArtworkCache::download(QString url)
{
    Scheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
    const QString target = folder() + QStringLiteral("/hymn_art_") + hymnArtworkKey(url) + QStringLiteral(".jpg");
    try {
        const QUrl address(url);
        auto reading = BinaryDownloadClient::readBytes(address);
        auto fetching = withTimeout(scheduler, std::chrono::milliseconds(kFetchLimit), std::move(reading));
        const std::optional<QByteArray> body = co_await fetching;
        if (!body) {
            throw TimeoutError(QStringLiteral("no answer within %1 s").arg(kFetchLimit.count()), kFetchLimit);
        }
        if (body->isEmpty()) {
            co_return std::nullopt;
        }
        FileWrites::ensurePrivateFolder(folder());
        // What is not a whole picture (a page of the server's, a body cut short) is not
        // kept, so the next resolve fetches it again.
        FileWrites::writeValidated(target, *body, [](const QByteArray &bytes) {
            if (!isWholeImageFile(bytes)) {
                throw FormatError(QStringLiteral("not a whole picture"));
            }
        });
        co_return QUrl::fromLocalFile(target).toString();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("HymnArtworkCache fetch failed: ") + errorMessage(error));
        co_return std::nullopt;
    }
}

namespace {

// The size and modification time of a file, from one stat(2): a QFileInfo's time goes
// through the local time zone, which costs more than the rest of a remembered resolve.
bool hymnArtworkStat(const QByteArray &path, qint64 *size, qint64 *modifiedNs)
{
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0) {
        return false;
    }
    *size = qint64(status.st_size);
    *modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

} // namespace

HymnArtworkCache::Remembered HymnArtworkCache::remembered(const QString &fileUri) const
{
    Remembered entry{fileUri, QFile::encodeName(QUrl(fileUri).toLocalFile())};
    if (!hymnArtworkStat(entry.path, &entry.size, &entry.modifiedNs)) {
        entry.size = -1;
    }
    return entry;
}

bool HymnArtworkCache::standsAsRemembered(const Remembered &entry) const
{
    qint64 size = -1;
    qint64 modifiedNs = 0;
    return entry.size >= 0 && hymnArtworkStat(entry.path, &size, &modifiedNs) && size == entry.size && modifiedNs == entry.modifiedNs;
}

Task<std::optional<QString>> HymnArtworkCache::assetArtwork(QString path)
{
    const Conversion made = conversion();
    if (!made.decodes(path)) {
        co_return made.keptCopy(path);
    }
    std::function<std::optional<QString>()> work = [made, path] { return made.keptCopy(path); };
    auto converting = runInBackground(std::move(work));
    co_return co_await converting;
}

Task<std::optional<QString>> HymnArtworkCache::fallbackOnceMade()
{
    if (m_fallbackWork.isValid()) {
        const std::weak_ptr<const bool> alive = m_alive;
        auto loading = loadFallback();
        co_await loading;
        if (alive.expired()) {
            co_return std::nullopt;
        }
    }
    co_return std::optional<QString>(m_fallback);
}
