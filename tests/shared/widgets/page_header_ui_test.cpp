/*
 * Checks page headers, segmented tabs and the drawer's menu button as live widgets whose time
 * moves only when a test advances it. The header tests push routes onto a navigator window and
 * read back which corner controls each header made. The tab tests resize a bar, tap its cells and
 * compare geometry, reported values and selection. The drawer test works on a process-wide store,
 * so it sets the controller up first and disposes of it at the end. Animated steps advance the
 * manual frames before anything is checked.
 */
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/route.h"
#include "shared/widgets/segmented_tabs.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;

namespace {

// Carries the header out of a route's builder to the test, and stays null until the navigator has
// built that page.
struct PageHeaderSlot
{
    PageHeader *header = nullptr;
};

// The builder keeps a reference to `out`, so the slot must outlive the building of the route,
// while the title and flag are copied. The header is written to the slot when the builder runs,
// not when this function returns.
PageRoute *headerRoute(PageHeaderSlot &out, const QString &title, bool fromMenu = false)
{
    return new PageRoute([&out, title, fromMenu](PageRoute &) -> QWidget * {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        out.header = new PageHeader(title, 24, nullptr, nullptr);
        layout->addWidget(out.header);
        layout->addStretch();
        if (fromMenu) {
            // The scope becomes the page's outermost widget, so the header finds itself inside a
            // menu destination. That mark is what separates the third page from the second in the
            // first test.
            return new MenuDestinationScope(true, page);
        }
        return page;
    });
}

} // namespace

// Three routes are stacked in turn: a root, a page pushed onto it, and one marked as a menu
// destination. The same header class must choose different controls in each place.
TEST(PageHeader, PushedPageShowsTheBackArrowAndNoToggle)
{
    // Narrower than the desktop shell, so the toggle would show on a root page.
    NavigatorWindow window(QSize(800, 600));
    PageHeaderSlot root;
    PageHeaderSlot pushed;
    window.navigator.push(headerRoute(root, QStringLiteral("Hymns")));
    // The frames are driven by hand, so the push moves on only through this call; the pump after
    // it lets pending events and layouts run before the header is read.
    window.frames.advanceInFrames(500ms);
    pumpFrame();
    window.navigator.push(headerRoute(pushed, QStringLiteral("Amazing Grace")));
    window.frames.advanceInFrames(500ms);
    pumpFrame();

    ASSERT_NE(pushed.header, nullptr);
    ASSERT_NE(pushed.header->backButton(), nullptr);
    EXPECT_EQ(pushed.header->backButton()->size(), QSize(44, 44));
    EXPECT_EQ(pushed.header->drawerToggle(), nullptr);
    EXPECT_EQ(pushed.header->cornerReserve(), nullptr);

    // Opened from the drawer menu on the mobile shell: the toggle, and the arrow before it
    // so that the way back is in sight.
    PageHeaderSlot fromMenu;
    window.navigator.push(headerRoute(fromMenu, QStringLiteral("Letters"), true));
    window.frames.advanceInFrames(500ms);
    pumpFrame();
    ASSERT_NE(fromMenu.header->backButton(), nullptr);
    ASSERT_NE(fromMenu.header->drawerToggle(), nullptr);
    EXPECT_LT(fromMenu.header->backButton()->x(), fromMenu.header->drawerToggle()->x());
    EXPECT_NE(qobject_cast<DrawerToggleButton *>(fromMenu.header->drawerToggle())->button(), nullptr);

    // The arrow pops the page.
    const int before = int(window.navigator.routes().size());
    // The header tapped here belongs to the second page, while the third lies above it. The check
    // counts routes, so it shows that exactly one has gone, not which one.
    pushed.header->backButton()->click();
    window.frames.advanceInFrames(500ms);
    pumpFrame();
    EXPECT_EQ(int(window.navigator.routes().size()), before - 1);
}

TEST(PageHeader, TitleAccessoryAndTrailingFollowTheTitle)
{
    auto *trailing = new QLabel(QStringLiteral("T"));
    auto *accessory = new QLabel(QStringLiteral("?"));
    PageHeader header(QStringLiteral("Lexicon"), 28, trailing, accessory);
    header.resize(800, 60);
    header.show();
    pumpFrame();
    // Font size is given in pixels and read in points: at 96 dpi a pixel is 0.75 pt, so 28 becomes
    // 21.
    EXPECT_EQ(header.titleLabel()->font().pointSizeF(), 28 * 0.75);
    EXPECT_TRUE(header.titleLabel()->font().bold());
    // QRect's right() is x + width - 1, so 1 is added to reach the label's true edge, and 4 is the
    // gap to the accessory.
    EXPECT_EQ(accessory->x(), header.titleLabel()->geometry().right() + 1 + 4);
    EXPECT_GE(trailing->x() - (accessory->geometry().right() + 1), 12);
}

