#pragma once

#include "models/detected_verse.h"

#include <QList>
#include <QString>

#include <optional>

class BibleJsonService;

// Bible references written in free text (a reply, a sermon title, an analysis) and a
// typed query read as a reference. Synchronous and never failing: text without
// references gives an empty list. Each call reads the book names of the loaded "kjv",
// "web", "asv" and "bsb" indexes of the text service given, the process's by default.

enum class AssistantRefScope { verse, chapter, book };

// What a typed query names: one verse range, one chapter (the parser's verse range in
// it), or a whole book (chapter and verses 0).
struct AssistantQueryRef
{
    QString bookId;
    int chapter = 0;
    AssistantRefScope scope = AssistantRefScope::verse;
    int verseStart = 0;
    int verseEnd = 0;

    bool operator==(const AssistantQueryRef &) const = default;
};

// Every reference of the form "Book 3:16", "1 Cor. 13:4–7" or "Song of Solomon 2:1", in
// text order, matches never overlapping. ASCII letters only, a capital first ("JOHN 3:16"
// and "john 3:16" are not found), one to three digits per number, a verse required;
// a book word the reference parser rejects ("Chapter 3:16") is skipped.
QList<DetectedVerseSpan> detectVerseSpans(const QString &text);
QList<DetectedVerseSpan> detectVerseSpans(const QString &text, const BibleJsonService &texts);

// The verses of detectVerseSpans, each book, chapter and verse range once, in the order
// first written.
QList<DetectedVerse> detectVerseReferences(const QString &text);
QList<DetectedVerse> detectVerseReferences(const QString &text, const BibleJsonService &texts);

// A query that the parser reads as a reference (scope verse when it holds ":", else
// chapter; "jude 5" is chapter 1, verse 5), else a whole book name, else none ("john 3-4",
// a blank query, numbers beyond any verse).
std::optional<AssistantQueryRef> parseQueryReference(const QString &query);
std::optional<AssistantQueryRef> parseQueryReference(const QString &query, const BibleJsonService &texts);

// The book's name in the first of the loaded "kjv", "web", "asv" and "bsb" indexes that
// lists that id exactly; none when none does.
std::optional<QString> detectedBookName(const QString &bookId);
std::optional<QString> detectedBookName(const QString &bookId, const BibleJsonService &texts);
