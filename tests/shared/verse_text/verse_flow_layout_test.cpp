/*
 * Checks how a verse's pieces are measured and placed on lines. measured() turns short piece
 * descriptions into VerseFlowPieces with run widths and border room, linesOf() turns a Plan into
 * the line rules, and placeVerseFlow() combines both with a width and a direction. A table
 * compares positions and heights, and random flows then hold dryVerseFlowHeight() to the height
 * that placing gives. Positions are the children's top-left corners in the order given, in
 * right-to-left flows too.
 */
#include "shared/verse_text/verse_flow_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// A flow child as the tables write it: width, and then what differs from a plain word
// 20 high.
struct Piece
{
    double width = 0.0;
    bool glued = false;
    bool space = false;
    // The part of the width that a number takes at the front of the piece; with a gutter of 24, a
    // lead of 14 lets the piece start at 10.
    double lead = 0.0;
    double height = 20.0;
    QList<VerseFlowBorder> borders = {};
};

Piece word(double width, double height = 20.0)
{
    return Piece{width, false, false, 0.0, height};
}
Piece glued(double width)
{
    return Piece{width, true};
}
Piece spacer(double width)
{
    return Piece{width, false, true};
}
Piece lead(double width, double number)
{
    return Piece{width, false, false, number};
}
// Takes the piece by value and hands it back with one more border, so it wraps any other helper,
// as in boxed(glued(10)). Pieces with the same id belong to one mark, so the default id joins
// neighbours into one box.
Piece boxed(Piece piece, const QString &id = QStringLiteral("m"), VerseMarkSpanKind kind = VerseMarkSpanKind::box)
{
    piece.borders.append(VerseFlowBorder{id, kind});
    return piece;
}

VerseFlowPieces measured(const std::vector<Piece> &list)
{
    QList<VerseFlowChild> children;
    for (const Piece &p : list) {
        children.append(VerseFlowChild{QSizeF(p.width, p.height), p.glued, p.space, p.space, p.lead, p.borders});
    }
    return measureVerseFlowChildren(children);
}

struct Plan
{
    // Child index to level; that child begins a new line. Levels 0 and 1 add no level indent and
    // each further one adds levelIndent, so level 3 at 24 starts at (3 - 1) * 24 = 48.
    std::map<int, int> starts;
    // Added to wrapped lines, except under a level 0 start.
    double indent = 0.0;
    double levelIndent = 0.0;
    double gutter = 0.0;
};

VerseFlowLines linesOf(const Plan &plan)
{
    VerseFlowLines lines;
    lines.lineStarts = plan.starts;
    lines.indent = plan.indent;
    lines.levelIndent = plan.levelIndent;
    lines.gutter = plan.gutter;
    return lines;
}

} // namespace

TEST(VerseFlowLayout, RunWidthsSumGluedNeighbours)
{
    // A run's total sits at its first piece and the others hold 0: 10 + 5 + 3 = 18, then 20 + 4 =
    // 24.
    EXPECT_EQ(lineGlueRunWidths({10, 5, 3, 20, 4}, {false, true, true, false, true}), (QList<double>{18, 0, 0, 24, 0}));
    // The first piece always starts a run, even when marked glued.
    EXPECT_EQ(lineGlueRunWidths({10, 5}, {true, true}), (QList<double>{15, 0}));
    EXPECT_TRUE(lineGlueRunWidths({}, {}).isEmpty());
}

TEST(VerseFlowLayout, BordersReachBeyondTheirText)
{
    // A share of the text height plus a fixed part: at height 20 the box reaches 4, the circle 4.8
    // and the double box 5.7.
    EXPECT_DOUBLE_EQ(markBorderReach(VerseMarkSpanKind::box, 20), 20 * 0.15 + 1.0);
    EXPECT_DOUBLE_EQ(markBorderReach(VerseMarkSpanKind::circle, 20), 20 * 0.19 + 1.0);
    EXPECT_DOUBLE_EQ(markBorderReach(VerseMarkSpanKind::doubleBox, 20), 20 * 0.15 + 2.7);
}

