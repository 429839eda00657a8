/*
 * Computes the texts, numbers and rows that the trivia hub shows from the stats, index and
 * progress passed in, and keeps nothing between calls. Many of the functions format one string, in
 * Spanish or, for any other language, in English. The rest feed the hero and the journey map:
 * triviaHeroLevel finds the level to show, while triviaJourneyMapItems builds one flat list of
 * headings and bands, using triviaSortedChapters and triviaFinishedChapters for each book.
 */
#include "features/paths/domain/trivia_hub_rules.h"

#include "features/paths/domain/trivia_index.h"
#include "features/paths/domain/trivia_levels.h"

#include <algorithm>
#include <cmath>

namespace {

bool hubIsSpanish(StudyLanguage language)
{
    return language == StudyLanguage::es;
}

} // namespace

QString triviaRightShare(const TriviaStats &stats)
{
    // The early return also keeps a zero divisor out of the division below.
    if (stats.answered <= 0) {
        return QStringLiteral("—");
    }
    const double share = double(stats.correct) * 100.0 / double(stats.answered);
    // Halves round away from zero: 2 of 3 (66.67) gives 67% and 1 of 8 (12.5) gives 13%. A share
    // of 99.5, such as 199 of 200, therefore reads 100%.
    return QString::number(qint64(std::llround(share))) + QStringLiteral("%");
}

TriviaStatsLabels triviaStatsLabels(int missedCount, StudyLanguage language)
{
    const bool es = hubIsSpanish(language);
    TriviaStatsLabels labels;
    labels.answered = es ? QStringLiteral("Respondidas") : QStringLiteral("Answered");
    labels.right = es ? QStringLiteral("Aciertos") : QStringLiteral("Right");
    // The label is chosen from this flag, so the wording and the tile's tappability cannot
    // disagree.
    labels.reviewTappable = missedCount >= 1;
    if (labels.reviewTappable) {
        labels.missed = es ? QStringLiteral("Repasar falladas") : QStringLiteral("Review missed");
    } else {
        labels.missed = es ? QStringLiteral("Falladas") : QStringLiteral("Missed");
    }
    return labels;
}

QString triviaJourneyKicker(int number, StudyLanguage language)
{
    // Two is a minimum width: 1 becomes 01 and 40 stays 40, while a three-digit number is not cut.
    const QString padded = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    return hubIsSpanish(language) ? QStringLiteral("Libro ") + padded + QStringLiteral(" · Recorrido")
                                  : QStringLiteral("Book ") + padded + QStringLiteral(" · Journey");
}

QString triviaChaptersFinished(int completed, int chapterCount, StudyLanguage language)
{
    const bool es = hubIsSpanish(language);
    return QString::number(completed) + (es ? QStringLiteral(" de ") : QStringLiteral(" of ")) + QString::number(chapterCount)
        + (es ? QStringLiteral(" capítulos terminados") : QStringLiteral(" chapters finished"));
}

double triviaFinishedFraction(int completed, int chapterCount)
{
    if (chapterCount < 1) {
        return 0;
    }
    // The casts prevent integer division, which would turn 4 of 50 into 0 instead of 0.08. A count
    // above the total, such as 12 of 10, is held at 1.
    return std::clamp(double(completed) / double(chapterCount), 0.0, 1.0);
}

QString triviaJourneyGoLabel(const QString &bookName, StudyLanguage language)
{
    return hubIsSpanish(language) ? QStringLiteral("Abrir el recorrido de ") + bookName
                                  : QStringLiteral("Open the ") + bookName + QStringLiteral(" journey");
}

QString triviaJourneyBackLine(const QString &bookName, StudyLanguage language)
{
    return (hubIsSpanish(language) ? QStringLiteral("Trivia bíblica · ") : QStringLiteral("Bible trivia · ")) + bookName;
}

QString triviaBackTooltip(StudyLanguage language)
{
    return hubIsSpanish(language) ? QStringLiteral("Atrás") : QStringLiteral("Back");
}

QString triviaWalkCompleteKicker(StudyLanguage language)
{
    return hubIsSpanish(language) ? QStringLiteral("Recorrido completo") : QStringLiteral("Walk complete");
}

QString triviaEveryChapterAnswered(StudyLanguage language)
{
    return hubIsSpanish(language) ? QStringLiteral("Todos los capítulos respondidos") : QStringLiteral("Every chapter answered");
}

