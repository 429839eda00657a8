#pragma once

#include "constants/study_language.h"
#include "features/living_scene/application/scene_keywords.h"
#include "features/living_scene/application/scene_spec.h"
#include "features/living_scene/application/scene_state.h"
#include "features/paths/domain/trivia_index.h"
#include "features/paths/domain/trivia_play_request.h"
#include "features/paths/domain/trivia_scene_completion.h"
#include "features/review/application/quiz_verse_ref.h"
#include "models/trivia_question.h"
#include "shared/state/quiz_progress_tints.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The colours of the check button while it is disabled: the scene's when one is shown, else
// none (the button's own).
struct TriviaCheckColours
{
    Color fill;
    Color ink;
    Color border;

    bool operator==(const TriviaCheckColours &) const = default;
};

// What a continue press did.
enum class TriviaAdvance {
    // The round was already complete (a second press of "Finish" in the same turn).
    ignored,
    // On to the next question.
    moved,
    // The last question: the round is complete now and its end is the caller's to record.
    completed,
};

// One round of Bible trivia as the session screen holds it, apart from the screen: the
// round as dealt, the pick and its check, the score, the misses, the scene's progress and
// pulse, and what follows from them. Each operation is one change of state; the screen
// does the sounds, telemetry and store writes around it.
struct TriviaSessionState
{
    TriviaPlayRequest request;
    QList<TriviaQuestion> questions;
    QStringList missedIds;
    // Seeds the deal and each question's option order; renewed only by again().
    qint64 roundSeed = 0;
    int index = 0;
    int correct = 0;
    std::optional<QString> picked;
    bool checked = false;
    bool loading = true;
    bool complete = false;
    std::optional<TriviaPlayRequest> nextChapter;
    std::optional<SceneSpec> lightScene;
    std::optional<SceneSpec> darkScene;
    SceneState sceneState;
    std::optional<ScenePulse> pulse;
    // Counts every checked answer while the screen lives, across rounds.
    int pulseSequence = 0;
    QList<bool> answerMarks;
    QHash<QString, KeywordMatch> fallbackKeywords;

    TriviaSessionState(TriviaPlayRequest request, qint64 seed);

    bool isChapterRound() const { return request.scope == TriviaScopeKind::chapter; }
    const TriviaQuestion *current() const;

    // A dealt round replaces everything but the request, the seed and the pulse sequence.
    void dealt(
        QList<TriviaQuestion> round, std::optional<TriviaPlayRequest> next, std::optional<SceneSpec> light, std::optional<SceneSpec> dark);
    // Ignored once checked; another pick before the check replaces the first.
    bool pick(const QString &option);
    // Right or wrong, or none when nothing is picked or the pick was checked already.
    std::optional<bool> check();
    TriviaAdvance advance();
    // A new deal with a new seed; the pulse sequence keeps counting.
    void again(qint64 seed);

    // The scene for the palette: light or night, never the other's.
    const std::optional<SceneSpec> &shownScene(bool darkPalette) const;
    bool showsScene(bool darkPalette) const { return shownScene(darkPalette).has_value(); }
    // A scene with its own background: the fixed scene ink applies.
    bool hasForeground(bool darkPalette) const;
    bool overLightScene(bool darkPalette) const;
    QuizProgressTints progressTints(bool darkPalette) const;
    std::optional<TriviaCheckColours> checkColours(bool darkPalette) const;
    std::optional<TriviaSceneCompletion> sceneCompletion(bool darkPalette) const;
    // Not loading, something to ask, not yet complete.
    bool showsFooter() const;
    // "Review what I missed" is offered only after a miss.
    bool offersReview() const { return !missedIds.isEmpty(); }
};

// The chapter after a chapter round's: the first listed chapter above it in its book, else
// the first listed chapter of the next book of the canon that has any; none past the
// canon's end or for a book outside it. Always ramp and every question.
std::optional<TriviaPlayRequest> triviaNextChapter(const TriviaPlayRequest &request, const TriviaIndex &index, const QStringList &canon);

// The translation the why sheet quotes: the reader's, unless its text is read online or
// licensed, then "kjv".
QString triviaWhyTranslationId(const QString &translationId);

// The one passage the why sheet of a question explains: its book and chapter, from its
// first listed verse (1 when none) to its last when that is not before the first.
QuizVerseRef triviaWhyVerseRef(const TriviaQuestion &question);

// The round's name under "Bible trivia · ": the book and chapter of a chapter round, the
// scope of the missed round, the scope and level of any other.
QString triviaRoundTitle(const TriviaPlayRequest &request, const QString &bookName, StudyLanguage language);
