#pragma once

// The painters of the evening pasture's layers. Each draws in design units on a painter
// the scene has moved there and keeps no state: a frame is painted from the values and
// the frame alone. `faded` is the scene's set for missed beats, passed on only where the
// element's faded flag is set.

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/psalm_timeline.h"

class FadedColors;
class PsalmShaders;
class QPainter;

// Back: the sky, the sun glow breathing every 9 s, the rays under the sun with the house,
// and the sun disc.
void paintPsalmBack(
    QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded);
// Land A: the far ridge dry and greening, the house on it, the mid ridge over its foot, and
// with water the pond and its highlight.
void paintPsalmLandA(
    QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded);
// Glow, between the land layers: the ripples, the pond reeds and the far flock.
void paintPsalmGlow(QPainter &painter, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded);
// Land B: the near ridge, and the winding path uncovered from the bottom edge up.
void paintPsalmLandB(
    QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded);
// Front: the valley mist, the near flock, the front reeds (always full, never faded) and the
// warm motes.
void paintPsalmFront(
    QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame, const FadedColors &faded);

namespace PsalmPaint {

// The house on the far ridge with its lit window and the window's glow, at `house`;
// nothing before it comes.
void _paintHouse(QPainter &painter, const PsalmShaders &shaders, const PsalmValues &values, const FadedColors &faded);

} // namespace PsalmPaint
