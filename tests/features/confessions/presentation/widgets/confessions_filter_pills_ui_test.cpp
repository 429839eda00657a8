// The six facet pills: what a tap or a menu choice hands on (never changing the pills'
// own selection), the menus' rows, the labels' cuts, the colour move, and the two
// arrangements (wrapping on the desktop shell, two rows of three on a narrow window).

#include "features/confessions/presentation/widgets/confessions_filter_pills.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/ticker.h"

#include "ui_test_support.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ConfessionFacetPills::Facet;

namespace {

// The menu tests expect rows in exactly this order, so reordering either list changes the expected
// rows.
const QStringList kPillTraditions{QStringLiteral("Ecumenical"), QStringLiteral("Lutheran"), QStringLiteral("Reformed")};
// Position counts here: the century test triggers the menu row at index 2, which is 16 while the
// menu has no "All" row.
const QList<int> kPillCenturies{4, 5, 16, 17};

// The pills in a window of the given width, recording every copy they hand on.
struct FacetPillsRig
{
    // Builds and shows the whole window before returning, so a test can tap or measure at once.
    // The 20 margins on both sides leave the pills 40 less than the given width, for example 350
    // in a window of 390.
    explicit FacetPillsRig(int width, ConfessionFilters filters = {})
    {
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
        ConfessionsFilterPillsSpec spec;
        spec.filters = filters;
        spec.traditions = kPillTraditions;
        spec.centuries = kPillCenturies;
        // The callback keeps a pointer to this rig, so a rig must stay where it was built and not
        // be copied or moved.
        spec.onChange = [this](const ConfessionFilters &next) { handed.append(next); };
        // A hand-driven ticker: the colour animation gets its time from the test's own advance
        // calls, not from the wall clock.
        spec.ticker = &frames;
        pills = new ConfessionsFilterPills(spec, &window);
        column->addWidget(pills);
        // The stretch takes the spare height, so the pills keep their own height and the height
        // checks mean something.
        column->addStretch(1);
        window.resize(width, 700);
        window.show();
        TestSupport::pumpFrame();
    }

    // Reads a facet's menu as plain text, marking a checked row with " *". It builds a fresh menu
    // on each call and deletes it, so the rows reflect the current filters. The facet must be one
    // with a menu, since buildMenu gives null for the others.
    QStringList menuRows(Facet facet)
    {
        QMenu *menu = pills->buildMenu(facet);
        QStringList rows;
        for (QAction *action : menu->actions()) {
            rows << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
        }
        delete menu;
        return rows;
    }

    // Declared ahead of the window because members are destroyed in reverse order: the window
    // takes the pills with it while the ticker they were given still exists.
    ManualTickerProvider frames;
    TestSupport::PalettePage window;
    ConfessionsFilterPills *pills = nullptr;
    QList<ConfessionFilters> handed;
};

} // namespace

