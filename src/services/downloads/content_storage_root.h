#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// Where downloaded content lives: one folder per content kind below the documents folder
// ("commentaries", "confessions", "letters", "hymnals", "bible-audio", "hymn_downloads"),
// each kind's manifest holding absolute paths into it. These calls are shared by every
// content kind's storage and catalogue.

// The documents folder, or nullopt when the platform cannot give one.
Task<std::optional<QString>> currentDocumentsDir();

// True for "/x" and "C:/x" or "C:\x", never for text holding "://" (a URL).
bool isAbsoluteFilePath(const QString &path);

// `path` moved below `documents`: the part after the last "/<marker>/" is kept, behind
// documents + "/<marker>/". A path without that segment (backslashes included) is
// answered unchanged.
QString rebaseOntoDocuments(const QString &path, const QString &documents, const QString &marker);

// Rewrites, in place and at any depth, every absolute file path of `value` (list
// elements and object values; never keys) that rebaseOntoDocuments moves. True when it
// changed something.
bool rebaseManifestPaths(Json &value, const QString &documents, const QString &marker);

// The same onto the current documents folder; false at once when there is none. The
// caller saves the manifest when this answers true.
Task<bool> rebaseStoredManifest(Json &value, QString marker);

// Fetches one catalogue file (a data file or a portrait) to `path`, whose folder must
// exist. A URL ending in ".gz" (any case) is read whole, decoded and written, then 1.0 is
// reported; any other is streamed to disk. Progress is received bytes over the
// Content-Length, else over `expectedBytes`, and is not reported when neither is known.
// The file appears only once complete: a failed fetch (a status, a stall, bad gzip, a
// disk error, all thrown as they come) leaves whatever `path` held before.
Task<> storeCatalogFile(
    QUrl url, QString path, std::function<void(double)> onProgress = {}, std::optional<qint64> expectedBytes = std::nullopt);
