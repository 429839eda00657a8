#pragma once

#include "models/letters/letter_scripture_ref.h"
#include "utils/task.h"

#include <QString>

class BibleTextSource;

// What the scripture preview of a letter's passage says when it cannot show the verses.
struct LetterScripturePreview
{
    static inline const QString kBookMissing
        = QStringLiteral("This translation does not include that book. Open the reference in the Bible to switch context.");
    static inline const QString kSpansMore
        = QStringLiteral("This reference spans more than a single in-card verse preview. Open it in the Bible for the full passage.");
    static inline const QString kLoadFailed = QStringLiteral("Open this passage in the Bible.");
};

// The preview's text in the translation: one verse, or a range of one chapter joined by
// single spaces; the book message when the translation lacks the book, the spans message
// for a whole chapter or a reference into another chapter. A verse missing from the
// chapter gives the empty text. A failing read is logged and answers `kLoadFailed`.
Task<QString> letterScripturePreviewText(BibleTextSource &text, LetterScriptureRef ref, QString translationId);

// The Bible reader's location for the reference: "/bible" with book, chapter, translation
// and (when the reference starts at a verse) verse, each value encoded so that a book id
// from downloaded letter data cannot add a parameter; a verse also brings the landing
// flash.
QString _openInBible(const LetterScriptureRef &ref, const QString &translationId);
