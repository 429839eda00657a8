/*
 * Checks the layout of the settings section header through its title, button and divider
 * rectangles, first without a tour button and then with one. Positions are measured from the
 * title's right edge, so the checks hold for whatever width the font gives the text. A final page
 * stacks both kinds and saves a picture, with no check of its own.
 */
#include "features/settings/presentation/widgets/settings_section_header.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/feature_tour_button.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(SettingsSectionHeaderTest, TheDividerFollowsTheBracketedTitleOrTheTourButtonBy12)
{
    SettingsSectionHeader plain(QStringLiteral("TEXT FEATURES"));
    plain.resize(360, plain.sizeHint().height());
    plain.show();
    EXPECT_EQ(plain.text(), QStringLiteral("[TEXT FEATURES]"));
    EXPECT_EQ(plain.dividerRect().left(), plain.titleRect().right() + 12);
    EXPECT_EQ(plain.dividerRect().right(), 360);
    EXPECT_EQ(plain.height(), int(std::ceil(plain.titleRect().height())) + 16) << "8 above and below";

    auto *tour = new FeatureTourButton(FeatureTour::widgets, true);
    SettingsSectionHeader withTour(QStringLiteral("WIDGETS"), tour);
    withTour.resize(360, withTour.sizeHint().height());
    withTour.show();
    // The header becomes the button's parent and so deletes it.
    EXPECT_EQ(tour->parentWidget(), &withTour);
    EXPECT_EQ(tour->size(), QSize(32, 32));
    EXPECT_EQ(tour->geometry().left(), withTour.titleRect().right() + 2);
    // The gap of 12 now counts from the button: 2 + 32 + 12 puts the divider 46 past the title.
    EXPECT_EQ(withTour.dividerRect().left(), tour->geometry().left() + 32 + 12);
    // The button, not the title, sets the height here: 32 + 8 + 8 = 48.
    EXPECT_EQ(withTour.height(), 32 + 16);
    EXPECT_EQ(tour->toolTip(), QStringLiteral("About Widgets"));

    // Looked at together, as a settings screen stacks them.
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    page.setPalette(palette);
    auto *column = new QVBoxLayout(&page);
    column->addWidget(new SettingsSectionHeader(QStringLiteral("TEXT FEATURES")));
    column->addWidget(new SettingsSectionHeader(QStringLiteral("WIDGETS"), new FeatureTourButton(FeatureTour::widgets, true)));
    page.resize(360, 120);
    page.show();
    TestSupport::saveGrab(TestSupport::renderWidget(&page), "settings_section_headers");
}
