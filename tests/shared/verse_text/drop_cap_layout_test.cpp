#include "shared/verse_text/drop_cap_layout.h"

#include <gtest/gtest.h>

TEST(DropCapLayout, TheNumeralIsTwoReadingLinesTall)
{
    EXPECT_DOUBLE_EQ(DropCapGeometry::numeralHeightFor(17.0, 1.55), 52.7);
    EXPECT_DOUBLE_EQ(DropCapGeometry::numeralHeightFor(std::nullopt, std::nullopt), 52.7);
    EXPECT_DOUBLE_EQ(DropCapGeometry::numeralHeightFor(17.0, 1.62), 55.08);
    // Measured at size 100 and scaled by height; a numeral measured 0 high is 0 wide.
    EXPECT_DOUBLE_EQ(dropCapNumeralWidth(60, 100, 52.7), 0.6 * 52.7);
    EXPECT_DOUBLE_EQ(dropCapNumeralWidth(60, 0, 52.7), 0);
}

TEST(DropCapLayout, LinesBesideTheNumeralStartAfterItsColumn)
{
    struct Case
    {
        double numeralWidth;
        double floor;
        double column;
        double numeralX;
    };
    const Case cases[] = {{30, 0, 42, 0}, {30, 60, 60, 18}, {50, 60, 62, 0}};
    for (const Case &c : cases) {
        const DropCapGeometry cap{c.numeralWidth, 52.7, c.floor, 0};
        EXPECT_DOUBLE_EQ(cap.column(), c.column);
        EXPECT_DOUBLE_EQ(cap.numeralX(400, false), c.numeralX);
        // Right to left the numeral mirrors.
        EXPECT_DOUBLE_EQ(cap.numeralX(400, true), 400 - c.numeralX - c.numeralWidth);
    }

    // Reading lines of 26.35 (17 × 1.55): the first two stand beside the numeral, the
    // third, whose top is at the numeral height, starts at the below indent.
    const DropCapGeometry cap{30, 52.7, 0, 8};
    EXPECT_DOUBLE_EQ(cap.edge(26.35), 42);
    EXPECT_DOUBLE_EQ(cap.edge(52.2 - 1e-9), 42);
    EXPECT_DOUBLE_EQ(cap.edge(52.2), 8);
    EXPECT_DOUBLE_EQ(cap.widestEdge(), 42);
    EXPECT_DOUBLE_EQ(DropCapGeometry({30, 52.7, 0, 80}).widestEdge(), 80);

    VerseFlowPieces pieces;
    for (int i = 0; i < 9; ++i) {
        pieces.append(QSizeF(100, 26.35));
    }
    finishVerseFlowPieces(pieces);
    VerseFlowLines lines;
    lines.gutter = 24;
    const VerseFlowPlacement placed = placeVerseFlow(pieces, lines, 350, false, cap.edgeFunction(), cap.widestEdge());
    // Three words a line beside the numeral (42 + 300 ≤ 350), below it at 8 with no gutter
    // beside a positive edge.
    EXPECT_EQ(placed.positions[0], QPointF(42, 0));
    EXPECT_EQ(placed.positions[3], QPointF(42, 26.35));
    EXPECT_EQ(placed.positions[6], QPointF(8, 52.7));
    // A single short line is as tall as the numeral.
    EXPECT_DOUBLE_EQ(cap.height(26.35), 52.7);
    EXPECT_DOUBLE_EQ(cap.height(80), 80);
}

TEST(DropCapLayout, TextModeSplitsAtTheThirdLine)
{
    const QString text = QStringLiteral("In the beginning God created the heaven and the earth.");
    const DropCapTextSplit split = dropCapTextSplit(text, 17);
    EXPECT_EQ(split.head, QStringLiteral("In the beginning"));
    EXPECT_EQ(split.tail, QStringLiteral("God created the heaven and the earth."));
    EXPECT_EQ(dropCapTextSplit(text, int(text.size())).head, text);
    EXPECT_TRUE(dropCapTextSplit(text, int(text.size())).tail.isEmpty());
    EXPECT_DOUBLE_EQ(dropCapTextColumnWidth(300, 40), 248);
    EXPECT_DOUBLE_EQ(dropCapTextColumnWidth(30, 40), 1);
}

TEST(DropCapLayout, TypographicPieces)
{
    using Segments = QList<SmallCapsSegment>;
    // LORD with (1, 4): the L at full size, ORD small.
    EXPECT_EQ(smallCapsSegments({{1, 4}}, 4), (Segments{{0, 1, false}, {1, 4, true}}));
    // Overlapping and out-of-range ranges are clamped and never show a letter twice.
    EXPECT_EQ(smallCapsSegments({{1, 3}, {2, 6}, {9, 12}}, 8), (Segments{{0, 1, false}, {1, 3, true}, {3, 6, true}, {6, 8, false}}));
    EXPECT_EQ(smallCapsSegments({{3, 2}}, 4), (Segments{{0, 4, false}}));
    EXPECT_TRUE(smallCapsSegments({}, 0).isEmpty());

    const auto never = [](const QString &) { return false; };
    const auto always = [](const QString &) { return true; };
    EXPECT_EQ(adaptiveBookTitle(QStringLiteral("Song of Songs"), QStringLiteral(" 2:4"), never), QStringLiteral("Song 2:4"));
    EXPECT_EQ(adaptiveBookTitle(QStringLiteral("Song of Songs"), QStringLiteral(" 2:4"), always), QStringLiteral("Song of Songs 2:4"));
    EXPECT_EQ(adaptiveBookTitle(QStringLiteral("John"), QStringLiteral(" 3:16"), never), QStringLiteral("John 3:16"));

    EXPECT_DOUBLE_EQ(SuperscriptionLook::spaceAbove(true), 12);
    EXPECT_DOUBLE_EQ(SuperscriptionLook::spaceAbove(false), 0);
    EXPECT_DOUBLE_EQ(SuperscriptionLook::fontSize(std::nullopt), 0.82 * 17);
}
