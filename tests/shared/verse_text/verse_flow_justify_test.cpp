#include "shared/verse_text/verse_flow_justify.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Words 10 wide with 5-wide spaces between them.
VerseFlowPieces words(int count)
{
    VerseFlowPieces pieces;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            pieces.append(QSizeF(5, 20), false, true);
        }
        pieces.append(QSizeF(10, 20));
    }
    finishVerseFlowPieces(pieces);
    return pieces;
}

struct Line
{
    double start;
    double end;
};

// The extent of the words on the line at `top`.
Line lineAt(const VerseFlowPieces &pieces, const QList<QPointF> &positions, double top)
{
    Line line{1e9, -1e9};
    for (int i = 0; i < pieces.count(); ++i) {
        if (!pieces.spacers[i] && positions[i].y() == top) {
            line.start = std::min(line.start, positions[i].x());
            line.end = std::max(line.end, positions[i].x() + pieces.sizes[i].width());
        }
    }
    return line;
}

} // namespace

TEST(VerseFlowJustify, LinesBrokenForRoomFillTheWidthAndTheRestKeepTheirSpacing)
{
    // Five words 44 wide: "w w w" (40 of 44) then "w w".
    const struct
    {
        const char *name;
        bool rightToLeft;
        std::map<int, int> lineStarts;
        // The first line's words after justifying.
        Line first;
        bool stretched;
    } cases[] = {
        {"left to right", false, {}, {0, 44}, true},
        {"right to left", true, {}, {0, 44}, true},
        // The fourth word starts a poetry line: the line before it ends by itself.
        {"forced line start", false, {{6, 0}}, {0, 40}, false},
    };
    const VerseFlowPieces pieces = words(5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VerseFlowLines lines;
        lines.lineStarts = c.lineStarts;
        VerseFlowPlacement placement = placeVerseFlow(pieces, lines, 44, c.rightToLeft);
        const QList<QPointF> before = placement.positions;
        const QList<double> stretch = justifyVerseFlowLines(pieces, c.lineStarts, placement.positions, 44, c.rightToLeft);
        const Line first = lineAt(pieces, placement.positions, 0);
        EXPECT_DOUBLE_EQ(first.start, c.first.start);
        EXPECT_DOUBLE_EQ(first.end, c.first.end);
        // The two inner spaces share the 4 px; the trailing space takes none.
        EXPECT_DOUBLE_EQ(stretch.value(1), c.stretched ? 2.0 : 0.0);
        EXPECT_DOUBLE_EQ(stretch.value(3), c.stretched ? 2.0 : 0.0);
        EXPECT_DOUBLE_EQ(stretch.value(5), 0.0);
        // A stretched space still meets the words on both sides.
        if (c.stretched && !c.rightToLeft) {
            EXPECT_DOUBLE_EQ(placement.positions[1].x() + 5 + stretch[1], placement.positions[2].x());
        }
        if (c.stretched && c.rightToLeft) {
            EXPECT_DOUBLE_EQ(placement.positions[1].x() + 5 + stretch[1], placement.positions[0].x());
        }
        // The paragraph's last line is left as laid out.
        for (int i = 6; i < pieces.count(); ++i) {
            EXPECT_EQ(placement.positions[i], before[i]) << i;
        }
    }
}

TEST(VerseFlowJustify, ALineWithoutInnerSpacesIsLeftAlone)
{
    // One word per line: nothing to widen.
    const VerseFlowPieces pieces = words(3);
    VerseFlowPlacement placement = placeVerseFlow(pieces, VerseFlowLines{}, 12, false);
    const QList<QPointF> before = placement.positions;
    const QList<double> stretch = justifyVerseFlowLines(pieces, {}, placement.positions, 12, false);
    EXPECT_EQ(placement.positions, before);
    EXPECT_EQ(stretch, QList<double>(pieces.count(), 0.0));
}