// Cells have a least width of 92 here, so four need 4 * 92 + 8 = 376 px. At 300 the bar scrolls
// and keeps 92; at 400 it fits and shares the room out evenly.
TEST(SegmentedTabs, ScrollWhenTheCellsDoNotFitAndReportEveryTap)
{
    ManualTickerProvider frames;
    QList<SegmentedTabOption<QString>> options;
    for (const char *label : {"Verses", "Notes", "Links", "Topics"}) {
        // The value is the label in lower case, so a tap on "Topics" must report "topics", which
        // tells values from labels.
        options.append({QString::fromLatin1(label).toLower(), QString::fromLatin1(label), {}, {}});
    }
    // Declared before the bar because the bar's callback holds a reference to it.
    QStringList changes;
    SegmentedTabs<QString> tabs(
        options, QStringLiteral("notes"), [&](const QString &value) { changes << value; }, nullptr, &frames);
    tabs.resize(300, 50);
    tabs.show();
    pumpFrame();
    EXPECT_TRUE(tabs.scrolling());
    EXPECT_EQ(tabs.buttons().first()->width(), 92);

    tabs.resize(400, 50);
    pumpFrame();
    EXPECT_FALSE(tabs.scrolling());
    const int shared = tabs.buttons().first()->width();
    // (400 - 8) / 4 gives 98; one pixel either way is allowed for rounding, but the loop below
    // demands that all cells agree exactly.
    EXPECT_NEAR(shared, (400 - 8) / 4, 1);
    for (SegmentedTabButton *button : tabs.buttons()) {
        EXPECT_EQ(button->width(), shared);
        EXPECT_EQ(button->height(), 42);
    }

    // A tap on the selected tab reports it too; the bar waits for the parent's choice.
    tabs.buttons().at(1)->click();
    tabs.buttons().at(3)->click();
    EXPECT_EQ(changes, (QStringList{QStringLiteral("notes"), QStringLiteral("topics")}));
    EXPECT_TRUE(tabs.buttons().at(1)->selected());
    // A click alone must not leave the button checked. Both selection and check mark move only
    // when setSelected is called, as the lines after it show.
    EXPECT_FALSE(tabs.buttons().at(3)->isChecked());
    tabs.setSelected(QStringLiteral("topics"));
    EXPECT_TRUE(tabs.buttons().at(3)->selected());
    EXPECT_TRUE(tabs.buttons().at(3)->isChecked());
    EXPECT_FALSE(tabs.buttons().at(1)->isChecked());

    // With an icon the cells are 112 wide.
    QList<SegmentedTabOption<int>> iconic = {{1, QStringLiteral("A"), QStringLiteral("menu_book"), {}}, {2, QStringLiteral("B"), {}, {}}};
    // Only the first option has an icon, yet the bar has a single cell width, so one icon is
    // enough to widen the cells.
    SegmentedTabs<int> withIcon(iconic, 1, {}, nullptr, &frames);
    EXPECT_EQ(withIcon.cellWidth(), 112);
}

// Two cells fit in 240 px, as 2 * 92 + 8 = 192, so the long label has to shrink inside its share
// rather than make the bar scroll. The short label keeps a scale of exactly 1.
TEST(SegmentedTabs, AnOverlongLabelShrinksAndSemanticLabelsName)
{
    ManualTickerProvider frames;
    QList<SegmentedTabOption<int>> options = {
        {1, QStringLiteral("Commentators and their consensus"), {}, QStringLiteral("Consensus tab")},
        {2, QStringLiteral("Notes"), {}, {}},
    };
    SegmentedTabs<int> tabs(options, 1, {}, nullptr, &frames);
    tabs.resize(240, 50);
    tabs.show();
    pumpFrame();
    EXPECT_FALSE(tabs.scrolling());
    EXPECT_LT(tabs.buttons().at(0)->labelScale(), 1.0);
    EXPECT_GT(tabs.buttons().at(0)->labelScale(), 0.2);
    EXPECT_EQ(tabs.buttons().at(1)->labelScale(), 1.0);
    // The semantic label wins as the accessible name; without one, the visible label is used.
    EXPECT_EQ(tabs.buttons().at(0)->accessibleName(), QStringLiteral("Consensus tab"));
    EXPECT_EQ(tabs.buttons().at(1)->accessibleName(), QStringLiteral("Notes"));
    EXPECT_EQ(tabs.buttons().at(0)->height(), 42);
}

// The drawer store is a singleton, so its state would carry over into later tests in the same
// process. It is given a ticker provider local to this test, which is why dispose comes before the
// end of the scope.
TEST(HeroButtons, MenuButtonTogglesTheDrawerOnlyWhileEnabled)
{
    ManualTickerProvider frames;
    DrawerAnimationStore &store = DrawerAnimationStore::instance();
    store.initializeController(frames);
    HeroMenuButton menu(nullptr, &store, &frames);
    EXPECT_EQ(menu.button()->toolTip(), QStringLiteral("Open menu"));
    EXPECT_EQ(menu.button()->size(), QSize(44, 44));

    menu.button()->click();
    frames.advanceInFrames(300ms);
    EXPECT_TRUE(store.isDrawerOpen());
    menu.button()->click();
    frames.advanceInFrames(300ms);
    EXPECT_FALSE(store.isDrawerOpen());

    // The drawer is closed at this point, so a click that got through would open it. It has to
    // stay closed for as long as text is being selected.
    store.startTextSelection();
    menu.button()->click();
    frames.advanceInFrames(300ms);
    EXPECT_FALSE(store.isDrawerOpen());
    store.endTextSelection();
    store.dispose();

    EXPECT_EQ(shareIconFor(&menu), QStringLiteral("share"));
}
