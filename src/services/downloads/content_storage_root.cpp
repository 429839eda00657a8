/*
 * Moves stored absolute paths onto the current documents folder and fetches catalogue files to
 * disk. A manifest enters through rebaseStoredManifest, which looks the folder up and then lets
 * two functions call each other down the JSON tree, one for containers and one for the values
 * inside them. Fetching takes a separate route: the body of a ".gz" URL is gathered in memory and
 * decoded, while any other is streamed into a side file that is committed to the final path last.
 */
#include "services/downloads/content_storage_root.h"

#include "services/downloads/binary_download_client.h"
#include "services/downloads/gunzip.h"
#include "utils/app_paths.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QFile>
#include <QRegularExpression>

Task<std::optional<QString>> currentDocumentsDir()
{
    try {
        const QString documents = AppPaths::documents();
        // An empty folder counts as none; otherwise a path would be rebased onto "" and end up as
        // "/hymn_downloads/7.mp3" at the file system root.
        if (documents.isEmpty()) {
            co_return std::nullopt;
        }
        co_return documents;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ContentStorage] no documents folder: %1").arg(errorMessage(error)));
        co_return std::nullopt;
    }
}

bool isAbsoluteFilePath(const QString &path)
{
    if (path.contains(QLatin1String("://"))) {
        return false;
    }
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return path.startsWith(QLatin1Char('/')) || drive.match(path).hasMatch();
}

QString rebaseOntoDocuments(const QString &path, const QString &documents, const QString &marker)
{
    const QString segment = QLatin1Char('/') + marker + QLatin1Char('/');
    // The last match wins: with marker "hymn_downloads" and documents "/new",
    // "/old/hymn_downloads/a/hymn_downloads/7.mp3" becomes "/new/hymn_downloads/7.mp3".
    const qsizetype at = path.lastIndexOf(segment);
    if (at < 0) {
        return path;
    }
    return documents + segment + path.mid(at + segment.size());
}

namespace {

// One value of a list or object: a moved path is stored, anything else walked into.
bool rebaseManifestValue(Json &value, const QString &documents, const QString &marker)
{
    if (value.is_string()) {
        const QString path = qs(value.get<std::string>());
        if (!isAbsoluteFilePath(path)) {
            return false;
        }
        const QString moved = rebaseOntoDocuments(path, documents, marker);
        // A path already in the right place counts as no change, so it gives the caller no reason
        // to save again.
        if (moved == path) {
            return false;
        }
        value = ss(moved);
        return true;
    }
    return rebaseManifestPaths(value, documents, marker);
}

} // namespace

bool rebaseManifestPaths(Json &value, const QString &documents, const QString &marker)
{
    bool changed = false;
    if (value.is_array()) {
        for (Json &element : value) {
            // The call stands left of ||, since the other order would skip the remaining elements
            // once one had changed.
            changed = rebaseManifestValue(element, documents, marker) || changed;
        }
    } else if (value.is_object()) {
        for (auto &[key, element] : value.items()) {
            changed = rebaseManifestValue(element, documents, marker) || changed;
        }
    }
    return changed;
}

// `value` is a reference used after the await, so the caller must keep it alive until the task
// ends.
Task<bool> rebaseStoredManifest(Json &value, QString marker)
{
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    if (!documents) {
        co_return false;
    }
    co_return rebaseManifestPaths(value, *documents, marker);
}

Task<> storeCatalogFile(QUrl url, QString path, std::function<void(double)> onProgress, std::optional<qint64> expectedBytes)
{
    auto opening = BinaryDownloadClient::openResponse(url);
    std::shared_ptr<BinaryResponse> response = co_await opening;
    const qint64 total = BinaryDownloadClient::expectedLength(*response, expectedBytes);
    // The body keeps only a reference to the response, so `response` must stay in this frame while
    // chunks are read.
    BoundedBody body = BinaryDownloadClient::boundedBody(*response);
    qint64 received = 0;
    auto report = [&] {
        // Bytes are counted as received, before any decoding: 250 received of 1000 expected
        // reports 0.25.
        if (onProgress && total > 0) {
            onProgress(double(received) / double(total));
        }
    };

    if (url.toString().toLower().endsWith(QLatin1String(".gz"))) {
        QByteArray compressed;
        while (true) {
            auto next = body.next();
            std::optional<QByteArray> chunk = co_await next;
            if (!chunk) {
                break;
            }
            received += chunk->size();
            compressed.append(*chunk);
            report();
        }
        FileWrites::writeValidated(path, gunzip(compressed));
        if (onProgress) {
            onProgress(1.0);
        }
        co_return;
    }

    // Streamed through a side file, so that no half file stands at `path` after a failure
    // (the storages would take it for an install).
    const QString side = path + FileWrites::kPartSuffix;
    auto file = std::make_shared<QFile>(side);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw StateError(QStringLiteral("Cannot write %1: %2").arg(side, file->errorString()));
    }
    // The exception is held so that the file can be closed before the side file is deleted, then
    // rethrown with its type intact.
    std::exception_ptr failure;
    try {
        while (true) {
            auto next = body.next();
            std::optional<QByteArray> chunk = co_await next;
            if (!chunk) {
                break;
            }
            if (file->write(*chunk) != chunk->size()) {
                throw StateError(QStringLiteral("Cannot write %1: %2").arg(side, file->errorString()));
            }
            received += chunk->size();
            report();
        }
        // QFile buffers writes, so a full disk may show only here, and an incomplete side file
        // must not reach the commit.
        if (!file->flush()) {
            throw StateError(QStringLiteral("Cannot write %1: %2").arg(side, file->errorString()));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    file->close();
    if (failure) {
        QFile::remove(side);
        std::rethrow_exception(failure);
    }
    FileWrites::commitSideFile(side, path);
}
