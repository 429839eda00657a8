#pragma once

#include "services/insights/book_style.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The short English sentences the Voice card speaks about a book's writing. Word, lemma and
// threshold counts are grouped ("1,234"); chapter numbers, verse counts, ranks and the
// per-1,000 figure are plain.
namespace BookStyleSentences {

// Consecutive chapters first..last (first may equal last).
struct ChapterRun
{
    int first = 0;
    int last = 0;

    bool operator==(const ChapterRun &) const = default;
};

// The runs of chapters, in list order, whose value is strictly above 0.5; a chapter extends
// the open run only when its number is one more than the run's last.
QList<ChapterRun> chapterRuns(const QList<StyleChapter> &chapters, const std::function<double(const StyleChapter &)> &value);
// "chapter 3", "chapters 2–7", "chapters 1–3, 5 and 8–10"; empty for no runs.
QString chapterRangeLabel(const QList<ChapterRun> &runs);

// "Chapters 2–7 are Aramaic.", "The whole book is Aramaic." (one run from the first to the
// last listed chapter), or none.
std::optional<QString> aramaicSentence(const BookStyle &style);
// "Poetry in chapters 1–3 and 5; the rest is prose.", "The whole book is set as poetry."
// (the runs cover as many chapters as the list holds), or none.
std::optional<QString> poetrySentence(const BookStyle &style);
// "Chapter 3 moves furthest from the book's own voice."; none below two chapters.
std::optional<QString> shiftSentence(const BookStyle &style);
// "The 3rd most distinct of 16 chapters."; none when the chapter is not ranked.
std::optional<QString> chapterRankSentence(const BookStyle &style, int chapter);
// "1,204 words · 31 verses", "40 words · 1 verse".
QString chapterLengthSentence(const StyleChapter &chapter);
// "7,111 words · 16.6 per verse".
QString lengthSentence(const BookStyle &style);
// "1,065 lemmas, 52% used once · 150 distinct per 1,000 words" (the tail only with the
// per-1,000 figure).
QString vocabularySentence(const BookStyle &style);
// "Too short to place: 335 words; placing needs 1,000."
QString tooShortSentence(const BookStyle &style);
// "52%": halves away from zero.
QString percent(double fraction);

} // namespace BookStyleSentences
