#pragma once

#include "models/study_records.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <optional>

class BibleStudyStore;
class BibleTextSource;

// A cross reference ready to show: the reference itself, the display name of its target
// book (its name in the "kjv" book index, else the book id as the reference wrote it) and
// the target's text (empty until loaded, or when it could not be read).
struct ResolvedXref
{
    CrossReference xref;
    QString bookName;
    QString text;

    // "Romans 5:8", or "Romans 5:6-11" when the target spans several verses.
    QString label() const;

    bool operator==(const ResolvedXref &) const = default;
};

// The key by which cross-reference screens compare a suggested target with the passages
// linked to a study: the book trimmed and lower-cased (blanks kept: "1 john"), then
// "|chapter|first|last". Not the study store's range key, which turns blanks into hyphens.
QString refKey(const QString &book, int chapter, int firstVerse, int lastVerse);

// The book id of a book written by id or by name, compared trimmed and without case with
// each book's id and name in turn. With the "kjv" index loaded only it is searched,
// otherwise every loaded index in load order; none when nothing matches. Default text
// source: the app's.
std::optional<QString> resolveCrossRefBookId(const QString &book, const BibleTextSource *text = nullptr);

// The reference with its target book's "kjv" name and no text. Throws the text source's
// StateError ("Bible index not loaded for kjv") while that index is not loaded.
ResolvedXref resolveCrossRefLabel(const CrossReference &xref, const BibleTextSource *text = nullptr);

// The target's text in the translation: a single verse without its number, a span as its
// non-blank verses each numbered, joined by blanks. Never fails: anything unreadable is
// the empty text.
Task<QString> crossRefText(CrossReference xref, QString translationId = QStringLiteral("kjv"), BibleTextSource *text = nullptr);

// resolveCrossRefLabel with the target's text from crossRefText.
Task<ResolvedXref> resolveCrossRef(CrossReference xref, QString translationId, BibleTextSource *text = nullptr);

// The reference keys of the passages linked to the passage, each once, in the order of the
// store's links; the passage of a link's other end is looked up by id (a link whose other
// passage is gone adds nothing) and keyed by its stored book, chapter and verses.
QStringList linkedTargetKeys(const BibleStudyStore &store, const QString &passageId);
