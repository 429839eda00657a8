/*
 * Builds the route table and pages up front but leaves the router to makeRouter, so a test can
 * first set preferences or complete the intro. Navigation leaves queued events and transitions
 * behind, which settle works off by advancing the manual frames. shownScreen then goes from the
 * root navigator inward to the placeholder on view.
 */
#pragma once

#include "routes/route_pages.h"
#include "routes/router.h"
#include "services/onboarding/onboarding_store.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/screen_factory.h"
#include "utils/ticker.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// A router on its own frames, shown at a given size, with the placeholder screens.
class RouterTest : public ::testing::Test
{
protected:
    explicit RouterTest(ShellParts parts = {})
        : onboarding(prefs, [] {})
    {
        table = std::make_shared<RouteTable>(RouteTableDeps{[] { return QStringLiteral("esv"); }});
        pages = std::make_shared<AppRoutePages>(std::move(parts), screens);
    }

    void makeRouter(QSize size = QSize(900, 700))
    {
        router = std::make_unique<Router>(RouterDeps{&onboarding, pages, table, &frames});
        router->view()->resize(size);
        router->view()->show();
    }

    // Lets deferred work and the page transitions run to their ends.
    void settle()
    {
        // Events and frames alternate because handling events can start a transition, and ending
        // one can queue more work.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            frames.advanceInFrames(std::chrono::milliseconds(500));
        }
        QCoreApplication::processEvents();
        // Carries out pending deleteLater calls, which processEvents outside an event loop leaves
        // waiting; tests that watch a QPointer turn null need it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The placeholder on top of the innermost navigator that shows the current page.
    PlaceholderScreen *shownPlaceholder() const
    {
        Navigator *navigator = router->rootNavigator();
        // Outer before inner: each is tested against the top page of the navigator found so far,
        // so a page covering the shells keeps the search at the root.
        for (Navigator *inner : {router->outerShellNavigator(), router->innerShellNavigator()}) {
            if (inner && inner->isVisible() && navigator->topRoute() && inner->window() == navigator->window()
                && navigator->topRoute()->view()->isAncestorOf(inner)) {
                navigator = inner;
            }
        }
        auto *page = qobject_cast<PageRoute *>(navigator->topRoute());
        RouteScreenHost *host = AppRoutePages::hostOf(page);
        return host ? qobject_cast<PlaceholderScreen *>(host->screen()) : nullptr;
    }

    QString shownScreen() const
    {
        PlaceholderScreen *screen = shownPlaceholder();
        return screen ? screen->screenName() : QString();
    }

    // Order matters: the router, declared last, is destroyed before the store and frames it points
    // to.
    MemoryPreferenceStore prefs;
    OnboardingStore onboarding;
    ManualTickerProvider frames;
    ScreenFactory screens;
    std::shared_ptr<RouteTable> table;
    std::shared_ptr<AppRoutePages> pages;
    std::unique_ptr<Router> router;
};
