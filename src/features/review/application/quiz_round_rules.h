#pragma once

#include "shared/state/quiz_progress_tints.h"
#include "utils/color.h"

#include <QList>
#include <QString>

#include <optional>

// What the round views of every quiz screen show, apart from how they are drawn.
namespace QuizRoundRules {

// The colour of segment `index` of a round's progress strip. Without answers: primary
// before the current question, primary at 45 % for it, the border colour after. With
// answers: the right or wrong tint for every answered question, then the current tint for
// the current one and the pending tint for the rest. The theme colours are the current
// ones unless given.
Color colorOf(int index, int current, const std::optional<QList<bool>> &answers, const QuizProgressTints &tints,
    std::optional<Color> primary = std::nullopt, std::optional<Color> border = std::nullopt);

// "4 of 5 correct".
QString summaryScore(int correct, int total);
// "Word-perfect." when all are right, else "The wording settles with another pass.".
QString summaryNote(int correct, int total);
// `check_circle` when all are right, else `school_outlined`.
QString summaryIcon(int correct, int total);
// The green of an all-right round's icon.
inline constexpr Color kSummaryPerfectGreen = Color::argb(0xFF34C759);

inline const QString kAnotherRound = QStringLiteral("Another round");
inline const QString kDone = QStringLiteral("Done");

} // namespace QuizRoundRules