// Children and a line plan in; positions and height out.
TEST(VerseFlowLayout, PlacesChildrenByTheLinePlan)
{
    const double boxRoom = 20 * 0.15 + 1.0;
    struct Case
    {
        const char *name;
        std::vector<Piece> children;
        double width;
        Plan plan;
        std::vector<QPointF> positions;
        double height;
        bool rightToLeft = false;
    };
    // In the first row the comma's run needs 40 after 65, and 105 exceeds 100, so both pieces go
    // down; the word alone would have ended at 95. The second row's run of 120 fits no line, so it
    // breaks inside: 15 + 60 = 75 still fits and the next 60 wraps. In the row with a box before a
    // glued comma, the box starts its new line at 0, not at boxRoom: room before a border is
    // dropped there, and the comma follows at 30 + 4 + 1.8 = 35.8.
    const std::vector<Case> cases = {
        {"a word with a glued comma moves down whole, though the word alone would fit", {word(60), spacer(5), word(30), glued(10)}, 100, {},
            {{0, 0}, {60, 0}, {0, 20}, {30, 20}}, 40},
        {"a glued run wider than a continuation line breaks between its pieces", {word(10), spacer(5), word(60), glued(60)}, 100, {},
            {{0, 0}, {10, 0}, {15, 0}, {0, 20}}, 40},
        {"a spacer at the end of a full line overflows it; the next word starts the new line",
            {word(50), spacer(5), word(45), spacer(5), word(40)}, 100, {}, {{0, 0}, {50, 0}, {55, 0}, {100, 0}, {0, 20}}, 40},
        {"before any line start continuations hang", {word(40), word(40), word(40)}, 100, {{}, 10, 24}, {{0, 0}, {40, 0}, {10, 20}}, 40},
        {"level 0: wrapped lines start at 0", {word(40), word(40), word(40)}, 100, {{{0, 0}}, 10, 24}, {{0, 0}, {40, 0}, {0, 20}}, 40},
        {"level 1: wrapped lines start at the indent", {word(40), word(40), word(40)}, 100, {{{0, 1}}, 10, 24}, {{0, 0}, {40, 0}, {10, 20}},
            40},
        {"level 3 with a level indent of 24 starts at 48, continues at 48 + indent", {word(40), word(40), word(40)}, 150,
            {{{0, 3}}, 10, 24}, {{48, 0}, {88, 0}, {58, 20}}, 40},
        {"a line start on a glued child still breaks there", {word(20), glued(10), glued(10)}, 100, {{{0, 0}, {2, 2}}, 0, 24},
            {{0, 0}, {20, 0}, {24, 20}}, 40},
        {"a hanging lead's number sits in front of a gutter of 24", {lead(40, 14), spacer(5), word(30)}, 300, {{{0, 1}}, 0, 20, 24},
            {{10, 0}, {50, 0}, {55, 0}}, 20},
        {"without gutter or level the lead does not hang", {lead(40, 14), spacer(5), word(30)}, 300, {{{0, 0}}, 0, 20, 0},
            {{0, 0}, {40, 0}, {45, 0}}, 20},
        {"child 0 hangs its number only under a line start", {lead(40, 14), spacer(5), word(30)}, 300, {{}, 0, 0, 24},
            {{24, 0}, {64, 0}, {69, 0}}, 20},
        {"the room after a box before a glued comma keeps 9 % more", {word(50), spacer(5), boxed(word(30)), glued(10)}, 100, {},
            {{0, 0}, {50, 0}, {0, 20}, {30 + boxRoom + 0.09 * 20, 20}}, 40},
        {"one box over two words keeps room only outside them", {word(20), spacer(5), boxed(word(30)), spacer(5), boxed(word(20))}, 300, {},
            {{0, 0}, {20, 0}, {25 + boxRoom, 0}, {55 + boxRoom, 0}, {60 + boxRoom, 0}}, 20},
        {"children are top-aligned and a line is as tall as its tallest", {word(30), spacer(5), word(30, 26), spacer(5), word(30)}, 70, {},
            {{0, 0}, {30, 0}, {35, 0}, {65, 0}, {0, 26}}, 46},
        {"right to left the first child sits at the right edge", {word(40), spacer(5), word(30)}, 100, {}, {{60, 0}, {55, 0}, {25, 0}}, 20,
            true},
        {"an empty flow is 0 high", {}, 100, {}, {}, 0},
        {"at width 0 every word after the first of a line takes a line; spaces stay", {word(30), spacer(5), word(30), spacer(5), word(30)},
            0, {}, {{0, 0}, {30, 0}, {0, 20}, {30, 20}, {0, 40}}, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const VerseFlowPieces pieces = measured(c.children);
        const VerseFlowPlacement placement = placeVerseFlow(pieces, linesOf(c.plan), c.width, c.rightToLeft);
        // A wrong count ends the whole test, since the loop below would index past a shorter list.
        ASSERT_EQ(placement.positions.size(), qsizetype(c.positions.size()));
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_NEAR(placement.positions[i].x(), c.positions[i].x(), 1e-9) << "child " << i;
            EXPECT_NEAR(placement.positions[i].y(), c.positions[i].y(), 1e-9) << "child " << i;
        }
        EXPECT_DOUBLE_EQ(placement.height, c.height);
        EXPECT_DOUBLE_EQ(placement.width, c.width);
    }
}

