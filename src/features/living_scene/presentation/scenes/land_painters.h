#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/presentation/scenes/ridge.h"
#include "features/living_scene/presentation/scenes/story/story_shapes.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class FadedColors;
class QPainter;
class RecipeShaders;

// The painters of a scene's land, in design units on a painter the caller has moved there.

// Fills the ridge with the gradient at the opacity (faded colours when given) and, in a
// view wider than the frame, runs the band on level from `leftY` / `rightY` to one unit
// past each visible side. Nothing at opacity 0 or less.
void paintRidge(QPainter &painter, const SceneFrame &frame, const Ridge &ridge, const LinearSpec &gradient, double opacity = 1,
    const FadedColors *faded = nullptr);

// The terrain's built or watery structure on the horizon (walled town, ruins, temple, sea,
// lake), in its night colours for a night palette; nothing for the others.
void paintTerrainStructure(QPainter &painter, const RecipeShaders &shaders, const SceneFrame &frame);

// The sprouts whose growth (`growths`, by index) is above 0, each scaled by its growth
// about its own origin and its shapes painted in their colours (faded when given), leaving
// out each sprout's first `skipShapes`. Below opacity 1 the plants are drawn as one group
// at that opacity, so that overlapping plants fade as one; nothing at 0 or less.
void paintSprouts(QPainter &painter, std::span<const Sprout> sprouts, std::span<const double> growths, const FadedColors *faded,
    double opacity, std::size_t skipShapes = 0);

// Paints `paint` into one transient layer over `bounds` (design units on the painter's
// current transform) and lays it down at the opacity, so that overlapping pieces fade as
// one picture rather than each at its own alpha.
void paintGroupLayer(QPainter &painter, const QRectF &bounds, double opacity, const std::function<void(QPainter &)> &paint);
// How many group layers `paintSprouts` and `paintGroupLayer` have opened in this process.
std::size_t sproutLayersOpened();
