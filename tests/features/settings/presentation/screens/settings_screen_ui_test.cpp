// The settings hub in a window: its sections (the admin one only for a confirmed admin),
// the routes its entries push, the colour theme sheet and the drawer side switch.

#include "features/settings/presentation/screens/settings_screen.h"

#include "backend_test_fixture.h"
#include "features/admin/application/admin_access.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/auth/application/auth_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/presentation/widgets/interface_section.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/session/offline_grace_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using TestSupport::pumpFrame;

// Stands in for the app's router and keeps the locations in memory. The stack starts with one
// entry and no method here empties it, which is what lets location() and pushReplacement() call
// last() without a check.
class SettingsScreenRouter final : public AppRouter
{
public:
    QString location() const override { return m_stack.last(); }
    void go(const QString &location) override { m_stack = {location}; }
    void push(const QString &location, const QVariant & = QVariant()) override
    {
        pushed.append(location);
        m_stack.append(location);
    }
    // Overwrites the top entry and leaves the pushed list alone, so that list holds calls of
    // push() only, in their order.
    void pushReplacement(const QString &location, const QVariant & = QVariant()) override { m_stack.last() = location; }

    QStringList pushed;

private:
    QStringList m_stack = {QStringLiteral("/settings")};
};

class SettingsScreenTest : public BackendTest
{
protected:
    // Members are built in the order of their declarations, so the preference store exists before
    // the stores that take it here. The auth store, the billing service and the admin access are
    // made in the body because each needs pointers to objects made before it.
    SettingsScreenTest()
        : grace({&prefs, &clock})
        , reading(prefs)
        , navigation(prefs)
        , widget(&prefs)
        , reminders(&prefs)
    {
        // The colours are static state shared by the tests of one process. They are reset here and
        // again in the destructor, so a palette picked in one test does not leak into the next.
        AppColors::resetToInitial();
        client = makeClient(secrets);
        AuthStoreDeps deps;
        deps.client = client.get();
        deps.grace = &grace;
        deps.prefs = &prefs;
        deps.loopbackPort = 0;
        deps.scheduler = &scheduler;
        auth = std::make_unique<AuthStore>(deps);
        auth->initialize();
        service = std::make_unique<AdminBillingService>(client.get());
        admin = std::make_unique<AdminAccess>(AdminAccessDeps{auth.get(), service.get(), &scheduler});
        // The app root restyles from the reading store's palette.
        QObject::connect(&reading, &ReadingPreferencesStore::changed, &reading,
            [this] { AppColors::applyPalette(BibleThemePalette::byId(reading.themeId())); });
    }
    ~SettingsScreenTest() override { AppColors::resetToInitial(); }

    // Builds the screen into the window's page, which takes ownership of it through the layout. A
    // widget accepts only one layout, so a test that calls this twice must delete the first screen
    // and layout in between.
    SettingsScreen *open()
    {
        SettingsScreen::Deps deps;
        deps.auth = auth.get();
        deps.reading = &reading;
        deps.navigation = &navigation;
        deps.widget = &widget;
        deps.reminders = &reminders;
        deps.admin = admin.get();
        // Both services are replaced by coroutines that finish at once: the widget push does
        // nothing and the permission request answers no.
        deps.services.repushWidget = [](const WidgetPreferencesStore &, const ReminderPreferencesStore &) -> Task<> { co_return; };
        deps.services.requestPermission = []() -> Task<bool> { co_return false; };
        auto *screen = new SettingsScreen(deps);
        auto *layout = new QVBoxLayout(root.page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        // Ties the screen to the recording router; the routes its entries push then turn up in
        // router.pushed.
        markRouterRoot(screen, &router);
        settle();
        return screen;
    }

    // Lets the column lay out after a build.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            pumpFrame();
        }
    }

    SheetRoute *sheet() const { return qobject_cast<SheetRoute *>(root.top()); }
    // Null when no sheet is on top, and also when the sheet on top is a different one, so callers
    // assert the result before using it.
    ThemePickerSheet *themeSheet() const { return sheet() ? sheet()->panel()->findChild<ThemePickerSheet *>() : nullptr; }

    ScopedMotionPolicy motion{false};
    MemoryPreferenceStore prefs;
    OfflineGraceService grace;
    ReadingPreferencesStore reading;
    NavigationPreferencesStore navigation;
    WidgetPreferencesStore widget;
    ReminderPreferencesStore reminders;
    std::unique_ptr<AuthStore> auth;
    std::unique_ptr<AdminBillingService> service;
    std::unique_ptr<AdminAccess> admin;
    SettingsScreenRouter router;
    // Declared last and so destroyed first: the screen inside it goes while the router and the
    // stores it points at still exist.
    NavigatorWindow root{QSize(1400, 900)};
};

