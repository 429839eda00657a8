// The comparison views' arithmetic: the voice stack, initials, the senses rose's radii,
// angles, label and repaint rule, the legend's chips and the loading sketches' bars.

#include "features/bible/domain/consensus_view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Avatars overlap: one voice is 28 wide and each further one adds 22, so six end at 5 × 22 + 28 =
// 138. Past six the width stays at 138 and the surplus goes into the count, as with eight voices
// giving 6 shown and 2 more.
TEST(ConsensusViewGeometryTest, TheStackShowsSixAndCountsTheRest)
{
    struct StackCase
    {
        int voices;
        int shown;
        int more;
        double width;
    };
    for (const StackCase &c : {StackCase{0, 0, 0, 0}, StackCase{1, 1, 0, 28}, StackCase{6, 6, 0, 138}, StackCase{8, 6, 2, 138}}) {
        const ConsensusStackLayout layout = ConsensusStackLayout::of(c.voices);
        EXPECT_EQ(layout.shown, c.shown) << c.voices;
        EXPECT_EQ(layout.more, c.more) << c.voices;
        EXPECT_DOUBLE_EQ(layout.width, c.width) << c.voices;
    }
    // The left edge of the sixth avatar; adding its own width of 28 gives the 138 expected of a
    // full stack above.
    EXPECT_DOUBLE_EQ(ConsensusStackLayout::avatarLeft(5), 110);
    QStringList eight;
    for (int n = 1; n <= 8; ++n) {
        eight.append(QStringLiteral("Author %1").arg(n));
    }
    // Splitting the label has to give back all eight names in order, so the label is not cut to
    // the six avatars that are shown.
    EXPECT_EQ(consensusStackLabel(eight).split(QStringLiteral(", ")), eight);
}

TEST(ConsensusViewGeometryTest, InitialsTakeTheFirstTwoCapitalisedWords)
{
    // Lower-case words are passed over, not counted: "à" is skipped and Kempis gives the second
    // letter, while "of the" has no capitalised word and gives an empty string. The search stops
    // at two letters, so Spurgeon adds nothing to "CH", and surrounding spaces do not produce an
    // empty word.
    const QList<std::pair<QString, QString>> cases{{QStringLiteral("John Calvin"), QStringLiteral("JC")},
        {QStringLiteral("C. H. Spurgeon"), QStringLiteral("CH")}, {QStringLiteral("of the"), QString()},
        {QStringLiteral("Thomas à Kempis"), QStringLiteral("TK")}, {QStringLiteral("Matthew Henry & Thomas Scott"), QStringLiteral("MH")},
        // "&" is its own upper case, as a digit would be.
        {QStringLiteral("Henry & Scott"), QStringLiteral("H&")}, {QStringLiteral("  Augustine  "), QStringLiteral("A")}};
    for (const auto &[author, initials] : cases) {
        EXPECT_EQ(consensusInitials(author), initials) << author.toStdString();
    }
}

