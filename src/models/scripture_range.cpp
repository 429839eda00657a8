/*
 * Decides whether a cited range holds one verse, by testing the book, then the chapter, then the
 * verse limits.
 */
#include "models/scripture_range.h"

bool scriptureRangeCovers(const QString &rangeBookId, int chapterStart, std::optional<int> verseStart, std::optional<int> chapterEnd,
    std::optional<int> verseEnd, const QString &bookId, int chapter, int verse)
{
    if (rangeBookId.compare(bookId, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const int endChapter = chapterEnd.value_or(chapterStart);
    if (chapter < chapterStart || chapter > endChapter) {
        return false;
    }
    const int firstVerse = verseStart.value_or(1);
    const int lastVerse = verseEnd ? *verseEnd : verseStart.value_or(999);
    // Each verse limit binds only in its own end chapter: a range 3:5 to 5:2 covers 4:30, though
    // 30 is past 2.
    if (chapter == chapterStart && verse < firstVerse) {
        return false;
    }
    if (chapter == endChapter && verse > lastVerse) {
        return false;
    }
    return true;
}
