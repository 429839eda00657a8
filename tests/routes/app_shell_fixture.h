/*
 * Runs the app's router in a plain window on in-memory preferences and hand-driven frames, so
 * animation moves only when a test advances it. A test creates the stores first and hands them to
 * the shell, which keeps pointers into them; the stores must therefore outlive the shell. After a
 * change of location or size the shell has to be settled before its scaffold or screen is looked
 * up, or the lookup may still see the old page.
 */
#pragma once

// The app's router with its real shells (drawer host, tab scaffolds) on test stores and
// manual frames, shown at a chosen size.

#include "app/shell/tab_scaffold.h"
#include "features/auth/application/auth_store.h"
#include "routes/build_router.h"
#include "routes/route_pages.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/onboarding/onboarding_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/nav_location_memory.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/screen_factory.h"
#include "utils/ticker.h"

#include <QApplication>

#include <functional>
#include <memory>

struct TestShellStores
{
    // A passed auth store is borrowed and must outlive this object; with null the object's own one
    // is used.
    explicit TestShellStores(AuthStore *authStore = nullptr)
        : navigationPreferences(prefs)
        , tabConfig(prefs)
        , sidebar(prefs)
        , auth(authStore ? authStore : &ownAuth)
    {
        tabConfig.initialize();
    }

    // The pointers lead into this object, except the drawer's store, which is shared by the whole
    // process: a drawer left open by one test is still open in the next.
    ShellStores stores()
    {
        return ShellStores{&bottomNav, &readingMode, &navigationPreferences, &tabConfig, &sidebar, auth, &audio,
            &DrawerAnimationStore::instance(), &locations, &frames};
    }

    // Declared before the stores built on it, since members are constructed in this order.
    MemoryPreferenceStore prefs;
    BottomNavVisibilityStore bottomNav;
    ReadingModeStore readingMode;
    NavigationPreferencesStore navigationPreferences;
    TabConfigStore tabConfig;
    DesktopSidebarStore sidebar;
    AuthStore ownAuth{AuthStoreDeps{}};
    AuthStore *auth;
    HymnAudioPlaybackStore audio;
    NavLocationMemory locations;
    ManualTickerProvider frames;
    ScopedMotionPolicy motion{true};
};

// Runs posted frames, deferred deletes and `span` of animation.
inline void settleShell(ManualTickerProvider &frames, std::chrono::milliseconds span = std::chrono::milliseconds(700))
{
    // One round can cause work for the next: an event posts a frame, the frame starts an
    // animation, its end posts events. Each round advances the full `span`, so the default moves 3
    // × 700 = 2100 ms.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        FrameScheduler::instance().runFrame();
        frames.advanceInFrames(span);
    }
    QCoreApplication::processEvents();
    // Deferred deletes are not run by processEvents() outside an event loop. Without this line
    // replaced pages would stay among the window's children and could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct AppShell
{
    // `registerScreens` puts real screens in place of placeholders before the router is built.
    explicit AppShell(TestShellStores &shell, QSize size = QSize(900, 800), bool introCompleted = true,
        const std::function<void(ScreenFactory &)> &registerScreens = {})
        : onboardingPrefs()
        , onboarding(onboardingPrefs, [] {})
    {
        // Done before the router is built, so its first location is already decided by a finished
        // intro.
        if (introCompleted) {
            onboarding.markComplete();
        }
        if (registerScreens) {
            registerScreens(screens);
        }
        window.resize(size);
        AppRouterDeps deps;
        deps.stores = shell.stores();
        deps.currentTranslationId = [] { return QStringLiteral("kjv"); };
        deps.telemetry = [this](const QString &location) { reported << location; };
        deps.locations = &shell.locations;
        deps.screens = &screens;
        router = buildRouter(onboarding, deps);
        router->view()->setParent(&window);
        // No layout manages the view, so its geometry is set by hand here and again after each
        // resize.
        router->view()->setGeometry(window.rect());
        window.show();
        // Must be set before settle(), which dereferences it.
        frames = &shell.frames;
        settle();
    }

    void settle() { settleShell(*frames); }

    void resize(QSize size)
    {
        window.resize(size);
        router->view()->setGeometry(window.rect());
        settle();
    }

    // The tab scaffold shown on top: a detail page's own, else the inner shell's.
    TabScaffold *shownScaffold() const
    {
        TabScaffold *found = nullptr;
        for (TabScaffold *scaffold : window.findChildren<TabScaffold *>()) {
            if (scaffold->isVisible()) {
                // No early return: the last visible match wins, and null means none is visible.
                found = scaffold;
            }
        }
        return found;
    }

    // The visible placeholder of the current location.
    PlaceholderScreen *shownScreen() const
    {
        PlaceholderScreen *shown = nullptr;
        for (PlaceholderScreen *screen : window.findChildren<PlaceholderScreen *>()) {
            // The location check passes over placeholders of other pages that are still visible.
            // The result is null when a registered real screen is shown instead.
            if (screen->isVisible() && screen->location() == router->location()) {
                shown = screen;
            }
        }
        return shown;
    }

    QWidget window;
    MemoryPreferenceStore onboardingPrefs;
    OnboardingStore onboarding;
    ScreenFactory screens;
    QStringList reported;
    // Declared after the window, onboarding store, screens and `reported`, so it is destroyed
    // before them and never outlives what it refers to.
    std::unique_ptr<Router> router;
    ManualTickerProvider *frames = nullptr;
};
