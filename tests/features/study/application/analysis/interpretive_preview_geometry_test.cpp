// The interpretive previews' pulse: the palette chips' opacities and the painted map's plan.

#include "features/study/application/analysis/interpretive_preview_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(InterpretivePreviewGeometry, PaletteChipsPulseOneAfterAnotherBetween20And40Percent)
{
    ASSERT_EQ(InterpretivePreview::paletteSenses().size(), 7);
    EXPECT_EQ(InterpretivePreview::paletteSenses().at(6).label, QStringLiteral("Prophetic"));
    struct Case
    {
        int chip;
        double pulse;
        double opacity;
    };
    const QList<Case> cases{
        {0, 0.0, 0.2}, // x = 1
        {0, 0.5, 0.4}, // x = 0
        {0, 0.25, 0.3}, {0, 1.0, 0.2}, {7, 0.5, 0.4}, // i/7 = 1 wraps round to chip 0's phase
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(InterpretivePreview::paletteChipOpacity(c.chip, c.pulse), c.opacity, 1e-9) << c.chip << " " << c.pulse;
    }
    // Chip 3 at 0: (3/7) → x = 1/7.
    EXPECT_NEAR(InterpretivePreview::paletteChipOpacity(3, 0.0), (1 - 1.0 / 7) * 0.2 + 0.2, 1e-9);
}

TEST(InterpretivePreviewGeometry, MapPlanPlacesSevenSensesWithTheirChips)
{
    // 400 × 190: C = (200, 95), R = 57.
    const InterpretivePreview::MapPlan plan = InterpretivePreview::mapPlan(QSizeF(400, 190), 0.0);
    EXPECT_DOUBLE_EQ(plan.radius, 57);
    ASSERT_EQ(plan.senses.size(), 7);
    EXPECT_NEAR(plan.senses.at(0).node.x(), 200, 1e-9);
    EXPECT_NEAR(plan.senses.at(0).node.y(), 95 - 57, 1e-9);
    QList<int> chips;
    for (const auto &sense : plan.senses) {
        chips.append(int(sense.chips.size()));
    }
    EXPECT_EQ(chips, (QList<int>{2, 3, 2, 3, 2, 3, 2}));
    const auto &odd = plan.senses.at(1).chips;
    EXPECT_EQ(odd.at(0).size, QSizeF(22, 7));
    EXPECT_EQ(odd.at(1).size, QSizeF(29, 7));
    EXPECT_EQ(odd.at(2).size, QSizeF(26, 7)); // 14 mod 10 = 4
    // Chip 0 of sense 0 at angle a − 0.275, 0.42 R from its node.
    const double a = -M_PI / 2;
    const double b = a - 0.5 * 0.55;
    EXPECT_NEAR(plan.senses.at(0).chips.at(0).centre.x(), 200 + 0.42 * 57 * std::cos(b), 1e-9);
    EXPECT_NEAR(plan.senses.at(0).chips.at(0).centre.y(), 38 + 0.42 * 57 * std::sin(b), 1e-9);
    // f = |(v + (3i + j)/21 mod 1) × 2 − 1|: sense 0, chip 0 at v = 0 → f = 1 → 25 %.
    EXPECT_NEAR(plan.senses.at(0).chips.at(0).opacity, 0.25, 1e-9);
    EXPECT_NEAR(InterpretivePreview::mapPlan(QSizeF(400, 190), 0.5).senses.at(0).chips.at(0).opacity, 0.55, 1e-9);
}
