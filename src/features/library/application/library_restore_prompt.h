#pragma once

#include "features/library/application/library_restore_store.h"
#include "services/downloads/library_recovery_service.h"
#include "utils/task.h"

#include <QObject>

#include <functional>

// Offers the account's downloads that this device lacks: computes them afresh (it does not
// read the restore store) and, when there are any, opens the restore sheet over `context`
// and waits for it to close.
class LibraryRestorePrompt
{
public:
    // Opens the sheet for `library` over `context` and completes when it has closed.
    using SheetOpener = std::function<Task<>(QObject *context, RestorableLibrary library)>;

    // The app's sheet; the widget library installs it at start.
    static void installSheetOpener(SheetOpener opener);

    // True when the sheet was shown (after it closed); false when nothing is restorable,
    // the computation failed, `context` went meanwhile or no sheet is installed.
    // Without `compute`, the process's recovery service.
    static Task<bool> maybeShow(QObject *context, RestorableLibraryCompute compute = {});
};
