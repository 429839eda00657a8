#include "features/bible/domain/reader_chrome/translation_dropdown_geometry.h"

#include <gtest/gtest.h>

TEST(TranslationDropdownGeometryTest, PanelStaysOnScreenAndCaretOffItsCorners)
{
    const struct
    {
        QSizeF area;
        QRectF anchor;
        double x;
        double width;
        double caretLeft;
    } cases[] = {
        // Narrow screen, anchor near the left: the full width less the margins, 8 in.
        {{300, 800}, {10, 40, 60, 28}, 8, 268, 30},
        // Anchor hard at the left edge: the caret still keeps 16 from the corner.
        {{300, 800}, {0, 40, 20, 28}, 8, 268, 24},
        // Wide screen: 320 wide, right edges aligned, caret under the anchor's centre.
        {{1400, 900}, {900, 40, 80, 28}, 660, 320, 930},
        // Anchor at the right edge: kept 8 in, the caret stops 16 + 20 short of the right.
        {{1400, 900}, {1350, 40, 50, 28}, 1072, 320, 1356},
    };
    for (const auto &c : cases) {
        const TranslationDropdownGeometry g = translationDropdownGeometry(c.area, c.anchor);
        EXPECT_DOUBLE_EQ(g.x, c.x) << c.anchor.x();
        EXPECT_DOUBLE_EQ(g.width, c.width);
        EXPECT_DOUBLE_EQ(g.caret.left(), c.caretLeft) << c.anchor.x();
        EXPECT_GE(g.caret.left(), g.x + 16);
        EXPECT_LE(g.caret.right(), g.x + g.width - 16);
        EXPECT_DOUBLE_EQ(g.caret.top(), c.anchor.bottom() + 8);
        EXPECT_DOUBLE_EQ(g.caret.height(), 9);
        EXPECT_DOUBLE_EQ(g.bodyTop, g.caret.bottom() - 1);
    }
}

TEST(TranslationDropdownGeometryTest, HeightIsWhatIsLeftBelowButNeverUnder200)
{
    // 900 − (68 + 8) − 9 − 24.
    EXPECT_DOUBLE_EQ(translationDropdownGeometry({1400, 900}, {900, 40, 80, 28}).maxHeight, 791);
    // Low on a short screen: 200, reaching past the bottom.
    EXPECT_DOUBLE_EQ(translationDropdownGeometry({300, 400}, {200, 300, 60, 28}).maxHeight, 200);
}
