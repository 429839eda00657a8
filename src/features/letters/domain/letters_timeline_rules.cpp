/*
 * Sorts dated letters into centuries, then flattens those centuries into one list of headers, rows
 * and gaps. lettersByCentury must run first, because the flat items hold indexes into its result
 * and no letters of their own. The remaining functions turn century numbers and letter counts into
 * text.
 */
#include "features/letters/domain/letters_timeline_rules.h"

#include <algorithm>

// For example, 1600 gives 1599 / 100 + 1 = 16 and 1601 gives 17. The result must not fall as the
// year rises, since lettersByCentury relies on that for its grouping.
int letterCentury(int year)
{
    // C++ division truncates toward zero, which is the rule.
    return (year - 1) / 100 + 1;
}

QString letterCenturyOrdinal(int n)
{
    if (n == 11 || n == 12 || n == 13) {
        return QString::number(n) + QStringLiteral("th");
    }
    // In C++ the remainder of a negative number is negative or zero; adding 10 and reducing again
    // brings it into 0 to 9. For -1 that is -1, then 9, so the ending is "th".
    switch (((n % 10) + 10) % 10) {
    case 1:
        return QString::number(n) + QStringLiteral("st");
    case 2:
        return QString::number(n) + QStringLiteral("nd");
    case 3:
        return QString::number(n) + QStringLiteral("rd");
    default:
        return QString::number(n) + QStringLiteral("th");
    }
}

QList<LettersCentury> lettersByCentury(const QList<Letter> &letters)
{
    // Sorting pointers avoids moving whole letters around; they stay valid because the input list
    // is not changed here. Only letters with a year get in, which is what lets the sort and the
    // loop read the year unchecked.
    QList<const Letter *> dated;
    dated.reserve(letters.size());
    for (const Letter &letter : letters) {
        if (letter.yearWritten) {
            dated.append(&letter);
        }
    }
    std::sort(dated.begin(), dated.end(), [](const Letter *a, const Letter *b) { return *a->yearWritten < *b->yearWritten; });
    QList<LettersCentury> centuries;
    for (const Letter *letter : dated) {
        // Sorted by year, so a century's letters are contiguous and centuries ascend.
        const int century = letterCentury(*letter->yearWritten);
        if (centuries.isEmpty() || centuries.last().century != century) {
            centuries.append(LettersCentury{century, {}});
        }
        centuries.last().letters.append(*letter);
    }
    return centuries;
}

// Centuries of 3 and 2 letters with just the first open give header, three rows, gap, header, gap:
// seven items. The items are valid only for the list they were built from.
QList<LettersTimelineItem> lettersTimelineItems(const QList<LettersCentury> &centuries, const QSet<int> &expanded, bool expandAll)
{
    QList<LettersTimelineItem> items;
    for (int c = 0; c < centuries.size(); ++c) {
        // `expanded` holds century numbers such as 16, not list positions, so an open century
        // stays open when filtering shifts its index.
        const bool open = expandAll || expanded.contains(centuries[c].century);
        items.append(LettersTimelineItem{LettersTimelineItem::Kind::header, c, -1, open});
        if (open) {
            for (int i = 0; i < centuries[c].letters.size(); ++i) {
                items.append(LettersTimelineItem{LettersTimelineItem::Kind::row, c, i, false});
            }
        }
        items.append(LettersTimelineItem{LettersTimelineItem::Kind::gap, c, -1, false});
    }
    return items;
}

QString lettersCenturyTitle(int century)
{
    return letterCenturyOrdinal(century) + QStringLiteral(" century");
}

QString lettersCenturyCount(int letters)
{
    return QString::number(letters) + (letters == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters"));
}
