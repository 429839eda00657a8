/*
 * Turns a URL into a parsed JSON object, and a manifest of URLs into one merged object. The bytes
 * of a download are awaited first; gunzipping and parsing then run together as one background job,
 * whose result or exception comes back to the awaiting coroutine. Chunks take that same path one
 * at a time, so each is absorbed before the next is requested.
 */
#include "services/downloads/hosted_json.h"

#include "services/downloads/binary_download_client.h"
#include "services/downloads/gunzip.h"
#include "utils/background.h"
#include "utils/errors.h"

#include <QUrl>

bool isGzipUrl(const QString &url)
{
    return url.toLower().endsWith(QLatin1String(".gz"));
}

bool isChunkManifestUrl(const QString &url)
{
    return url.toLower().endsWith(QLatin1String(".chunks.json"));
}

Json decodeJsonPayload(const QByteArray &bytes, bool compressed)
{
    const QByteArray plain = compressed ? gunzip(bytes) : bytes;
    // Lenient on purpose: a malformed sequence becomes U+FFFD rather than failing the document.
    return parseJsonObject(QString::fromUtf8(plain));
}

Task<Json> downloadJsonMap(QString url, std::function<void()> onActivity)
{
    auto reading = BinaryDownloadClient::readBytes(QUrl(url), std::move(onActivity));
    const QByteArray bytes = co_await reading;
    const bool compressed = isGzipUrl(url);
    // Captured by value, so the job owns its bytes and needs nothing from this coroutine's frame.
    std::function<Json()> work = [bytes, compressed] { return decodeJsonPayload(bytes, compressed); };
    auto decoding = runInBackground(std::move(work));
    co_return co_await decoding;
}

Task<Json> mergeChunkedDocument(QString manifestUrl, Json merged, ChunkAbsorber absorb, std::function<void(double)> onProgress)
{
    auto fetchingManifest = downloadJsonMap(manifestUrl);
    const Json manifest = co_await fetchingManifest;
    const Json &chunks = JsonRead::memberOrNull(manifest, "chunks");
    if (!chunks.is_array() || chunks.empty()) {
        throw StateError(QStringLiteral("Invalid chunk manifest: missing chunks list"));
    }
    // A double, so that i / count is no integer division: with 4 chunks, chunk 1 reports 0.25
    // while arriving and 0.5 once absorbed.
    const double count = double(chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Json &chunk = chunks[i];
        if (!chunk.is_object()) {
            throw StateError(QStringLiteral("Invalid chunk entry at index %1").arg(i));
        }
        const QString url = JsonRead::textOrEmpty(chunk, "url");
        if (url.isEmpty()) {
            throw StateError(QStringLiteral("Invalid chunk entry at index %1: missing url").arg(i));
        }
        // Reported on every block, so a caller's stall watchdog sees a long chunk arrive.
        std::function<void()> activity;
        if (onProgress) {
            activity = [onProgress, i, count] { onProgress(double(i) / count); };
        }
        auto fetching = downloadJsonMap(url, activity);
        const Json document = co_await fetching;
        const Json &meta = JsonRead::memberOrNull(document, "meta");
        // A "meta" that the caller's `merged` already carries is kept over the chunks' own.
        if (!merged.contains("meta") && meta.is_object()) {
            merged["meta"] = meta;
        }
        // `absorb` stands first because it does the merging: behind `onProgress` it would be
        // skipped for callers that want no progress.
        if (absorb(merged, document) && onProgress) {
            onProgress(double(i + 1) / count);
        }
    }
    co_return merged;
}
