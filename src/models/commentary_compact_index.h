#pragma once

#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// One passage of a compact index: "t", and "w" when the file names the work.
struct CommentaryCompactEntry
{
    QString text;
    std::optional<QString> work;

    bool operator==(const CommentaryCompactEntry &) const = default;
};

// An installed commentary in memory, parsed from "index.compact.json":
// {"meta": {"id"?, "category", "author", "source"?, "portraitPath"?, "period"?},
//  "entries": {book name: {chapter: {verse: [{"t", "w"?}]}}}}.
// Built once, then shared read-only by every reader (CommentaryCompactIndexPtr).
struct CommentaryCompactIndex
{
    using Verses = QHash<QString, QList<CommentaryCompactEntry>>; // verse as decimal text
    using Chapters = QHash<QString, Verses>; // chapter as decimal text

    QString id;
    QString category; // the category label
    QString author;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> portraitPath;
    std::optional<QString> period;
    QHash<QString, Chapters> entries; // by normalised book name
    QStringList books; // normalised book names in file order

    // The passages on one verse, in display order; empty when there are none.
    QList<CommentaryCompactEntry> passages(const QString &book, int chapter, int verse) const;

    // The name the application uses for a book name written in a file ("Psalm" is
    // "Psalms", "Song of Solomon" is "Song of Songs"); other names are kept.
    static QString normalizedBookName(const QString &name);
    // Throws FormatError (JsonDecodeError) when "meta" or "entries" is no object, a
    // passage has no text "t", or "meta" lacks "category" or "author". Without "meta"."id"
    // the id is the author lower-cased with every blank a "-". Two spellings of one book
    // merge: the first-written spelling's passages come first on each verse.
    static CommentaryCompactIndex fromJson(const Json &json);
};

using CommentaryCompactIndexPtr = std::shared_ptr<const CommentaryCompactIndex>;
