/*
 * Checks the geometry, colours, texts and filter rules of the reference showcases: the I AM cards,
 * the Analyze hub, the reference map and the topic radar. Layout functions turn a box size into
 * points, and arrow functions turn two of those points into a triangle whose first corner is the
 * tip, or into nothing when there is no direction to point in. The tests chain them in that order
 * and measure distances between the results. The radar tests cover the way from a set of filter
 * kinds to its description, header and cards.
 */
#include "features/onboarding/domain/reference_showcases.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Positions come from products such as 0.52 * 290, which a double cannot hold exactly, so points
// are compared within a tolerance far below a pixel.
constexpr double kEps = 1e-9;

// Compares x and y separately, so both differences are reported. A failure carries the line in
// this helper, not the caller's, and the calling test goes on.
void expectNear(const QPointF &actual, const QPointF &expected, double eps = kEps)
{
    EXPECT_NEAR(actual.x(), expected.x(), eps);
    EXPECT_NEAR(actual.y(), expected.y(), eps);
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

TEST(ReferenceShowcasesTest, TypeColoursAndLabelsComeFromTheTypeTable)
{
    const struct
    {
        ReferenceType type;
        std::uint32_t colour;
        const char *label;
    } rows[] = {
        {ReferenceType::quotation, 0xFF9C27B0, "Quotation"},
        {ReferenceType::allusion, 0xFFFF9800, "Allusion"},
        {ReferenceType::typology, 0xFFE91E63, "Typology"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(referenceTypeColor(row.type).toArgb(), row.colour) << row.label;
        EXPECT_EQ(referenceTypeChipLabel(row.type), QLatin1String(row.label));
    }
    // A type the table lacks, and an entry that is no colour.
    QMap<ReferenceType, ReferenceTypeLabel> table = referenceTypeLabels();
    // The table is a local copy passed as an argument, so these edits leave the table that the
    // other tests read as it was.
    table.remove(ReferenceType::typology);
    // Label and colour fall back separately: the empty label gives the type's name, and "orange"
    // gives the default colour 0xFF00D4AA, although it is a colour name that Qt knows.
    table[ReferenceType::allusion] = ReferenceTypeLabel{QString(), QStringLiteral("orange")};
    EXPECT_EQ(referenceTypeColor(ReferenceType::typology, table).toArgb(), 0xFF00D4AAu);
    EXPECT_EQ(referenceTypeChipLabel(ReferenceType::typology, table), referenceTypeName(ReferenceType::typology));
    EXPECT_EQ(referenceTypeColor(ReferenceType::allusion, table).toArgb(), 0xFF00D4AAu);
    EXPECT_EQ(referenceTypeChipLabel(ReferenceType::allusion, table), referenceTypeName(ReferenceType::allusion));
}

TEST(ReferenceShowcasesTest, TheIAmCardsStandByTheBoxAndTheRightOneNeverComesInPast203)
{
    const struct
    {
        double width;
        double rightX;
    } rows[] = {{320, 253}, {270, 203}, {240, 203}};
    // The right card's centre fits max(203, width - 67): 320 gives 253, 270 gives exactly 203, and
    // 240 would give 173 but stays at 203. Cards are 65 px to each side of their centre, so the
    // left one ends at 67 + 65 = 132 and the right one starts no earlier than 203 - 65 = 138. In
    // the 240 box it reaches 268, past the edge, rather than cover its neighbour.
    for (const auto &row : rows) {
        const IAmLayout layout = iAmLayout(QSizeF(row.width, 290));
        expectNear(layout.hub, QPointF(row.width / 2, 0.52 * 290));
        expectNear(layout.satellites[0], QPointF(row.width / 2, 39));
        expectNear(layout.satellites[1], QPointF(67, 251));
        expectNear(layout.satellites[2], QPointF(row.rightX, 251));
        // A corner is the centre less half the card size, 62 by 35 for the hub and 65 by 37 for a
        // satellite: in the 320 wide box the hub's corner is (98, 115.8).
        expectNear(layout.hubCorner, QPointF(row.width / 2 - 62, 0.52 * 290 - 35));
        expectNear(layout.satelliteCorners[2], QPointF(row.rightX - 65, 251 - 37));
    }
}

TEST(ReferenceShowcasesTest, EveryIAmArrowheadSitsOnTheHubCardsBorderPointingIn)
{
    const IAmLayout layout = iAmLayout(QSizeF(320, 290));
    for (const QPointF &satellite : layout.satellites) {
        const std::optional<ShowcaseTriangle> head = iAmArrowHead(layout.hub, satellite);
        ASSERT_TRUE(head.has_value());
        // The tip relative to the hub. For the lower left saying the line runs (-93, 100.2), so it
        // meets the bottom border first, at about (-32.5, 35).
        const QPointF d = (*head)[0] - layout.hub;
        // On the border: one coordinate at the half size, the other within it.
        const bool onSide = std::abs(std::abs(d.x()) - 62) < 1e-6 && std::abs(d.y()) <= 35 + 1e-6;
        const bool onTopOrBottom = std::abs(std::abs(d.y()) - 35) < 1e-6 && std::abs(d.x()) <= 62 + 1e-6;
        EXPECT_TRUE(onSide || onTopOrBottom) << d.x() << "," << d.y();
        // The base lies 11 px further out, so the tip points at the hub.
        const QPointF baseMiddle = ((*head)[1] + (*head)[2]) / 2;
        EXPECT_NEAR(distance(baseMiddle, layout.hub) - distance((*head)[0], layout.hub), 11, 1e-6);
        EXPECT_NEAR(distance((*head)[1], (*head)[2]), 12, 1e-6);
    }
    // The top saying is straight above: the x component is zero, so the top border counts.
    expectNear((*iAmArrowHead(layout.hub, layout.satellites[0]))[0], layout.hub - QPointF(0, 35));
    // With both centres on the same point there is no direction, so no arrowhead comes back.
    EXPECT_FALSE(iAmArrowHead(layout.hub, layout.hub).has_value());
}

TEST(ReferenceShowcasesTest, TheAnalyzeSampleIsExodusAndThreeSayings)
{
    const AnalyzeSample &sample = analyzeSample();
    EXPECT_EQ(sample.label, QStringLiteral("Synthesis"));
    EXPECT_EQ(sample.anchorReference, QStringLiteral("Exodus 3:14"));
    EXPECT_EQ(sample.anchorText,
        QStringLiteral(
            "God said to Moses, \"I AM WHO I AM.\" And he said, \"Say this to the people of Israel: I AM has sent me to you.\""));
    QStringList labels;
    for (const AnalyzeRef &ref : sample.references) {
        // Label and relation are joined so that one list comparison checks both, and their order
        // too.
        labels << ref.label + QLatin1Char('/') + ref.relationType;
    }
    EXPECT_EQ(labels, (QStringList{"John 8:58/Quotation", "John 8:12/Allusion", "John 14:6/Typology"}));
    int total = 0;
    QStringList dimensions;
    for (const ReferenceWeightDimension &dimension : sample.dimensions) {
        // The last % has no digit after it, so arg() leaves it as text: "Doctrine 40%".
        dimensions << QStringLiteral("%1 %2%").arg(dimension.label).arg(dimension.percent);
        total += dimension.percent;
    }
    EXPECT_EQ(dimensions, (QStringList{"Doctrine 40%", "Verbal echo 32%", "Shared theme 28%"}));
    EXPECT_EQ(total, 100);
    // Every highlight is a phrase of its own text.
    for (const ReferenceHighlight &highlight : sample.anchorHighlights) {
        // The match is exact, including case and punctuation, so rewording a text means rewording
        // its highlights as well.
        EXPECT_TRUE(sample.anchorText.contains(highlight.text)) << highlight.text.toStdString();
    }
    for (const AnalyzeRef &ref : sample.references) {
        for (const ReferenceHighlight &highlight : ref.highlights) {
            EXPECT_TRUE(ref.verseText.contains(highlight.text)) << highlight.text.toStdString();
        }
    }
}

TEST(ReferenceShowcasesTest, TheAnalyzeHubGrowsWithItsSatellitesAndPlacesThemOnTheRight)
{
    // The heights fit 44 px a satellite, held between 120 and 220: one would need 44 and gets 120,
    // three get 132, six would need 264 and get 220.
    EXPECT_EQ(analyzeHubHeight(1), 120);
    EXPECT_EQ(analyzeHubHeight(3), 132);
    EXPECT_EQ(analyzeHubHeight(6), 220);
    EXPECT_EQ(analyzeHubHeight(9), 220);
    expectNear(analyzeHubOrigin(132), QPointF(112, 66));
    // The satellite index counts from 1, and the height is divided into count + 1 parts: 132 / 4 =
    // 33, so three satellites stand at 33, 66 and 99, with a free part above the first and below
    // the last. They share one x, 104 px short of the right edge.
    expectNear(analyzeHubPoint(428, 132, 1, 3), QPointF(324, 33));
    expectNear(analyzeHubPoint(428, 132, 2, 3), QPointF(324, 66));
    expectNear(analyzeHubPoint(428, 132, 3, 3), QPointF(324, 99));

    const std::optional<ShowcaseTriangle> arrow = analyzeSpokeArrow(QPointF(0, 0), QPointF(100, 0));
    ASSERT_TRUE(arrow.has_value());
    // The tip stops 4 px before the end point, the base lies 8 px behind it, and the base corners
    // are 4 px to either side of the spoke.
    expectNear((*arrow)[0], QPointF(96, 0));
    expectNear((*arrow)[1], QPointF(88, 4));
    expectNear((*arrow)[2], QPointF(88, -4));
    EXPECT_FALSE(analyzeSpokeArrow(QPointF(5, 5), QPointF(5, 5)).has_value());

    // The scale fits width / 460 capped at 1, so a wide card is not enlarged, while 345 / 460
    // gives 0.75.
    EXPECT_DOUBLE_EQ(analyzeCardScale(460), 1.0);
    EXPECT_DOUBLE_EQ(analyzeCardScale(900), 1.0);
    EXPECT_DOUBLE_EQ(analyzeCardScale(345), 0.75);
}

TEST(ReferenceShowcasesTest, TheMapsSideNodesMoveInOnNarrowBoxes)
{
    // The distance fits half the width less 42, capped at 128: 150 - 42 = 108, and 170 - 42 = 128
    // is where the cap is reached. At 300 the left node's centre is then at x = 42, which leaves
    // room for its half width of 38.
    EXPECT_DOUBLE_EQ(referenceMapSideDistance(300), 108);
    EXPECT_DOUBLE_EQ(referenceMapSideDistance(340), 128);
    EXPECT_DOUBLE_EQ(referenceMapSideDistance(400), 128);
    const QPointF c(150, 110);
    expectNear(referenceMapSidePos(_NodeSide::top, c, 300), QPointF(150, 32));
    expectNear(referenceMapSidePos(_NodeSide::bottom, c, 300), QPointF(150, 188));
    expectNear(referenceMapSidePos(_NodeSide::left, c, 300), QPointF(42, 110));
    expectNear(referenceMapSidePos(_NodeSide::right, c, 300), QPointF(258, 110));
}

TEST(ReferenceShowcasesTest, EveryMapArrowheadPointsIntoTheCentre)
{
    const QPointF c(200, 110);
    for (const _RefNode &node : referenceMapNodes()) {
        // At width 400 a side node stands 128 px from the centre. Taking off the half widths 42
        // and 38 leaves 48 px between the two borders for line and arrowhead.
        const QPointF position = referenceMapSidePos(node.side, c, 400);
        const ReferenceMapEdgeEnds ends = referenceMapEdgeEnds(c, position, node.side);
        // Each end on the middle of the border that faces the other node.
        EXPECT_NEAR(distance(ends.centreEnd, c), node.side == _NodeSide::top || node.side == _NodeSide::bottom ? 20 : 42, kEps);
        EXPECT_NEAR(distance(ends.referenceEnd, position), node.side == _NodeSide::top || node.side == _NodeSide::bottom ? 20 : 38, kEps);
        const std::optional<ShowcaseTriangle> head = referenceMapArrowhead(ends);
        ASSERT_TRUE(head.has_value()) << node.label.toStdString();
        // The tip 2 px short of the centre's border, the base 9 px further back.
        EXPECT_NEAR(distance((*head)[0], ends.centreEnd), 2, kEps);
        // The lengths alone would also fit an arrowhead turned round, so this compares which end
        // is nearer to the centre.
        EXPECT_LT(distance((*head)[0], c), distance(((*head)[1] + (*head)[2]) / 2, c));
        EXPECT_NEAR(distance((*head)[0], ((*head)[1] + (*head)[2]) / 2), 9, kEps);
        EXPECT_NEAR(distance((*head)[1], (*head)[2]), 10, kEps);
    }
    // The ends need not be equal to count as no edge: 0.2 px apart is already too short for an
    // arrowhead.
    EXPECT_FALSE(referenceMapArrowhead({QPointF(1, 1), QPointF(1.2, 1)}).has_value());
}

TEST(ReferenceShowcasesTest, TheDemoPaletteMutesKeysOutsideIt)
{
    EXPECT_EQ(demoTopicColor(QStringLiteral("grace"))->toArgb(), 0xFF673AB7u);
    EXPECT_EQ(demoTopicColor(QStringLiteral("covenant"))->toArgb(), 0xFF795548u);
    EXPECT_FALSE(demoTopicColor(QStringLiteral("sabbath")).has_value());
    // Keys are case-sensitive: "grace" has a colour and "Grace" has none.
    EXPECT_FALSE(demoTopicColor(QStringLiteral("Grace")).has_value());
}

TEST(ReferenceShowcasesTest, RadarVerticesFollowTheValuesAndMissingOnesStandAtTheCentre)
{
    const QPointF centre(160, 120);
    const double radius = radarRadius(320, 240);
    EXPECT_DOUBLE_EQ(radius, 84);
    for (_FilterKind kind : {_FilterKind::parallel, _FilterKind::allusion}) {
        const QList<int> &values = radarSeries(kind).values;
        ASSERT_EQ(values.size(), 8);
        for (int axis = 0; axis < 8; ++axis) {
            // A value of 7 reaches the full radius and the others scale in proportion, so with
            // radius 84 each step is 12 px.
            EXPECT_NEAR(distance(radarVertex(centre, radius, values, axis), centre), radius * values[axis] / 7, 1e-9);
        }
    }
    // The first axis points straight up, the third to the right.
    expectNear(radarVertex(centre, radius, {7}, 0), QPointF(160, 36));
    // Eight axes stand 45 degrees apart, clockwise from the top, so index 2 is at 90 degrees: x =
    // 160 + 84 = 244.
    expectNear(radarVertex(centre, radius, {0, 0, 7}, 2), QPointF(244, 120), 1e-9);
    // Axis 5 lies beyond the two values given. It counts as zero instead of reading past the list.
    expectNear(radarVertex(centre, radius, {1, 2}, 5), centre);

    const struct
    {
        int axis;
        QPointF shift;
    } labels[] = {{0, {-0.5, -1}}, {2, {0, -0.5}}, {4, {-0.5, 0}}, {6, {-1, -0.5}}};
    // Shifts are fractions of the label's own size, chosen so that the label lies outside the
    // radar. For axis 0 the anchor is (160, 20), and a 60 by 14 label moves by -30 and -14, which
    // puts its corner at (130, 6).
    for (const auto &row : labels) {
        expectNear(radarLabelShift(row.axis), row.shift, 1e-9);
    }
    // The top label sits centred above its anchor at R + 16.
    expectNear(radarLabelCorner(centre, radius, 0, QSizeF(60, 14)), QPointF(130, 120 - 100 - 14), 1e-9);
}

TEST(ReferenceShowcasesTest, TheToggleNeverLeavesTheRadarEmpty)
{
    using Kinds = QSet<_FilterKind>;
    const _FilterKind P = _FilterKind::parallel;
    const _FilterKind A = _FilterKind::allusion;
    // A tap removes a kind that is on and adds one that is off, except that the last kind left
    // stays: {P} tapped on P remains {P}. The radar thus has a series to draw after each tap.
    const struct
    {
        Kinds before;
        _FilterKind tap;
        Kinds after;
    } rows[] = {
        {{P, A}, P, {A}},
        {{P, A}, A, {P}},
        {{P}, P, {P}},
        {{P}, A, {P, A}},
        {{A}, A, {A}},
        {{A}, P, {P, A}},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(toggleFilter(row.before, row.tap), row.after);
    }
}

TEST(ReferenceShowcasesTest, TheRadarDescribesOneKindAndListsTheCardsOfTheFilter)
{
    const QSet<_FilterKind> both{_FilterKind::parallel, _FilterKind::allusion};
    // A description names one kind, so with both on there is none, and callers have to handle the
    // empty optional.
    EXPECT_FALSE(radarDescription(both).has_value());
    EXPECT_EQ(radarSectionHeader(both), QStringLiteral("ALL CONNECTED"));
    QStringList cards;
    // Parallels come before allusions. The kind travels with each card because a mixed list could
    // not tell them apart otherwise.
    for (const auto &[ref, kind] : radarConnectedCards(both)) {
        cards << ref.reference + (kind == _FilterKind::parallel ? QStringLiteral(" P") : QStringLiteral(" A"));
    }
    EXPECT_EQ(cards, (QStringList{"Romans 5:8 P", "1 John 4:9 P", "Ephesians 2:4-5 P", "Romans 8:28 A"}));

    EXPECT_EQ(radarDescription({_FilterKind::parallel})->plainText(),
        QString::fromUtf8("Parallel: John 3:16 ↔ Romans 5:8, 1 John 4:9, Ephesians 2:4-5  —  shared: love, grace"));
    EXPECT_EQ(
        radarDescription({_FilterKind::allusion})->plainText(), QString::fromUtf8("Allusion: John 3:16 ↔ Romans 8:28  —  shared: grace"));
    EXPECT_EQ(radarSectionHeader({_FilterKind::allusion}), QStringLiteral("CONNECTED BY ALLUSION"));
    EXPECT_EQ(radarSectionHeader({_FilterKind::parallel}), QStringLiteral("CONNECTED BY PARALLEL"));
    // Asserted first because first() needs a list that is not empty.
    ASSERT_EQ(radarConnectedCards({_FilterKind::allusion}).size(), 1);
    // The card keeps both of its topics, while the description above names only grace as shared.
    EXPECT_EQ(radarConnectedCards({_FilterKind::allusion}).first().first.topics, (QStringList{"grace", "covenant"}));
}
