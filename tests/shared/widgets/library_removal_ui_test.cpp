/*
 * Checks how a downloaded work is removed: the question put to the user, the run that turns its
 * outcome into a snack bar message, and the wording of the question. Tasks that need the event
 * loop are started with fireAndForget and write their answer through a pointer into an optional,
 * which the test polls until it is filled. Animations move by advancing the window's frames by
 * hand, so a dialog appears and leaves when the test lets it.
 */
#include "shared/widgets/library_removal.h"

#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/errors.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The open dialog named `name` on the window, or null.
QWidget *removalDialog(NavigatorWindow &root, const QString &name)
{
    // The frames are advanced by 400 ms after the pump so that a dialog just pushed gets through
    // its opening before it is looked up. The visibility check passes over a dialog that still
    // exists but is hidden.
    TestSupport::pumpFrame();
    root.frames.advance(std::chrono::milliseconds(400));
    for (QWidget *open : root.navigator.findChildren<QWidget *>(name)) {
        if (open->isVisible()) {
            return open;
        }
    }
    return nullptr;
}

// Counts through a pointer, so the counter has to outlive the task.
Task<> removalSucceeds(int *runs)
{
    ++*runs;
    co_return;
}

Task<> removalFails()
{
    throw StateError(QStringLiteral("Commentary not installed: tdavid"));
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the call itself instead of being delivered where the task is awaited.
    co_return;
}

// Waits for `gate`, then succeeds or fails.
Task<> removalAfter(SharedFuture<void> gate, bool fails)
{
    // The gate is a by-value parameter, so the coroutine frame keeps its own copy while it is
    // suspended.
    co_await gate;
    if (fails) {
        throw StateError(QStringLiteral("Translation pack is locked"));
    }
}

} // namespace

TEST(LibraryRemovalUiTest, TheConfirmationAsksAndOnlyRemoveSaysYes)
{
    for (const auto &[button, expected] : {std::pair{QStringLiteral("Remove"), true}, std::pair{QStringLiteral("Cancel"), false}}) {
        NavigatorWindow root;
        std::optional<bool> answer;
        // The lambda captures nothing and takes pointers instead: parameters are copied into the
        // coroutine frame, whereas captures would vanish with the temporary closure at the end of
        // this statement, while the coroutine is still waiting.
        fireAndForget([](QWidget *context, std::optional<bool> *out) -> Task<> {
            auto asking = confirmRemoveFromDevice(context, QStringLiteral("C. H. Spurgeon"));
            *out = co_await asking;
        }(root.page, &answer));
        QWidget *dialog = removalDialog(root, QStringLiteral("RemoveFromDeviceDialog"));
        ASSERT_NE(dialog, nullptr);
        QStringList texts;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            texts.append(label->text());
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("Remove from this device?")));
        EXPECT_TRUE(texts.contains(
            QStringLiteral("C. H. Spurgeon will no longer be available offline. You can download it again from the catalog anytime.")));
        auto *action = dialog->findChild<QPushButton *>(button);
        ASSERT_NE(action, nullptr);
        action->click();
        EXPECT_TRUE(TestSupport::waitFor([&] {
            // Frames have to keep moving inside the poll, since the answer may not arrive until
            // the dialog has closed.
            root.frames.advance(std::chrono::milliseconds(50));
            return answer.has_value();
        }));
        // Compares the optional with a plain bool, so a missing answer matches neither true nor
        // false.
        EXPECT_EQ(answer, expected) << button.toStdString();
    }
}

TEST(LibraryRemovalUiTest, TheRemovalSaysHowItWent)
{
    NavigatorWindow root;
    int runs = 0;
    EXPECT_TRUE(TestSupport::runTask(
        runRemovalWithFeedback(root.page, QStringLiteral("C. H. Spurgeon"), [&runs] { return removalSucceeds(&runs); })));
    EXPECT_EQ(runs, 1);
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(root.page).currentText(), QStringLiteral("C. H. Spurgeon removed from this device"));
    SnackHost::hideCurrent(root.page);

    NavigatorWindow other;
    // The thrown error does not pass through to the caller; it comes back as false, and its text
    // follows "Remove failed: " in the snack.
    EXPECT_FALSE(TestSupport::runTask(runRemovalWithFeedback(other.page, QStringLiteral("C. H. Spurgeon"), [] { return removalFails(); })));
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(other.page).currentText(), QStringLiteral("Remove failed: Commentary not installed: tdavid"));
}

TEST(LibraryRemovalUiTest, TheQuestionReadsTheMessageOrTheName)
{
    EXPECT_EQ(removeFromDeviceText(QStringLiteral("KJV")),
        QStringLiteral("KJV will no longer be available offline. You can download it again from the catalog anytime."));
    // A message given by the caller replaces the sentence built from the name; the sentence about
    // downloading again is added in both cases.
    EXPECT_EQ(removeFromDeviceText(QStringLiteral("KJV"), QStringLiteral("Every KJV audio book goes.")),
        QStringLiteral("Every KJV audio book goes. You can download it again from the catalog anytime."));
}

TEST(LibraryRemovalUiTest, AfterThePageWentTheOutcomeIsAnsweredWithoutASnack)
{
    // A removal still running when its page closes: a failure answers false, a success
    // true, and neither reaches a snack bar.
    for (const bool fails : {true, false}) {
        NavigatorWindow root;
        // A child of root.page rather than root.page itself, so that it can be deleted alone and
        // the snack host can still be asked afterwards.
        auto *page = new QWidget(root.page);
        Promise<void> gate;
        std::optional<bool> answer;
        std::function<Task<>()> removal = [&gate, fails]() -> Task<> { return removalAfter(gate.future(), fails); };
        fireAndForget([](QWidget *context, std::function<Task<>()> run, std::optional<bool> *out) -> Task<> {
            auto removing = runRemovalWithFeedback(context, QStringLiteral("KJV"), std::move(run));
            *out = co_await removing;
        }(page, removal, &answer));
        // The page goes first and the gate opens second. In the other order the removal could
        // finish with its page still there, and the case would not be tested.
        delete page;
        gate.setValue();
        EXPECT_TRUE(TestSupport::waitFor([&] { return answer.has_value(); }));
        EXPECT_EQ(answer, !fails);
        TestSupport::pumpEvents();
        EXPECT_FALSE(SnackHost::of(root.page).isShowing());
    }
}
