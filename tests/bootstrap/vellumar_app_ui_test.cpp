/*
 * Builds the root widget over real stores and a real router and checks how it reacts to theme
 * changes and to application lifecycle states. The fixture owns the stores and the router and
 * hands out pointers to them through deps(), whose callbacks count repushes and record lifecycle
 * calls. The preferences and AppColors outlive a single test, so the fixture clears the first when
 * it is built and resets the second when it is destroyed. In each test the app is declared after
 * the fixture, because it works on the fixture's members.
 */
#include "app/vellumar_app.h"

#include "boot_test_preferences.h"

#include "app/app_root_overlay.h"
#include "features/auth/application/auth_store.h"
#include "routes/build_router.h"
#include "routes/router.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/translation_store.h"
#include "services/connectivity/connectivity_store.h"
#include "services/desktop_update/desktop_update_controller.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/onboarding/onboarding_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/state/tab_config_store.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The count goes up when the coroutine body runs, and the task then completes without waiting.
Task<> counted(int *count)
{
    ++*count;
    co_return;
}

// The shell's stores and a router over them, onboarded, at the reader.
struct RootFixture
{
    MemoryPreferenceStore &prefs = bootTestPreferences();
    OnboardingStore onboarding{prefs};
    TranslationStore translations{prefs};
    NavigationPreferencesStore navigation{prefs};
    DesktopSidebarStore sidebar{prefs};
    TabConfigStore tabs{prefs};
    BottomNavVisibilityStore bottomNav;
    ReadingModeStore readingMode;
    HymnAudioPlaybackStore audio;
    AuthStore auth{AuthStoreDeps{}};
    ConnectivityStore connectivity;
    DesktopUpdateController updates;
    ReadingPreferencesStore reading{prefs};
    AppLifecycle lifecycle;
    // Declared after the stores it was built over, so it is destroyed before them.
    std::unique_ptr<Router> router;
    int repushes = 0;
    QStringList lifecycleCalls;

    RootFixture()
    {
        // The store is shared between tests, so leftovers must go before any initialize() call
        // below reads it. The intro flag is written in between for the same reason: onboarding has
        // to find it already set.
        prefs.clear();
        prefs.setBool(OnboardingStore::kIntroCompletedKey, true);
        onboarding.initialize();
        translations.initialize();
        navigation.initialize();
        sidebar.initialize();
        tabs.initialize();
        reading.initialize();
        AppRouterDeps deps;
        deps.stores = ShellStores{&bottomNav, &readingMode, &navigation, &tabs, &sidebar, &auth, &audio};
        // The reader's registration names these stores, not those of an earlier test.
        deps.translations = &translations;
        router = buildRouter(onboarding, deps);
    }

    ~RootFixture() { AppColors::resetToInitial(); }

    VellumarAppDeps deps()
    {
        VellumarAppDeps d;
        d.router = router.get();
        d.reading = &reading;
        d.connectivity = &connectivity;
        d.updates = &updates;
        d.lifecycle = &lifecycle;
        // The callbacks capture the fixture's address, so the fixture must stay in place while an
        // app uses them.
        d.repushWidgets = [this] { return counted(&repushes); };
        d.keepAwake = [](bool) {};
        d.onResumed = [this] { lifecycleCalls << QStringLiteral("resumed"); };
        d.onPaused = [this] { lifecycleCalls << QStringLiteral("paused"); };
        d.startServices = false;
        return d;
    }
};

} // namespace

TEST(VellumarApp, AnotherThemeRebuildsTheTreeKeepsTheLocationAndRepushesOnce)
{
    RootFixture f;
    VellumarApp app(f.deps());
    app.resize(1400, 900);
    app.show();
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(app.buildCount(), 1);
    EXPECT_EQ(f.repushes, 1);
    f.router->go(QStringLiteral("/settings"));
    TestSupport::pumpEventsFor(50ms);
    // The location is read back from the router and compared with itself later, so the test does
    // not depend on how the router writes the path.
    const QString location = f.router->location();

    // Another reading preference: a build without a new tree or a push.
    f.reading.setFontSize(20);
    EXPECT_EQ(app.buildCount(), 1);
    EXPECT_EQ(f.repushes, 1);

    // The preferences were cleared, so the store starts on its default theme. The counts can only
    // go from 1 to 2 if that default is not "dark". No events are pumped before the checks, so the
    // rebuild has to happen inside setThemeId().
    f.reading.setThemeId(QStringLiteral("dark"));
    EXPECT_EQ(app.paletteId(), QStringLiteral("dark"));
    EXPECT_EQ(app.buildCount(), 2);
    EXPECT_EQ(f.repushes, 2);
    EXPECT_EQ(f.router->location(), location);
    EXPECT_EQ(AppColors::background(), BibleThemePalette::byId(QStringLiteral("dark")).background);
    // After the rebuild the overlay must hold the router's current view, not one left from the
    // earlier tree.
    EXPECT_EQ(app.overlay()->content(), f.router->view());
    TestSupport::saveGrab(TestSupport::renderWidget(&app), QStringLiteral("root_dark_theme"));
}

TEST(VellumarApp, AnUnknownThemeIdShowsTheDarkPalette)
{
    RootFixture f;
    // Writing the key alone does not change the store, which has already loaded. The second
    // initialize() reads it, and this must come before the app is built, since the palette is
    // checked without showing the window or pumping events.
    f.prefs.setString(ReadingPreferencesStore::kThemeIdKey, QStringLiteral("no-such-theme"));
    f.reading.initialize();
    VellumarApp app(f.deps());
    EXPECT_EQ(app.paletteId(), QStringLiteral("dark"));
    EXPECT_EQ(AppColors::background(), BibleThemePalette::dark().background);
}

TEST(VellumarApp, ResumedPullsAndEveryOtherStateFlushes)
{
    RootFixture f;
    VellumarApp app(f.deps());
    // Six state changes give six calls. The last two, paused and detached, both record "paused",
    // so a flush is not skipped because the one before it was a flush too.
    for (AppLifecycleState state : {AppLifecycleState::inactive, AppLifecycleState::resumed, AppLifecycleState::hidden,
             AppLifecycleState::resumed, AppLifecycleState::paused, AppLifecycleState::detached}) {
        f.lifecycle.setState(state);
    }
    EXPECT_EQ(f.lifecycleCalls,
        (QStringList{QStringLiteral("paused"), QStringLiteral("resumed"), QStringLiteral("paused"), QStringLiteral("resumed"),
            QStringLiteral("paused"), QStringLiteral("paused")}));
}
