#pragma once

// Marks a trivia round that was played over a living scene: its completion view stands over
// the scene's sky and land instead of centring on the page.
struct TriviaSceneCompletion
{
    friend bool operator==(const TriviaSceneCompletion &, const TriviaSceneCompletion &) = default;
};