TEST(VerseFlowLayout, BorderRoomFollowsEachMarkFromItsFirstToItsLastChild)
{
    const double h = 20;
    // One box over three words: room before the first and after the last only; a circle
    // keeps more; whitespace children neither carry nor extend a mark.
    const VerseFlowPieces three = measured({word(10), spacer(5), boxed(word(10)), boxed(spacer(5)), boxed(word(10)), boxed(spacer(5)),
        boxed(word(10)), spacer(5), boxed(word(10), QStringLiteral("c"), VerseMarkSpanKind::circle),
        boxed(word(10), QStringLiteral("w"), VerseMarkSpanKind::wash)});
    // Indexes include the spacers: the box's words are 2, 4 and 6, its spaces 3 and 5, the circle
    // is 8 and the wash 9.
    EXPECT_DOUBLE_EQ(three.leadingReach[2], 0.15 * h + 1);
    EXPECT_DOUBLE_EQ(three.trailingReach[2], 0);
    EXPECT_DOUBLE_EQ(three.leadingReach[4], 0);
    EXPECT_DOUBLE_EQ(three.trailingReach[4], 0);
    EXPECT_DOUBLE_EQ(three.trailingReach[6], 0.15 * h + 1);
    EXPECT_DOUBLE_EQ(three.leadingReach[3], 0);
    EXPECT_DOUBLE_EQ(three.trailingReach[5], 0);
    // The circle has one child, both first and last, which therefore keeps 4.8 on each side.
    EXPECT_DOUBLE_EQ(three.leadingReach[8], 0.19 * h + 1);
    EXPECT_DOUBLE_EQ(three.trailingReach[8], 0.19 * h + 1);
    // Washes reserve nothing.
    EXPECT_DOUBLE_EQ(three.leadingReach[9], 0);
    EXPECT_DOUBLE_EQ(three.trailingReach[9], 0);

    // A double box starting on a glued child: 2.7 beyond 15 %, and 9 % for the glue; the
    // run of the word before counts that room.
    const VerseFlowPieces gluedStart = measured({word(30), boxed(glued(10), QStringLiteral("d"), VerseMarkSpanKind::doubleBox)});
    // 3 + 2.7 + 1.8 = 7.5, which makes the run 30 + 7.5 + 10 = 47.5; room after its last piece is
    // not in the sum.
    EXPECT_DOUBLE_EQ(gluedStart.leadingReach[1], 0.15 * h + 2.7 + 0.09 * h);
    EXPECT_DOUBLE_EQ(gluedStart.runWidths[0], 30 + gluedStart.leadingReach[1] + 10);
}

