#pragma once

// The living things of the evening pasture: the flock of seven, the reeds that sway, and
// the ripples sliding on the still water. Each painter draws in design units on a painter
// the scene has moved there and keeps no state; with the frame standing still each shows
// its still pose. The warm motes are `paintWarmMotes` (pasture_motes.h).

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/psalm_timeline.h"
#include "features/living_scene/presentation/scenes/story/pasture_sheep.h"

#include <QRectF>
#include <QString>

#include <array>
#include <span>

class FadedColors;
class QPainter;

// The flock, three far on the mid ridge and four near; the row is the sheep's index in the
// per-sheep scales, and each appears after the timeline's delay of its row. The fifth lies
// down and nods; the others graze.
inline constexpr std::array<Sheep, 7> kPsalmFlock{{
    {122, 694, 0.62, 5.0, -1.0, true, false, kPsalmSheepDelays[0]},
    {318, 692, 0.58, 4.4, -2.5, true, false, kPsalmSheepDelays[1]},
    {366, 699, 0.55, 5.6, -0.5, true, false, kPsalmSheepDelays[2]},
    {74, 806, 1.1, 4.2, -1.8, false, false, kPsalmSheepDelays[3]},
    {148, 800, 1.05, 6.0, 0, false, true, kPsalmSheepDelays[4]},
    {304, 810, 1.15, 4.8, -3.0, false, false, kPsalmSheepDelays[5]},
    {380, 798, 1.0, 3.8, -0.8, false, false, kPsalmSheepDelays[6]},
}};

// A tuft of reed strokes swaying about its pivot.
struct Reeds
{
    QString path;
    double pivotX;
    double pivotY;
    double width;
    Color color;
    double period;
    double phase;
};

// A line on the pond that slides back and forth.
struct Ripple
{
    QString path;
    double period;
    double phase;
};

// The two tufts in the bottom corners, and the two at the pond's ends.
const std::array<Reeds, 2> &psalmFrontReeds();
const std::array<Reeds, 2> &psalmPondReeds();
const std::array<Ripple, 5> &psalmRipples();

// Every sheep of the flock whose far flag is `far`, in table order: each at its scale of
// `sheep` (by table index), grazing or nodding while animated, at the tone.
void paintFlock(QPainter &painter, const SceneFrame &frame, std::span<const double> sheep, const FadedColors *faded, bool far, double tone);

// Each tuft stroked with round caps in its colour (faded when given) at the strength,
// swaying while animated; nothing at a strength of 0 or less.
void paintReeds(QPainter &painter, const SceneFrame &frame, std::span<const Reeds> reeds, const FadedColors *faded, double strength);

// The five ripples in white, each sliding 8 units and brightening at the right of its
// swing while animated (centred when still); nothing at a strength of 0 or less.
void paintRipples(QPainter &painter, const SceneFrame &frame, double strength);

namespace PsalmPaint {

// An ellipse's centre and radii.
struct Oval
{
    double cx;
    double cy;
    double rx;
    double ry;
};

// The rectangle holding the ellipse.
QRectF _oval(const Oval &oval);

} // namespace PsalmPaint
