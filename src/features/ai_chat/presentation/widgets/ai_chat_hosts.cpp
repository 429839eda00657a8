/*
 * Opens the assistant's panel in a bottom sheet or a full-screen page and closes either from
 * inside. showAiChatSheet() chooses by the active folds and keeps the shared open flag set while
 * it awaits the popup. Both hosts get their panel from aiChatHostPanel(). closeAiChatSheetIfOpen()
 * works the other way, from a widget up to its enclosing route.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_hosts.h"

#include "features/ai_chat/application/ai_chat_sheet_open_state.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/foldable_state.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/route.h"
#include "shared/widgets/sheet_host.h"
#include "utils/async.h"

namespace {

constexpr double kAiChatSheetHeightFraction = 0.92;

AiChatPanel *aiChatHostPanel(std::optional<ScreenChatContext> screenContext, QString initialPrompt)
{
    AiChatPanelOptions options;
    options.screenContext = std::move(screenContext);
    options.initialPrompt = std::move(initialPrompt);
    // The sheet's own drag handle stands above the header.
    options.showHandle = false;
    return new AiChatPanel(std::move(options));
}

} // namespace

Task<> showAiChatSheet(QPointer<QWidget> context, std::optional<ScreenChatContext> screenContext, QString initialPrompt)
{
    if (!context) {
        co_return;
    }
    // The flag goes up before the host is chosen, and each branch takes it down after its await. A
    // new way out past this point must clear it too. If the fold page finds no navigator, it
    // completes at once and the flag is cleared directly.
    AiChatSheetOpenState &open = AppStores::instance().aiChatSheetOpen();
    open.setOpen(true);
    if (!FoldableStateNotifier::instance().value().activeFolds().isEmpty()) {
        auto page = showAiChatFoldPage(context, std::move(initialPrompt), std::move(screenContext));
        co_await page;
        open.setOpen(false);
        co_return;
    }
    SheetShape shape;
    shape.heightFraction = kAiChatSheetHeightFraction;
    shape.radius = 20;
    shape.fill = AppColors::scaffold();
    SheetRoute *route = SheetHost::open(context, aiChatHostPanel(std::move(screenContext), std::move(initialPrompt)), SheetHost::defaultOptions(), shape);
    auto closing = awaitPopup<bool>(route);
    co_await closing;
    open.setOpen(false);
}

Task<> showAiChatFoldPage(QPointer<QWidget> context, QString initialPrompt, std::optional<ScreenChatContext> screenContext)
{
    Navigator *navigator = context ? Navigator::rootOf(context) : nullptr;
    if (!navigator) {
        co_return;
    }
    // The builder owns the context and the prompt, since it may run after this call's arguments
    // are gone. It passes copies to the panel and keeps its own.
    auto *route = new PageRoute([screenContext = std::move(screenContext), initialPrompt = std::move(initialPrompt)](PageRoute &) {
        return aiChatHostPanel(screenContext, initialPrompt);
    });
    route->setName(kAiChatFoldRouteName);
    route->setFullscreenDialog(true);
    const SharedFuture<QVariant> popped = navigator->push(route);
    co_await popped;
}

bool isAiChatFoldRoute(const Route *route)
{
    return route && route->name() == kAiChatFoldRouteName;
}

void closeAiChatSheetIfOpen(QWidget *context)
{
    if (!context) {
        return;
    }
    Route *route = Route::of(context);
    if (!route || !(qobject_cast<SheetRoute *>(route) || isAiChatFoldRoute(route))) {
        return;
    }
    Navigator *navigator = route->navigator();
    if (!navigator) {
        return;
    }
    // pop() takes off whatever is on top, so it fits only when this route is the current one.
    // Under other routes the route is removed by itself, leaving those above in place.
    if (route->isCurrent()) {
        navigator->pop();
    } else if (route->isActive()) {
        navigator->removeRoute(route);
    }
}
