// The sync and backup page signed out and in, switching while shown, restoring with
// nothing to restore, and signing out to the reader.

#include "features/letters/presentation/screens/drawer_sync_backup_screen.h"

#include "features/auth/application/auth_store.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/raised_action_button.h"
#include "shared/widgets/snack_host.h"
#include "utils/errors.h"

#include "backend_test_fixture.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The co_return after the throw is never reached, but it makes this a coroutine. The error
// therefore goes through the Task to whoever awaits it; without that line the throw would leave an
// ordinary function call.
Task<RestorableLibrary> syncPageRestorableFails()
{
    throw StateError(QStringLiteral("installed library unreadable"));
    co_return RestorableLibrary();
}

class DrawerSyncBackupScreenTest : public BackendTest
{
protected:
    // The store is built on the fixture's own client, preferences and scheduler, so client has to
    // be made before client.get() is taken. Nobody is signed in afterwards; a test that needs an
    // account calls signInReader().
    DrawerSyncBackupScreenTest()
    {
        client = makeClient(secrets);
        AuthStoreDeps deps;
        deps.client = client.get();
        deps.prefs = &prefs;
        deps.scheduler = &scheduler;
        deps.loopbackPort = 0;
        auth = std::make_unique<AuthStore>(deps);
        auth->initialize();
    }

    // Call this at most once per test: it gives root.page a new layout each time, and a widget
    // that already has a layout does not take a second one. The layout makes the screen a child of
    // root.page, which then owns it.
    DrawerSyncBackupScreen *open()
    {
        DrawerSyncBackupDeps deps;
        deps.auth = auth.get();
        deps.router = &router;
        deps.restorable = [] { return syncPageRestorableFails(); };
        auto *screen = new DrawerSyncBackupScreen(deps);
        auto *layout = new QVBoxLayout(root.page);
        layout->addWidget(screen);
        TestSupport::pumpEvents();
        return screen;
    }

    // Keeps the order of actions(), so a position in this list is also the index to click.
    static QStringList labels(DrawerSyncBackupScreen *screen)
    {
        QStringList out;
        for (RaisedActionButton *button : screen->actions()) {
            out << button->text();
        }
        return out;
    }

    // Joins each row as "label=value", for example "Account=Not signed in", so one list comparison
    // covers the rows, their values and their order.
    static QStringList meta(DrawerSyncBackupScreen *screen)
    {
        QStringList out;
        for (_SyncMetaRow *row : screen->metaRows()) {
            out << row->label() + QStringLiteral("=") + row->value();
        }
        return out;
    }

    // The account must exist in the emulator before signIn can succeed. It works before or after
    // open(); the events pumped at the end let a page already shown take up the new session.
    void signInReader()
    {
        emulator.createUser(QStringLiteral("ruth@x.test"), QStringLiteral("correct horse battery"));
        TestSupport::runTask(auth->signIn(QStringLiteral("ruth@x.test"), QStringLiteral("correct horse battery")));
        TestSupport::pumpEvents();
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AuthStore> auth;
    StackRouter router{QStringLiteral("/sync-backup")};
    // Declared last and so destroyed first: the screen inside it goes before the router and auth
    // store it points to.
    NavigatorWindow root;
};

} // namespace

TEST_F(DrawerSyncBackupScreenTest, SignedOutThenSignedInWhileShown)
{
    DrawerSyncBackupScreen *screen = open();
    EXPECT_EQ(screen->scaffold()->title(), QStringLiteral("Sync & Backup"));
    EXPECT_EQ(meta(screen), (QStringList{QStringLiteral("Backend=Local"), QStringLiteral("Account=Not signed in")}));
    EXPECT_EQ(screen->stateText(), QStringLiteral("Local only"));
    ASSERT_NE(screen->note(), nullptr);
    EXPECT_TRUE(screen->note()->text().startsWith(QStringLiteral("Notes, highlights and your library stay on this device.")));
    EXPECT_EQ(labels(screen), (QStringList{QStringLiteral("Export Study"), QStringLiteral("Create Account"), QStringLiteral("Sign In")}));
    // Index 2 is "Sign In", as the list just checked shows.
    screen->actions().at(2)->click();
    EXPECT_EQ(router.location(), QStringLiteral("/sign-in"));
    router.pop();

    // Signing in from the pushed page switches the form while the page is shown.
    signInReader();
    // Only the account row follows the session; the backend row reads "Local" in both states.
    EXPECT_EQ(meta(screen), (QStringList{QStringLiteral("Backend=Local"), QStringLiteral("Account=ruth@x.test")}));
    EXPECT_EQ(screen->stateText(), QStringLiteral("Connected"));
    EXPECT_EQ(screen->note(), nullptr);
    EXPECT_EQ(labels(screen), (QStringList{QStringLiteral("Export Study"), QStringLiteral("Restore Library"), QStringLiteral("Sign Out")}));
}

TEST_F(DrawerSyncBackupScreenTest, NothingToRestoreSaysSoAndSignOutLandsOnTheReader)
{
    // Signed in before the page is built, so here it starts in its connected form instead of
    // switching to it.
    signInReader();
    DrawerSyncBackupScreen *screen = open();
    // The account's list cannot be read: nothing is shown but the sentence.
    screen->restoreLibrary();
    // restoreLibrary() hands back nothing to run to its end, so the snack is polled for.
    EXPECT_TRUE(TestSupport::waitFor([&] { return SnackHost::of(root.page).isShowing(); }));
    EXPECT_EQ(SnackHost::of(root.page).currentText(), QStringLiteral("Your library is already up to date."));

    screen->signOut();
    // The wait is for the route alone. The session and the page's state are checked straight after
    // it, so both must have changed by the time the reader is reached.
    EXPECT_TRUE(TestSupport::waitFor([&] { return router.location() == QStringLiteral("/bible"); }));
    EXPECT_FALSE(auth->session().has_value());
    EXPECT_EQ(screen->stateText(), QStringLiteral("Local only"));
}
