#pragma once

// The two trees in the midst of the Eden garden, each one growing sprout.

#include "features/living_scene/presentation/scenes/story/story_shapes.h"

// The tree of life: its first shape is the glow circle (168, 624) radius 52, part of its
// bounds, so that it grows from (168, 694), but painted by the glow layer, never with the
// tree. Then trunk, two branches, crown and fruit. Built on first use.
const Sprout &edenTreeOfLife();

// The tree of knowledge, 0.4 s after the tree of life: trunk, branches, an oval crown and
// fruit; it grows from (262.5, 692). Built on first use.
const Sprout &edenTreeOfKnowledge();

// The glow circle of the tree of life, which the life glow fills.
inline constexpr double kEdenLifeGlowX = 168;
inline constexpr double kEdenLifeGlowY = 624;
inline constexpr double kEdenLifeGlowRadius = 52;
