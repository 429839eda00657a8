#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/scene_foreground.h"
#include "models/trivia_question.h"
#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QString>

#include <array>
#include <optional>

// The rules of the trivia question view that need no widget: its texts, when it counts as
// answered, how each option row looks and which colours it paints with, on the app's
// palette or over a living scene.

// "Easy", "Medium", "Hard"; "Fácil", "Media", "Difícil".
QString triviaDifficultyLabel(TriviaDifficulty difficulty, StudyLanguage language);

// "A", "B", "C", … for 0, 1, 2, …; "?" for a negative index (an answer not among the options).
QString triviaOptionLetter(int index);
// "A.", two blanks and the option.
QString triviaOptionText(int index, const QString &option);

// With `revealed` given it decides; otherwise the first pick answers.
bool triviaQuestionAnswered(std::optional<bool> revealed, const std::optional<QString> &picked);

// How one option row shows, decided in this order.
enum class TriviaOptionState { right, wrong, picked, plain };

TriviaOptionState triviaOptionState(const QString &option, const QString &answer, const std::optional<QString> &picked, bool answered);

// The fill, border and text of a row.
struct TriviaOptionLook
{
    Color fill;
    Color border;
    Color text;

    friend bool operator==(const TriviaOptionLook &, const TriviaOptionLook &) = default;
};

// Every colour of the view: the app palette's slots, or the fixed ink over a scene.
struct TriviaQuestionColors
{
    static constexpr Color kRight = Color::argb(0xFF34C759);
    static constexpr Color kWrong = Color::argb(0xFFE5484D);

    Color text;
    Color sourceText;
    Color optionFill;
    Color optionBorder;
    Color accent;
    std::array<Color, 3> difficulty;
    double chipAlpha = 0.14;

    // Over a scene when `foreground` is given, else on `palette`.
    static TriviaQuestionColors of(const SceneForeground *foreground, const AppColorSlots &palette);

    Color difficultyColor(TriviaDifficulty difficulty) const;
    // The difficulty colour at the chip's alpha.
    Color chipFill(TriviaDifficulty difficulty) const;
    TriviaOptionLook look(TriviaOptionState state) const;

    friend bool operator==(const TriviaQuestionColors &, const TriviaQuestionColors &) = default;
};
