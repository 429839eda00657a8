/*
 * Checks the scaffold behind the drawer's pages, and the titled card used in them. Whether a page
 * shows the menu toggle, the back arrow or neither follows from how it was opened, the forced
 * option, the window width and whether a page lies beneath. Most tests build pages in a small
 * navigator window; the one with the drawer on the right needs a real host shell, since the room
 * kept free in the corner comes from there. Positions are compared in page coordinates after a
 * frame has been pumped.
 */
#include "shared/widgets/drawer_utility_section.h"

#include "app/shell/drawer_host_shell.h"
#include "routes/route_pages.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator_test_page.h"
#include "shell_navigation_fixture.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;

namespace {

// A body tall enough to scroll.
QWidget *drawerUtilityTallBody()
{
    auto *body = new QWidget;
    body->setMinimumHeight(3000);
    return body;
}

// Pushes a drawer page over the window's first page, opened from the menu or not.
DrawerUtilityScaffold *pushDrawerPage(NavigatorWindow &window, bool fromMenu, DrawerUtilityScaffoldOptions options)
{
    // Filled in by the page builder below, which captures it by reference. The builder therefore
    // has to run before this function returns, and callers get null if it did not.
    DrawerUtilityScaffold *scaffold = nullptr;
    window.navigator.push(new PageRoute([&](PageRoute &) -> QWidget * {
        scaffold = new DrawerUtilityScaffold(QStringLiteral("History"), drawerUtilityTallBody(), options);
        // Being opened from the menu means being wrapped in a MenuDestinationScope. The cast gives
        // both branches one type, as the two widget classes have no common pointer type the
        // operator could find.
        return fromMenu ? static_cast<QWidget *>(new MenuDestinationScope(true, scaffold)) : scaffold;
    }));
    // Runs the push transition to its end, then lets the layout settle, so callers can measure
    // straight away.
    window.frames.advanceInFrames(500ms);
    pumpFrame();
    return scaffold;
}

} // namespace

TEST(DrawerUtilityScaffold, AMenuPageShowsTheToggleAndNoBackArrowBelowTheDesktopWidth)
{
    NavigatorWindow window(QSize(800, 700));
    DrawerUtilityScaffoldOptions options;
    options.showBackButton = true;
    DrawerUtilityScaffold *page = pushDrawerPage(window, true, options);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isMenuPage());
    EXPECT_EQ(page->backButton(), nullptr) << "whatever showBackButton says";
    ASSERT_NE(page->drawerToggle(), nullptr);
    EXPECT_EQ(page->trailingToggleBox(), nullptr) << "the drawer is on the left";
    // The two widgets may have different parents, so both corners are mapped to the page before
    // comparing.
    EXPECT_LT(page->drawerToggle()->mapTo(page, QPoint(0, 0)).x(), page->titleLabel()->mapTo(page, QPoint(0, 0)).x());
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("History"));
    EXPECT_EQ(page->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(page->titleLabel()->font().bold());

    // On the desktop shell the page is no menu destination: the back arrow shows.
    window.navigator.resize(1400, 900);
    pumpFrame();
    EXPECT_FALSE(page->isMenuPage());
    ASSERT_NE(page->backButton(), nullptr);
    EXPECT_EQ(page->drawerToggle(), nullptr);
    // Counted before the click, because the back arrow removes this page's route. After that only
    // the navigator is asked, not `page`.
    const int before = int(window.navigator.routes().size());
    page->backButton()->click();
    window.frames.advanceInFrames(500ms);
    pumpFrame();
    EXPECT_EQ(int(window.navigator.routes().size()), before - 1);
}

