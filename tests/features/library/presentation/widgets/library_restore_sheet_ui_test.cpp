// The restore sheet through its offer, progress and outcome, closed while it restores,
// and the prompt that opens it.

#include "features/library/presentation/widgets/library_restore_sheet.h"

#include "bootstrap/feature_views.h"
#include "features/library/application/library_restore_prompt.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/raised_action_button.h"
#include "shared/widgets/sheet_host.h"
#include "utils/async.h"
#include "utils/errors.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// Runs the restore sheet against a restore that the test controls by hand, so each phase can be
// held still and read. drivenRestore wraps the shared DrivenRestore record in the callable the
// sheet expects. When the sheet starts it, the sheet's two callbacks are stored in the record and
// the coroutine waits on the record's promise. The test then calls the callbacks to report
// progress and sets the promise to finish. Sheets opened through the navigator also need its
// frames advanced by hand before they are fully open or closed.
RestorableLibrary restoreSheetLibrary(int count, qint64 bytesEach)
{
    RestorableLibrary library;
    for (int i = 0; i < count; ++i) {
        library.items.append(RestorableItem{QStringLiteral("commentary"), QStringLiteral("c%1").arg(i), bytesEach, {}});
    }
    return library;
}

// A restore the test drives: it hands out its callbacks and answers when released.
struct DrivenRestore
{
    // Empty until the sheet starts the restore. Calling either callback before that would throw
    // std::bad_function_call.
    std::function<void(double)> progress;
    std::function<void(int, int)> itemDone;
    Promise<RestoreResult> result;
    int runs = 0;
};

Task<RestoreResult> drivenRestoreRun(DrivenRestore *driven, std::function<void(double)> progress, std::function<void(int, int)> done)
{
    ++driven->runs;
    driven->progress = std::move(progress);
    driven->itemDone = std::move(done);
    // The future stays in the coroutine's frame while it waits, until the test sets the promise.
    const SharedFuture<RestoreResult> answer = driven->result.future();
    co_return co_await answer;
}

LibraryRestoreRun drivenRestore(DrivenRestore *driven)
{
    return [driven](RestorableLibrary, std::function<void(double)> progress, std::function<void(int, int)> done) {
        return drivenRestoreRun(driven, std::move(progress), std::move(done));
    };
}

// Answers with the library, or fails when there is none. The error is raised inside the coroutine,
// so it reaches whoever awaits the result, as a failed reading of the library would.
Task<RestorableLibrary> restorableAnswer(std::optional<RestorableLibrary> library)
{
    if (!library) {
        throw StateError(QStringLiteral("installed library unreadable"));
    }
    co_return *library;
}

} // namespace

TEST(LibraryRestoreSheetUiTest, OfferProgressAndOutcome)
{
    DrivenRestore driven;
    // The items have zero bytes each, so the offer names only their number. The later tests pass
    // sizes and expect an amount in the text.
    _LibraryRestoreSheet sheet(restoreSheetLibrary(3, 0), drivenRestore(&driven));
    EXPECT_EQ(sheet.titleLabel()->text(), QStringLiteral("Restore your library"));
    EXPECT_EQ(sheet.phase(), _LibraryRestoreSheet::Phase::offer);
    EXPECT_EQ(sheet.bodyText(), QStringLiteral("You previously downloaded 3 items on another device. Re-download them now?"));
    sheet.restoreAllButton()->click();
    EXPECT_EQ(sheet.phase(), _LibraryRestoreSheet::Phase::restoring);
    EXPECT_EQ(driven.runs, 1);
    // One of three is finished, so the text speaks of the second. With that one at 0.4 the bar
    // stands at (1 + 0.4) / 3, about 0.47, while the text shows the 40% of the current item.
    driven.itemDone(1, 3);
    driven.progress(0.4);
    EXPECT_EQ(sheet.bodyText(), QStringLiteral("Restoring 2 of 3\u2026 40%"));
    EXPECT_DOUBLE_EQ(*sheet.progressBar()->value(), 1.4 / 3);
    driven.itemDone(3, 3);
    EXPECT_EQ(sheet.bodyText(), QStringLiteral("Finishing up\u2026"));
    EXPECT_DOUBLE_EQ(*sheet.progressBar()->value(), 1.0);
    // Two restored and one failed. The sheet hears of it only once the waiting coroutine resumes,
    // hence the wait for the phase.
    driven.result.setValue(RestoreResult{2, 1});
    EXPECT_TRUE(TestSupport::waitFor([&] { return sheet.phase() == _LibraryRestoreSheet::Phase::done; }));
    EXPECT_EQ(sheet.bodyText(), QStringLiteral("Restored 2, 1 couldn't be downloaded. Try those again from the Library."));
}

