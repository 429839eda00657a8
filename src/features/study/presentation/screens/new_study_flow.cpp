/*
 * Runs the new-study steps in order: pick a passage, offer its connections, open the diagram. The
 * picker's prepareNext hook loads the connect data into a shared holder, which the flow reads once
 * the picker has returned.
 */
#include "features/study/presentation/screens/new_study_flow.h"

#include "shared/navigation/app_router.h"
#include "shared/navigation/route_locations.h"
#include "shared/widgets/router_scope.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <memory>

namespace {

using HeldConnectData = std::shared_ptr<std::optional<NewStudyConnectData>>;

// The task returns no value, so the result travels through the holder.
Task<> newStudyPrepareNext(
    HeldConnectData held, BibleStudyStore *store, QString passageId, Scheduler *scheduler, NewStudyConnectDeps load)
{
    auto loading = loadNewStudyConnectData(store, passageId, load);
    auto limited
        = withTimeout(*scheduler, std::chrono::duration_cast<std::chrono::milliseconds>(kNewStudyConnectLimit), std::move(loading));
    // The outer optional is empty when the limit passed, the inner one when there is nothing to
    // connect. Both leave the holder empty, and the flow skips the sheet.
    const std::optional<std::optional<NewStudyConnectData>> result = co_await limited;
    *held = result ? *result : std::nullopt;
}

} // namespace

Task<> startNewStudyFlow(QPointer<QWidget> page, BibleStudyStore *store, NewStudyFlowDeps deps)
{
    if (!page || !store) {
        co_return;
    }
    HeldConnectData held = std::make_shared<std::optional<NewStudyConnectData>>();
    Scheduler *scheduler = deps.scheduler ? deps.scheduler : &Scheduler::system();
    const NewStudyConnectDeps load = deps.connect.load;
    NewNotePassagePickerOptions options;
    options.withTopics = true;
    options.primaryLabel = QStringLiteral("Next");
    options.deps = deps.picker;
    // Capturing the shared pointer keeps the holder alive for as long as the picker keeps this
    // callback.
    options.prepareNext
        = [held, store, scheduler, load](QString passageId) { return newStudyPrepareNext(held, store, passageId, scheduler, load); };
    std::optional<QString> passageId;
    if (deps.pick) {
        auto picking = deps.pick(page, store, options);
        passageId = co_await picking;
    } else {
        auto picking = showNewNotePassagePicker(page, store, options);
        passageId = co_await picking;
    }
    if (!passageId || !page) {
        co_return;
    }
    // Also false when the hook never ran, as with a custom pick that ignores it.
    if (*held) {
        auto showing = showNewStudyConnectSheet(page, *passageId, store, **held, deps.connect);
        co_await showing;
    }
    // Tested again because the page can go while the sheet is open.
    if (!page) {
        co_return;
    }
    AppRouter *router = deps.router ? deps.router : routerOf(page);
    if (router) {
        router->push(diagramLocation(*passageId));
    }
}
