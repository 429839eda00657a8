#include "features/bible/domain/verse_flow_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

struct Piece
{
    double width;
    bool glued = false;
    bool space = false;
    double lead = 0.0;
    double height = 20.0;
};

VerseFlowPieces piecesOf(const std::vector<Piece> &list)
{
    VerseFlowPieces pieces;
    for (const Piece &p : list) {
        pieces.append(QSizeF(p.width, p.height), p.glued, p.space, p.lead);
    }
    finishVerseFlowPieces(pieces);
    return pieces;
}

struct Placed
{
    double x;
    double y;
};

struct Flow
{
    std::vector<Placed> placed;
    double height = 0.0;
};

Flow run(const VerseFlowPieces &pieces, double maxWidth, std::map<int, int> starts = {}, double indent = 0.0, double levelIndent = 0.0,
    double gutter = 0.0, VerseFlowEdge edge = {}, double widestEdge = 0.0)
{
    VerseFlowLines lines;
    lines.lineStarts = std::move(starts);
    lines.indent = indent;
    lines.levelIndent = levelIndent;
    lines.gutter = gutter;
    Flow flow;
    flow.placed.resize(pieces.count());
    flow.height = layoutVerseFlow(
        pieces, lines,
        [&](int i, double x, double y, double) {
            flow.placed[i] = Placed{x, y};
        },
        maxWidth, edge, widestEdge);
    return flow;
}

} // namespace

TEST(VerseFlowLayout, RunWidthsSumGluedNeighbours)
{
    EXPECT_EQ(lineGlueRunWidths({10, 5, 3, 20, 4}, {false, true, true, false, true}), (QList<double>{18, 0, 0, 24, 0}));
    // The first piece always starts a run, even when marked glued.
    EXPECT_EQ(lineGlueRunWidths({10, 5}, {true, true}), (QList<double>{15, 0}));
    EXPECT_TRUE(lineGlueRunWidths({}, {}).isEmpty());
}

TEST(VerseFlowLayout, BordersReachBeyondTheirText)
{
    EXPECT_DOUBLE_EQ(markBorderReach(VerseMarkSpanKind::box, 20), 20 * 0.15 + 1.0);
    EXPECT_DOUBLE_EQ(markBorderReach(VerseMarkSpanKind::circle, 20), 20 * 0.19 + 1.0);
    EXPECT_DOUBLE_EQ(markBorderReach(VerseMarkSpanKind::doubleBox, 20), 20 * 0.15 + 2.7);
}

TEST(VerseFlowLayout, GluedRunsMoveWholeButOverlongRunsBreak)
{
    // "aaaa" "␣" "word" ","   in 100 px: the word alone fits after the space, the word with
    // its comma does not, so both move down together.
    const auto glued = piecesOf({{60}, {5, false, true}, {30}, {10, true}});
    const Flow flow = run(glued, 100);
    EXPECT_EQ(flow.placed[2].y, 20);
    EXPECT_EQ(flow.placed[2].x, 0);
    EXPECT_EQ(flow.placed[3].y, 20);
    EXPECT_EQ(flow.placed[3].x, 30);
    EXPECT_EQ(flow.height, 40);

    // A glued run wider than a whole line breaks between its pieces instead of overflowing.
    const auto longRun = piecesOf({{10}, {5, false, true}, {60}, {60, true}});
    const Flow broken = run(longRun, 100);
    EXPECT_EQ(broken.placed[2].y, 0);
    EXPECT_EQ(broken.placed[2].x, 15);
    EXPECT_EQ(broken.placed[3].y, 20);
    EXPECT_EQ(broken.placed[3].x, 0);
}

TEST(VerseFlowLayout, SpacesNeverStartALine)
{
    // The space after a full line stays on it, overflowing; the next word starts the new line.
    const auto pieces = piecesOf({{50}, {5, false, true}, {45}, {5, false, true}, {40}});
    const Flow flow = run(pieces, 100);
    EXPECT_EQ(flow.placed[3].y, 0);
    EXPECT_EQ(flow.placed[3].x, 100);
    EXPECT_EQ(flow.placed[4].y, 20);
    EXPECT_EQ(flow.placed[4].x, 0);
}

