// Grabs of the shell's drawer and slot views at pixel ratios 1 and 2, saved under the
// test binary's grabs/ folder to look at: the half-open drawer, the quick-swap popover,
// the customiser and the top sheet.

#include "app/app_root_overlay.h"
#include "app/shell/drawer_host_shell.h"
#include "constants/bible_theme_palettes.h"
#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/focus_ring_overlay.h"
#include "shared/widgets/nav_slot_customizer.h"
#include "shared/widgets/nav_slot_quick_swap.h"
#include "shared/widgets/root_back_swipe.h"
#include "shared/widgets/shell_navigation_fixture.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::grabBoth;

namespace {

// A page that looks like one: a header and a few lines of text on the page colour.
QWidget *samplePage(const QString &title)
{
    // Returned without a parent, so whoever mounts the page owns it; its layout takes in the
    // button and the labels.
    auto *page = new QWidget;
    // A plain widget does not paint its palette's window colour unless this is on. The top-sheet
    // test turns it off again so that the backdrop shows through.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    // Colours are read once, while the page is built, so a palette has to be applied before this
    // is called; a page already made keeps the old ones.
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    page->setPalette(palette);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 16);
    auto *header = new QHBoxLayout;
    header->addWidget(new DrawerToggleButton(false));
    auto *heading = new QLabel(title);
    QFont font = heading->font();
    font.setPointSizeF(16);
    font.setBold(true);
    heading->setFont(font);
    header->addWidget(heading, 1);
    column->addLayout(header);
    for (const char *line :
        {"In the beginning was the Word, and the Word was with God,", "and the Word was God.", "The same was in the beginning with God."}) {
        auto *text = new QLabel(QString::fromUtf8(line));
        text->setWordWrap(true);
        column->addWidget(text);
    }
    // Takes up the spare height, so the text stays at the top however tall the window is.
    column->addStretch(1);
    return page;
}

// Drawer position and app colours live in process-wide stores, so a test that moves either would
// show in the next one; the destructor puts both back.
class ShellGrabsTest : public ::testing::Test
{
protected:
    // Runs after the test body, when its shells and stores are gone, but before `frames` is
    // destroyed. The controller may be null here, hence the check.
    ~ShellGrabsTest() override
    {
        if (AnimationController *drawer = DrawerAnimationStore::instance().controller()) {
            drawer->setValue(0);
        }
        AppColors::resetToInitial();
    }

    // Animation time moves only when a test advances it, so a grab catches the same moment of an
    // animation on each run.
    ManualTickerProvider frames;
};

} // namespace

TEST_F(ShellGrabsTest, HalfOpenDrawer)
{
    MemoryPreferenceStore prefs;
    NavigationPreferencesStore preferences(prefs);
    // The callback and the deps hold references to `frames` and `preferences`; both are declared
    // before the shell and so outlive it.
    ShellNavigation shell(frames, [&](Navigator *outer, NavigationState &state) {
        DrawerHostDeps deps;
        deps.ticker = &frames;
        deps.preferences = &preferences;
        return new DrawerHostShell(outer, state, deps);
    });
    // The route on top goes first, so the sample page takes its place instead of lying over it.
    shell.inner->removeRoute(shell.inner->topRoute());
    shell.inner->push(ShellNavigation::page(QStringLiteral("tab"), 0ms, false, [] { return samplePage(QStringLiteral("John 1")); }));
    shell.root->resize(420, 760);
    shell.root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.root));
    // Set straight on the shared controller instead of by a drag, so no frames have to pass: 0.5
    // lies half way between shut (0) and open (1).
    DrawerAnimationStore::instance().controller()->setValue(0.5);
    grabBoth(shell.root, QStringLiteral("drawer-half-open"));
}

TEST_F(ShellGrabsTest, QuickSwapPopoverAndCustomiser)
{
    MemoryPreferenceStore prefs;
    TabConfigStore store(prefs);
    store.initialize();
    FakeScheduler scheduler;
    Navigator navigator(frames);
    navigator.resize(420, 860);
    // Filled in by the route's builder, so it is null until the navigator has built the page; it
    // is read only after the window is exposed.
    NavSlotCustomizer *customizer = nullptr;
    navigator.push(new PageRoute([&](PageRoute &) {
        auto *page = new QWidget;
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::background()));
        page->setPalette(palette);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(20, 24, 20, 24);
        // Given bare pointers to locals declared before the navigator, which therefore outlive the
        // widget.
        customizer = new NavSlotCustomizer({&store, &frames, &scheduler});
        column->addWidget(customizer);
        column->addStretch(1);
        return page;
    }));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    frames.advance(1500ms); // the hint half way through its loop
    grabBoth(&navigator, QStringLiteral("customiser"));

    // Held over the second item of the replica (index 1). The pick callback is empty because only
    // the look of the popover is wanted, not a changed slot.
    runNavSlotQuickSwap(
        customizer->replica()->item(1), {}, [](const NavSlotOption &) {}, navSlotOffered(store));
    frames.advance(160ms);
    // Lets queued layout and paint events run, so the grab shows the state the advanced frames led
    // to.
    QCoreApplication::processEvents();
    grabBoth(&navigator, QStringLiteral("quick-swap-popover"));
}

TEST_F(ShellGrabsTest, TopSheetOverAGradientPalette)
{
    // The first palette with a gradient is taken. Were there none, the colours would stay as they
    // are, and the backdrop check below would still hold, since it compares visibility with the
    // gradient actually in force.
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        if (palette.hasGradient()) {
            AppColors::applyPalette(palette);
            break;
        }
    }
    ConnectivityService service;
    ConnectivityStore connectivity(&service);
    StackRouter router(QStringLiteral("/bible"));
    // On the heap because the overlay makes it one of its children, as the index check below
    // relies on, and Qt deletes children with their parent.
    Navigator *navigator = new Navigator(frames);
    navigator->push(new PageRoute([](PageRoute &) {
        auto *page = samplePage(QStringLiteral("Topics"));
        page->setAutoFillBackground(false);
        return page;
    }));
    AppRootOverlay root(&router, &connectivity, navigator);
    ShellNavigation unused(frames);
    root.setNavigation(unused, frames);
    root.resize(420, 760);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    EXPECT_EQ(root.backdrop()->isVisible(), !AppColors::gradient().empty());
    // The focus ring lies over everything, the back swipe under it, the pages over the
    // backdrop.
    EXPECT_EQ(root.children().last(), root.focusRing());
    // Sibling widgets are painted in the order of children(), the last on top, so places in that
    // list stand for the stacking.
    EXPECT_EQ(root.children().value(root.children().size() - 2), root.rootBackSwipe());
    EXPECT_LT(root.children().indexOf(root.backdrop()), root.children().indexOf(navigator));

    showTopSheet(
        navigator,
        [] {
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(20, 20, 20, 24);
            auto *title = new QLabel(QStringLiteral("Filter topics"));
            QPalette palette = title->palette();
            palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
            title->setPalette(palette);
            column->addWidget(title);
            for (const char *name : {"Covenant", "Grace", "Kingdom of God"}) {
                auto *label = new QLabel(QString::fromUtf8(name));
                // The title's changed palette is reused, so the labels read in the app's text
                // colour as well.
                label->setPalette(palette);
                column->addWidget(label);
            }
            return content;
        },
        QStringLiteral("Filters"));
    frames.advance(240ms);
    QCoreApplication::processEvents();
    grabBoth(&root, QStringLiteral("top-sheet"));
}
