#pragma once

#include "models/markup.h"
#include "models/reading_progress.h"
#include "models/study_records.h"

#include <QList>
#include <QString>

#include <optional>

class BibleStudyStore;
class BibleTextSource;
class LocationNavigator;

// What the side drawer's study pages ("Studies", "Marks", "History") show and where their
// rows lead, free of any view.

// ---- Notes ----

// The notes most recently changed first; notes changed at the same moment keep their order.
QList<StudyNote> notesNewestFirst(QList<StudyNote> notes);

// A note's preview: the plain text of its content on one line (every "\n" a blank),
// trimmed; beyond 120 characters its first 117 and "...".
QString noteSnippet(const QString &content);

// `formatReference` of the stored passage, or the passage id itself when the store has
// no such passage (the note still lists, and names its id).
QString referenceForPassage(const BibleStudyStore &study, const QString &passageId);

// ---- Marks ----

// The marks newest first by `createdAt`; marks made at the same moment keep their order.
QList<Markup> marksNewestFirst(QList<Markup> marks);

// The verses a selection covers, the smaller first whichever way it was made.
struct MarkVerseSpan
{
    int start = 0;
    int end = 0;
    bool operator==(const MarkVerseSpan &) const = default;
};
MarkVerseSpan markVerseSpan(const TextSelection &selection);

// The name of the mark's book in its translation's book list; the book id when that list
// is not loaded, lacks the book or names it blank.
QString markBookName(const BibleTextSource &text, const Markup &mark);

// The marks page's reference: "John 3", "John 3:16", "John 3:16-18"; without a book and
// chapter, the passage's reference, or "Unplaced mark" when the mark has no passage either.
QString markReference(const BibleTextSource &text, const BibleStudyStore &study, const Markup &mark);

// The history page's reference: as the marks page's but never a range ("John 3:16").
QString referenceForMarkup(const BibleTextSource &text, const BibleStudyStore &study, const Markup &mark);

// "Highlight", "Double line", "Small caps", ...: the name a mark's kind is listed by.
QString markKindLabel(MarkupType type);

// Where a mark opens the reader. A mark with a book and chapter opens at its start verse
// (verse 1 without a selection); otherwise it opens its stored passage; neither: nothing.
struct MarkOpenTarget
{
    QString bookId;
    int chapter = 0;
    int verse = 1;
    bool flash = true;
    // Set instead of the place when the mark only knows its stored passage.
    std::optional<QString> passageId = {};
    bool operator==(const MarkOpenTarget &) const = default;
};
// Whether the landing verse flashes: always (the marks page) or only for a mark with a
// selection (the history page).
enum class MarkLandingFlash { always, withSelection };
std::optional<MarkOpenTarget> markOpenTarget(const Markup &mark, MarkLandingFlash flash);

// Goes to the target: `openBibleAt` its place, or `openBibleForPassage` its passage.
void openMarkTarget(LocationNavigator &router, const BibleStudyStore &study, const MarkOpenTarget &target);

// The history page's open: flashes only when the mark has a selection.
void openBibleForMarkup(LocationNavigator &router, const BibleStudyStore &study, const Markup &mark);

// ---- Reading ----

// "John 3:16" or "John 3": the first non-empty name of the position's book in its
// translation's book list, else the book id (also while that list is not loaded).
QString readingLabel(const BibleTextSource &text, const ReadingProgress &position);
