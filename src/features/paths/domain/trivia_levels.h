#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/trivia_play_request.h"

#include <QList>
#include <QString>

#include <optional>

// The levels of a book journey: the book's trivia chapters in ascending order, cut into runs
// of four, the last holding what is left (ten chapters give 4, 4 and 2). Empty for none.
QList<QList<int>> triviaLevels(const QList<int> &chapters);
// The first level that holds the chapter; -1 for none or a chapter in no level.
int triviaLevelOf(const QList<QList<int>> &levels, std::optional<int> chapter);

// A point of a journey's trail, in the view's own units.
struct TriviaTrailPoint
{
    double x = 0;
    double y = 0;

    bool operator==(const TriviaTrailPoint &) const = default;
};

// One cubic Bézier segment of a trail, from `start` to `end`.
struct TriviaTrailSegment
{
    TriviaTrailPoint start;
    TriviaTrailPoint control1;
    TriviaTrailPoint control2;
    TriviaTrailPoint end;

    bool operator==(const TriviaTrailSegment &) const = default;
};

// The trail through the node centres in path order: a Catmull-Rom spline, one segment per
// pair of neighbours, the ends clamped. Empty for fewer than two points.
QList<TriviaTrailSegment> triviaTrailSegments(const QList<TriviaTrailPoint> &points);

// The level's telemetry key: its name in lower case ("easy" … "ramp").
QString triviaLevelKey(TriviaLevel level);

// "Easy", "Medium", "Hard", "Any", "Easy to hard" and their Spanish texts.
QString triviaLevelLabel(TriviaLevel level, StudyLanguage language);
// "Chapter", "Whole Bible", "Old Testament", "New Testament", "Gospels", "Missed questions"
// and their Spanish texts.
QString triviaScopeLabel(TriviaScopeKind scope, StudyLanguage language);
