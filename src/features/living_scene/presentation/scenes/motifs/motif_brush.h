#pragma once

#include "features/living_scene/application/motif_frame.h"
#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/scene_recipe.h"
#include "utils/color.h"

#include <QBrush>
#include <QColor>

class FadedColors;
class QPainter;

// What a motif painter is handed: the painter already in design units, the frame, the
// motif, its arrival value, the faded colours of a missed beat (or none) and whether the
// scene's mood is dark. Cheap to make, one per motif and frame.
struct MotifBrush
{
    QPainter &canvas;
    const SceneFrame &frame;
    const Motif &motif;
    double arrival = 1;
    const FadedColors *faded = nullptr;
    bool dark = false;

    // The arrival value within 0..1: how opaque the motif is.
    double alpha() const { return motifAlpha(arrival); }
    // The colour as this motif paints it: faded when the beat was missed, then its alpha
    // multiplied by opacity × `alpha`.
    Color ink(Color colour, double opacity = 1) const { return motifInk(colour, faded, opacity, alpha()); }
    QColor inkColor(Color colour, double opacity = 1) const;

    // Saves the painter, moves it to the motif's x, y and scales it by s (times the raw
    // arrival value, overshoot included, when `grow`): the motif's own coordinates.
    void enter(bool grow = true) const;
    // Restores what `enter` saved.
    void leave() const;
};

// A solid fill of the brush's `ink` of the colour at the opacity.
QBrush fillInk(const MotifBrush &brush, Color colour, double opacity = 1);

// A circle filled with the brush, the pen off.
void motifFillCircle(QPainter &painter, QPointF center, double radius, const QBrush &fill);

// A radial glow that fades to nothing at its radius, filled over its bounding square: the
// gradient pads clear beyond the radius, so the picture is that of the circle, without
// the cost of tracing its edge or smoothing the square's.
void motifFillGlow(QPainter &painter, QPointF center, double radius, const QBrush &glow);

// Fills a rectangle whose edges do not show (a wash over the whole view, a glow clear at
// its rim) without smoothing them, which would cost as much as the fill.
void motifFillUnsmoothed(QPainter &painter, const QRectF &area, const QBrush &fill);
