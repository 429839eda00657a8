#include "app_shell_fixture.h"

#include "app/app_root_overlay.h"
#include "features/bible/presentation/widgets/drawer/bible_drawer.h"
#include "features/chronology/presentation/screens/era_screen.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "services/connectivity/connectivity_store.h"
#include "services/navigation/tab_index.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/nav_slot_customizer.h"
#include "shared/widgets/page_header.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

TEST(BuildRouter, EveryNotificationRecordsTheFullLocationThenReportsItOnce)
{
    TestShellStores shell;
    MemoryPreferenceStore prefs;
    OnboardingStore onboarding(prefs, [] {});
    onboarding.markComplete();
    ScreenFactory screens;
    QStringList reports;
    AppRouterDeps deps;
    deps.stores = shell.stores();
    deps.locations = &shell.locations;
    deps.screens = &screens;
    // What the memory holds when the telemetry hears of a location: recorded first.
    deps.telemetry = [&](const QString &location) {
        const int tab = tabIndexForLocation(location).value_or(-1);
        reports << location + QStringLiteral(" | ") + shell.locations.lastFor(tab).value_or(QStringLiteral("-"));
    };
    std::unique_ptr<Router> router = buildRouter(onboarding, deps);
    EXPECT_EQ(reports, QStringList{QStringLiteral("/bible | /bible")});

    router->go(QStringLiteral("/hymns/catalog?page=2&sort=title"));
    router->push(QStringLiteral("/confessions/pinned/westminster-confession?section=3"));
    router->pop();
    settleShell(shell.frames);
    EXPECT_EQ(reports,
        (QStringList{QStringLiteral("/bible | /bible"),
            QStringLiteral("/hymns/catalog?page=2&sort=title | /hymns/catalog?page=2&sort=title"),
            QStringLiteral("/confessions/pinned/westminster-confession?section=3 | "
                           "/confessions/pinned/westminster-confession?section=3"),
            QStringLiteral("/hymns/catalog?page=2&sort=title | /hymns/catalog?page=2&sort=title")}));
    // The page closed by Back is forgotten: its tab's entry does not open it again.
    EXPECT_EQ(shell.locations.lastFor(20), std::nullopt);
    // A page still open when the user goes elsewhere is kept for its tab.
    router->push(QStringLiteral("/confessions/pinned/westminster-confession?section=4"));
    router->go(QStringLiteral("/bible"));
    settleShell(shell.frames);
    EXPECT_EQ(shell.locations.lastFor(20), QStringLiteral("/confessions/pinned/westminster-confession?section=4"));
    router->push(QStringLiteral("/confessions/pinned/westminster-confession?section=5"));
    router->push(QStringLiteral("/hymns/catalog"));
    router->pop();
    router->pop();
    settleShell(shell.frames);
    EXPECT_EQ(shell.locations.lastFor(20), std::nullopt);
    EXPECT_EQ(shell.locations.lastFor(tabIndexForLocation(QStringLiteral("/bible")).value()), QStringLiteral("/bible"));

    // The error page reports the location that matched nothing.
    router->go(QStringLiteral("/nowhere?q=1"));
    EXPECT_EQ(reports.last(), QStringLiteral("/nowhere?q=1 | -"));
}

// A fresh profile opens on the carousel's greeting, no placeholder; "Continue", "Next" and
// "Skip for now" end on the reader in the shell. After a reset the carousel starts afresh,
// and "Skip setup" with the library slide's way to the library ends on "/library".
TEST(BuildRouter, TheCarouselsWaysOffCompleteTheIntroAndOpenTheReaderOrTheLibrary)
{
    TestShellStores shell;
    AppShell app(shell, QSize(1400, 900), /*introCompleted*/ false);
    EXPECT_EQ(app.router->location(), QStringLiteral("/welcome"));
    auto *welcome = app.window.findChild<WelcomeScreen *>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(app.shownScreen(), nullptr);
    EXPECT_EQ(app.shownScaffold(), nullptr);
    EXPECT_EQ(welcome->currentPage(), 0);
    EXPECT_EQ(welcome->footer()->primaryButton()->label(), QStringLiteral("Continue"));
    TestSupport::tapCentre(welcome->footer()->primaryButton());
    EXPECT_EQ(welcome->footer()->primaryButton()->label(), QStringLiteral("Next"));
    // A second tap at once would be a double click.
    welcome->footer()->primaryButton()->click();
    app.settle();
    // The carousel moves on the system's frames.
    ASSERT_TRUE(TestSupport::waitFor([&] { return welcome->carousel()->pages()->position() == 2.0; }));
    ASSERT_NE(welcome->librarySlide(), nullptr);
    EXPECT_EQ(welcome->currentPage(), 2);
    welcome->librarySlide()->offer()->skipButton()->click();
    app.settle();
    EXPECT_TRUE(app.onboarding.introCompleted());
    EXPECT_EQ(app.router->location(), QStringLiteral("/bible"));
    ASSERT_NE(app.shownScreen(), nullptr);
    EXPECT_EQ(app.shownScreen()->screenName(), QStringLiteral("BibleScreen"));
    EXPECT_NE(app.shownScaffold(), nullptr);
    // Once the flag is stored "/welcome" leads to the reader.
    app.router->go(QStringLiteral("/welcome"));
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/bible"));

    app.onboarding.reset();
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/welcome"));
    QPointer<WelcomeScreen> again;
    for (WelcomeScreen *screen : app.window.findChildren<WelcomeScreen *>()) {
        if (screen->isVisible()) {
            again = screen;
        }
    }
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentPage(), 0);
    TestSupport::tapCentre(again->footer()->skipLink());
    ASSERT_TRUE(TestSupport::waitFor([&] { return again->carousel()->pages()->position() == 2.0; }));
    EXPECT_EQ(again->currentPage(), 2);
    again->librarySlide()->finishOnboarding(QStringLiteral("/library"));
    app.settle();
    EXPECT_TRUE(app.onboarding.introCompleted());
    EXPECT_EQ(app.router->location(), QStringLiteral("/library"));
}

