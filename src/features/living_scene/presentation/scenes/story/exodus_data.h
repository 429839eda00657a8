#pragma once

// The constant shapes and tables of the parted sea (Exodus 14), in design units of the
// 430 × 932 frame; the horizon is the line y 612. The left wall is drawn; the right one
// is its mirror image about x 215.

#include <QString>

#include <array>

// The scene's horizon, towards which the walls climb.
inline constexpr double kExodusHorizonY = 612;

// The left wall's crest: 61 points from (−10, 391.5) down to (204, 598.5) in five steps,
// each a steep drop and a gentler run, shallower towards the horizon.
const QString &exodusWallCrest();
// The crest closed along the horizon: the water standing as a wall.
const QString &exodusWallBody();
// The sea floor left of the path, below the horizon.
const QString &exodusWallFoot();
// Where the left wall meets the dry path.
const QString &exodusWallEdge();

// The far shore on the horizon, the dry path, its lit strip and the two wall shadows.
const QString &exodusFarShore();
const QString &exodusDryPath();
const QString &exodusLitStrip();
const std::array<QString, 2> &exodusWallShadows();
// The ripple marks on the path, one path of eight small arcs.
const QString &exodusRippleMarks();

// One streak running down the wall's face from the vanishing point (213, 610) to the
// frame's left edge at `endY`.
struct ExodusStreak
{
    double endY;
    double period;
};

inline constexpr std::array<ExodusStreak, 7> kExodusStreaks{{
    {470, 3.6},
    {540, 4.2},
    {610, 3.2},
    {680, 4.8},
    {750, 3.9},
    {830, 4.4},
    {910, 3.4},
}};

// The straight line of a streak.
const QString &exodusStreakLine(std::size_t index);

// One drop of spray thrown up from a crest: its box's corner, its diameter, how far it
// drifts sideways while it rises, its period and its delay.
struct ExodusSpray
{
    double x;
    double y;
    double size;
    double drift;
    double period;
    double delay;
};

// Rows 1 to 6 lie along the left crest, 7 to 12 along the mirrored right one.
inline constexpr std::array<ExodusSpray, 12> kExodusSpray{{
    {14, 398, 2, -6, 2.8, 0},
    {40, 428, 3, -4, 3.4, -0.7},
    {72, 470, 2, 4, 4.0, -1.4},
    {104, 504, 3, 6, 4.6, -2.1},
    {140, 540, 2, 8, 2.8, -2.8},
    {176, 574, 3, 8, 3.4, -0.5},
    {410, 398, 2, 6, 4.0, -1.2},
    {384, 428, 3, 4, 4.6, -1.9},
    {352, 470, 2, -4, 2.8, -2.6},
    {320, 504, 3, -6, 3.4, -0.3},
    {284, 540, 2, -8, 4.0, -1.0},
    {248, 574, 3, -8, 4.6, -1.7},
}};

// A pool left on the dry path: its centre, its radii and its alpha at full ground.
struct ExodusPuddle
{
    double x;
    double y;
    double radiusX;
    double radiusY;
    double alpha;
};

inline constexpr std::array<ExodusPuddle, 3> kExodusPuddles{{
    {190, 880, 26, 5, 0.22},
    {252, 818, 18, 4, 0.2},
    {208, 758, 12, 3, 0.18},
}};
