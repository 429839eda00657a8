// The Voice card's sentences: chapter runs and their labels, the whole-book tests of the
// Aramaic and poetry sentences, ranks by shift, and how counts are written.

#include "features/insights/domain/book_style_sentences.h"

#include <gtest/gtest.h>

using namespace BookStyleSentences;

namespace {

// The field order matters, because the cases fill it by position: {5, 0, 0.9, 0.9} is chapter 5
// with no shift, mostly Aramaic and mostly poetry. The defaults let {4} stand for a plain prose
// chapter.
struct Chapter
{
    int n;
    double shift = 0;
    double aramaic = 0;
    double poetry = 0;
};

BookStyle bookWith(const QList<Chapter> &chapters)
{
    // Only the chapter figures are filled in; the sentences about words and vocabulary need a
    // style with its own totals, as the last test builds.
    BookStyle style;
    style.book = QStringLiteral("daniel");
    for (const Chapter &c : chapters) {
        StyleChapter chapter;
        chapter.n = c.n;
        chapter.shift = c.shift;
        chapter.aramaic = c.aramaic;
        chapter.poetry = c.poetry;
        style.chapters.append(chapter);
    }
    return style;
}

} // namespace

TEST(BookStyleSentences, RunsAndRangeLabels)
{
    const BookStyle style = bookWith({{1, 0, 0.5}, {3, 0, 0.6}, {4, 0, 0.6}, {5, 0, 0.2}, {6, 0, 0.6}});
    // Chapters 3 and 4 join into one run, 5 at 0.2 ends it, and 6 stands alone. The caller passes
    // the figure to test, so the same walk can serve another share.
    const QList<ChapterRun> runs = chapterRuns(style.chapters, [](const StyleChapter &c) { return c.aramaic; });
    // Exactly 0.5 does not qualify.
    EXPECT_EQ(runs, (QList<ChapterRun>{{3, 4}, {6, 6}}));

    // No runs give an empty label. The plural depends on the chapters held and not on the number
    // of runs, so one run of 2–7 is already "chapters". The last run is joined by "and" with no
    // comma before it.
    const struct
    {
        QList<ChapterRun> runs;
        QString label;
    } cases[] = {
        {{}, QString()},
        {{{3, 3}}, QStringLiteral("chapter 3")},
        {{{2, 7}}, QStringLiteral("chapters 2–7")},
        {{{4, 4}, {6, 6}}, QStringLiteral("chapters 4 and 6")},
        {{{1, 3}, {5, 5}, {8, 10}}, QStringLiteral("chapters 1–3, 5 and 8–10")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(chapterRangeLabel(c.runs), c.label) << c.label.toStdString();
    }
}

TEST(BookStyleSentences, AramaicAndPoetryAskDifferentWholeBookTests)
{
    // Aramaic calls the book whole only when a single run spans it; poetry asks only that its runs
    // take in every chapter listed. Where no chapter qualifies, or there are none, both give no
    // sentence instead of an empty one.
    const struct
    {
        QList<Chapter> chapters;
        std::optional<QString> aramaic;
        std::optional<QString> poetry;
    } cases[] = {
        // Chapters 1, 2 and 4: the poetry runs cover the list, the Aramaic ones are not one run.
        {{{1, 0, 1, 1}, {2, 0, 1, 1}, {4, 0, 1, 1}}, QStringLiteral("Chapters 1–2 and 4 are Aramaic."),
            QStringLiteral("The whole book is set as poetry.")},
        {{{1, 0, 1, 1}, {2, 0, 1, 1}}, QStringLiteral("The whole book is Aramaic."), QStringLiteral("The whole book is set as poetry.")},
        {{{4}, {5, 0, 0.9, 0.9}, {6}}, QStringLiteral("Chapter 5 is Aramaic."), QStringLiteral("Poetry in chapter 5; the rest is prose.")},
        {{{1}, {2, 0, 0.7}, {3, 0, 0.7, 0.8}, {4, 0, 0, 0.8}, {5}, {6, 0, 0, 0.9}}, QStringLiteral("Chapters 2–3 are Aramaic."),
            QStringLiteral("Poetry in chapters 3–4 and 6; the rest is prose.")},
        {{{1}, {2}}, std::nullopt, std::nullopt},
        {{}, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const BookStyle style = bookWith(c.chapters);
        EXPECT_EQ(aramaicSentence(style), c.aramaic) << c.chapters.size();
        EXPECT_EQ(poetrySentence(style), c.poetry) << c.chapters.size();
    }
}

TEST(BookStyleSentences, ShiftAndRankFollowTheChaptersByShift)
{
    // A lone chapter has nothing to be compared with, so even a shift of 3 yields no sentence.
    const BookStyle one = bookWith({{1, 3}});
    EXPECT_EQ(shiftSentence(one), std::nullopt);
    EXPECT_EQ(chapterRankSentence(one, 1), std::nullopt);

    // Chapters 2 and 4 tie: the lower number ranks first.
    const BookStyle style = bookWith({{1, 0.2}, {2, 1.5}, {3, 0.9}, {4, 1.5}});
    EXPECT_EQ(shiftSentence(style), QStringLiteral("Chapter 2 moves furthest from the book's own voice."));
    EXPECT_EQ(chapterRankSentence(style, 2), QStringLiteral("The 1st most distinct of 4 chapters."));
    EXPECT_EQ(chapterRankSentence(style, 4), QStringLiteral("The 2nd most distinct of 4 chapters."));
    EXPECT_EQ(chapterRankSentence(style, 3), QStringLiteral("The 3rd most distinct of 4 chapters."));
    // A chapter the book does not have gets no rank.
    EXPECT_EQ(chapterRankSentence(style, 9), std::nullopt);

    // The shifts fall from 99 to 84, so each chapter's rank equals its number, and the total shown
    // has two digits.
    QList<Chapter> sixteen;
    for (int n = 1; n <= 16; ++n) {
        sixteen.append({n, double(100 - n)});
    }
    EXPECT_EQ(chapterRankSentence(bookWith(sixteen), 3), QStringLiteral("The 3rd most distinct of 16 chapters."));
}

TEST(BookStyleSentences, CountsAreGroupedButChapterFiguresPlain)
{
    BookStyle style;
    style.tokens = 7111;
    style.wordsPerVerse = 16.64;
    style.minTokens = 1000;
    // In order: the lemmas, the share of them used once, and the distinct lemmas per 1,000 words.
    style.vocabulary = {1065, 0.524, 149.5};
    // Words per verse keep one decimal, so 16.64 becomes 16.6; below, the share and the 149.5 are
    // rounded to whole numbers, giving 52% and 150.
    EXPECT_EQ(lengthSentence(style), QStringLiteral("7,111 words · 16.6 per verse"));
    EXPECT_EQ(vocabularySentence(style), QStringLiteral("1,065 lemmas, 52% used once · 150 distinct per 1,000 words"));
    EXPECT_EQ(tooShortSentence(style), QStringLiteral("Too short to place: 7,111 words; placing needs 1,000."));

    // 999 is the largest count written without a comma.
    style.tokens = 999;
    style.wordsPerVerse = 0;
    // With no figure per 1,000 words, that part of the sentence goes together with the dot that
    // separates it.
    style.vocabulary.lemmasPer1000.reset();
    EXPECT_EQ(lengthSentence(style), QStringLiteral("999 words · 0.0 per verse"));
    EXPECT_EQ(vocabularySentence(style), QStringLiteral("1,065 lemmas, 52% used once"));

    StyleChapter chapter;
    chapter.tokens = 1000;
    chapter.verses = 1000;
    // The same number in both places shows the difference: words are grouped, verses are not.
    EXPECT_EQ(chapterLengthSentence(chapter), QStringLiteral("1,000 words · 1000 verses"));
    chapter.tokens = 40;
    chapter.verses = 1;
    // Exactly one verse takes the singular.
    EXPECT_EQ(chapterLengthSentence(chapter), QStringLiteral("40 words · 1 verse"));

    // Takes a fraction from 0 to 1 and drops the decimals.
    EXPECT_EQ(percent(0.524), QStringLiteral("52%"));
    EXPECT_EQ(percent(0.5), QStringLiteral("50%"));
}
