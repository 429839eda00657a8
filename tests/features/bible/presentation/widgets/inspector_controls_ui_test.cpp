// The small controls of the verse and range sheets and the top-row reserve of the panel.

#include "features/bible/presentation/widgets/reading_surface/mr_select_checkbox.h"
#include "features/bible/presentation/widgets/reading_surface/panel_top_row_reserve.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/suggestion_chip.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::tapAt;

namespace {

// Allows each colour channel to differ by 3 of 255, which leaves room for rounding in painting.
// Alpha is not compared, so transparency needs its own check.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace

TEST(InspectorControlsTest, TheSelectBoxFillsWhenSelectedAndTakesTapsOnItsTransparentCorners)
{
    int taps = 0;
    MrSelectCheckbox box(false, [&taps] { ++taps; });
    EXPECT_EQ(box.size(), QSize(22, 22));

    // Unselected: a muted ring around nothing.
    QImage grab = TestSupport::renderWidget(&box, 1.0);
    EXPECT_EQ(grab.pixelColor(11, 11).alpha(), 0);
    EXPECT_TRUE(near(grab.pixelColor(1, 11), toQColor(AppColors::textMuted())));

    // The corner outside the rounded ring still takes the tap.
    tapAt(&box, QPointF(0.5, 0.5));
    EXPECT_EQ(taps, 1);

    // Setting the state from code does not run the tap callback; the count goes from 1 to 2 with
    // the next tap alone.
    box.setSelected(true);
    grab = TestSupport::renderWidget(&box, 1.0);
    TestSupport::saveGrab(TestSupport::renderWidget(&box, 4.0), "select_checkbox");
    EXPECT_TRUE(near(grab.pixelColor(4, 4), toQColor(AppColors::primary())));
    EXPECT_TRUE(near(grab.pixelColor(1, 11), toQColor(AppColors::primary())));
    tapAt(&box, QPointF(11, 11));
    EXPECT_EQ(taps, 2);
}

TEST(InspectorControlsTest, TheSuggestionChipShowsTheNameInAPillAndRunsItsAction)
{
    int taps = 0;
    SuggestionChip chip(TopicSuggestion{"Covenant", "God's promises to Abraham"}, [&taps] { ++taps; });
    const QSize hint = chip.sizeHint();
    // 10 + plus 14 + 4 + the name + 10 across; 6 above and below.
    EXPECT_GT(hint.width(), 10 + 14 + 4 + 10);
    EXPECT_GE(hint.height(), 6 + 14 + 6);
    // The name read out is the topic's title, without its description.
    EXPECT_EQ(chip.accessibleName(), "Covenant");
    chip.resize(hint);

    const QImage grab = TestSupport::renderWidget(&chip, 1.0);
    TestSupport::saveGrab(TestSupport::renderWidget(&chip, 4.0), "suggestion_chip");
    EXPECT_EQ(grab.pixelColor(0, 0).alpha(), 0);
    // This sample lies 5 px from the right edge, within the 10 px after the name, so it meets the
    // plain fill and no letter.
    EXPECT_TRUE(near(grab.pixelColor(hint.width() - 5, hint.height() / 2), toQColor(AppColors::surfaceLight())));

    tapAt(&chip, QPointF(hint.width() / 2.0, hint.height() / 2.0));
    EXPECT_EQ(taps, 1);
}

TEST(InspectorControlsTest, TheReserveIsTheNearestOneAroundAndTellsOnlyOfChanges)
{
    QWidget loose;
    EXPECT_EQ(PanelTopRowReserve::of(&loose), 0.0);

    auto *inner = new QWidget;
    auto *deep = new QWidget(inner);
    auto *innerReserve = new PanelTopRowReserve(56, inner);
    // The widgets nest as outer, innerReserve, inner, deep. Each reserve takes its content as a
    // child, so outer on the stack deletes the rest.
    PanelTopRowReserve outer(120, innerReserve);
    EXPECT_EQ(PanelTopRowReserve::of(deep), 56.0);
    // The search starts above the widget asked about, so a reserve gets the value of the one
    // around it and not its own.
    EXPECT_EQ(PanelTopRowReserve::of(innerReserve), 120.0);
    EXPECT_EQ(PanelTopRowReserve::of(&outer), 0.0);

    QSignalSpy changes(innerReserve, &PanelTopRowReserve::reservedWidthChanged);
    // Setting the value it already has must send no signal.
    innerReserve->setReservedWidth(56);
    EXPECT_EQ(changes.count(), 0);
    innerReserve->setReservedWidth(0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().toDouble(), 0.0);
    // A reserve of 0 still counts as the nearest one, so deep gets 0 and not the 120 further out.
    EXPECT_EQ(PanelTopRowReserve::of(deep), 0.0);
}