TEST(DrawerUtilityScaffold, TheBackArrowFollowsShowBackButtonAndForcedMenuPagesKeepTheToggle)
{
    struct Case
    {
        const char *what;
        bool force;
        bool showBack;
        bool back;
        bool toggle;
    };
    // In the last row both options are set, and the forced menu page wins: a toggle and no arrow.
    for (const Case &c : std::vector<Case>{
             {"pushed, back allowed", false, true, true, false},
             {"pushed, back not allowed", false, false, false, false},
             {"forced menu page pushed from elsewhere", true, true, false, true},
         }) {
        SCOPED_TRACE(c.what);
        NavigatorWindow window(QSize(800, 700));
        DrawerUtilityScaffoldOptions options;
        options.forceMenuDestination = c.force;
        options.showBackButton = c.showBack;
        DrawerUtilityScaffold *page = pushDrawerPage(window, false, options);
        EXPECT_EQ(page->backButton() != nullptr, c.back);
        EXPECT_EQ(page->drawerToggle() != nullptr, c.toggle);
    }
    // Without a page beneath there is no way back to show.
    NavigatorWindow window(QSize(800, 700));
    // Placed straight into the navigator's first page instead of being pushed.
    auto *alone = new DrawerUtilityScaffold(QStringLiteral("About"), new QWidget, DrawerUtilityScaffoldOptions(), window.page);
    alone->show();
    pumpFrame();
    EXPECT_EQ(alone->backButton(), nullptr);
}

TEST(DrawerUtilityScaffold, WithTheDrawerOnTheRightTheToggleSitsInABoxPaddedByTheCornerReserve)
{
    MemoryPreferenceStore prefs;
    NavigationPreferencesStore preferences(prefs);
    preferences.setDrawerOnRight(true);
    ManualTickerProvider frames;
    // The shell keeps pointers to the ticker and the preferences, so it is declared after them and
    // destroyed first.
    ShellNavigation shell(frames, [&](Navigator *outer, NavigationState &state) {
        DrawerHostDeps deps;
        deps.ticker = &frames;
        deps.preferences = &preferences;
        return new DrawerHostShell(outer, state, deps);
    });
    shell.root->resize(420, 800);
    shell.root->show();
    DrawerUtilityScaffold *page = nullptr;
    shell.pushDetail(ShellNavigation::page(QStringLiteral("marks"), 0ms, false, [&]() -> QWidget * {
        // The scope marks the page as a menu destination, without which there would be no toggle
        // to place.
        page = new DrawerUtilityScaffold(QStringLiteral("Marks"), new QWidget, DrawerUtilityScaffoldOptions());
        return new MenuDestinationScope(true, page);
    }));
    frames.advanceInFrames(300ms);
    pumpFrame();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isMenuPage());
    QWidget *box = page->trailingToggleBox();
    ASSERT_NE(box, nullptr);
    const double reserve = shellHeaderCornerReserve(page);
    EXPECT_EQ(reserve, 46);
    // The box is wider than the toggle's own share by the 46 px that the shell keeps free in the
    // corner.
    EXPECT_EQ(box->width(), DrawerUtilityScaffold::kTrailingBoxWidth + int(reserve));
    ASSERT_NE(page->drawerToggle(), nullptr);
    EXPECT_EQ(page->drawerToggle()->parentWidget(), box);
    // The toggle is centred in the first kTrailingBoxWidth pixels, not in the whole box, so the
    // reserve stays empty to its right.
    EXPECT_EQ(page->drawerToggle()->x() + page->drawerToggle()->width() / 2, DrawerUtilityScaffold::kTrailingBoxWidth / 2);
    EXPECT_EQ(box->mapTo(page, QPoint(box->width(), 0)).x(), page->width()) << "at the end of the bar";
    EXPECT_EQ(page->backButton(), nullptr);
}