TEST(ConfessionsFilterPillsTest, TogglesHandOnTheirCopyAndLeaveThePillsAsGiven)
{
    // Starting with the creeds chosen lets one tap show a toggle going off and the others show
    // what happens to an existing choice.
    FacetPillsRig rig(1400, ConfessionFilters{QStringLiteral("creed"), std::nullopt, std::nullopt, false});
    ASSERT_EQ(rig.pills->pills().size(), 6);
    EXPECT_TRUE(rig.pills->pill(Facet::creeds)->pill().active);
    // Every glyph the pills draw is one the icon font table knows.
    for (ConfessionFacetPill *pill : rig.pills->pills()) {
        // Names under assets/ are image paths, not glyph names, so the font table is not asked
        // about them.
        if (!pill->pill().icon.startsWith(QStringLiteral("assets/"))) {
            EXPECT_FALSE(MaterialIcons::codepoint(pill->pill().icon).isNull()) << pill->pill().icon.toStdString();
        }
    }

    // All three taps start from the same given selection, because nothing feeds the results back.
    // Creeds therefore switches itself off, catechisms replaces the creed group, and saved keeps
    // the creed group and adds its own flag.
    TestSupport::tapCentre(rig.pills->pill(Facet::creeds));
    TestSupport::tapCentre(rig.pills->pill(Facet::catechisms));
    TestSupport::tapCentre(rig.pills->pill(Facet::saved));
    ASSERT_EQ(rig.handed.size(), 3);
    EXPECT_EQ(rig.handed.at(0), ConfessionFilters());
    EXPECT_EQ(rig.handed.at(1).kindGroup, QStringLiteral("catechism"));
    EXPECT_EQ(rig.handed.at(2), (ConfessionFilters{QStringLiteral("creed"), std::nullopt, std::nullopt, true}));
    // The screen decides: until it hands the pills a new selection, they show the old one.
    EXPECT_TRUE(rig.pills->pill(Facet::creeds)->pill().active);
    EXPECT_EQ(rig.pills->filters().kindGroup, QStringLiteral("creed"));

    // A menu pill's tap opens its menu and hands nothing on by itself.
    TestSupport::tapCentre(rig.pills->pill(Facet::tradition));
    EXPECT_EQ(rig.handed.size(), 3);
    // The menu is found by its object name among the pills' descendants, so renaming it or giving
    // it another parent breaks this lookup.
    QMenu *open = rig.pills->findChild<QMenu *>(QStringLiteral("ConfessionFacetMenu"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    open->close();
}

TEST(ConfessionsFilterPillsTest, MenusHaveAllOnlyAfterAChoiceAndTheirRowsHandOnTheChoice)
{
    FacetPillsRig rig(1400);
    EXPECT_EQ(rig.menuRows(Facet::tradition), kPillTraditions);
    EXPECT_EQ(rig.menuRows(Facet::century), (QStringList{"4th Century", "5th Century", "16th Century", "17th Century"}));
    // Saved is a plain toggle, so there is no menu to build for it.
    EXPECT_EQ(rig.pills->buildMenu(Facet::saved), nullptr);

    QMenu *menu = rig.pills->buildMenu(Facet::century);
    menu->actions().at(2)->trigger();
    ASSERT_EQ(rig.handed.size(), 1);
    EXPECT_EQ(rig.handed.last().century, 16);

    // Plays the screen's part by feeding the handed copy back. The pill then shows the short
    // "16th" where the menu row says "16th Century".
    rig.pills->setFilters(rig.handed.last(), kPillTraditions, kPillCenturies);
    EXPECT_EQ(rig.pills->pill(Facet::century)->pill().label, "16th");
    EXPECT_EQ(rig.pills->pill(Facet::century)->toolTip(), "16th");
    // With a choice made, "All" takes index 0 and every century moves down by one, so 16 is now at
    // index 3.
    EXPECT_EQ(rig.menuRows(Facet::century), (QStringList{"All", "4th Century", "5th Century", "16th Century *", "17th Century"}));

    // The rows stand 48 high; the chosen one is bold.
    QMenu *chosen = rig.pills->buildMenu(Facet::century);
    for (QAction *action : chosen->actions()) {
        // The cast relies on the rows being widget actions; a plain action in this menu would make
        // it invalid.
        QWidget *row = static_cast<QWidgetAction *>(action)->defaultWidget();
        // A row that has no height yet is judged by its minimum height instead.
        EXPECT_EQ(row->height() > 0 ? row->height() : row->minimumHeight(), 48) << action->text().toStdString();
    }
    // popup returns at once, unlike exec, so the test can go on to grab the menu and trigger a
    // row.
    chosen->popup(rig.pills->mapToGlobal(QPoint(0, 40)));
    TestSupport::pumpFrame();
    TestSupport::saveGrab(chosen->grab().toImage(), QStringLiteral("confessions_century_menu"));
    // "All" clears the century and keeps the rest.
    chosen->actions().at(0)->trigger();
    EXPECT_EQ(rig.handed.last(), ConfessionFilters());
    EXPECT_FALSE(chosen->isVisible());
}

TEST(ConfessionsFilterPillsTest, LabelsAreCutAt120AndMenuLabelsAt84)
{
    FacetPillsRig rig(1400);
    const QString longTradition = QStringLiteral("Evangelical Lutheran and Reformed Union Churches of the Palatinate");
    rig.pills->setFilters(ConfessionFilters{std::nullopt, longTradition, std::nullopt, false}, {longTradition}, kPillCenturies);
    ConfessionFacetPill *tradition = rig.pills->pill(Facet::tradition);
    EXPECT_TRUE(tradition->shownLabel().endsWith(QChar(0x2026)));
    const QFontMetrics metrics(fontPx(12, QFont::DemiBold));
    EXPECT_LE(metrics.horizontalAdvance(tradition->shownLabel()), ConfessionFacetPill::kMenuLabelWidth);
    // The lower bound catches a cut that drops too much text: the shortened label must come within
    // 20 of the limit.
    EXPECT_GT(metrics.horizontalAdvance(tradition->shownLabel()), ConfessionFacetPill::kMenuLabelWidth - 20);
    EXPECT_EQ(rig.pills->pill(Facet::confessions)->shownLabel(), "Confessions");

    ConfessionFacetPill wide({Facet::creeds, false, longTradition, ConfessionFacetPills::kCreedIcon, false});
    EXPECT_LE(metrics.horizontalAdvance(wide.shownLabel()), ConfessionFacetPill::kLabelWidth);
    // Being wider than the menu limit proves that this pill uses the larger one; the same text on
    // the tradition pill above had to fit the smaller.
    EXPECT_GT(metrics.horizontalAdvance(wide.shownLabel()), ConfessionFacetPill::kMenuLabelWidth);
}

TEST(ConfessionsFilterPillsTest, ANewSelectionMovesThePillsColoursOver200Milliseconds)
{
    ScopedMotionPolicy motion(true);
    FacetPillsRig rig(1400);
    ConfessionFacetPill *creeds = rig.pills->pill(Facet::creeds);
    EXPECT_EQ(creeds->borderColor(), toQColor(AppColors::border()));
    EXPECT_DOUBLE_EQ(creeds->borderWidth(), 1.0);
    rig.pills->setFilters(ConfessionFilters{QStringLiteral("creed"), std::nullopt, std::nullopt, false}, kPillTraditions, kPillCenturies);
    // Halfway through the 200 ms the border must lie strictly between its two ends, 1.0 and 1.4.
    rig.frames.advance(100ms);
    EXPECT_GT(creeds->borderWidth(), 1.0);
    EXPECT_LT(creeds->borderWidth(), 1.4);
    // The total is now 220 ms, past the end, so the values must have settled exactly on their
    // targets.
    rig.frames.advanceInFrames(120ms);
    EXPECT_DOUBLE_EQ(creeds->borderWidth(), 1.4);
    EXPECT_EQ(creeds->borderColor(), toQColor(AppColors::primary()));
    EXPECT_EQ(creeds->contentColor(), toQColor(AppColors::primary()));

    // Without animations the look changes at once.
    ScopedMotionPolicy still(false);
    // No frame is advanced before the next check, so the new look has to be in place when
    // setFilters returns.
    rig.pills->setFilters(ConfessionFilters(), kPillTraditions, kPillCenturies);
    EXPECT_DOUBLE_EQ(creeds->borderWidth(), 1.0);
}

TEST(ConfessionsFilterPillsTest, TheDesktopShellWrapsThePillsANarrowWindowStandsThemInTwoRowsOfThree)
{
    FacetPillsRig desktop(1400, ConfessionFilters{QStringLiteral("creed"), QStringLiteral("Reformed"), 16, false});
    EXPECT_TRUE(desktop.pills->wraps());
    const QList<ConfessionFacetPill *> wide = desktop.pills->pills();
    // Starts at 1 because each pill is measured against its left neighbour.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(wide.at(i)->geometry().top(), 0) << i;
        // QRect::right() is the last pixel inside, hence the + 1; the 8 is the gap. A pill at 0
        // that is 100 wide ends at 99, so the next one starts at 108.
        EXPECT_EQ(wide.at(i)->geometry().left(), wide.at(i - 1)->geometry().right() + 1 + 8) << i;
        EXPECT_EQ(wide.at(i)->width(), wide.at(i)->sizeHint().width()) << i;
    }
    EXPECT_EQ(desktop.pills->height(), ConfessionFacetPill::kHeight);
    TestSupport::grabBoth(desktop.pills, QStringLiteral("confessions_facet_pills_1400"));

    FacetPillsRig narrow(390, ConfessionFilters{QStringLiteral("creed"), QStringLiteral("Reformed"), 16, false});
    EXPECT_FALSE(narrow.pills->wraps());
    const QList<ConfessionFacetPill *> rows = narrow.pills->pills();
    const int inner = narrow.pills->width();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i)->geometry().top(), i < 3 ? 0 : ConfessionFacetPill::kHeight + 8);
        // Two gaps of 8 leave (inner - 16) / 3 for each pill. An inner width of 350 gives 111.33,
        // so the tolerance of 1 allows whole-pixel widths of 111 or 112.
        EXPECT_NEAR(rows.at(i)->width(), (inner - 16) / 3.0, 1.0);
    }
    EXPECT_EQ(rows.at(0)->geometry().left(), 0);
    // The third pill must end flush with the edge, so pixels lost to rounding may not pile up as a
    // gap on the right.
    EXPECT_EQ(rows.at(2)->geometry().right() + 1, inner);
    EXPECT_EQ(rows.at(3)->geometry().left(), 0);
    EXPECT_EQ(narrow.pills->height(), 2 * ConfessionFacetPill::kHeight + 8);
    TestSupport::grabBoth(narrow.pills, QStringLiteral("confessions_facet_pills_390"));
}
