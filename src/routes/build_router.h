#pragma once

#include "app/shell/shell_stores.h"
#include "routes/router.h"

#include <functional>
#include <memory>

class NavLocationMemory;
class OnboardingStore;
class ScreenFactory;
class TranslationStore;

struct AppRouterDeps
{
    // The stores of the drawer host and the tab scaffolds.
    ShellStores stores;
    // The reader's current translation, for grammar pages whose location names none.
    std::function<QString()> currentTranslationId;
    // The reader's translation choice; without it "/bible" shows its placeholder.
    TranslationStore *translations = nullptr;
    // Where every location is reported; the feature telemetry's when left out.
    std::function<void(const QString &)> telemetry;
    // The process's location memory when left out.
    NavLocationMemory *locations = nullptr;
    // The process's screen factory when left out.
    ScreenFactory *screens = nullptr;
};

// The application's router: the route table in its three layers, the drawer host around
// the outer shell, tab scaffolds around the inner shell and the desktop nested pages, and
// one listener that records every location in the location memory and then reports it to
// the feature telemetry. Starts at "/", which the redirect sends on.
std::unique_ptr<Router> buildRouter(OnboardingStore &onboarding, AppRouterDeps deps);
