// The confession serif: EB Garamond at a size in logical pixels, weight 600 and the
// palette's text colour unless asked otherwise.

#include "shared/widgets/confession_serif.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontInfo>

#include <gtest/gtest.h>

TEST(ConfessionSerifTest, DefaultsAndGivenValues)
{
    // The default colour comes from the current palette, so one has to be applied before the style
    // is made.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    const ConfessionTextStyle plain = confessionSerif(18);
    // QFontInfo tells which font is really used, so this fails if the family is not available and
    // Qt falls back to another.
    EXPECT_EQ(QFontInfo(plain.font).family(), QStringLiteral("EB Garamond"));
    EXPECT_DOUBLE_EQ(fontPxOf(plain.font), 18);
    EXPECT_EQ(plain.font.weight(), QFont::DemiBold);
    EXPECT_EQ(plain.color, toQColor(AppColors::text()));
    EXPECT_EQ(plain.height, std::nullopt);

    const ConfessionTextStyle given
        = confessionSerif(13, {.color = QColor(Qt::red), .fontWeight = QFont::Bold, .height = 1.4, .letterSpacing = 0.5});
    EXPECT_EQ(given.color, QColor(Qt::red));
    EXPECT_EQ(given.font.weight(), QFont::Bold);
    EXPECT_EQ(given.height, 1.4);
    EXPECT_DOUBLE_EQ(given.font.letterSpacing(), 0.5);
    // Absolute spacing makes the 0.5 an addition in pixels rather than a percentage.
    EXPECT_EQ(given.font.letterSpacingType(), QFont::AbsoluteSpacing);
    // The palette is shared by the whole process, so it is put back for the tests that follow.
    AppColors::resetToInitial();
}
