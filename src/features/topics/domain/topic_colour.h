#pragma once

#include "utils/color.h"

#include <QString>

#include <optional>

// A topic's stored colour, "#RRGGBB", as an opaque colour; none for any other text (a
// colour comes from sync, so a bad one must not throw). Stricter than the study cards'
// `topicColor`, which reads other lengths too.
std::optional<Color> parseTopicColour(const QString &stored);
// The stored colour, or `fallback` (the palette's primary where topics are shown).
Color topicColour(const QString &stored, Color fallback);
