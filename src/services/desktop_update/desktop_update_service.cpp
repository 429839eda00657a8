/*
 * Looks for a newer build, downloads it beside the image, verifies it and hands it to the
 * installer. The three steps run in order: checkForUpdate yields a manifest, stage turns that into
 * a verified file, and apply starts the swap and ends the process. The manifest's digest travels
 * with the staged file, so the installer can check the same bytes again. Details of a failure go
 * to the log, while callers get the short texts of DesktopUpdateMessages.
 */
#include "services/desktop_update/desktop_update_service.h"

#include "services/desktop_update/desktop_update_installers.h"
#include "services/downloads/binary_download_client.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

DesktopUpdateService &DesktopUpdateService::instance()
{
    static DesktopUpdateService service;
    return service;
}

DesktopUpdateService::DesktopUpdateService()
    : DesktopUpdateService(BackendConfig::fromBuild())
{ }

DesktopUpdateService::DesktopUpdateService(BackendConfig config)
    : m_config(std::move(config))
{ }

Task<DesktopUpdateCheck> DesktopUpdateService::checkForUpdate()
{
    if (!isSupported()) {
        co_return DesktopUpdateCheck::noCheck();
    }
    std::optional<DesktopUpdateManifest> manifest;
    try {
        auto reading = BinaryDownloadClient::readBytes(m_config.endpoint(kManifestPath));
        const QByteArray bytes = co_await reading;
        manifest = DesktopUpdateManifest::fromJson(parseJson(decodeUtf8Strictly(bytes, QStringLiteral("manifest"))));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopUpdate] check failed: ") + errorMessage(error));
        co_return DesktopUpdateCheck::noCheck();
    }
    // Tested before the age of the build, so the log line appears just for a build that would have
    // been offered. With build 111 running, 112 without a digest is logged and dropped, while 111
    // without one falls to the next test silently.
    if (manifest && manifest->build > runningDesktopBuild() && !manifest->sha256) {
        // A build whose image cannot be checked is never offered.
        debugPrint(QStringLiteral("[DesktopUpdate] build %1 has no valid digest").arg(manifest->build));
        manifest.reset();
    }
    if (manifest && manifest->build <= runningDesktopBuild()) {
        manifest.reset();
    }
    // Reachable stays true with an empty manifest, which tells "nothing newer" apart from a failed
    // check.
    co_return DesktopUpdateCheck{true, manifest};
}

// Both references must stay valid until the task ends; stage keeps the manifest and the path in
// its own frame while it waits.
Task<> DesktopUpdateService::downloadInto(const DesktopUpdateManifest &manifest, const QString &path, DesktopUpdateProgress progress)
{
    auto open = BinaryDownloadClient::openResponse(QUrl(manifest.url));
    std::shared_ptr<BinaryResponse> response = co_await open;
    std::optional<qint64> expected = manifest.sizeBytes;
    if (!expected) {
        const auto length = response->contentLength();
        if (length && *length >= 1) {
            expected = length;
        }
    }
    QFile file(path);
    // Truncating discards what an earlier attempt left, so each download starts again at byte 0.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw StateError(QStringLiteral("Cannot write ") + path);
    }
    try {
        std::function<void(qint64)> onWritten;
        if (progress) {
            onWritten = [progress = std::move(progress), expected](qint64 received) {
                // The total grows with the data when the announced size was too small: 1200 bytes
                // received of an expected 1000 are reported as 1200 of 1200, so progress does not
                // pass the end.
                progress(received, expected ? std::optional<qint64>(std::max(*expected, received)) : std::nullopt);
            };
        }
        auto writing = BinaryDownloadClient::writeBody(response, &file, std::move(onWritten));
        co_await writing;
    } catch (...) {
        file.close();
        throw;
    }
    file.close();
}

// The final name is given after verification, so a download that was cut short or failed its check
// stays under the ".part" name until it is removed.
Task<StagedDesktopUpdate> DesktopUpdateService::stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress)
{
    const QString staged = DesktopUpdateInstallers::stagingPath();
    const QString partial = staged + QStringLiteral(".part");
    try {
        QDir().mkpath(QFileInfo(staged).absolutePath());
        auto download = downloadInto(manifest, partial, std::move(progress));
        co_await download;
        verifyDownload(partial, manifest);
        // QFile::rename does not overwrite an existing file, so an older staged update has to go
        // first. The link test also catches a dangling link, for which exists() is false.
        if (QFileInfo(staged).isSymLink() || QFileInfo::exists(staged)) {
            QFile::remove(staged);
        }
        if (!QFile::rename(partial, staged)) {
            throw StateError(QStringLiteral("Cannot rename ") + partial);
        }
    } catch (const DesktopUpdateException &) {
        QFile::remove(partial);
        throw;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopUpdate] download failed: ") + errorMessage(error));
        QFile::remove(partial);
        throw DesktopUpdateException(DesktopUpdateMessages::kRetryLater);
    }
    co_return StagedDesktopUpdate{manifest, staged};
}

void DesktopUpdateService::verifyDownload(const QString &path, const DesktopUpdateManifest &manifest)
{
    // The size comes first because it needs no reading and gives a cut-off download its own
    // message.
    if (manifest.sizeBytes && QFileInfo(path).size() != *manifest.sizeBytes) {
        throw DesktopUpdateException(DesktopUpdateMessages::kIncomplete);
    }
    if (!manifest.sha256) {
        throw DesktopUpdateException(DesktopUpdateMessages::kFailedVerification);
    }
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        throw DesktopUpdateException(DesktopUpdateMessages::kFailedVerification);
    }
    // An exact text comparison: the manifest's digest must be in lower case, as fromJson stores
    // it.
    if (QString::fromLatin1(hash.result().toHex()) != *manifest.sha256) {
        throw DesktopUpdateException(DesktopUpdateMessages::kFailedVerification);
    }
}

Task<std::optional<QString>> DesktopUpdateService::apply(StagedDesktopUpdate staged, bool relaunch)
{
    if (m_applying) {
        co_return std::nullopt;
    }
    // Set before the launch and left set once the script has started, so a second call cannot
    // start another script for the same image. A failed launch clears it again, and the user can
    // retry.
    m_applying = true;
    std::optional<QString> message;
    try {
        message = DesktopUpdateInstallers::launchSwap(staged.path, relaunch, staged.manifest.sha256);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopUpdate] install did not start: ") + errorMessage(error));
        message = DesktopUpdateMessages::kInstallerFailed;
    }
    if (message) {
        m_applying = false;
        co_return message;
    }
    auto exit = DesktopUpdateInstallers::exitForSwap();
    co_await exit;
    co_return std::nullopt;
}
