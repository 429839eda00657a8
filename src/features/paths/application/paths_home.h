#pragma once

#include "features/paths/domain/path_card_states.h"
#include "features/paths/domain/study_path.h"
#include "features/paths/domain/trivia_achievements.h"
#include "features/paths/domain/trivia_index.h"
#include "features/paths/domain/trivia_play_request.h"
#include "features/paths/domain/trivia_progress.h"
#include "services/bible_canon.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class PathProgressStore;

// The decisions of the Paths page, its trivia hub and a book's journey, apart from the
// views that show them.

// What the hub builds from the canon, the index and the progress: the chapter to invite
// to (none once every chapter is finished), the books walked and the six achievements.
struct TriviaHubPlan
{
    std::optional<std::pair<CanonBook, int>> next;
    int booksWalked = 0;
    int chaptersDone = 0;
    int chapterCount = 0;
    QList<TriviaAchievement> achievements;

    // The next chapter's book's position in the canon; -1 without a next chapter.
    int nextBookIndex = -1;
};
TriviaHubPlan triviaHubPlan(const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &progress,
    const TriviaStats &stats, StudyLanguage language);

// Canon books whose every listed trivia chapter is finished; a book the index lists no
// chapter of is never walked.
int triviaBooksWalked(const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &progress);

// Every play from the hub, its hero or a journey: one chapter, easy to hard, all its
// questions (count 0, cut by the round settings).
TriviaPlayRequest triviaChapterPlay(const QString &bookId, int chapter);
// The tools' review: the missed questions, any level, 20 of them.
TriviaPlayRequest triviaMissedReview();

// A book's journey: its place in the canon, its sorted chapters cut into levels of four,
// the first unfinished chapter and the level that holds it (-1 when none).
struct TriviaJourneyPlan
{
    int bookIndex = -1;
    CanonBook book;
    QList<int> chapters;
    QList<QList<int>> levels;
    std::optional<int> currentChapter;
    int currentLevel = -1;
    int completed = 0;

    bool found() const { return bookIndex >= 0; }
    int number() const { return bookIndex + 1; }
};
TriviaJourneyPlan triviaJourneyPlan(
    const QString &bookId, const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &progress);

// The stacked journey's bands: a 420-pixel panel under a 46-pixel header; the two-page
// grid's rows: a 420-pixel band and a 12-pixel gap after its 12-pixel lead.
inline constexpr double kTriviaJourneyStackedLevel = 466;
inline constexpr double kTriviaJourneyGridRow = 478;
inline constexpr double kTriviaJourneyGridLead = 12;

// Where the journey jumps to show its current level: none for the first level (or no
// current level); else the strip's height − 12 plus 466 per earlier level when stacked, or
// plus 478 per earlier row of two and 12 in the two-page grid, held to 0 … maxOffset.
std::optional<double> triviaJourneyJumpOffset(int currentLevel, double stripHeight, bool twoPages, double maxOffset);

// The catechism the page shows and where its list stands.
struct PathsListPlan
{
    QString setId;
    int activeIndex = 1;
    PathsContinueMode continueMode = PathsContinueMode::start;
    // One state per path, in index order.
    QList<PathTileState> tiles;

    // The continue card opens the active path unless the set is walked.
    bool continueTaps() const { return continueMode != PathsContinueMode::setComplete; }
};

// The set shown: the chosen set while it is a catechism, else the widget's catechism
// source while it is one, else the Westminster Shorter Catechism.
QString pathsShownSetId(const PathProgressStore &progress, const QString &widgetCatechismSourceId);

PathTileState pathsTileState(const StudyPath &path, const PathProgressStore &progress, int activeIndex);
PathsContinueMode pathsContinueMode(
    const PathProgressStore &progress, const QString &setId, int pathCount, const std::optional<StudyPath> &activePath);
PathsListPlan pathsListPlan(const QList<StudyPath> &paths, const PathProgressStore &progress, const QString &setId);

// What a tap on a tile does: open "/paths/<set>/<n>", or, on a locked path, show the hint.
struct PathsTileTap
{
    std::optional<QString> route;
    std::optional<QString> hint;
};
PathsTileTap pathsTileTap(const StudyPath &path, PathTileState state, StudyLanguage language);
// "Finish path 5 to open this one." / "Termina la senda 5 para abrir esta."
QString pathsLockedHint(int number, StudyLanguage language);
// "/paths/<set>/<n>".
QString pathsSessionRoute(const QString &setId, int number);

// The page's fixed texts.
QString pathsPageTitle(StudyLanguage language);
QString pathsSetLoadFailed(StudyLanguage language);
QString pathsSetEmpty(StudyLanguage language);
QString triviaHubUnavailable(StudyLanguage language);
QString triviaNoSuchBook(StudyLanguage language);
