#include "shared/verse_text/verse_band_geometry.h"

#include <gtest/gtest.h>

namespace {

const Color kBlue = Color::rgb(0x2255DD).withAlpha(80);
const Color kGold = Color::rgb(0xDDAA22).withAlpha(80);

RoundedBand band(QRectF rect, double tl, double tr, double br, double bl)
{
    return RoundedBand{rect, tl, tr, br, bl};
}

} // namespace

TEST(VerseBandGeometry, SelectionRunsAndTheirShapes)
{
    // Words on two lines (tops 0 and 24, 20 high): one run, one shape; the upper band
    // reaches down to the lower top and only the outer corners are round.
    const QList<VerseBandPiece> twoLines = {
        {QRectF(100, 0, 40, 20), kBlue}, {QRectF(140, 0, 5, 20), kBlue}, {QRectF(145, 0, 30, 20), kBlue}, {QRectF(0, 24, 50, 20), kBlue}};
    const auto runs = verseSelectionRuns(twoLines);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(verseSelectionRunShape(runs[0]),
        (QList<RoundedBand>{band(QRectF(100, 0, 75, 24), 6, 6, 0, 0), band(QRectF(0, 24, 50, 20), 0, 0, 6, 6)}));

    // One line alone is rounded all round; a gap larger than a line's height is not bridged.
    EXPECT_EQ(verseSelectionRunShape({{QRectF(0, 0, 30, 20), kBlue}}), (QList<RoundedBand>{band(QRectF(0, 0, 30, 20), 6, 6, 6, 6)}));
    const auto apart = verseSelectionRunShape({{QRectF(0, 0, 30, 20), kBlue}, {QRectF(0, 41, 30, 20), kBlue}});
    EXPECT_DOUBLE_EQ(apart[0].rect.bottom(), 20);

    struct Case
    {
        const char *name;
        QList<VerseBandPiece> pieces;
        int runs;
    };
    const Case cases[] = {
        {"two colours side by side make two runs", {{QRectF(0, 0, 30, 20), kBlue}, {QRectF(30, 0, 30, 20), kGold}}, 2},
        {"an unselected piece ends a run", {{QRectF(0, 0, 30, 20), kBlue}, {QRectF(30, 0, 5, 20), {}}, {QRectF(35, 0, 30, 20), kBlue}}, 2},
        {"a zero-size piece neither joins nor ends a run",
            {{QRectF(0, 0, 30, 20), kBlue}, {QRectF(30, 0, 0, 0), {}}, {QRectF(30, 0, 30, 20), kBlue}}, 1},
        {"nothing selected", {{QRectF(0, 0, 30, 20), {}}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verseSelectionRuns(c.pieces).size(), c.runs);
    }
    EXPECT_EQ(verseSelectionRuns(cases[0].pieces)[1].first().color, kGold);
}

TEST(VerseBandGeometry, LandingFlashIsOneParagraphShapedBlock)
{
    const QRectF flow(0, 0, 300, 60);
    // A verse starting mid-line over three lines, spacers at both ends.
    const QList<VerseFlashPiece> pieces
        = {{QRectF(115, 0, 5, 20), true, true}, {QRectF(120, 0, 60, 20), true, false}, {QRectF(180, 0, 5, 20), true, true},
            {QRectF(185, 0, 100, 20), true, false}, {QRectF(0, 20, 290, 20), true, false}, {QRectF(0, 40, 80, 20), true, false},
            {QRectF(80, 40, 5, 20), true, true}, {QRectF(85, 40, 0, 0), true, false}, {QRectF(200, 40, 40, 20), false, false}};
    const QList<QRectF> lines = verseLandingLines(pieces);
    EXPECT_EQ(lines, (QList<QRectF>{QRectF(120, 0, 165, 20), QRectF(0, 20, 290, 20), QRectF(0, 40, 80, 20)}));

    const QList<RoundedBand> block = verseLandingBlock(lines, flow, false);
    EXPECT_EQ(block,
        (QList<RoundedBand>{band(QRectF(QPointF(117, 2.4), QPointF(303, 20)), 6, 6, 0, 0),
            band(QRectF(QPointF(-3, 20), QPointF(303, 40)), 6, 0, 6, 0), band(QRectF(QPointF(-3, 40), QPointF(83, 60)), 0, 0, 6, 6)}));

    // Right to left every line but the last reaches the flow's left edge.
    const QList<RoundedBand> mirrored = verseLandingBlock({QRectF(20, 0, 160, 20), QRectF(200, 20, 100, 20)}, flow, true);
    EXPECT_DOUBLE_EQ(mirrored[0].rect.left(), -3);
    EXPECT_DOUBLE_EQ(mirrored[0].rect.right(), 183);
    EXPECT_DOUBLE_EQ(mirrored[1].rect.left(), 197);

    // A one-line verse: one rectangle rounded all round, its top trimmed 12 %.
    EXPECT_EQ(verseLandingBlock({QRectF(40, 10, 100, 25)}, flow, false),
        (QList<RoundedBand>{band(QRectF(QPointF(37, 13), QPointF(143, 35)), 6, 6, 6, 6)}));
    EXPECT_TRUE(verseLandingBlock({}, flow, false).isEmpty());
    EXPECT_TRUE(verseLandingLines({{QRectF(0, 0, 5, 20), true, true}, {QRectF(5, 0, 0, 20), true, false}}).isEmpty());
}
