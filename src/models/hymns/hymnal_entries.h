#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// One row of the backend table "hymnal_catalog": a hymnal that can be downloaded.
struct HymnalCatalogEntry
{
    QString id; // also the hymnal's folder name
    QString name;
    QString shortCode;
    QString tradition; // empty when the row has none
    std::optional<int> yearPublished;
    std::optional<QString> description;
    std::optional<QString> coverUrl;
    QString dataUrl; // "index.compact.json" of hymn rows, plain or ".gz"
    std::optional<qint64> fileSizeBytes;
    int hymnCount = 0;
    int version = 1;

    // Throws JsonDecodeError for a missing required column or a mistyped one
    // ("sort_order" is checked and not kept).
    static HymnalCatalogEntry fromJson(const Json &row);

    bool operator==(const HymnalCatalogEntry &) const = default;
};

// One installed hymnal as the manifest "hymnal_manifest" records it.
struct HymnalManifestEntry
{
    QString id;
    QString name;
    QString shortCode;
    QString tradition;
    std::optional<int> yearPublished;
    std::optional<QString> description;
    std::optional<QString> coverPath; // absolute path of "cover.png"; none without a cover
    QString dataPath; // absolute path of "index.compact.json"
    int hymnCount = 0;
    qint64 installedAt = 0; // ms since the epoch
    int version = 1;
    std::optional<qint64> fileSizeBytes;

    // Throws JsonDecodeError for a missing required key or a mistyped value.
    static HymnalManifestEntry fromJson(const Json &json);
    // All twelve keys, null for absent values.
    Json toJson() const;

    bool operator==(const HymnalManifestEntry &) const = default;
};
