#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// What a letter collection says of itself, in the catalogue and once installed.
struct LetterCollectionAbout
{
    QString id; // also its folder name once installed
    QString author;
    QString tradition;
    std::optional<QString> period;
    std::optional<QString> description;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;

    bool operator==(const LetterCollectionAbout &) const = default;
};

// One row of the backend table "letter_collection_catalog": a collection of one author's
// letters that can be installed or read online.
struct LetterCollectionCatalogEntry : LetterCollectionAbout
{
    std::optional<QString> portraitUrl;
    // The collection document, gzipped when it ends in ".gz", or a chunk manifest ending
    // in ".chunks.json" (any case).
    QString dataUrl;
    std::optional<qint64> fileSizeBytes;
    // The narration's size, whole bytes; listening is offered only when it is known.
    std::optional<qint64> audioSizeBytes;
    int letterCount = 0;
    int version = 1;

    // "id", "author" and "data_url" are required; a missing "tradition" reads as "",
    // "letter_count" as 0, "version" as 1; "sort_order" is only checked to be an integer.
    // A missing required column or a column of the wrong type throws JsonDecodeError.
    static LetterCollectionCatalogEntry fromJson(const Json &row);

    bool operator==(const LetterCollectionCatalogEntry &) const = default;
};

// One installed letter collection as "letter_collection_manifest" records it.
struct LetterCollectionManifestEntry : LetterCollectionAbout
{
    std::optional<QString> portraitPath; // a local file path or the catalogue's portrait URL
    QString dataPath; // absolute path of the installed "index.compact.json"
    int letterCount = 0;
    qint64 installedAt = 0; // ms since the epoch
    int version = 1;
    // The document's bytes on disk (with the narration's, once that is installed).
    std::optional<qint64> fileSizeBytes;

    // "id", "author", "dataPath" and "installedAt" are required; a missing "tradition"
    // reads as "", "letterCount" as 0, "version" as 1. Throws JsonDecodeError.
    static LetterCollectionManifestEntry fromJson(const Json &json);
    // All 13 keys, what the collection says of itself first, then in the order above; null
    // for none.
    Json toJson() const;

    bool operator==(const LetterCollectionManifestEntry &) const = default;
};
