#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// One row of the backend table "confession_catalog": a document that can be fetched or
// installed beyond the built-in ones.
struct ConfessionCatalogEntry
{
    QString id; // also its folder name once installed
    QString title;
    QString abbreviation;
    QString kind = QStringLiteral("confession"); // with "s" appended, the kind's folder name
    std::optional<QString> tradition;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> description;
    QString dataUrl; // the document file, gzipped when the URL ends in ".gz" (any case)
    std::optional<qint64> audioSizeBytes; // the narration's size, truncated to whole bytes
    int sectionCount = 0;
    int proofTextCount = 0;
    int version = 1;

    // Null columns take their defaults; a column of the wrong JSON type ("section_count"
    // as text, a fractional "version") throws JsonDecodeError. "chapter_count" and
    // "sort_order" are only checked to be integers or null.
    static ConfessionCatalogEntry fromJson(const Json &row);

    bool operator==(const ConfessionCatalogEntry &) const = default;
};
