#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Hosted JSON documents of the catalogues (commentary indexes, letter collections and
// their chunk manifests): fetched whole, decoded on a worker, and merged from chunks.

// True when the URL, lower-cased, ends in ".gz".
bool isGzipUrl(const QString &url);
// True when the URL, lower-cased, ends in ".chunks.json": a chunk manifest.
bool isChunkManifestUrl(const QString &url);

// The object held by downloaded bytes, gunzipped first when `compressed`, read as UTF-8
// with malformed sequences replaced. Throws FormatError for bad gzip, bad JSON or a value
// that is no object. What the worker of downloadJsonMap runs.
Json decodeJsonPayload(const QByteArray &bytes, bool compressed);

// Fetches a JSON object (gunzipped when the URL ends in ".gz") and decodes it on a
// worker; `onActivity` is called for every block received. Download errors pass on as
// they come.
Task<Json> downloadJsonMap(QString url, std::function<void()> onActivity = {});

// Adds one chunk to the merged document; answers whether the chunk's end is reported.
using ChunkAbsorber = std::function<bool(Json &merged, const Json &chunk)>;

// Merges the chunks a manifest lists ({"chunks": [{"url": ...}, ...]}), one after the
// other in manifest order, into `merged`: the first chunk "meta" object becomes the
// merged "meta", and `absorb` adds the rest of each chunk. While chunk i of n arrives,
// every block reports i/n; after it, (i+1)/n when `absorb` answers true. Throws StateError
// "Invalid chunk manifest: missing chunks list" for a missing or empty list, and "Invalid
// chunk entry at index <i>" (no object) or the same with ": missing url"; download and
// decode errors pass on.
Task<Json> mergeChunkedDocument(QString manifestUrl, Json merged, ChunkAbsorber absorb, std::function<void(double)> onProgress);