TEST(ConsensusViewGeometryTest, TheRoseReachesBySquareRootOfTheLargestCount)
{
    // A 220 square gives an outer radius of 110, half its side, and the hub is 0.26 of that, 28.6.
    // The radii below are measured from the hub edge, so a value at full strength spans 110 − 28.6
    // = 81.4.
    const ConsensusRoseGeometry rose = ConsensusRoseGeometry::of(QSizeF(220, 220));
    EXPECT_EQ(rose.centre, QPointF(110, 110));
    EXPECT_DOUBLE_EQ(rose.outer, 110);
    EXPECT_DOUBLE_EQ(rose.hub, 28.6);
    ASSERT_EQ(rose.rings.size(), 4);
    // The second of four rings stands for half the largest count, so it lies at √0.5 × 81.4 +
    // 28.6, about 86.2. It uses the same square root as the value wedges; if the two scales
    // differed, the rings would no longer measure the wedges.
    EXPECT_DOUBLE_EQ(rose.rings[1], std::sqrt(0.5) * (110 - 28.6) + 28.6);
    EXPECT_DOUBLE_EQ(rose.rings[3], 110);

    const ConsensusSenseCounts counts{{QStringLiteral("literal"), 3}, {QStringLiteral("historical"), 1}, {QStringLiteral("poetic"), 0}};
    // Three counts still give seven wedges, one for each sense in a fixed order, so an index names
    // the same sense whatever the counts hold.
    const QList<ConsensusRoseWedge> wedges = rose.wedges(counts, std::nullopt, 1);
    ASSERT_EQ(wedges.size(), 7);
    EXPECT_DOUBLE_EQ(*wedges[0].valueOuter, 110);
    // One of a largest count of three reaches √(1/3) × 81.4 + 28.6, about 75.6.
    EXPECT_DOUBLE_EQ(*wedges[1].valueOuter, std::sqrt(1.0 / 3) * (110 - 28.6) + 28.6);
    // A count of zero leaves the radius unset and does not place it at the hub, so a caller has to
    // test the optional before reading it.
    EXPECT_FALSE(wedges[2].valueOuter.has_value());
    EXPECT_DOUBLE_EQ(wedges[0].valueAlpha, 0.85);
    // Half grown, the value wedges are half way from the hub.
    EXPECT_DOUBLE_EQ(*rose.wedges(counts, std::nullopt, 0.5)[0].valueOuter, 0.5 * (110 - 28.6) + 28.6);

    // Wedge 0 is centred straight up (−π/2), wedge 1 one seventh of a turn clockwise of it.
    constexpr double pi = std::numbers::pi;
    // The middle of the wedge is checked, not its start, because the gap between neighbours moves
    // the start away from the edge of its seventh.
    EXPECT_NEAR(wedges[0].start + wedges[0].sweep / 2, -pi / 2, 1e-12);
    EXPECT_NEAR(wedges[1].start + wedges[1].sweep / 2, -pi / 2 + 2 * pi / 7, 1e-12);
    // A seventh of a turn is about 0.8976 radians; the sweep is 0.07 less, which leaves the gap
    // between wedges.
    EXPECT_NEAR(wedges[0].sweep, 0.8275979010256551, 1e-15);
    EXPECT_EQ(wedges[6].key, QStringLiteral("prophetic"));

    // A selected sense reaches 4 px further and dims the others.
    const QList<ConsensusRoseWedge> selected = rose.wedges(counts, QStringLiteral("historical"), 1);
    // The 4 is added after the square-root scaling, so here the wedge goes from about 75.6 to
    // 79.6. The selection leaves its opacity at 0.85 and lowers the unselected one to 0.25.
    EXPECT_DOUBLE_EQ(*selected[1].valueOuter, *wedges[1].valueOuter + 4);
    EXPECT_DOUBLE_EQ(selected[1].valueAlpha, 0.85);
    EXPECT_DOUBLE_EQ(selected[0].valueAlpha, 0.25);

    // A key outside the seven draws nothing but raises the largest count.
    const ConsensusSenseCounts outside{{QStringLiteral("literal"), 1}, {QStringLiteral("anagogical"), 4}};
    EXPECT_EQ(consensusLargestCount(outside), 4);
    // Literal has 1 of a largest count of 4, so √(1/4) = 0.5 puts it half way out, although no
    // drawn wedge reaches the rim.
    EXPECT_DOUBLE_EQ(*rose.wedges(outside, std::nullopt, 1)[0].valueOuter, 0.5 * (110 - 28.6) + 28.6);
    // All zero: no value wedge.
    for (const ConsensusRoseWedge &wedge : rose.wedges({}, std::nullopt, 1)) {
        EXPECT_FALSE(wedge.valueOuter.has_value());
    }
}

