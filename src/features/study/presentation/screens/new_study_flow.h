#pragma once

#include "features/study/application/new_study_connect.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "utils/task.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

class AppRouter;
class BibleStudyStore;
class Scheduler;

// What the new-study flow runs; left out, the app's own.
struct NewStudyFlowDeps
{
    // Where the study opens; default: the router that shows the page.
    AppRouter *router = nullptr;
    // Times the connect data's limit; default: Scheduler::system().
    Scheduler *scheduler = nullptr;
    PassagePickerSheetDeps picker;
    ConnectSheetDeps connect;
    // Default: showNewNotePassagePicker.
    std::function<Task<std::optional<QString>>(QWidget *context, BibleStudyStore *store, NewNotePassagePickerOptions options)>
        pick;
};

// The connect data has this long before the flow goes straight to the study.
inline constexpr std::chrono::seconds kNewStudyConnectLimit{8};

// "New Study": the passage picker over the KJV with topics and "Next" stores the study;
// before it closes, the connect data is loaded (at most 8 seconds); the connect sheet is
// shown when there is something to connect; then "/diagram/<id>" is pushed. A dismissed
// picker, or a page gone meanwhile, ends it without navigating.
Task<> startNewStudyFlow(QPointer<QWidget> page, BibleStudyStore *store, NewStudyFlowDeps deps = {});
