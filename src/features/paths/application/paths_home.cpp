/*
 * Turns progress, the canon and the trivia index into plan values for the trivia hub, a book's
 * journey and the catechism path list. The hub plan counts walked books first and feeds that
 * figure to the achievements. The journey plan finds its book, then sorts the chapters, cuts them
 * into levels and looks up the current one, each step reading the result of an earlier one. The
 * path list takes the active index from the progress store and judges each tile against it; a tap
 * on a tile then becomes a route or a hint.
 */
#include "features/paths/application/paths_home.h"

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/domain/trivia_hub_rules.h"
#include "features/paths/domain/trivia_levels.h"

#include <algorithm>

int triviaBooksWalked(const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &progress)
{
    int walked = 0;
    for (const CanonBook &book : books) {
        const int listed = int(index.chaptersOf(book.id).size());
        // Without the first test a book with no listed chapters would pass as 0 >= 0. Counts are
        // compared, not chapter numbers: with 28 listed, 27 finished is not walked and 28 is.
        if (listed > 0 && triviaCompletedCount(progress, book.id) >= listed) {
            ++walked;
        }
    }
    return walked;
}

TriviaHubPlan triviaHubPlan(const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &progress,
    const TriviaStats &stats, StudyLanguage language)
{
    TriviaHubPlan plan;
    plan.next = triviaNextChapter(books, index, progress);
    if (plan.next) {
        const QString id = plan.next->first.id;
        const auto at = std::find_if(books.begin(), books.end(), [&id](const CanonBook &book) { return book.id == id; });
        // The position is searched by id because the next chapter carries its book but not the
        // book's place. An id that is not in `books` gives -1, the same value as having no next
        // chapter.
        plan.nextBookIndex = at == books.end() ? -1 : int(at - books.begin());
    }
    plan.booksWalked = triviaBooksWalked(books, index, progress);
    plan.chaptersDone = triviaCompletedCount(progress);
    plan.chapterCount = index.chapterCount();
    // Reads booksWalked and chaptersDone from the plan, so both must be filled in before this
    // call.
    plan.achievements = triviaAchievements(plan.booksWalked, plan.chaptersDone, language, stats);
    return plan;
}

TriviaPlayRequest triviaChapterPlay(const QString &bookId, int chapter)
{
    TriviaPlayRequest request;
    request.scope = TriviaScopeKind::chapter;
    request.book = bookId;
    request.chapter = chapter;
    request.level = TriviaLevel::ramp;
    request.count = 0;
    return request;
}

TriviaPlayRequest triviaMissedReview()
{
    TriviaPlayRequest request;
    request.scope = TriviaScopeKind::missed;
    request.level = TriviaLevel::any;
    request.count = 20;
    return request;
}

TriviaJourneyPlan triviaJourneyPlan(
    const QString &bookId, const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &progress)
{
    TriviaJourneyPlan plan;
    const auto at = std::find_if(books.begin(), books.end(), [&bookId](const CanonBook &book) { return book.id == bookId; });
    // An unknown id returns the default plan: bookIndex stays -1, so found() is false and number()
    // gives 0.
    if (at == books.end()) {
        return plan;
    }
    plan.bookIndex = int(at - books.begin());
    plan.book = *at;
    plan.chapters = triviaSortedChapters(index, bookId);
    plan.levels = triviaLevels(plan.chapters);
    plan.currentChapter = triviaBookCurrentChapter(bookId, index, progress);
    // The level is looked up in the levels cut just above, so the order chapters, levels, current
    // chapter, current level has to stay.
    plan.currentLevel = triviaLevelOf(plan.levels, plan.currentChapter);
    plan.completed = triviaCompletedCount(progress, bookId);
    return plan;
}

std::optional<double> triviaJourneyJumpOffset(int currentLevel, double stripHeight, bool twoPages, double maxOffset)
{
    if (currentLevel <= 0) {
        return std::nullopt;
    }
    double offset = stripHeight - 12;
    if (twoPages) {
        // Integer division turns a level into its row, as two levels share one. With a strip of
        // 100, level 3 is in row 1: 88 + 478 + 12 = 578. Level 2 gives the same offset, and level
        // 1 gives 100.
        offset += kTriviaJourneyGridRow * (currentLevel / 2) + kTriviaJourneyGridLead;
    } else {
        // With a strip of 100, level 3 stacked gives 88 + 466 * 3 = 1486.
        offset += kTriviaJourneyStackedLevel * currentLevel;
    }
    // std::clamp needs its upper bound to be no lower than its lower one, so a negative maxOffset
    // is raised to 0 first and the jump then goes to 0.
    return std::clamp(offset, 0.0, std::max(0.0, maxOffset));
}

