#pragma once

#include <QString>

#include <optional>

// The one rule of whether a cited passage (of a hymn, a letter) covers a verse: the book
// ids match without regard to case; the chapter lies between the first chapter and the
// last (the first when none is given); in the first chapter the verse is not before the
// first verse (1 when none is given), and in the last not after the last verse (the first
// verse when only that is given, else 999).
bool scriptureRangeCovers(const QString &rangeBookId, int chapterStart, std::optional<int> verseStart, std::optional<int> chapterEnd,
    std::optional<int> verseEnd, const QString &bookId, int chapter, int verse);
