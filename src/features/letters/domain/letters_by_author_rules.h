#pragma once

#include "models/letters/letter.h"

#include <QList>
#include <QString>

// The letters-by-author page without its widgets: which letters are the author's, the
// letter number read from a title, the three sorts, the page's search and its lines.

enum class LettersAuthorSort {
    letterNumber,
    recipient,
    year,
};

// "Letter #", "Recipient", "Year".
QString lettersAuthorSortLabel(LettersAuthorSort sort);

// What a letter without a readable number sorts as: after every numbered letter.
inline constexpr qint64 kUnnumberedLetter = 999999;

// The number of the first "Letter" or "Epistle" (any case) followed by blanks and ASCII
// digits in the title, the digits read as a whole number; kUnnumberedLetter without such a
// match or when the digits do not fit 64 bits. "Letters 5" and "Letter5" have none.
qint64 letterNumberOf(const Letter &letter);

// Ascending, equal keys in the given order: by letter number (unnumbered last); by the lower-cased
// recipient in code-unit order (no recipient first); by year (undated first, as year 0).
void sortAuthorLetters(QList<Letter> &letters, LettersAuthorSort sort);

// `query` already trimmed and lower-cased; the empty query passes everything. The title,
// the recipient and the description are searched, never the author.
bool authorLetterMatchesSearch(const Letter &letter, const QString &query);

// The letters of `letters`, in their order, whose author's slug is `slug` exactly: two
// spellings of one writer with the same slug are one page.
QList<Letter> lettersOfAuthorSlug(const QList<Letter> &letters, const QString &slug);

// "12 letters" when nothing is filtered out, else "3 of 12 letters"; "letters" for every
// count.
QString authorLettersCountLine(int shown, int total);
// "1 letter in catalog", "12 letters in catalog".
QString authorLettersCatalogLine(int total);