TEST(ConsensusViewGeometryTest, TheRoseLabelAndItsRepaintRule)
{
    // The counts are given with poetic first, yet Literal is named first, and the zero count for
    // symbolic is left out. When nothing remains after dropping zeros, the label says "none yet",
    // as in the next case.
    EXPECT_EQ(consensusRoseLabel({{QStringLiteral("poetic"), 1}, {QStringLiteral("literal"), 2}, {QStringLiteral("symbolic"), 0}}, 3),
        QStringLiteral("Senses of Scripture across 3 commentators: Literal 2, Poetic 1"));
    EXPECT_EQ(
        consensusRoseLabel({{QStringLiteral("literal"), 0}}, 4), QStringLiteral("Senses of Scripture across 4 commentators: none yet"));

    const ConsensusSenseCounts counts{{QStringLiteral("literal"), 2}};
    EXPECT_TRUE(consensusSameCounts(counts, counts));
    EXPECT_FALSE(consensusSameCounts(counts, {{QStringLiteral("literal"), 3}}));
    // A key with a zero count differs from a missing key here, even though neither yields a value
    // wedge.
    EXPECT_FALSE(consensusSameCounts(counts, {{QStringLiteral("literal"), 2}, {QStringLiteral("poetic"), 0}}));
    EXPECT_FALSE(consensusSameCounts(counts, {{QStringLiteral("poetic"), 2}}));

    const ConsensusRosePaint base{counts, std::nullopt, 1, Color::argb(0xFF101010), Color::argb(0xFFFFFFFF)};
    EXPECT_FALSE(consensusRoseNeedsRepaint(base, base));
    // Each row differs from the base in one field, so a field dropped from the comparison fails
    // under its own name.
    const QList<std::pair<const char *, ConsensusRosePaint>> changes{
        {"counts", {{{QStringLiteral("literal"), 3}}, std::nullopt, 1, base.ring, base.hub}},
        {"selected", {counts, QStringLiteral("literal"), 1, base.ring, base.hub}},
        {"growth", {counts, std::nullopt, 0.5, base.ring, base.hub}},
        {"ring", {counts, std::nullopt, 1, Color::argb(0xFF202020), base.hub}},
        {"hub", {counts, std::nullopt, 1, base.ring, Color::argb(0xFF000000)}},
    };
    for (const auto &[what, next] : changes) {
        EXPECT_TRUE(consensusRoseNeedsRepaint(base, next)) << what;
    }
}

TEST(ConsensusViewGeometryTest, LegendChipsAndSketchBars)
{
    const QList<ConsensusLegendChip> chips
        = consensusLegendChips({{QStringLiteral("literal"), 2}, {QStringLiteral("poetic"), 1}}, QStringLiteral("poetic"));
    ASSERT_EQ(chips.size(), 7);
    EXPECT_EQ(chips[0].accessibleName(), QStringLiteral("Literal, 2"));
    // The result of a tap is a nested optional: no outer value means the tap does nothing, an
    // outer value holding a key selects that sense, and an outer value holding nothing clears the
    // selection.
    EXPECT_EQ(chips[0].tap(), std::optional<std::optional<QString>>(QStringLiteral("literal")));
    EXPECT_DOUBLE_EQ(chips[0].borderAlpha(), 0.45);
    EXPECT_TRUE(chips[2].selected);
    // The inner empty optional is spelled out because a bare std::nullopt would make the outer one
    // empty, which means "no tap" and is what the empty chip expects below.
    EXPECT_EQ(chips[2].tap(), std::optional<std::optional<QString>>(std::optional<QString>()));
    EXPECT_DOUBLE_EQ(chips[2].fillAlpha(), 0.18);
    EXPECT_DOUBLE_EQ(chips[2].borderAlpha(), 0.9);
    // Historical is absent from the counts, which is enough to make its chip empty: it cannot be
    // tapped, and its border and dot are fainter.
    EXPECT_TRUE(chips[1].empty);
    EXPECT_EQ(chips[1].tap(), std::nullopt);
    EXPECT_DOUBLE_EQ(chips[1].borderAlpha(), 0.2);
    EXPECT_DOUBLE_EQ(chips[1].dotAlpha(), 0.3);

    // The value depends on both the sketch and the index: index 1 gives 0.8 for reading but 0.6
    // for disagreement.
    EXPECT_DOUBLE_EQ(consensusSketchShortBar(ConsensusSketch::reading, 1), 0.8);
    EXPECT_DOUBLE_EQ(consensusSketchShortBar(ConsensusSketch::reading, 2), 0.55);
    EXPECT_DOUBLE_EQ(consensusSketchShortBar(ConsensusSketch::agreement, 3), 0.5);
    EXPECT_DOUBLE_EQ(consensusSketchShortBar(ConsensusSketch::agreement, 0), 0.72);
    EXPECT_DOUBLE_EQ(consensusSketchShortBar(ConsensusSketch::disagreement, 1), 0.6);
    EXPECT_DOUBLE_EQ(consensusPulseOpacity(0), 0.45);
    EXPECT_DOUBLE_EQ(consensusPulseOpacity(1), 1.0);
    // Half way through the pulse the opacity is the mean of its ends, (0.45 + 1.0) / 2 = 0.725.
    EXPECT_NEAR(consensusPulseOpacity(0.5), 0.725, 1e-9);
}
