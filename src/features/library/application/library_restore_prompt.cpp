/*
 * Computes what can be restored and, when there is something, passes it to the installed sheet
 * opener and waits for the sheet to finish. The opener sits in one process-wide slot, which must
 * be filled before maybeShow() can show anything.
 */
#include "features/library/application/library_restore_prompt.h"

#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

namespace {

LibraryRestorePrompt::SheetOpener &restoreSheetOpener()
{
    static LibraryRestorePrompt::SheetOpener opener;
    return opener;
}

} // namespace

void LibraryRestorePrompt::installSheetOpener(SheetOpener opener)
{
    restoreSheetOpener() = std::move(opener);
}

Task<bool> LibraryRestorePrompt::maybeShow(QObject *context, RestorableLibraryCompute compute)
{
    // Turns null if the object is destroyed during the await below, where a plain pointer would
    // dangle.
    QPointer<QObject> anchor(context);
    RestorableLibrary library;
    try {
        if (compute) {
            auto computing = compute();
            library = co_await computing;
        } else {
            auto computing = LibraryRecoveryService::instance().computeRestorable();
            library = co_await computing;
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LibraryRestore] computing the restorable library failed: ") + errorMessage(error));
        co_return false;
    }
    if (library.isEmpty() || !anchor) {
        co_return false;
    }
    // A copy, so installing another opener while the sheet is open does not destroy the one in
    // use.
    const SheetOpener opener = restoreSheetOpener();
    if (!opener) {
        debugPrint(QStringLiteral("[LibraryRestore] no restore sheet is installed"));
        co_return false;
    }
    auto showing = opener(anchor.data(), std::move(library));
    co_await showing;
    co_return true;
}