// The titles a reader without admin rights sees, in order. The admin section comes after them, so
// the tests append it to this list.
const QStringList kEverySection{"[ACCOUNT]", "[WIDGETS]", "[REMINDERS]", "[INTERFACE]", "[ABOUT]"};

TEST_F(SettingsScreenTest, TheAdminSectionShowsOnlyOnceTheAnswerSettlesTrue)
{
    SettingsScreen *screen = open();
    EXPECT_EQ(screen->sectionTitles(), kEverySection);
    EXPECT_EQ(screen->accountCard()->title(), QStringLiteral("Sign in to sync your data"));
    EXPECT_EQ(screen->accountCard()->pill(), QStringLiteral("SIGN IN"));

    // The reply is in place before the sign-in, since the admin question may be asked as soon as a
    // user appears.
    emulator.scriptFunction(QStringLiteral("admin-billing"), Json{{"times", -1}, {"reply", {{"body", {{"isAdmin", true}}}}}});
    signIn(*client, QStringLiteral("admin@example.com"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return auth->isSignedIn(); }));
    // Pending while asked: still no admin section.
    if (!admin->value()) {
        // Guarded because the answer may already have arrived by the time the wait for the sign-in
        // returns; the pending state can be checked only while there is no value.
        EXPECT_EQ(screen->sectionTitles(), kEverySection);
    }
    ASSERT_TRUE(TestSupport::waitFor([&] { return admin->isAdmin(); }));
    pumpFrame();
    EXPECT_EQ(screen->sectionTitles(), kEverySection + QStringList{"[ADMIN]"});
    EXPECT_EQ(screen->accountCard()->title(), QStringLiteral("Sync & Backup"));
    EXPECT_EQ(screen->accountCard()->subtitle(), QStringLiteral("admin@example.com"));
    EXPECT_EQ(screen->accountCard()->pill(), QStringLiteral("MANAGE"));
    ASSERT_TRUE(screen->row(QStringLiteral("Dashboard")));
}

TEST_F(SettingsScreenTest, AnAnswerOfNoOrAFailureShowsNoAdminSection)
{
    // The first reply is a plain no, the second a server error. Both must settle to a value and
    // leave the sections as they were.
    for (const Json &reply : {Json{{"body", {{"isAdmin", false}}}}, Json{{"status", 500}, {"body", {{"error", "down"}}}}}) {
        emulator.clearFunctionScripts(QStringLiteral("admin-billing"));
        emulator.scriptFunction(QStringLiteral("admin-billing"), Json{{"times", -1}, {"reply", reply}});
        SettingsScreen *screen = open();
        signIn(*client, QStringLiteral("reader@example.com"));
        // Waiting for a value, not just for the sign-in, matters here: while the answer is pending
        // the section is absent too, and the check below would pass without proving anything.
        ASSERT_TRUE(TestSupport::waitFor([&] { return admin->value().has_value() && auth->isSignedIn(); }));
        pumpFrame();
        EXPECT_EQ(screen->sectionTitles(), kEverySection) << reply.dump();
        // Each pass has to start signed out, so the wait that follows holds until the auth store
        // has dropped its user.
        TestSupport::runTask(client->signOut());
        ASSERT_TRUE(TestSupport::waitFor([&] { return !auth->user(); }));
        delete screen;
        // Frees the page for the layout that the next open() installs.
        delete root.page->layout();
    }
}

