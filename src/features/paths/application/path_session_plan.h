#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/path_progress.h"
#include "features/paths/domain/study_path.h"

#include <QList>
#include <QString>

#include <optional>

// What a path session decides from the set's paths and the reader's progress before and
// after it builds the run, apart from the screen that shows it.

// The path the session plays and the one after it, or why it plays none.
struct PathSessionPlan
{
    std::optional<StudyPath> path;
    // The path of the same set whose index is one higher.
    std::optional<StudyPath> nextPath;
    // "Finish path 2 first — the paths open in order.": the path is after the active one
    // and not completed, so nothing is built.
    std::optional<QString> refusal;

    // No path has the index: the session cannot be built.
    bool failed() const { return !path && !refusal; }
};

// Paths open in order: the active one, any before it, and any already completed.
// `activeIndex` is the progress store's for the set and its number of paths.
PathSessionPlan planPathSession(
    const QList<StudyPath> &paths, int index, int activeIndex, bool pathCompleted, StudyLanguage language = StudyLanguage::en);

// Where a run starts: the stored place when the path is not completed and its question is
// still within the run, else the first question with nothing right yet.
struct PathSessionResume
{
    int questionIndex = 0;
    int correct = 0;

    bool operator==(const PathSessionResume &) const = default;
};
PathSessionResume pathSessionResume(const PathProgress &progress, int questionCount);
