#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/scene_foreground.h"
#include "features/paths/domain/trivia_scene_completion.h"
#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QString>

#include <optional>

// The rules of the round's completion view that need no widget: its texts, which buttons it
// offers and the colours of each presentation.

// Every answer right; a round without questions is never perfect.
bool triviaRoundPerfect(int correct, int total);
// "Chapter finished" / "Round finished" (the kicker upper-cases it).
QString triviaCompleteKicker(bool isChapter, StudyLanguage language);
// "7 of 10".
QString triviaCompleteScore(int correct, int total, StudyLanguage language);
// The one sentence of judgement, by the first rule that applies: perfect, at least 60 %,
// a chapter round, any other round.
QString triviaCompleteJudgement(int correct, int total, bool isChapter, StudyLanguage language);
// "Next: Genesis 4" with a next chapter, else "Play it again" after a chapter round and
// "Another round" after any other.
QString triviaCompletePrimaryLabel(const std::optional<QString> &nextLabel, bool isChapter, StudyLanguage language);

struct TriviaCompleteTexts
{
    QString reviewMissed;
    QString playAgain;
    QString done;
    QString rate;
};
TriviaCompleteTexts triviaCompleteTexts(StudyLanguage language);

// The two presentations and, on a dark palette without scene ink, the scene's night land.
enum class TriviaCompletePresentation { plain, scene, nightLand };

TriviaCompletePresentation triviaCompletePresentation(bool sceneCompletion, const SceneForeground *foreground, bool darkPalette);

struct TriviaCompleteColors
{
    static constexpr Color kTrophy = Color::argb(0xFF34C759);

    Color check;
    Color kicker;
    Color title;
    Color score;
    Color primaryFill;
    Color primaryText;
    Color reviewBorder;
    Color reviewText;
    // Filled only in the scene presentation.
    std::optional<Color> reviewFill;
    Color quietLink;
    Color separator;
    // On night land the quiet links are drawn over two soft shadows of this colour.
    std::optional<Color> quietShadow;
    Color rateIcon;

    static TriviaCompleteColors of(
        TriviaCompletePresentation presentation, const SceneForeground *foreground, const AppColorSlots &palette);
};