TEST_F(SettingsScreenTest, EveryEntryPushesItsRoute)
{
    SettingsScreen *screen = open();
    // Tapped before the loop, so "/account" heads the list of pushed routes compared below.
    TestSupport::tapCentre(screen->accountCard());
    const QStringList titles{"Daily Reminders", "Customize Bottom Links", "Legal", "About Vellumar"};
    for (const QString &title : titles) {
        SettingsRow *row = screen->row(title);
        ASSERT_TRUE(row) << title.toStdString();
        EXPECT_TRUE(row->showsChevron()) << title.toStdString();
        TestSupport::tapCentre(row);
        pumpFrame();
    }
    EXPECT_EQ(router.pushed, (QStringList{"/account", "/settings/notifications", "/settings/bottom-links", "/settings/legal", "/about"}));
    // The account card still opens "/account" when signed in.
    signIn(*client, QStringLiteral("reader@example.com"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return auth->isSignedIn(); }));
    TestSupport::tapCentre(screen->accountCard());
    // Only the last entry counts here, as the list already holds the five routes from before.
    EXPECT_EQ(router.pushed.last(), QStringLiteral("/account"));

    // "Feedback & Support" opens its sheet rather than a page.
    TestSupport::tapCentre(screen->row(QStringLiteral("Feedback & Support")));
    pumpFrame();
    ASSERT_TRUE(sheet());
    EXPECT_EQ(screen->row(QStringLiteral("Feedback & Support"))->badge()->text(), QStringLiteral("Contact"));
}

// The chevron needs both the flag and an action. The three rows cover flag without action, flag
// with action, and action without flag; only the second shows it.
TEST_F(SettingsScreenTest, ARowWithTheChevronFlagButNoActionShowsNoChevron)
{
    SettingsRow inert({QStringLiteral("Font Size"), {}, {}, {}, nullptr, true, {}});
    EXPECT_FALSE(inert.showsChevron());
    SettingsRow tappable({QStringLiteral("Legal"), {}, {}, {}, nullptr, true, [] {}});
    EXPECT_TRUE(tappable.showsChevron());
    SettingsRow flagless({QStringLiteral("Color Theme"), {}, {}, {}, nullptr, false, [] {}});
    EXPECT_FALSE(flagless.showsChevron());
}

TEST_F(SettingsScreenTest, PickingAThemeRestylesTheAppAndKeepsTheSheetOpen)
{
    // Starting from "dark" makes the later pick of "sepia" a real change and leaves the sepia
    // swatch unselected at first.
    reading.setThemeId(QStringLiteral("dark"));
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    SettingsScreen *screen = open();
    TestSupport::tapCentre(screen->interfaceSection()->themeRow());
    pumpFrame();
    pumpFrame();
    ThemePickerSheet *picker = themeSheet();
    ASSERT_TRUE(picker);
    // It opens on the first page whatever is selected.
    EXPECT_EQ(picker->shownPage(), 0);
    ASSERT_TRUE(picker->footer());
    // One dot for each page of the picker.
    EXPECT_EQ(picker->dots()->count(), 4);

    SettingsThemeSwatch *sepia = picker->swatch(QStringLiteral("sepia"));
    ASSERT_TRUE(sepia);
    EXPECT_FALSE(sepia->isSelected());
    // Taken before the tap so the checks below can count the difference: one pick must rebuild the
    // screen exactly once.
    const int rebuildsBefore = screen->rebuilds();
    TestSupport::tapCentre(sepia);
    pumpFrame();
    EXPECT_EQ(reading.themeId(), QStringLiteral("sepia"));
    // The colour arrives through the connection made in the fixture: the pick changes the reading
    // store, its signal fires and the palette is applied.
    EXPECT_EQ(AppColors::primary(), BibleThemePalette::byId(QStringLiteral("sepia")).primary);
    EXPECT_EQ(screen->rebuilds(), rebuildsBefore + 1);
    EXPECT_EQ(screen->interfaceSection()->themeSwatch()->paletteId(), QStringLiteral("sepia"));
    // The same pointer as before proves that the sheet survived the rebuild of the screen behind
    // it and was not closed and opened again.
    ASSERT_EQ(themeSheet(), picker);
    // Looked up again by id, so the check does not depend on the swatch widget from before the
    // pick still being there.
    EXPECT_TRUE(picker->swatch(QStringLiteral("sepia"))->isSelected());
    // Counting over all swatches shows that the former "dark" one lost its ring, which the check
    // on sepia alone would not.
    int selected = 0;
    for (SettingsThemeSwatch *swatch : picker->swatches()) {
        selected += swatch->isSelected() ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);

    // The selected swatch again changes nothing.
    TestSupport::tapCentre(picker->swatch(QStringLiteral("sepia")));
    pumpFrame();
    EXPECT_EQ(screen->rebuilds(), rebuildsBefore + 1);
    EXPECT_EQ(themeSheet(), picker);
}

