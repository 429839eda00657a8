/*
 * Checks when a download-all button asks first, and how it follows the installs of its category.
 * The rig puts one button on a page, wired to a controller that the test can also drive directly.
 * Installs wait on one shared gate, so the state in the middle of a download stands still until
 * the test opens it.
 */
#include "features/library/presentation/widgets/library_download_all_button.h"

#include "services/library/library_bulk_install_controller.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Installs nothing until `gate` is set.
Task<> downloadAllHeldInstall(SharedFuture<void> gate)
{
    // The future is shared, so opening the gate once lets through the waiting install and those
    // that come after it.
    co_await gate;
}

struct DownloadAllRig
{
    NavigatorWindow root;
    LibraryBulkInstallController controller;
    Promise<void> gate;
    int installs = 0;

    // For one call per rig: the page takes a single layout, and that layout makes the page the
    // button's parent.
    LibraryDownloadAllButton *place(int count, std::optional<qint64> bytes)
    {
        LibraryDownloadAllButton::Inputs inputs;
        inputs.category = LibraryCategory::hymns;
        inputs.count = count;
        inputs.noun = QStringLiteral("hymnals");
        inputs.totalBytes = bytes;
        inputs.controller = &controller;
        inputs.installOne = [this](int) {
            // Counts the installs that begin, not those that finish.
            ++installs;
            return downloadAllHeldInstall(gate.future());
        };
        auto *button = new LibraryDownloadAllButton(std::move(inputs));
        auto *layout = new QVBoxLayout(root.page);
        layout->addWidget(button);

        return button;
    }

    // Pumps a frame and moves the frame clock on by 400 ms before it looks; null means that no
    // dialog is visible.
    QWidget *openDialog()
    {
        TestSupport::pumpFrame();
        root.frames.advance(std::chrono::milliseconds(400));
        for (QWidget *open : root.navigator.findChildren<QWidget *>(QStringLiteral("DownloadAllDialog"))) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }
};

} // namespace

// The limit is 25 × 1024 × 1024 = 26214400 bytes: exactly that starts at once, one byte more asks,
// and an unknown size asks too.
TEST(LibraryDownloadAllButtonUiTest, AsksOnlyAbove25MiBOrWithoutASize)
{
    const struct
    {
        std::optional<qint64> bytes;
        bool asks;
    } cases[] = {{26214400, false}, {26214401, true}, {std::nullopt, true}};
    for (const auto &c : cases) {
        // A new rig for each case, so the counter, the gate and the controller's state start
        // afresh.
        DownloadAllRig rig;
        LibraryDownloadAllButton *button = rig.place(3, c.bytes);
        button->button()->click();
        QWidget *dialog = rig.openDialog();
        EXPECT_EQ(dialog != nullptr, c.asks);
        if (dialog) {
            QStringList texts;
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                texts.append(label->text());
            }
            EXPECT_TRUE(texts.contains(QStringLiteral("Download all hymnals?")));
            dialog->findChild<QPushButton *>(QStringLiteral("Download"))->click();
            rig.root.frames.advance(std::chrono::milliseconds(400));
        }
        // Three hymnals are to be installed but only one has begun, because the first is waiting
        // at the gate and the next comes after it. This also keeps the state at downloading for
        // the check below.
        EXPECT_TRUE(TestSupport::waitFor([&] { return rig.installs == 1; }));
        EXPECT_EQ(rig.controller.stateOf(LibraryCategory::hymns), BulkInstallState::downloading);
        rig.gate.setValue();
    }
}

// The button listens to the category and not to its own click: a count of 0 hides it, a walk
// started elsewhere brings it back with its progress, and the end of that walk hides it again.
TEST(LibraryDownloadAllButtonUiTest, FollowsTheWalkAndShowsItEvenWithNothingCounted)
{
    DownloadAllRig rig;
    LibraryDownloadAllButton *button = rig.place(0, 12582912);
    EXPECT_FALSE(button->isVisibleTo(rig.root.page));

    // Another catalogue's walk of the same category: count 0 still shows its progress.
    fireAndForget(rig.controller.installAll(LibraryCategory::hymns, 4, [&rig](int) { return downloadAllHeldInstall(rig.gate.future()); }));
    TestSupport::pumpEvents();
    EXPECT_TRUE(button->isVisibleTo(rig.root.page));
    EXPECT_FALSE(button->button()->isEnabled());
    // The total of 4 comes from the walk and not from the button's count of 0; none is done while
    // the gate is shut.
    EXPECT_EQ(button->button()->text(), QStringLiteral("Downloading 0 of 4\u2026"));
    EXPECT_TRUE(button->progressBar()->isVisibleTo(rig.root.page));
    rig.gate.setValue();
    EXPECT_TRUE(TestSupport::waitFor([&] { return rig.controller.stateOf(LibraryCategory::hymns) == BulkInstallState::done; }));
    EXPECT_FALSE(button->isVisibleTo(rig.root.page));

    // A second rig, whose controller has seen no walk. The size is 12582912 / 1048576 = 12, shown
    // as "12 MB" after the count.
    DownloadAllRig idle;
    EXPECT_EQ(idle.place(3, 12582912)->button()->text(), QStringLiteral("Download all (3 \u00B7 12 MB)"));
}
