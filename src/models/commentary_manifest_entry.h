#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// One installed commentary as the manifest "commentary_manifest" records it.
struct CommentaryManifestEntry
{
    QString id;
    QString author;
    QString category; // the category label
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    // The absolute path of "portrait.png", or a portrait URL taken from the catalogue.
    std::optional<QString> portraitPath;
    std::optional<QString> period;
    // The absolute path of "index.compact.json"; for a built-in entry its asset path.
    QString dataPath;
    bool isBundled = false;
    qint64 installedAt = 0; // ms since the epoch: the install or the last patch
    std::optional<qint64> fileSizeBytes;
    int version = 1;
    std::optional<qint64> patchedAt;
    std::optional<int> patchedParagraphs;

    // Throws JsonDecodeError for a missing required key or a mistyped value.
    static CommentaryManifestEntry fromJson(const Json &json);
    // Every key, null for absent values, in the manifest's order.
    Json toJson() const;

    bool operator==(const CommentaryManifestEntry &) const = default;
};
