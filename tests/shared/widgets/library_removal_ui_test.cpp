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
    TestSupport::pumpFrame();
    root.frames.advance(std::chrono::milliseconds(400));
    for (QWidget *open : root.navigator.findChildren<QWidget *>(name)) {
        if (open->isVisible()) {
            return open;
        }
    }
    return nullptr;
}

QCoro::Task<> removalSucceeds(int *runs)
{
    ++*runs;
    co_return;
}

QCoro::Task<> removalFails()
{
    throw StateError(QStringLiteral("Commentary not installed: tdavid"));
    co_return;
}

} // namespace

TEST(LibraryRemovalUiTest, TheConfirmationAsksAndOnlyRemoveSaysYes)
{
    for (const auto &[button, expected] : {std::pair{QStringLiteral("Remove"), true}, std::pair{QStringLiteral("Cancel"), false}}) {
        NavigatorWindow root;
        std::optional<bool> answer;
        fireAndForget([](QWidget *context, std::optional<bool> *out) -> QCoro::Task<> {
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
        EXPECT_TRUE(texts.contains(QStringLiteral("C. H. Spurgeon will no longer be available offline. You can download it again from the catalog anytime.")));
        auto *action = dialog->findChild<QPushButton *>(button);
        ASSERT_NE(action, nullptr);
        action->click();
        EXPECT_TRUE(TestSupport::waitFor([&] {
            root.frames.advance(std::chrono::milliseconds(50));
            return answer.has_value();
        }));
        EXPECT_EQ(answer, expected) << button.toStdString();
    }
}

TEST(LibraryRemovalUiTest, TheRemovalSaysHowItWent)
{
    NavigatorWindow root;
    int runs = 0;
    EXPECT_TRUE(TestSupport::runTask(runRemovalWithFeedback(root.page, QStringLiteral("C. H. Spurgeon"), [&runs] { return removalSucceeds(&runs); })));
    EXPECT_EQ(runs, 1);
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(root.page).currentText(), QStringLiteral("C. H. Spurgeon removed from this device"));
    SnackHost::hideCurrent(root.page);

    NavigatorWindow other;
    EXPECT_FALSE(TestSupport::runTask(runRemovalWithFeedback(other.page, QStringLiteral("C. H. Spurgeon"), [] { return removalFails(); })));
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(other.page).currentText(), QStringLiteral("Remove failed: Commentary not installed: tdavid"));
}
