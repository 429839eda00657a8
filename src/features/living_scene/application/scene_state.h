#pragma once

#include "features/living_scene/application/scene_enums.h"

#include <QHashFunctions>
#include <QSet>

#include <cstddef>

// The beat a round has reached after `answered` of `total` answers: 7 · answered / total,
// rounded to the nearest whole beat (halves away from zero) and capped at 7; 0 when the
// round has no questions.
int beatFor(int answered, int total);

// The progress of one trivia round as its living scene shows it. Values are replaced,
// never changed: the session keeps the current one and replaces it after each answer.
struct SceneState
{
    static constexpr int kLastBeat = 7;

    // The beat reached, 0..7.
    int beat = 0;
    // Beats that were passed by a wrong answer; scenes paint what arrives at them faded.
    QSet<int> missed;
    // Answers recorded so far.
    int answered = 0;

    // The state after one more answer in a round of `total` questions. A wrong answer marks
    // every beat it moves past; one that does not move the beat marks nothing, and a right
    // answer never takes a mark away.
    SceneState recordAnswer(bool correct, int total) const;

    bool isMissed(int beatNumber) const { return missed.contains(beatNumber); }
    // Reached, and reached through a wrong answer.
    bool isFaded(int beatNumber) const { return beatNumber <= beat && missed.contains(beatNumber); }
    int fadedCount() const;

    // Missed sets compare as sets, whatever order their members came in.
    friend bool operator==(const SceneState &, const SceneState &) = default;
};

// Order-independent over the missed beats, like the equality.
std::size_t qHash(const SceneState &state, std::size_t seed = 0) noexcept;

// The visible reaction to one answer; `serial` counts the round's answers from 1, so a
// second pulse of the same kind is still a new one.
struct ScenePulse
{
    ScenePulseKind kind = ScenePulseKind::correct;
    int serial = 0;

    friend constexpr bool operator==(const ScenePulse &, const ScenePulse &) = default;
};

std::size_t qHash(const ScenePulse &pulse, std::size_t seed = 0) noexcept;

// A pulse being shown: its kind and the clock seconds at which the view first saw it.
struct ScenePulseFrame
{
    ScenePulseKind kind = ScenePulseKind::correct;
    double startedAt = 0;

    friend constexpr bool operator==(const ScenePulseFrame &, const ScenePulseFrame &) = default;
};

// What a scene is applied to: the round's progress and whether the chapter word overlay
// is wanted (every scene then moves its word progress to 1, else to 0).
struct SceneInputs
{
    SceneState state;
    bool showWord = false;

    friend bool operator==(const SceneInputs &, const SceneInputs &) = default;
};
