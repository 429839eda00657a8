#pragma once

#include "models/bible_mark_models.h"
#include "services/bible/bible_small_caps_service.h"
#include "utils/json.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// A translation's "paragraphs.json": where paragraphs begin, which verses are poetry, how
// poetic verses break into indented lines, and its small-caps runs.
struct ParagraphSidecar
{
    inline static const QString kFormat = QStringLiteral("bible-paragraphs-v1");

    using VerseSets = QHash<QString, QHash<int, QSet<int>>>; // book → chapter → verses
    using BookLines = QHash<QString, QHash<int, VerseLines>>; // book → chapter → verse → lines

    VerseSets books;
    VerseSets poetry;
    BookLines lines;
    bool complete = false;
    BibleSmallCapsService::EditionRuns smallCaps;

    // None unless the value is an object whose "format" is exactly kFormat and whose
    // "books" is an object. A line pair whose level is not a number rejects the file;
    // every other malformed entry is skipped. "mixed" lines replace "lines" verse by
    // verse, and only when "complete" is the boolean true.
    static std::optional<ParagraphSidecar> tryParse(const Json &value);
};
