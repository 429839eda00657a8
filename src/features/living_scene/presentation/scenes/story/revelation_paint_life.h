#pragma once

// The living things of the river of life: the four trees of life with their glows and
// fruit, the falling leaves and the morning stars. The glow layer holds the far trees with
// their glows, the river's glints and the near trees' glows; the second land layer the
// near trees, in front of their glows and of the river; the front layer the stars, then the
// leaves. Each draws in design units on a painter the scene has moved there and keeps no
// state. `faded` is the scene's set for missed beats, passed on only where the element's
// faded flag is set.

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/revelation_timeline.h"

#include <QString>

#include <array>

class FadedColors;
class QPainter;
class RadialSpec;
class RevelationShaders;

// A falling leaf, an oval 8 by 4 units starting from its box's corner.
struct Leaf
{
    double x;
    double y;
    Color color;
    double period;
    double phase;
};

inline constexpr std::array<Leaf, 8> kRevelationLeaves{{
    {92, 700, Color::argb(0xFF9CB57E), 8.0, 0},
    {136, 690, Color::argb(0xFFC9B568), 9.3, -2.1},
    {150, 712, Color::argb(0xFF9CB57E), 10.6, -4.2},
    {108, 720, Color::argb(0xFFB7C98E), 11.9, -6.3},
    {288, 700, Color::argb(0xFF9CB57E), 8.0, -8.4},
    {330, 692, Color::argb(0xFFC9B568), 9.3, -1.5},
    {344, 716, Color::argb(0xFF9CB57E), 10.6, -3.6},
    {300, 722, Color::argb(0xFFB7C98E), 11.9, -5.7},
}};

// A four-pointed star: its path (the first point its top tip) and its twinkle.
struct Sparkle
{
    QString path;
    double period;
    double phase;
};

const std::array<Sparkle, 6> &revelationSparkles();

void paintRevelationGlow(
    QPainter &painter, const RevelationShaders &shaders, const RevelationValues &values, const SceneFrame &frame, const FadedColors &faded);
void paintRevelationLandB(QPainter &painter, const RevelationValues &values, const FadedColors &faded);
void paintRevelationFront(QPainter &painter, const RevelationValues &values, const SceneFrame &frame, const FadedColors &faded);

// One tree of life grown by `growth` about its foot (briefly past full size while its growth
// overshoots): trunk, branches, canopy and highlights in `treeFaded` colours when given,
// then, at a fruit strength above 0, its twelve fruits in the jewel colours (`fruitFaded`
// when given). Nothing at a growth of 0 or less.
void paintLifeTree(
    QPainter &painter, const LifeTree &tree, const FadedColors *treeFaded, const FadedColors *fruitFaded, double growth, double fruit);
// The tree's glow, grown with it and pulsing every 6 s while animated; nothing at a growth
// of 0 or less.
void paintTreeGlow(
    QPainter &painter, const SceneFrame &frame, const RadialSpec &glow, const LifeTree &tree, const FadedColors *faded, double growth);
// The eight leaves falling and turning once per period; only while animated and at a
// strength above 0.
void paintLeaves(QPainter &painter, const SceneFrame &frame, const FadedColors *faded, double strength);
// The six stars twinkling in white (white stays white when faded); nothing at a strength
// of 0 or less.
void paintRevelationStars(QPainter &painter, const SceneFrame &frame, const FadedColors *faded, double strength);

namespace RevelationPaint {

// Moves the painter to the tree's foot and scales it by the tree's scale × growth.
void _enterTree(QPainter &painter, const LifeTree &tree, double growth);

} // namespace RevelationPaint
