#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// One installed confession document as the manifest "confession_manifest" records it; the
// catalogue's metadata at install time, applied over the document's own when it is read.
struct ConfessionManifestEntry
{
    QString id;
    QString title;
    QString abbreviation;
    QString kind;
    std::optional<QString> tradition;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> description;
    QString dataPath; // absolute path of the installed "index.json"
    qint64 installedAt = 0; // ms since the epoch
    int version = 1; // the catalogue version of the installed copy
    std::optional<qint64> fileSizeBytes;

    // "id", "title", "abbreviation", "kind", "dataPath" and "installedAt" are required; a
    // missing required key or any key of the wrong type throws JsonDecodeError. A missing
    // "version" reads as 1.
    static ConfessionManifestEntry fromJson(const Json &json);
    // All 13 keys in the order above, null for none.
    Json toJson() const;

    bool operator==(const ConfessionManifestEntry &) const = default;
};
