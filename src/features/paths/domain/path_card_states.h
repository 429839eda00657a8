#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/path_progress.h"

#include <QString>

#include <optional>

// How a path's card stands in the path list: finished, the one that opens next, or closed
// until the one before it is finished.
enum class PathTileState { done, active, locked };

// What the continue card at the top of the path list offers: the next path to start, the
// begun path to resume (question index above 0, not completed), rest because a path was
// finished today, or the end of the set.
enum class PathsContinueMode { start, resume, todayDone, setComplete };

// "done", "active", "locked".
QString pathTileStateName(PathTileState state);
// "start", "resume", "todayDone", "setComplete".
QString pathsContinueModeName(PathsContinueMode mode);

// done × 100 / total rounded half away from zero and held to 0…100; 0 for a total of 0 or
// less.
int pathsPercent(int done, int total);

// `done` when completed, `active` for the set's active path, else `locked`.
PathTileState pathTileStateFor(const PathProgress &progress, int number, int activeIndex);

// As the paths screen picks it: the set complete, else the active path begun, else a path
// finished today, else the start.
PathsContinueMode pathsContinueModeFor(bool setComplete, const PathProgress &activeProgress, bool completedToday);

// Completed once, or its question index above 0.
bool pathStarted(const PathProgress &progress);

// "PATH 01" ("SENDA 01"): the number with two digits at least, as the kicker shows it.
QString pathKickerText(int number, StudyLanguage language);

// The progress line of a path's card, by its state: "Complete · 5 of 6 first try",
// "Opens after path 3 · Q. 7–9", "Question 3 of 6 · Q. 1–3", "Start here · Q. 1–3".
QString pathMetaLine(PathTileState state, int number, const QString &rangeLabel, const PathProgress &progress, StudyLanguage language);

// "Continue" for a started path, else "Start" (Spanish "Continuar", "Comenzar").
QString pathStartPillLabel(const PathProgress &progress, StudyLanguage language);

// How a rail's connector line is drawn: not at all, green and 3 px, or in the border
// colour at 2 px.
enum class PathConnector { hidden, lit, plain };

// Above the node: hidden on the first path; lit when this path is done or active and the
// one before is done.
PathConnector pathUpperConnector(bool done, bool active, bool previousDone, bool isFirst);
// Below the node: hidden on the last path; lit only when this path and the next are done.
PathConnector pathLowerConnector(bool done, bool nextDone, bool isLast);

// The continue card's kicker (before upper-casing): "Start", "Continue", "Today’s path
// done", "Set complete".
QString pathsContinueKicker(PathsContinueMode mode, StudyLanguage language);
// The continue card's title: the set's name once it is complete, else the path's title.
QString pathsContinueTitle(PathsContinueMode mode, const QString &pathTitle, const QString &setLabel);
// The continue card's second line: the range, "Question 3 of 6", "Next up · Q. 4–6 ·
// whenever you like" or the set-complete note.
QString pathsContinueSecondLine(PathsContinueMode mode, const QString &rangeLabel, const PathProgress &progress, StudyLanguage language);
// How full the resume bar is: question index ÷ total held to 0…1, 0 for no total.
double pathsContinueFraction(const PathProgress &progress);

// What the devotional walk's closing card knows of the current set.
struct PathsDevotionalInput
{
    // The set's paths have loaded and there is at least one.
    bool loaded = false;
    bool setComplete = false;
    int activeNumber = 1;
    QString activeTitle;
    PathProgress activeProgress;
    bool completedToday = false;
};

// The first line that applies: the set complete, today's path done, the next path, or
// where the begun path stands; the plain invitation while nothing is loaded.
QString pathsDevotionalLine(const PathsDevotionalInput &input, StudyLanguage language);
