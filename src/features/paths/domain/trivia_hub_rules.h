#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/trivia_progress.h"
#include "services/bible_canon.h"

#include <QList>
#include <QString>

#include <optional>

struct TriviaIndex;

// What the trivia hub's views show, apart from how they paint it.

// The middle tile: "—" before any answer, else the share answered right as a whole
// percentage ("67%").
QString triviaRightShare(const TriviaStats &stats);

// The three tiles' labels; the third turns into the way into a review round once there is
// a missed question.
struct TriviaStatsLabels
{
    QString answered;
    QString right;
    QString missed;
    bool reviewTappable = false;
};
TriviaStatsLabels triviaStatsLabels(int missedCount, StudyLanguage language);

// "Book 01 · Journey" / "Libro 01 · Recorrido" (shown upper-cased by the kicker).
QString triviaJourneyKicker(int number, StudyLanguage language);
// "4 of 50 chapters finished" / "4 de 50 capítulos terminados".
QString triviaChaptersFinished(int completed, int chapterCount, StudyLanguage language);
// The progress bar's fill: completed / chapterCount, 0 without chapters, never past 1.
double triviaFinishedFraction(int completed, int chapterCount);
// The go disc's name for screen readers: "Open the Genesis journey".
QString triviaJourneyGoLabel(const QString &bookName, StudyLanguage language);
// The back row's line: "Bible trivia · Genesis".
QString triviaJourneyBackLine(const QString &bookName, StudyLanguage language);
QString triviaBackTooltip(StudyLanguage language);
// The walk-complete card's kicker and the hub's title for it.
QString triviaWalkCompleteKicker(StudyLanguage language);
QString triviaEveryChapterAnswered(StudyLanguage language);

// The hero's level band: the level of the current chapter, else the first; none for a book
// without chapters. `index` is the level's position among the book's levels.
struct TriviaHeroLevel
{
    int index = -1;
    QList<int> chapters;
    int levelCount = 0;

    int number() const { return index < 0 ? 1 : index + 1; }
};
TriviaHeroLevel triviaHeroLevel(const QList<int> &chapters, std::optional<int> currentChapter);

// The hero band's panel height and whether the band scrolls: 360 unfilled; filled, the
// height below the strip less the 46-pixel header, kept within 220 … 420, scrolling when
// panel and header are taller than that height.
struct TriviaHeroBandHeight
{
    double panel = 360;
    bool scrolls = false;
};
TriviaHeroBandHeight triviaHeroBandHeight(bool fill, double heightBelowStrip);

// The near page fills with the hero when at least this much height is left inside it.
inline constexpr double kTriviaHubNearPageFillHeight = 380;

// One row of the journey map: a testament heading or a book band.
struct TriviaMapItem
{
    enum class Kind { heading, band };
    Kind kind = Kind::band;
    // Heading: "Old Testament" with its finished and total trivia chapters; first or not.
    QString title;
    bool newTestament = false;
    int done = 0;
    int total = 0;
    bool first = false;
    // Band: the book's position in the list, its number (position + 1), its sorted trivia
    // chapters and first chapter not yet finished.
    int bookIndex = -1;
    int number = 0;
    QList<int> chapters;
    std::optional<int> currentChapter;
};
// The Old Testament heading and its books (every book when there is no "matthew"), then
// the New Testament's when books follow the split.
QList<TriviaMapItem> triviaJourneyMapItems(
    const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &progress, StudyLanguage language);
// "Old Testament" / "Antiguo Testamento", "New Testament" / "Nuevo Testamento".
QString triviaTestamentTitle(bool newTestament, StudyLanguage language);
// "12 of 340 chapters" / "12 de 340 capítulos".
QString triviaHeadingCount(int done, int total, StudyLanguage language);

// The sorted trivia chapters of a book in the index.
QList<int> triviaSortedChapters(const TriviaIndex &index, const QString &bookId);
// How many of those chapters are finished.
int triviaFinishedChapters(const QList<int> &chapters, const QString &bookId, const TriviaChapterMap &progress);
