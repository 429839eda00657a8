#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// One narrated Bible edition of the catalogue: a row of the backend table
// "bible_audio_catalog" whose chapter files lie under a public base URL, or the
// licensed recording of a translation.
struct BibleAudioCatalogEntry
{
    QString id;
    QString translation; // the row's `translation`, else its `id`
    QString name;
    std::optional<QString> reader;
    QString license; // never empty
    QString baseUrl; // without trailing "/"; empty for a licensed entry
    std::optional<qint64> fileSizeBytes;
    int version = 1;
    bool isLicensed = false;

    // Throws JsonDecodeError when a required text column is missing or a column has the
    // wrong type.
    static BibleAudioCatalogEntry fromJson(const Json &row);

    // The edition narrates that translation.
    bool serves(const QString &translationId) const { return translation == translationId || id == translationId; }

    // "<base>/<book>/<n>.mp3" and "<base>/<book>/<n>.timing.json"; none for a licensed
    // entry, a book id that fails the id check, or a chapter below 1.
    std::optional<QString> chapterUrl(const QString &bookId, int chapter) const;
    std::optional<QString> timingUrl(const QString &bookId, int chapter) const;

    bool operator==(const BibleAudioCatalogEntry &) const = default;
};