QString pathsShownSetId(const PathProgressStore &progress, const QString &widgetCatechismSourceId)
{
    return pathsDefaultSetId(progress.selectedSetId(), widgetCatechismSourceId);
}

PathTileState pathsTileState(const StudyPath &path, const PathProgressStore &progress, int activeIndex)
{
    return pathTileStateFor(progress.progressFor(path.id()), path.index, activeIndex);
}

PathsContinueMode pathsContinueMode(
    const PathProgressStore &progress, const QString &setId, int pathCount, const std::optional<StudyPath> &activePath)
{
    // Without an active path the mode is judged from a default PathProgress, not from a store
    // lookup.
    const PathProgress active = activePath ? progress.progressFor(activePath->id()) : PathProgress();
    return pathsContinueModeFor(progress.setComplete(setId, pathCount), active, progress.completedToday());
}

PathsListPlan pathsListPlan(const QList<StudyPath> &paths, const PathProgressStore &progress, const QString &setId)
{
    PathsListPlan plan;
    plan.setId = setId;
    const int count = int(paths.size());
    // Has to be known before the loop, since the state of each tile depends on it. The same path
    // count goes to activeIndex here and to setComplete below, so `paths` must be the whole set.
    plan.activeIndex = progress.activeIndex(setId, count);
    std::optional<StudyPath> active;
    for (const StudyPath &path : paths) {
        // Matches on the path's own index, not its place in the list. If no path carries the
        // active index, `active` stays empty.
        if (path.index == plan.activeIndex) {
            active = path;
        }
        plan.tiles.append(pathsTileState(path, progress, plan.activeIndex));
    }
    plan.continueMode = pathsContinueMode(progress, setId, count, active);
    return plan;
}

QString pathsLockedHint(int number, StudyLanguage language)
{
    if (language == StudyLanguage::es) {
        return QStringLiteral("Termina la senda %1 para abrir esta.").arg(number);
    }
    return QStringLiteral("Finish path %1 to open this one.").arg(number);
}

QString pathsSessionRoute(const QString &setId, int number)
{
    return QStringLiteral("/paths/%1/%2").arg(setId).arg(number);
}

PathsTileTap pathsTileTap(const StudyPath &path, PathTileState state, StudyLanguage language)
{
    PathsTileTap tap;
    if (state == PathTileState::locked) {
        // The hint names the path just before the tapped one: tapping locked path 6 gives "Finish
        // path 5 to open this one." One of hint and route is set, and the other stays empty.
        tap.hint = pathsLockedHint(path.index - 1, language);
    } else {
        tap.route = pathsSessionRoute(path.setId, path.index);
    }
    return tap;
}

QString pathsPageTitle(StudyLanguage language)
{
    return language == StudyLanguage::es ? QStringLiteral("Sendas") : QStringLiteral("Paths");
}

QString pathsSetLoadFailed(StudyLanguage language)
{
    return language == StudyLanguage::es ? QStringLiteral("No se pudo cargar este catecismo.")
                                         : QStringLiteral("This catechism could not be loaded.");
}

QString pathsSetEmpty(StudyLanguage language)
{
    return language == StudyLanguage::es ? QStringLiteral("Este catecismo no tiene preguntas que recorrer.")
                                         : QStringLiteral("This catechism has no questions to walk.");
}

QString triviaHubUnavailable(StudyLanguage language)
{
    return language == StudyLanguage::es ? QStringLiteral("La trivia bíblica aún no está en esta versión.")
                                         : QStringLiteral("Bible trivia isn’t in this build yet.");
}

QString triviaNoSuchBook(StudyLanguage language)
{
    return language == StudyLanguage::es ? QStringLiteral("No existe ese libro.") : QStringLiteral("No such book.");
}
