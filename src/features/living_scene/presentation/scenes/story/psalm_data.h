#pragma once

// The evening pasture's fixed shapes in the 430 × 932 design frame: its three bands of
// land, the still pond and the winding path.

#include <QString>

// A band of the pasture: its path data closed down to the bottom of the frame, the top and
// bottom of its gradient, where it meets x 0 and x 430, and its two base colours (its green;
// the dry land is these washed out).
struct PsalmRidgeData
{
    const char *path;
    double top;
    double bottom;
    double leftY;
    double rightY;
    unsigned int upper;
    unsigned int lower;
};

inline constexpr PsalmRidgeData kPsalmFarRidge{
    "M0,650 C54,636 110,628 170,636 C222,643 262,626 312,621 C360,617 402,630 430,636 L430,932 L0,932 Z", 616, 720, 650, 636, 0xFFDCD3C9,
    0xFFCEC5B6};
inline constexpr PsalmRidgeData kPsalmMidRidge{
    "M0,702 C66,686 136,682 206,692 C268,700 334,686 430,692 L430,932 L0,932 Z", 680, 800, 702, 692, 0xFFC8CFA6, 0xFFB0BD8F};
inline constexpr PsalmRidgeData kPsalmNearRidge{
    "M0,782 C84,764 166,762 236,772 C306,782 372,768 430,776 L430,932 L0,932 Z", 760, 932, 782, 776, 0xFFAEBB8C, 0xFF91A472};

// The still pond between the mid ridge's crests.
const QString &psalmPond();
// The band that winds up from the bottom edge (x 225..251 at y 937..943) to its tip near
// (213, 774), narrowing as it climbs.
const QString &psalmWindingPath();

// The path's lowest point and how far it climbs to its tip: uncovering it from the bottom
// up clips it to y ≥ kPsalmPathBottom − kPsalmPathRise × reveal.
inline constexpr double kPsalmPathBottom = 942.7;
inline constexpr double kPsalmPathRise = 169.7;
