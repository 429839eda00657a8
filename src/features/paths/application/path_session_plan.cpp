/*
 * Picks the asked path and its successor from a list, refusing one that is not open yet, and
 * separately works out where a run starts from stored progress.
 */
#include "features/paths/application/path_session_plan.h"

#include "l10n/paths_strings.h"

PathSessionPlan planPathSession(const QList<StudyPath> &paths, int index, int activeIndex, bool pathCompleted, StudyLanguage language)
{
    PathSessionPlan plan;
    for (const StudyPath &path : paths) {
        if (path.index == index) {
            plan.path = path;
        } else if (path.index == index + 1) {
            plan.nextPath = path;
        }
    }
    // Asking for path 0 of a set that starts at 1 finds only a successor, which is dropped so that
    // failed() comes with an empty plan.
    if (!plan.path) {
        plan.nextPath.reset();
        return plan;
    }
    // With path 2 active, path 4 is refused unless already completed, and the refusal names path
    // 2.
    if (activeIndex < index && !pathCompleted) {
        plan.refusal = PathsStrings::forLanguage(language).finishFirst(activeIndex);
        plan.path.reset();
        plan.nextPath.reset();
    }
    return plan;
}

PathSessionResume pathSessionResume(const PathProgress &progress, int questionCount)
{
    if (progress.completed || progress.question >= questionCount || progress.question < 0) {
        return {};
    }
    return {int(progress.question), int(std::max<qint64>(0, progress.correct))};
}
