#pragma once

#include "features/paths/domain/trivia_levels.h"
#include "features/paths/domain/trivia_node_state.h"
#include "features/paths/domain/trivia_progress.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

// The geometry of a trivia chapter node's effects and of the trails between nodes, in the
// view's logical pixels, for the painters to draw as given.

// One of the current node's two halo rings.
struct TriviaHaloRing
{
    double radius = 0;
    double opacity = 0;
};

// The rings of a halo `side` wide (1.8 × the disc) at `beat` (0..1 of its 1,800 ms): two,
// half a beat apart, each growing (ease-out) from the disc's edge to 1.55 × its radius
// while fading from 0.55 to nothing.
std::array<TriviaHaloRing, 2> triviaHaloRings(double side, double beat);
inline constexpr double kTriviaHaloStroke = 2.5;

// What a tap burst `side` wide (2.2 × the disc) draws at one value of its run.
struct TriviaBurstFrame
{
    double discRadius = 0;
    double discOpacity = 0;
    double ringRadius = 0;
    double ringWidth = 0;
    double ringOpacity = 0;
};

// None outside 0 < value < 1: the burst shows only while it runs.
std::optional<TriviaBurstFrame> triviaBurstFrame(double side, double value);

// How far the play bubble stands below its place for a rise of 0..1: 2 up to 2 down.
double triviaBubbleOffset(double rise);

// The link between two neighbouring nodes of the straight (book map) trail.
struct TriviaStraightLink
{
    // A green line from `from` to `to` when both nodes are done, else the dots.
    bool solid = false;
    QPointF from;
    QPointF to;
    QList<QPointF> dots;
};

// None when the centres are 44 apart or closer (the discs touch). The link is trimmed by
// 25 at each end; dots stand every 7 from its start, the first at the start itself.
std::optional<TriviaStraightLink> triviaStraightLink(QPointF a, QPointF b, bool bothDone);
inline constexpr double kTriviaStraightDotStep = 7;
inline constexpr double kTriviaStraightDotRadius = 1.6;
inline constexpr double kTriviaStraightLineWidth = 3;

// The pieces of a level's curved trail: the curves between done neighbours stroked solid,
// the dots of every other curve and of the two leads.
struct TriviaCurvedTrail
{
    QList<TriviaTrailSegment> solid;
    QList<QPointF> dots;
};

struct TriviaCurvedTrailInput
{
    QList<TriviaTrailPoint> centres;
    // One per centre; a missing flag reads as not done.
    QList<bool> done;
    double radius = 25;
    // How far the dotted leads run past the canvas's top and bottom (none when 0 or less).
    double leadIn = 0;
    double leadOut = 0;
    // The canvas's height: the lead-out runs to below it.
    double height = 0;
};

// The curves are triviaTrailSegments of the centres; a dotted curve starts and ends
// radius + 5 inside its nodes, its dots 9 apart by length along it. The leads run straight
// up from the first node's top and down from the last node's bottom, dotted from 5 along.
TriviaCurvedTrail triviaCurvedTrail(const TriviaCurvedTrailInput &input);
inline constexpr double kTriviaCurvedDotStep = 9;
inline constexpr double kTriviaCurvedDotRadius = 1.8;
inline constexpr double kTriviaCurvedLineWidth = 3.5;

// Points every `step` along a cubic by length, from `start` while not beyond its length
// minus `endMargin`.
QList<QPointF> triviaDotsAlong(const TriviaTrailSegment &curve, double start, double endMargin, double step);
// The cubic's length (flattened finely enough for dots to stand within 0.1 px).
double triviaCurveLength(const TriviaTrailSegment &curve);

// What a screen reader hears for a node: "Chapter 3, finished, best 4 of 5", "Chapter 4,
// next" or "Chapter 5", in Spanish when asked.
QString triviaNodeLabel(TriviaNodeState state, int chapter, const TriviaChapterResult &result, bool spanish);