TEST_F(SettingsScreenTest, AnUnknownThemeShowsTheLightSwatchAndNoRingInTheSheet)
{
    // Written to the preferences directly and then loaded, the way an id left over in storage
    // would reach the store.
    prefs.setString(ReadingPreferencesStore::kThemeIdKey, QStringLiteral("no-such-theme"));
    reading.initialize();
    SettingsScreen *screen = open();
    EXPECT_EQ(screen->interfaceSection()->themeSwatch()->paletteId(), QStringLiteral("light"));
    EXPECT_TRUE(screen->interfaceSection()->themeSwatch()->isSelected());
    // The swatch lets mouse events through to the widget beneath, so a tap on it lands on the row,
    // which opens the sheet.
    EXPECT_TRUE(screen->interfaceSection()->themeSwatch()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(screen->interfaceSection()->themeRow()->showsChevron());
    TestSupport::tapCentre(screen->interfaceSection()->themeRow());
    pumpFrame();
    ThemePickerSheet *picker = themeSheet();
    ASSERT_TRUE(picker);
    // The light fallback is for the row's swatch only. The sheet marks no palette, not even
    // "light", as none has the stored id.
    for (SettingsThemeSwatch *swatch : picker->swatches()) {
        EXPECT_FALSE(swatch->isSelected()) << swatch->paletteId().toStdString();
    }
}

TEST_F(SettingsScreenTest, TheNavigationSwitchesShowAndStoreTheirChoice)
{
    SettingsScreen *screen = open();
    // Nothing stored: the bottom bar reads off, the drawer its default side.
    EXPECT_FALSE(screen->interfaceSection()->bottomBarRow()->value());
    // The default side is read rather than assumed; the checks below only need the tap to turn it
    // round, for example false to true.
    const bool defaultSide = screen->interfaceSection()->drawerRow()->value();

    TestSupport::tapCentre(screen->interfaceSection()->drawerRow()->toggle());
    pumpFrame();
    EXPECT_EQ(prefs.getBool(QStringLiteral("nav_drawer_on_right")), !defaultSide);
    EXPECT_EQ(screen->interfaceSection()->drawerRow()->value(), !defaultSide);

    // Only the switch takes taps: the row's title does nothing.
    SettingsToggleRow *keep = screen->interfaceSection()->keepScreenOnRow();
    // The point 40 px from the left edge at half height lies on the title, away from the switch,
    // so the stored value must stay false.
    TestSupport::tapAt(keep, QPointF(40, keep->height() / 2.0));
    EXPECT_FALSE(reading.keepScreenOn());
    TestSupport::tapCentre(keep->toggle());
    EXPECT_TRUE(reading.keepScreenOn());
    pumpFrame();

    TestSupport::tapCentre(screen->interfaceSection()->bottomBarRow()->toggle());
    pumpFrame();
    EXPECT_TRUE(navigation.bottomBarAttachedToEdge());
    EXPECT_TRUE(screen->interfaceSection()->bottomBarRow()->value());
}

} // namespace