TriviaHeroLevel triviaHeroLevel(const QList<int> &chapters, std::optional<int> currentChapter)
{
    // The caller's list may be in any order, so a sorted copy is what gets divided into levels.
    QList<int> sorted = chapters;
    std::sort(sorted.begin(), sorted.end());
    const QList<QList<int>> levels = triviaLevels(sorted);
    TriviaHeroLevel hero;
    hero.levelCount = int(levels.size());
    // Leaves index at -1, for which number() still gives 1.
    if (levels.isEmpty()) {
        return hero;
    }
    // A negative answer from triviaLevelOf becomes 0, the first level, which also keeps a negative
    // index away from at().
    hero.index = std::max(0, triviaLevelOf(levels, currentChapter));
    hero.chapters = levels.at(hero.index);
    return hero;
}

TriviaHeroBandHeight triviaHeroBandHeight(bool fill, double heightBelowStrip)
{
    if (!fill) {
        return {};
    }
    TriviaHeroBandHeight band;
    band.panel = std::clamp(heightBelowStrip - 46, 220.0, 420.0);
    // Tested after clamping, so it is the lower limit that causes scrolling: 200 gives 154, raised
    // to 220, and 220 + 46 = 266 does not fit. 300 gives 254 and fits exactly; 600 gives 420 with
    // room to spare.
    band.scrolls = band.panel + 46 > heightBelowStrip;
    return band;
}

QList<int> triviaSortedChapters(const TriviaIndex &index, const QString &bookId)
{
    QList<int> chapters = index.chapterNumbersOf(bookId);
    // The index keeps file order, which need not be numeric.
    std::sort(chapters.begin(), chapters.end());
    return chapters;
}

int triviaFinishedChapters(const QList<int> &chapters, const QString &bookId, const TriviaChapterMap &progress)
{
    // The two-argument triviaChapterKey gives the progress map's key; the one-argument overload in
    // the trivia index parses text instead. A chapter listed twice is counted twice.
    return int(std::count_if(
        chapters.begin(), chapters.end(), [&](int chapter) { return progress.value(triviaChapterKey(bookId, chapter)).isDone(); }));
}

QString triviaTestamentTitle(bool newTestament, StudyLanguage language)
{
    if (hubIsSpanish(language)) {
        return newTestament ? QStringLiteral("Nuevo Testamento") : QStringLiteral("Antiguo Testamento");
    }
    return newTestament ? QStringLiteral("New Testament") : QStringLiteral("Old Testament");
}

QString triviaHeadingCount(int done, int total, StudyLanguage language)
{
    const bool es = hubIsSpanish(language);
    return QString::number(done) + (es ? QStringLiteral(" de ") : QStringLiteral(" of ")) + QString::number(total)
        + (es ? QStringLiteral(" capítulos") : QStringLiteral(" chapters"));
}

QList<TriviaMapItem> triviaJourneyMapItems(
    const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &progress, StudyLanguage language)
{
    const auto matthew
        = std::find_if(books.begin(), books.end(), [](const CanonBook &book) { return book.id == QLatin1String("matthew"); });
    // Position of the first New Testament book. With matthew at 39 of 66 books, the first call
    // below covers 0 to 38 and the second 39 to 65, and Matthew's band gets number 40.
    const int split = matthew == books.end() ? int(books.size()) : int(matthew - books.begin());
    QList<TriviaMapItem> items;
    const auto addTestament = [&](bool newTestament, int from, int to) {
        TriviaMapItem heading;
        heading.kind = TriviaMapItem::Kind::heading;
        heading.title = triviaTestamentTitle(newTestament, language);
        heading.newTestament = newTestament;
        heading.first = !newTestament;
        // The heading goes in before its bands, with its counts still 0, and is then updated
        // through this position. A reference to it would not do, since append may reallocate the
        // list.
        const qsizetype headingAt = items.size();
        items.append(heading);
        for (int j = from; j < to; ++j) {
            TriviaMapItem band;
            band.bookIndex = j;
            band.number = j + 1;
            // A book without trivia chapters still gets a band; its empty list adds nothing to the
            // heading's counts.
            band.chapters = triviaSortedChapters(index, books.at(j).id);
            band.currentChapter = triviaBookCurrentChapter(books.at(j).id, index, progress);
            items[headingAt].total += int(band.chapters.size());
            items[headingAt].done += triviaFinishedChapters(band.chapters, books.at(j).id, progress);
            items.append(band);
        }
    };
    addTestament(false, 0, split);
    // The Old Testament heading is added even when it has no books, but this one is left out when
    // nothing follows the split.
    if (split < books.size()) {
        addTestament(true, split, int(books.size()));
    }
    return items;
}
