/*
 * Looks up chapters and verses in a book's two sparse commentary maps without inserting into them,
 * so a missing key gives an empty or zero answer.
 */
#include "services/insights/book_commentary.h"

QList<int> BookCommentary::chaptersWithCommentary() const
{
    return authorBits.keys();
}

QList<int> BookCommentary::versesWithCommentary(int chapter) const
{
    return authorBits.value(chapter).keys();
}

qint64 BookCommentary::maskAt(int chapter, int verse) const
{
    const auto row = authorBits.constFind(chapter);
    return row == authorBits.constEnd() ? 0 : row->value(verse, 0);
}

QMap<int, int> BookCommentary::centuriesIn(int chapter, int verse) const
{
    const auto row = byVerse.constFind(chapter);
    return row == byVerse.constEnd() ? QMap<int, int>() : row->value(verse);
}

int BookCommentary::commentatorsIn(int chapter, int verse) const
{
    // Century counts {4: 2, 16: 3} give 5, and a verse without counts gives 0.
    int sum = 0;
    for (const int count : centuriesIn(chapter, verse)) {
        sum += count;
    }
    return sum;
}
