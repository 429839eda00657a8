#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

// The Open Hymnal as one downloadable hymnal of the local backend: the hymnal's id and
// names, the extra columns its hymns' catalogue rows carry, and the scripture references
// of the source's "scripture" field read into the application's book ids.
namespace OpenHymnalHymnal {

inline const QString kId = QStringLiteral("openhymnal");
inline const QString kName = QStringLiteral("Open Hymnal");

// What a "scripture" field gives: one object per reference ("book_id", "chapter_start",
// "verse_start", "verse_end", "chapter_end"; absent bounds as null) and the parts that
// could not be read, as they stand.
struct ScriptureReading
{
    Json refs = Json::array();
    QStringList unread;
};

// Reads "Ps 23:1-3, 31:3, Jn 16:13": comma-separated parts, each through the application's
// reference parser; a part without a book continues the previous part's book, a part
// without a verse is the whole chapter. The source's two-letter abbreviations that the
// parser does not take ("Is", "Pr", "Ez", "So") are spelled out first. Parts the parser
// refuses (a chapter range, a verse with a letter, a bare number) are unread, never guessed.
ScriptureReading readScripture(const QString &text);

// The topics of the source's "topics" field ("{Assurance}, {God, Majesty &amp; Power of}"),
// braces taken off and "&amp;" read as "&".
QStringList readTopics(const QString &text);

// The application's built-in topics that a hymn's topic entries name, each once, in the
// order met. For each entry the candidates are, in order: the whole entry, its part
// before " (", each side of its first " - ", and its part before the first ","; the first
// candidate whose defaultTopicId, or that id without one final "s", is a built-in id gives
// the entry's topic ("God, Majesty & Power of" is "god", "Praises" is "praise"). An entry
// no candidate matches gives none.
QStringList builtInTopicIds(const QStringList &entries);

// The tune's short code: its name in lower case, every run outside [a-z0-9] as one "_".
QString tuneShortCode(const QString &tuneName);

} // namespace OpenHymnalHymnal