TEST(LibraryRestoreSheetUiTest, HidingItKeepsTheRestoreGoing)
{
    NavigatorWindow root;
    DrivenRestore driven;
    bool closed = false;
    // The coroutine takes its values as parameters and not as captures: parameters are kept in its
    // frame, while the captures of this temporary lambda would be gone after the statement.
    fireAndForget([](QWidget *context, LibraryRestoreRun run, bool *out) -> Task<> {
        // Two items of 1536 bytes make 3072, which the offer shows as 3 KB.
        auto showing = showLibraryRestoreSheet(context, restoreSheetLibrary(2, 1536), std::move(run));
        co_await showing;
        *out = true;
    }(root.page, drivenRestore(&driven), &closed));
    TestSupport::pumpFrame();
    root.frames.advance(std::chrono::milliseconds(400));
    auto *sheet = root.navigator.findChild<_LibraryRestoreSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->bodyText(), QStringLiteral("You previously downloaded 2 items (~3 KB) on another device. Re-download them now?"));
    sheet->restoreAllButton()->click();
    sheet->hideButton()->click();
    root.frames.advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(TestSupport::waitFor([&] { return closed; }));
    // The restore goes on; its later steps reach nothing.
    driven.progress(0.5);
    // The callbacks were stored from the sheet that has since closed. They still have to be
    // callable, as the restore reports to the end.
    driven.itemDone(2, 2);
    driven.result.setValue(RestoreResult{2, 0});
    TestSupport::pumpEvents();
    EXPECT_EQ(driven.runs, 1);
}

TEST(LibraryRestoreSheetUiTest, ThePromptShowsTheSheetOnlyWithSomethingToRestore)
{
    // Done before the prompt is used, so that the views it opens are registered.
    installFeatureViews();
    NavigatorWindow root;
    // The empty optional makes the computation throw, and the second value is a library without
    // items. Both have to end in false with no sheet open.
    for (const std::optional<RestorableLibrary> &answer : {std::optional<RestorableLibrary>(), std::optional(RestorableLibrary())}) {
        RestorableLibraryCompute compute = [answer] { return restorableAnswer(answer); };
        EXPECT_FALSE(TestSupport::runTask(LibraryRestorePrompt::maybeShow(root.page, compute)));
        EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    }
    std::optional<bool> shown;
    RestorableLibraryCompute compute = [] { return restorableAnswer(restoreSheetLibrary(1, 1536)); };
    fireAndForget([](QWidget *context, RestorableLibraryCompute compute, std::optional<bool> *out) -> Task<> {
        auto offering = LibraryRestorePrompt::maybeShow(context, std::move(compute));
        *out = co_await offering;
    }(root.page, compute, &shown));
    TestSupport::pumpFrame();
    root.frames.advance(std::chrono::milliseconds(400));
    auto *sheet = root.navigator.findChild<_LibraryRestoreSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->bodyText(), QStringLiteral("You previously downloaded 1 item (~2 KB) on another device. Re-download it now?"));
    // The prompt's answer is held back for as long as the sheet is open.
    EXPECT_FALSE(shown.has_value());
    sheet->laterButton()->click();
    root.frames.advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(TestSupport::waitFor([&] { return shown.has_value(); }));
    // True although the user chose Later: the answer says that the sheet was shown and not that a
    // restore was started.
    EXPECT_EQ(shown, true);
}