// Dry layout must answer the same height as placing, or rows would jump once painted.
TEST(VerseFlowLayout, DryAndRealLayoutAgreeOnRandomFlows)
{
    // The fixed seed repeats the same flows on each run of a build, so a reported flow number can
    // be found again.
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> widthOf(0.0, 90.0);
    std::uniform_int_distribution<int> kindOf(0, 9);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int flow = 0; flow < 200; ++flow) {
        std::vector<Piece> children;
        const int count = int(random() % 40);
        Plan plan{{}, double(random() % 30), double(random() % 30), double(random() % 30)};
        for (int i = 0; i < count; ++i) {
            const int kind = kindOf(random);
            // Of ten kinds, two give spacers up to 9 wide, two glued pieces up to 30 wide, and six
            // words 14 to 25 high.
            Piece piece = kind < 2 ? spacer(widthOf(random) / 10)
                : kind < 4         ? glued(widthOf(random) / 3)
                                   : word(widthOf(random), 14 + random() % 12);
            if (kind == 4) {
                piece.lead = piece.width / 3;
            }
            if (kind == 5 || kind == 6) {
                // With only three ids, one mark can cover several children, even with a circle on
                // one and a box on another.
                piece.borders.append(
                    VerseFlowBorder{QString::number(random() % 3), kind == 5 ? VerseMarkSpanKind::circle : VerseMarkSpanKind::box});
            }
            // Any child may start a line, glued pieces and spacers included, at levels 0 to 3.
            if (random() % 6 == 0) {
                plan.starts[i] = int(random() % 4);
            }
            children.push_back(piece);
        }
        const VerseFlowPieces pieces = measured(children);
        const double widths[] = {nan, inf, 0.0, 37.0, 120.0, 400.0, widthOf(random) * 5};
        for (double width : widths) {
            // dryVerseFlowHeight() takes no direction, so the heights agree only if mirroring
            // leaves the height alone.
            const double real = placeVerseFlow(pieces, linesOf(plan), width, random() % 2 == 0).height;
            EXPECT_DOUBLE_EQ(dryVerseFlowHeight(pieces, linesOf(plan), width), real) << "flow " << flow << " width " << width;
            // A NaN or infinite width must lay out as high as width 0.
            if (!std::isfinite(width)) {
                EXPECT_DOUBLE_EQ(real, placeVerseFlow(pieces, linesOf(plan), 0.0, false).height);
            }
        }
    }
}

TEST(VerseFlowLayout, DropCapEdgeReplacesTheGutter)
{
    const VerseFlowPieces pieces = measured({word(40), word(40), word(40), word(40)});
    // The first two lines (tops 0 and 20) sit beside a 50 px numeral.
    auto edge = [](double y) -> std::optional<double> { return y < 40 ? std::optional<double>(50) : std::nullopt; };
    // Beside the numeral a line starts at 50, not 58: 50 + 40 = 90 leaves no room in 120 for a
    // second word, so each of these lines holds one. At top 40 the edge answers nothing, and 8 +
    // 40 + 40 = 88 fits two.
    const VerseFlowPlacement flow = placeVerseFlow(pieces, linesOf({{}, 0, 0, 8}), 120, false, edge, 50);
    EXPECT_EQ(flow.positions[0], QPointF(50, 0));
    EXPECT_EQ(flow.positions[1], QPointF(50, 20));
    // Below the numeral the gutter applies again.
    EXPECT_EQ(flow.positions[2], QPointF(8, 40));
    EXPECT_EQ(flow.positions[3], QPointF(48, 40));
}
