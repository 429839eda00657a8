/*
 * Downloads a still, decodes it in the background and keeps it in a process-wide table by address.
 * Only decoded images enter the table, so a failed download or unreadable data is tried again on
 * the next request.
 */
#include "shared/widgets/sermon_thumbnail_fetch.h"

#include "services/downloads/binary_download_client.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHash>
#include <QUrl>

namespace {

QHash<QString, QImage> &sermonThumbnailMemory()
{
    static QHash<QString, QImage> memory;
    return memory;
}

Task<std::optional<QImage>> fetchSermonThumbnail(QString url)
{
    // A hit returns before anything is awaited, so the iterator is not held across a suspension.
    if (const auto kept = sermonThumbnailMemory().constFind(url); kept != sermonThumbnailMemory().constEnd()) {
        co_return *kept;
    }
    QByteArray bytes;
    try {
        auto reading = BinaryDownloadClient::readBytes(QUrl(url));
        bytes = co_await reading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[SermonThumbnail] fetch failed: ") + errorMessage(error));
        co_return std::nullopt;
    }
    // The bytes are captured by value, so the background job has its own hold on the data.
    std::function<QImage()> decode = [bytes] { return QImage::fromData(bytes); };
    auto decoding = runInBackground(std::move(decode));
    const QImage image = co_await decoding;
    // QImage reports undecodable data as a null image, not as an exception.
    if (image.isNull()) {
        co_return std::nullopt;
    }
    sermonThumbnailMemory().insert(url, image);
    co_return image;
}

} // namespace

SermonThumbnailFetch appSermonThumbnailFetch()
{
    return [](QString url) { return fetchSermonThumbnail(std::move(url)); };
}
