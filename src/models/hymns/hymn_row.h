#pragma once

#include "models/hymns/hymn.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// One hymn row: the JSON object that both the backend's hymn catalogue and an installed
// hymnal's "index.compact.json" hold for one hymn in one hymnal. One reader serves both.
//
// Every known key must have its type when present (null counts as missing): text for
// "id", "title", "first_line", "author", "meter", "lyrics", "kind", "score_url",
// "hymnal_short_code", "hymnal_name", "hymnal_tradition", "hymn_number",
// "tune_short_code", "tune_name", "tune_composer", "audio_url", "audio_url_piano" and
// "audio_url_organ"; integers for "year_written", "psalm_number", "version",
// "hymnal_year" and "tune_year". Anything else throws JsonDecodeError naming the key, so
// a "hymn_number" written as a JSON number fails. Unknown keys are ignored.
struct HymnRow
{
    Hymn hymn;
    // Present when the row names a hymnal ("hymnal_short_code" not empty).
    std::optional<HymnalSource> hymnal;
    std::optional<HymnalAppearance> appearance;
    // Present when the row names a tune, with or without a hymnal.
    std::optional<Tune> tune;
    QList<HymnScriptureRef> scriptureRefs;
    QList<HymnExternalLink> externalLinks;

    // `refsSoFar` is the number of scripture references the build already collected: an
    // element without its own "id" is named "<hymn id>-<n>" from it. Elements of
    // "hymn_scripture_index" lacking "book_id" or "chapter_start" are skipped without
    // using a number; links without a non-empty text "url" are skipped; a nested key that
    // is not a list is ignored.
    static HymnRow read(const Json &row, qsizetype refsSoFar = 0);
};

// The text "id" of a row, or nullopt when the row is no object or its id is not text.
std::optional<QString> hymnRowId(const Json &row);

// The object elements of an installed hymnal file's "hymns" list, in order; none when
// the file is no object or "hymns" is missing or not a list.
QList<Json> hymnRowsOfHymnalFile(const Json &file);
