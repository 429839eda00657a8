#pragma once

#include "services/study/note_document.h"
#include "utils/task.h"

#include <QString>

#include <optional>

class BibleTextSource;
class LetterDataService;
class LexiconService;
struct CommentaryEntry;
struct Hymn;
struct Letter;

// The verse a note is written for: the book's display name (the key installed
// commentaries are indexed by), chapter and verse.
struct NoteVerseContext
{
    QString book;
    int chapter = 0;
    int verse = 0;

    // "John 3:16".
    QString reference() const;

    bool operator==(const NoteVerseContext &) const = default;
};

// Turning a reference into the embed block a note quotes it with: a reference map, a
// label and a snapshot of the quoted text as it reads now. Resolvers never throw: what
// cannot be found is none (a letter whose text is unavailable gets an empty snapshot).

// The verse text (one verse without its number; a range as "28 text 29 text"), trimmed;
// none when it is blank or the text cannot be read. `texts` null: the app's text service.
Task<std::optional<NoteBlock>> resolveBibleEmbed(
    BibleTextSource *texts, QString bookId, int chapter, int verseStart, int verseEnd, QString translationId);
// "Romans 8:28-30 (KJV)": the book named by the translation's loaded index, else by the
// loaded "kjv" index, else by the title-cased id; an index that lacks the book also gives
// the title-cased id ("1-john" → "1 John").
QString bibleRefDisplay(
    const BibleTextSource &texts, const QString &bookId, int chapter, int verseStart, int verseEnd, const QString &translationId);
// The entry for a typed Strong's number ("g26"), none for a malformed number or when no
// lexicon has it. `lexicons` null: the app's lexicon service.
Task<std::optional<NoteBlock>> resolveLexiconEmbed(LexiconService *lexicons, QString typed);
NoteBlock resolveCommentaryEmbed(const CommentaryEntry &entry, const QString &bookLabel);
// `letters` null: the app's letter data.
Task<NoteBlock> resolveLetterEmbed(LetterDataService *letters, Letter letter);
NoteBlock resolveHymnEmbed(const Hymn &hymn);

// The trimmed text, or its first `maximum` UTF-16 units cut back to a space found in the
// last 40 of them, trimmed, followed by "…".
QString clampSnapshot(const QString &text, int maximum);
// Tags become blanks, runs of blanks one space, trimmed; entities stay as written.
QString stripHtml(const QString &text);
// "g26" → "G0026", "H 00430" → "H0430"; none for anything else (five digits, no letter).
std::optional<QString> normalizeStrong(const QString &text);