TEST(BuildRouter, AltLeftGoesBackThroughTheWindowsOverlayAndTheCustomizerIsReal)
{
    TestShellStores shell;
    AppShell app(shell);
    ConnectivityStore connectivity;
    auto *overlay = new AppRootOverlay(app.router.get(), &connectivity, app.router->view(), &app.window, &shell.frames);
    overlay->setNavigation(*app.router, shell.frames);
    overlay->setGeometry(app.window.rect());
    overlay->show();
    app.settle();

    app.router->push(QStringLiteral("/settings/bottom-links"));
    app.settle();
    EXPECT_NE(app.window.findChild<NavSlotCustomizer *>(), nullptr);
    QTest::keyClick(app.window.windowHandle(), Qt::Key_Left, Qt::AltModifier);
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/bible"));
}

// At 1000 × 700 the menu opens pages over the reader; each has a way back in sight and on
// the keyboard: its back arrow, Escape and Alt+Left all return to the reader.
TEST(BuildRouter, APageOpenedFromTheMenuGoesBackByArrowEscapeOrAltLeft)
{
    TestShellStores shell;
    AppShell app(shell, QSize(1000, 700));
    ConnectivityStore connectivity;
    auto *overlay = new AppRootOverlay(app.router.get(), &connectivity, app.router->view(), &app.window, &shell.frames);
    overlay->setNavigation(*app.router, shell.frames);
    overlay->setGeometry(app.window.rect());
    overlay->show();
    app.settle();

    const struct
    {
        const char *way;
        std::function<void(PageHeader &)> back;
    } ways[] = {
        {"arrow", [](PageHeader &header) { QTest::mouseClick(header.backButton(), Qt::LeftButton); }},
        {"escape", [&app](PageHeader &) { QTest::keyClick(app.window.windowHandle(), Qt::Key_Escape); }},
        {"alt+left", [&app](PageHeader &) { QTest::keyClick(app.window.windowHandle(), Qt::Key_Left, Qt::AltModifier); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        // From the settings links of the drawer, as a reader at this width opens them.
        DrawerAnimationStore::instance().openDrawer();
        app.settle();
        QAbstractButton *account = nullptr;
        for (BibleDrawer *drawer : app.window.findChildren<BibleDrawer *>()) {
            if (!drawer->isVisible()) {
                continue;
            }
            drawer->toggleSettingsDock();
            app.settle();
            account = drawer->destination(QStringLiteral("Account"));
        }
        ASSERT_NE(account, nullptr);
        account->click();
        app.settle();
        ASSERT_EQ(app.router->location(), QStringLiteral("/account"));
        PageHeader *header = nullptr;
        for (PageHeader *shown : app.window.findChildren<PageHeader *>()) {
            if (shown->isVisible() && shown->title() == QStringLiteral("Account")) {
                header = shown;
            }
        }
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->backButton(), nullptr);
        EXPECT_TRUE(header->backButton()->isVisible());
        EXPECT_NE(header->drawerToggle(), nullptr);
        if (QString::fromLatin1(way.way) == QLatin1String("arrow")) {
            TestSupport::saveGrab(TestSupport::renderWidget(&app.window), QStringLiteral("menu_page_1000"));
        }
        way.back(*header);
        app.settle();
        EXPECT_EQ(app.router->location(), QStringLiteral("/bible"));
    }
}

// A destination of the drawer's menu taken from a page pushed over the reader pops that
// page first: the destination stands alone.
TEST(BuildRouter, AMenuDestinationFromAPushedPageReplacesTheWholeStack)
{
    TestShellStores shell;
    AppShell app(shell, QSize(1000, 700));
    app.settle();
    app.router->push(QStringLiteral("/history"));
    app.settle();
    ASSERT_EQ(app.router->entries().size(), 2);
    DrawerAnimationStore::instance().openDrawer();
    app.settle();
    QAbstractButton *hymns = nullptr;
    for (BibleDrawer *drawer : app.window.findChildren<BibleDrawer *>()) {
        if (drawer->isVisible()) {
            hymns = drawer->destination(QStringLiteral("Hymns"));
        }
    }
    ASSERT_NE(hymns, nullptr);
    hymns->click();
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/hymns"));
    EXPECT_EQ(app.router->entries().size(), 1);
}

TEST(BuildRouter, TheEraRouteBuildsTheEraPageAndAWordForItsIdOpensTheFirstEra)
{
    TestShellStores shell;
    AppShell app(shell, QSize(900, 800));
    for (const auto &[location, eraId] : {std::pair{"/chronology/era/x", 1}, std::pair{"/chronology/era/99", 99}}) {
        app.router->go(QString::fromLatin1(location));
        app.settle();
        EraScreen *page = nullptr;
        for (EraScreen *screen : app.window.findChildren<EraScreen *>()) {
            if (screen->isVisible()) {
                page = screen;
            }
        }
        ASSERT_NE(page, nullptr) << location;
        EXPECT_EQ(page->eraId(), eraId);
        ASSERT_TRUE(TestSupport::waitFor([page] { return !page->showsLoading(); }));
        // The shipped table holds the six ages: the first is there, the 99th is not.
        if (eraId == 99) {
            EXPECT_EQ(page->missingText(), QStringLiteral("That era is not in the table."));
        }
    }
    TestSupport::saveGrab(TestSupport::renderWidget(&app.window), QStringLiteral("era-route-missing"));
    TestSupport::saveScreenGrab(&app.window, QStringLiteral("era-route-missing"));
}
