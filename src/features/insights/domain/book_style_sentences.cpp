/*
 * Puts the figures of a BookStyle into short English sentences. Aramaic and poetry take the same
 * path: chapterRuns gathers the chapters above one half, chapterRangeLabel words the runs, and the
 * sentence is built around that label. shiftSentence and chapterRankSentence both read byShift(),
 * so the chapter named by the first is the one the second ranks 1st. Functions that return an
 * optional give none when there is nothing to say; the length and vocabulary functions always
 * return text.
 */
#include "features/insights/domain/book_style_sentences.h"

#include "services/commentary/catalog_periods.h"
#include "utils/number_text.h"

#include <cmath>

namespace BookStyleSentences {

namespace {

// Strict, so a chapter that is exactly half poetry does not count as poetry.
bool above(double share)
{
    return share > 0.5;
}

QString runText(const ChapterRun &run)
{
    if (run.first == run.last) {
        return QString::number(run.first);
    }
    return QStringLiteral("%1\u2013%2").arg(run.first).arg(run.last);
}

// Decides singular or plural for both the noun and the verb, so the label and the sentence around
// it agree. An empty list fails the size test before first() is reached.
bool singleChapter(const QList<ChapterRun> &runs)
{
    return runs.size() == 1 && runs.first().first == runs.first().last;
}

// Takes its text by value, so the caller's string stays as it was.
QString capitalised(QString text)
{
    if (!text.isEmpty()) {
        text[0] = text.at(0).toUpper();
    }
    return text;
}

} // namespace

QList<ChapterRun> chapterRuns(const QList<StyleChapter> &chapters, const std::function<double(const StyleChapter &)> &value)
{
    QList<ChapterRun> runs;
    // The run still being extended. A chapter at or below the threshold does not close it; the
    // jump in numbers at the next accepted chapter does. If 1, 2, 3 and 5 pass, 5 is not 3 + 1, so
    // 1–3 is stored and a new run opens at 5.
    std::optional<ChapterRun> open;
    for (const StyleChapter &chapter : chapters) {
        if (!above(value(chapter))) {
            continue;
        }
        if (open && chapter.n == open->last + 1) {
            open->last = chapter.n;
            continue;
        }
        if (open) {
            runs.append(*open);
        }
        open = ChapterRun{chapter.n, chapter.n};
    }
    // The last run has no later chapter to push it out, so it is stored here.
    if (open) {
        runs.append(*open);
    }
    return runs;
}

QString chapterRangeLabel(const QList<ChapterRun> &runs)
{
    if (runs.isEmpty()) {
        return {};
    }
    QStringList items;
    for (const ChapterRun &run : runs) {
        items.append(runText(run));
    }
    const QString word = singleChapter(runs) ? QStringLiteral("chapter") : QStringLiteral("chapters");
    // The last item is taken off so that it can follow "and". Items 1–3, 5 and 8–10 leave "1–3, 5"
    // for the join, which gives "chapters 1–3, 5 and 8–10".
    const QString last = items.takeLast();
    if (items.isEmpty()) {
        return word + u' ' + last;
    }
    return word + u' ' + items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

std::optional<QString> aramaicSentence(const BookStyle &style)
{
    const QList<ChapterRun> runs = chapterRuns(style.chapters, [](const StyleChapter &c) { return c.aramaic; });
    if (runs.isEmpty()) {
        return std::nullopt;
    }
    // The list cannot be empty here, since a run came out of it. One unbroken run has to span the
    // listed chapters, so a list with a gap in its numbers gets the range wording instead.
    if (runs.size() == 1 && runs.first().first == style.chapters.first().n && runs.first().last == style.chapters.last().n) {
        return QStringLiteral("The whole book is Aramaic.");
    }
    return capitalised(chapterRangeLabel(runs)) + (singleChapter(runs) ? QStringLiteral(" is") : QStringLiteral(" are"))
        + QStringLiteral(" Aramaic.");
}

std::optional<QString> poetrySentence(const BookStyle &style)
{
    const QList<ChapterRun> runs = chapterRuns(style.chapters, [](const StyleChapter &c) { return c.poetry; });
    if (runs.isEmpty()) {
        return std::nullopt;
    }
    qsizetype covered = 0;
    for (const ChapterRun &run : runs) {
        // Both ends belong to the run: 2–7 is 7 - 2 + 1 = 6 chapters.
        covered += run.last - run.first + 1;
    }
    // Compares counts and not end points, so a list of chapters 1, 2 and 4 that all pass (runs 1–2
    // and 4, 3 chapters) still reads as the whole book.
    if (covered == style.chapters.size()) {
        return QStringLiteral("The whole book is set as poetry.");
    }
    return QStringLiteral("Poetry in ") + chapterRangeLabel(runs) + QStringLiteral("; the rest is prose.");
}

std::optional<QString> shiftSentence(const BookStyle &style)
{
    const QList<StyleChapter> ranked = style.byShift();
    // Whether a book has a ranking at all is left to byShift(); an empty answer means no sentence.
    if (ranked.isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("Chapter %1 moves furthest from the book's own voice.").arg(ranked.first().n);
}

std::optional<QString> chapterRankSentence(const BookStyle &style, int chapter)
{
    const QList<StyleChapter> ranked = style.byShift();
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        if (ranked.at(i).n == chapter) {
            // The index starts at 0 and ranks at 1. The total is the number of ranked chapters,
            // which is also what the rank is counted in.
            return QStringLiteral("The %1 most distinct of %2 chapters.").arg(ordinal(int(i) + 1)).arg(ranked.size());
        }
    }
    return std::nullopt;
}

QString chapterLengthSentence(const StyleChapter &chapter)
{
    return groupedCount(chapter.tokens) + QStringLiteral(" words \u00b7 ") + QString::number(chapter.verses)
        + (chapter.verses == 1 ? QStringLiteral(" verse") : QStringLiteral(" verses"));
}

QString lengthSentence(const BookStyle &style)
{
    return groupedCount(style.tokens) + QStringLiteral(" words \u00b7 ") + QString::number(style.wordsPerVerse, 'f', 1)
        + QStringLiteral(" per verse");
}

QString vocabularySentence(const BookStyle &style)
{
    const StyleVocabulary &vocabulary = style.vocabulary;
    QString text
        = groupedCount(vocabulary.lemmas) + QStringLiteral(" lemmas, ") + percent(vocabulary.hapaxShare) + QStringLiteral(" used once");
    // The figure is optional, and without it the sentence ends after the share of lemmas used
    // once. std::round takes halves away from zero, so 149.5 is shown as 150.
    if (vocabulary.lemmasPer1000) {
        text += QStringLiteral(" \u00b7 %1 distinct per 1,000 words").arg(qint64(std::round(*vocabulary.lemmasPer1000)));
    }
    return text;
}

QString tooShortSentence(const BookStyle &style)
{
    return QStringLiteral("Too short to place: ") + groupedCount(style.tokens) + QStringLiteral(" words; placing needs ")
        + groupedCount(style.minTokens) + u'.';
}

QString percent(double fraction)
{
    return QString::number(wholePercent(fraction)) + u'%';
}

} // namespace BookStyleSentences