TEST(VerseFlowLayout, LineStartsSetLevelsAndHangingIndents)
{
    // Three 40 px words in 100 px: the third wraps onto a continuation line.
    const auto pieces = piecesOf({{40}, {40}, {40}});
    struct Case
    {
        std::map<int, int> starts;
        double firstX;
        double wrappedX;
    };
    const std::vector<Case> cases = {
        {{}, 0, 10}, // before any line start, continuations hang
        {{{0, 0}}, 0, 0}, // level 0: no hanging indent
        {{{0, 1}}, 0, 10}, // level 1: continuations at the indent
        {{{0, 3}}, 48, 58}, // level 3: (3 - 1) levels in, plus the indent
    };
    for (const Case &c : cases) {
        const Flow flow = run(pieces, 100, c.starts, 10, 24);
        EXPECT_EQ(flow.placed[0].x, c.firstX);
        const auto wrapped = std::find_if(flow.placed.begin(), flow.placed.end(), [](const Placed &p) { return p.y == 20; });
        ASSERT_NE(wrapped, flow.placed.end());
        EXPECT_EQ(wrapped->x, c.wrappedX);
    }

    // A line start on a glued piece still breaks there.
    const auto glued = piecesOf({{20}, {10, true}, {10, true}});
    const Flow forced = run(glued, 100, {{0, 0}, {2, 2}}, 0, 24);
    EXPECT_EQ(forced.placed[2].x, 24);
    EXPECT_EQ(forced.placed[2].y, 20);
}

TEST(VerseFlowLayout, HangingVerseNumberSitsBeforeTheLineStart)
{
    // A lead of 40 whose number is 14 wide: with a gutter of 24 its first word starts at 24.
    const auto pieces = piecesOf({{40, false, false, 14}, {5, false, true}, {30}});
    EXPECT_EQ(run(pieces, 300, {{0, 1}}, 0, 20, 24).placed[0].x, 10);
    EXPECT_EQ(run(pieces, 300, {{0, 0}}, 0, 20, 0).placed[0].x, 0);
}

TEST(VerseFlowLayout, DropCapEdgeReplacesTheGutter)
{
    const auto pieces = piecesOf({{40}, {40}, {40}, {40}});
    // The first two lines (tops 0 and 20) sit beside a 50 px numeral.
    auto edge = [](double y) -> std::optional<double> { return y < 40 ? std::optional<double>(50) : std::nullopt; };
    const Flow flow = run(pieces, 120, {}, 0, 0, 8, edge, 50);
    EXPECT_EQ(flow.placed[0].x, 50);
    EXPECT_EQ(flow.placed[1].x, 50);
    EXPECT_EQ(flow.placed[1].y, 20);
    // Below the numeral the gutter applies again.
    EXPECT_EQ(flow.placed[2].x, 8);
    EXPECT_EQ(flow.placed[2].y, 40);
    EXPECT_EQ(flow.placed[3].x, 48);
}

TEST(VerseFlowLayout, DryRunsAndDegenerateWidths)
{
    const auto pieces = piecesOf({{30}, {5, false, true}, {30}, {5, false, true}, {30, false, false, 0, 26}});
    VerseFlowLines lines;
    EXPECT_EQ(layoutVerseFlow(pieces, lines, {}, 70), run(pieces, 70).height);
    EXPECT_EQ(run(pieces, 70).height, 20 + 26);

    EXPECT_EQ(run(piecesOf({}), 100).height, 0);

    // At width 0 every word after the first of a line starts its own line; spaces stay.
    const Flow narrow = run(pieces, 0);
    EXPECT_EQ(narrow.placed[2].y, 20);
    EXPECT_EQ(narrow.placed[4].y, 40);
    EXPECT_EQ(narrow.placed[1].y, 0);
}

TEST(VerseFlowLayout, BorderRoomWidensGluedRuns)
{
    // A box mark ends on the word before a glued comma: the room after the word counts
    // in the run, so a run that would just fit moves down.
    VerseFlowPieces pieces;
    pieces.append(QSizeF(50, 20));
    pieces.append(QSizeF(5, 20), false, true);
    pieces.append(QSizeF(30, 20));
    pieces.append(QSizeF(10, 20), true);
    pieces.trailingReach[2] = markBorderReach(VerseMarkSpanKind::box, 20) + 0.09 * 20;
    finishVerseFlowPieces(pieces);
    EXPECT_DOUBLE_EQ(pieces.runWidths[2], 30 + 10 + 20 * 0.15 + 1 + 0.09 * 20);
    const Flow flow = run(pieces, 96);
    EXPECT_EQ(flow.placed[2].y, 20);
    EXPECT_DOUBLE_EQ(flow.placed[3].x, 30 + pieces.trailingReach[2]);
}