TEST(DrawerUtilityScaffold, ABodyScrollsUnderAPinnedHeaderAndAnOverlayCoversTheScrollArea)
{
    NavigatorWindow window(QSize(800, 600));
    auto *body = drawerUtilityTallBody();
    auto *header = new QWidget;
    header->setFixedHeight(40);
    auto *overlay = new QWidget;
    DrawerUtilityScaffoldOptions options;
    options.pinnedHeader = header;
    options.overlay = overlay;
    auto *page = new DrawerUtilityScaffold(QStringLiteral("Reading & Text"), body, options, window.page);
    page->resize(800, 600);
    page->show();
    pumpFrame();

    // With a pinned header the 12 px gap sits above the header, so the scrolled content starts at
    // 0.
    EXPECT_EQ(page->scrollTopInset(), 0);
    EXPECT_EQ(header->mapTo(page, QPoint(0, 0)), QPoint(20, DrawerUtilityScaffold::kAppBarHeight + 12));
    // The side margins are 20 px each: 800 - 40 = 760.
    EXPECT_EQ(header->width(), 800 - 40);
    EXPECT_EQ(body->mapTo(page->scrollArea()->widget(), QPoint(0, 0)), QPoint(20, 0));
    const QPoint headerAt = header->mapTo(page, QPoint(0, 0));
    // The 3000 px body leaves plenty of room to scroll by 400, so the value is not cut off.
    page->scrollArea()->verticalScrollBar()->setValue(400);
    pumpFrame();
    EXPECT_EQ(header->mapTo(page, QPoint(0, 0)), headerAt) << "the header stays put";
    // The body moves up by exactly the scrolled distance, while the stack that holds the scroll
    // area stays in place.
    EXPECT_EQ(body->mapTo(page, QPoint(0, 0)).y(), page->scrollStack()->y() - 400);

    EXPECT_EQ(page->overlay(), overlay);
    EXPECT_EQ(overlay->parentWidget(), page->scrollStack());
    EXPECT_EQ(overlay->geometry(), page->scrollStack()->rect());
    EXPECT_EQ(page->scrollArea()->geometry(), page->scrollStack()->rect());
    // The overlay belongs to no layout that this test sets up; the scaffold has to refit it
    // whenever the stack changes size.
    page->resize(700, 500);
    pumpFrame();
    EXPECT_EQ(overlay->geometry(), page->scrollStack()->rect()) << "it follows the stack";

    // Without a header the body starts 12 down; the bottom keeps 28.
    auto *plain = new DrawerUtilityScaffold(QStringLiteral("About"), new QWidget, DrawerUtilityScaffoldOptions(), window.page);
    EXPECT_EQ(plain->scrollTopInset(), 12);
    EXPECT_EQ(plain->scrollArea()->widget()->layout()->contentsMargins(), QMargins(20, 12, 20, 28));
}

TEST(DrawerUtilitySection, ATitledCardAndAMutedEmptyLine)
{
    // The markup is deliberate. QLabel's automatic text format would turn it into bold type, so
    // the checks below ask for plain text and the unchanged message.
    auto *child = new DrawerUtilityEmptyState(QStringLiteral("<b>No marks yet.</b>"));
    DrawerUtilitySection section(QStringLiteral("Highlights"), child);
    section.resize(400, section.sizeHint().height());
    section.show();
    pumpFrame();
    EXPECT_EQ(section.body(), child);
    EXPECT_EQ(section.titleLabel()->text(), QStringLiteral("Highlights"));
    EXPECT_EQ(section.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_DOUBLE_EQ(fontPxOf(section.titleLabel()->font()), 16);
    EXPECT_EQ(section.titleLabel()->font().weight(), QFont::Bold);
    EXPECT_EQ(section.titleLabel()->mapTo(&section, QPoint(0, 0)), QPoint(16, 16));
    // 16 px of padding, the title, then a 12 px gap: with a title 20 px high the child would start
    // at 48.
    EXPECT_EQ(child->mapTo(&section, QPoint(0, 0)).y(), 16 + section.titleLabel()->height() + 12);

    EXPECT_EQ(child->textFormat(), Qt::PlainText) << "shown as written";
    EXPECT_EQ(child->message(), QStringLiteral("<b>No marks yet.</b>"));
    // Compared through the same conversion the theme colours use, so the check follows the active
    // palette instead of a fixed colour.
    EXPECT_EQ(child->palette().color(QPalette::WindowText), toQColor(AppColors::textMuted()));
}
