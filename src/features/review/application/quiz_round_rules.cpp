/*
 * Picks the strip colours and closing words of a quiz round from the values passed in, keeping no
 * state.
 */
#include "features/review/application/quiz_round_rules.h"

#include "shared/state/app_colors.h"

namespace QuizRoundRules {

Color colorOf(int index, int current, const std::optional<QList<bool>> &answers, const QuizProgressTints &tints,
    std::optional<Color> primary, std::optional<Color> border)
{
    // What counts is whether a list was given, not whether it has entries: an empty one still
    // selects the tints.
    if (answers) {
        // An answer outranks the current mark: with answers {true, false} and current 1, segment 1
        // gets the wrong tint and segment 2 the track tint.
        if (index >= 0 && index < answers->size()) {
            return answers->at(index) ? tints.right : tints.wrong;
        }
        return index == current ? tints.current : tints.track;
    }
    const Color ink = primary.value_or(AppColors::primary());
    if (index < current) {
        return ink;
    }
    if (index == current) {
        return ink.withOpacity(0.45);
    }
    return border.value_or(AppColors::border());
}

QString summaryScore(int correct, int total)
{
    return QStringLiteral("%1 of %2 correct").arg(correct).arg(total);
}

QString summaryNote(int correct, int total)
{
    return correct == total ? QStringLiteral("Word-perfect.") : QStringLiteral("The wording settles with another pass.");
}

QString summaryIcon(int correct, int total)
{
    return correct == total ? QStringLiteral("check_circle") : QStringLiteral("school_outlined");
}

} // namespace QuizRoundRules
