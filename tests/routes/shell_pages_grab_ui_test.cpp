// Grabs of the router's pages in their shells at pixel ratios 1 and 2, saved under the
// test binary's grabs/ folder to look at: the welcome, the reader on the rail and on the
// bar, and detail pages in their own scaffolds.

#include "app_shell_fixture.h"

#include "app/app_root_overlay.h"
#include "app/shell/desktop_shell.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/widgets/bottom_nav_bar.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using TestSupport::grabBoth;

namespace {

struct ShownApp
{
    ShownApp(TestShellStores &shell, QSize size, bool introCompleted)
        : app(shell, size, introCompleted)
        , overlay(new AppRootOverlay(app.router.get(), &connectivity, app.router->view(), &app.window, &shell.frames))
    {
        overlay->setNavigation(*app.router, shell.frames);
        overlay->setGeometry(app.window.rect());
        overlay->show();
        app.settle();
    }

    AppShell app;
    ConnectivityStore connectivity;
    AppRootOverlay *overlay;
};

} // namespace

TEST(ShellPageGrabs, WelcomeReaderAndDetailPages)
{
    {
        TestShellStores shell;
        ShownApp shown(shell, QSize(1440, 900), false);
        ASSERT_EQ(shown.app.router->location(), QStringLiteral("/welcome"));
        grabBoth(&shown.app.window, QStringLiteral("route-welcome"));
    }
    {
        TestShellStores shell;
        ShownApp shown(shell, QSize(1440, 900), true);
        ASSERT_NE(shown.app.shownScaffold()->desktopShell(), nullptr);
        grabBoth(&shown.app.window, QStringLiteral("route-bible-rail"));

        shown.app.router->push(QStringLiteral("/confessions/compare?a=westminster-confession&b=heidelberg"));
        shown.app.settle();
        ASSERT_NE(shown.app.shownScaffold()->desktopShell(), nullptr);
        grabBoth(&shown.app.window, QStringLiteral("route-detail-rail"));
    }
    {
        TestShellStores shell;
        ShownApp shown(shell, QSize(900, 800), true);
        // The reader enters reading mode, which keeps the bar away; leaving it shows the bar.
        shell.readingMode.setReadingMode(false);
        shown.app.settle();
        ASSERT_NE(shown.app.shownScaffold()->bottomBar(), nullptr);
        EXPECT_TRUE(shown.app.shownScaffold()->barShown());
        grabBoth(&shown.app.window, QStringLiteral("route-bible-bar"));

        shown.app.router->push(QStringLiteral("/hymns/catalog"));
        shown.app.settle();
        ASSERT_NE(shown.app.shownScaffold()->bottomBar(), nullptr);
        grabBoth(&shown.app.window, QStringLiteral("route-detail-bar"));

        shell.navigationPreferences.setBottomBarAttachedToEdge(true);
        shown.app.settle();
        grabBoth(&shown.app.window, QStringLiteral("route-detail-attached-bar"));
    }
}
