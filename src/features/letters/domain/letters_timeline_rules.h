#pragma once

#include "models/letters/letter.h"

#include <QList>
#include <QSet>
#include <QString>

// The letters room's Timeline view without its widgets: the dated letters by century,
// oldest first, and the paged list of century headers, letter rows and gaps.

// (year − 1) / 100, truncated toward zero, + 1: 100 is the 1st century, 101 the 2nd;
// 0 and −98 fall in the 1st, −99 to −198 in century 0.
int letterCentury(int year);

// The timeline's ordinal: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st; only 11, 12 and 13
// themselves take "th" against their last digit, so 111 is "111st" and 112 "112nd".
QString letterCenturyOrdinal(int n);

struct LettersCentury
{
    int century = 0;
    // By year written, ascending.
    QList<Letter> letters;
};

// The letters with a year, sorted by it (no tie-break), grouped by century in ascending
// order; undated letters are left out.
QList<LettersCentury> lettersByCentury(const QList<Letter> &letters);

// One item of the paged list; headers, rows and gaps all count as items.
struct LettersTimelineItem
{
    enum class Kind {
        header,
        row,
        gap,
    };
    Kind kind = Kind::header;
    // Index into the centuries list.
    int centuryIndex = 0;
    // For a row: index into its century's letters.
    int letterIndex = -1;
    // For a header.
    bool expanded = false;
};

// Per century a header, its rows while it shows open (every century while `expandAll`,
// else those in `expanded`) and a gap.
QList<LettersTimelineItem> lettersTimelineItems(const QList<LettersCentury> &centuries, const QSet<int> &expanded, bool expandAll);

// "16th century"; "3 letters", "1 letter".
QString lettersCenturyTitle(int century);
QString lettersCenturyCount(int letters);
