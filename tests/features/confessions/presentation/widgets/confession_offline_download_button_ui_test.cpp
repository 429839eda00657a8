// The offline download button of a confession's text or narration: its faces and
// tooltips, the removal question, the failure snack, the ring that follows a download, and
// a download that throws.

#include "features/confessions/presentation/widgets/confession_offline_download_button.h"

#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/connectivity/connectivity_store.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "theme/material_icons.h"
#include "ui_test_support.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;
using TestSupport::waitFor;
using Face = ConfessionOfflineDownloadButton::Face;

namespace {

// Answers for the offline parts as the test says; downloads wait for the test.
class ScriptedOfflinePack final : public ConfessionOfflinePackService
{
public:
    // The base gets empty dependencies, which suffices because the overrides below use none of
    // them.
    ScriptedOfflinePack()
        : ConfessionOfflinePackService(ConfessionOfflinePackDeps{})
    { }

    bool isTextInstalled(const QString &id) const override { return installed.contains(id); }
    // Built-in texts count as offline but not as installed. The gap between the two answers lets
    // the button tell a text that ships with the app from one that can be removed.
    bool isTextOffline(const QString &id) const override { return builtIn.contains(id) || installed.contains(id); }

    Task<bool> ensureTextInstalled(QString id, std::optional<ConfessionCatalogEntry>) override
    {
        calls.append(QStringLiteral("ensureText ") + id);
        return held();
    }
    Task<bool> downloadAudioOnly(QString id, std::function<void(double)> onProgress, std::optional<ConfessionCatalogEntry>) override
    {
        calls.append(QStringLiteral("downloadAudio ") + id);
        // Kept so that the test can report progress itself; it is empty until a narration download
        // has started.
        progress = std::move(onProgress);
        return held();
    }
    Task<> removeText(QString id) override
    {
        calls.append(QStringLiteral("removeText ") + id);
        // Dropping the id makes the button offer the text again. Removing audio below only records
        // the call and leaves the narration store as it is.
        installed.remove(id);
        co_return;
    }
    Task<> removeAudio(QString id) override
    {
        calls.append(QStringLiteral("removeAudio ") + id);
        co_return;
    }

    // Ends the download in hand.
    void finish(bool done) { m_result.setValue(done); }
    void fail() { m_result.setException(std::make_exception_ptr(StateError(QStringLiteral("disk full")))); }

    QSet<QString> builtIn;
    QSet<QString> installed;
    QStringList calls;
    std::function<void(double)> progress;

private:
    Task<bool> held()
    {
        // A promise can be fulfilled once, so each download gets a fresh one. There is room for
        // one at a time.
        m_result = Promise<bool>();
        return awaitResult(m_result.future());
    }
    static Task<bool> awaitResult(SharedFuture<bool> result) { co_return co_await result; }

    Promise<bool> m_result;
};

ConfessionDocument buttonDocument(const QString &id)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = QStringLiteral("Title of ") + id;
    return document;
}

class ConfessionOfflineDownloadButtonTest : public ::testing::Test
{
protected:
    // The page needs its layout before a button can be placed, and the snack bar runs on the
    // fixture's scheduler instead of real time.
    ConfessionOfflineDownloadButtonTest()
    {
        root.page->setLayout(new QVBoxLayout);
        SnackHost::of(root.page).setScheduler(&scheduler);
        runTask(narration.initialize());
    }

    // Set up the pack and the connection first if the button's first face matters. The page owns
    // the button, so the returned pointer must not be deleted.
    ConfessionOfflineDownloadButton *place(const QString &id, ConfessionDownloadPart part, double iconSize = 24)
    {
        auto *button = new ConfessionOfflineDownloadButton(
            buttonDocument(id), part, iconSize, false, ConfessionOfflineDownloadButtonDeps{&pack, &narration, &connectivity, &frames});
        root.page->layout()->addWidget(button);
        pumpFrame();
        return button;
    }

    // The open alert dialog, after the frames that show it.
    QWidget *dialog()
    {
        pumpFrame();
        // Frames move only by hand here, so the opening animation is carried forward 400 ms before
        // the search. Hidden dialogs are passed over.
        root.frames.advance(std::chrono::milliseconds(400));
        for (QWidget *open : root.navigator.findChildren<QWidget *>(QStringLiteral("AlertDialog"))) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }

    // Presses a dialog button found by its object name, then runs the closing frames so that the
    // caller sees the outcome. A failed ASSERT leaves only this helper, not the calling test.
    void answer(const QString &button)
    {
        QWidget *open = dialog();
        ASSERT_TRUE(open);
        auto *action = open->findChild<QPushButton *>(button);
        ASSERT_TRUE(action) << qPrintable(button);
        action->click();
        pumpFrame();
        root.frames.advance(std::chrono::milliseconds(400));
        pumpFrame();
    }

    QString snack() { return SnackHost::of(root.page).currentText(); }

    ScopedMotionPolicy motion{false};
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    NavigatorWindow root{QSize(480, 640)};
    ScriptedOfflinePack pack;
    // Order matters from here down: members are built as declared, and the narration store, the
    // connectivity service and its store each take a pointer to something declared above them.
    MemoryPreferenceStore prefs;
    DownloadedConfessionAudioStore narration{&prefs};
    FakeConnectivitySource *source = new FakeConnectivitySource();
    ConnectivityService connectivityService{source};
    ConnectivityStore connectivity{&connectivityService};
};

TEST_F(ConfessionOfflineDownloadButtonTest, ABuiltInTextShowsADisabledCheckIncludedWithTheApp)
{
    pack.builtIn.insert(QStringLiteral("nicene-creed"));
    ConfessionOfflineDownloadButton *button = place(QStringLiteral("nicene-creed"), ConfessionDownloadPart::text);
    EXPECT_EQ(button->face(), Face::builtIn);
    EXPECT_EQ(button->iconName(), QStringLiteral("check_circle"));
    EXPECT_FALSE(MaterialIcons::codepoint(button->iconName()).isNull());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Included with the app"));
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // The helper also advances the frames, so a dialog that opened with a delay would be found as
    // well.
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(pack.calls.isEmpty());
}

TEST_F(ConfessionOfflineDownloadButtonTest, AnInstalledTextAsksBeforeItIsRemovedAndCancelChangesNothing)
{
    pack.installed.insert(QStringLiteral("hosted-creed"));
    ConfessionOfflineDownloadButton *button = place(QStringLiteral("hosted-creed"), ConfessionDownloadPart::text);
    EXPECT_EQ(button->face(), Face::downloaded);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Text downloaded · tap to remove"));

    button->click();
    QWidget *open = dialog();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->findChild<QLabel *>(QStringLiteral("AlertTitle"))->text(), QStringLiteral("Remove offline download?"));
    EXPECT_EQ(open->findChild<QLabel *>(QStringLiteral("AlertMessage"))->text(),
        QStringLiteral("The text will no longer be available offline. The narration stays on this device."));
    answer(QStringLiteral("Cancel"));
    // Cancelling must not reach the pack at all, and the text stays marked as downloaded.
    EXPECT_TRUE(pack.calls.isEmpty());
    EXPECT_EQ(button->face(), Face::downloaded);

    button->click();
    answer(QStringLiteral("Remove"));
    EXPECT_EQ(pack.calls, QStringList({"removeText hosted-creed"}));
    EXPECT_EQ(button->face(), Face::offer);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Download text for offline"));
    EXPECT_EQ(snack(), QString()) << "a removal says nothing";

    // The wording for narration is checked directly, without opening a second dialog.
    EXPECT_EQ(ConfessionOfflineDownloadButton::removalQuestion(ConfessionDownloadPart::audio).message,
        QStringLiteral("The narration will be removed. The text stays readable offline, and you can download the audio again anytime."));
}

TEST_F(ConfessionOfflineDownloadButtonTest, DownloadedNarrationFollowsTheStoreAndOfflineWithNothingDownloadedIsAnEmptySquare)
{
    // Set before the button is placed, so that its very first face is the offline one.
    source->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    ConfessionOfflineDownloadButton *button = place(QStringLiteral("heidelberg"), ConfessionDownloadPart::audio, 20);
    EXPECT_EQ(button->face(), Face::blank);
    // The square is the icon size plus 12: 20 gives 32 here, and the default 24 gives the 36
    // checked in the ring test. Keeping this size while blank holds the button's place in the row.
    EXPECT_EQ(button->size(), QSize(32, 32));
    EXPECT_EQ(button->iconName(), QString());
    EXPECT_FALSE(button->isEnabled());

    source->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    // No frame is pumped in between: the button must follow the connection as soon as the source
    // reports it.
    EXPECT_EQ(button->face(), Face::offer);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Download narration for offline"));
    EXPECT_FALSE(MaterialIcons::codepoint(button->iconName()).isNull());

    // Written straight to the store and not through the pack, which shows that the button listens
    // to the store itself.
    runTask(narration.put(DownloadedConfessionAudio{"heidelberg", "Heidelberg", false, 10, 1}));
    EXPECT_EQ(button->face(), Face::downloaded);
    EXPECT_EQ(button->iconName(), QStringLiteral("headphones"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Narration downloaded · tap to remove"));
    button->click();
    answer(QStringLiteral("Remove"));
    EXPECT_EQ(pack.calls, QStringList({"removeAudio heidelberg"}));
}

TEST_F(ConfessionOfflineDownloadButtonTest, TheRingFollowsTheDownloadAndAFailureSaysSoInTheSnackBar)
{
    ConfessionOfflineDownloadButton *button = place(QStringLiteral("heidelberg"), ConfessionDownloadPart::audio);
    button->click();
    // The ring appears within the click, before the download has given any answer.
    EXPECT_EQ(button->face(), Face::progress);
    EXPECT_TRUE(button->ring()->isVisible());
    EXPECT_EQ(button->ring()->fraction(), std::nullopt) << "turning until a share arrives";
    EXPECT_EQ(button->size(), QSize(36, 36));
    // Calling an empty function object would throw, so the test stops here if no callback was
    // handed over.
    ASSERT_TRUE(pack.progress);
    pack.progress(0.4);
    EXPECT_EQ(button->ring()->fraction(), 0.4);
    button->click();
    EXPECT_EQ(pack.calls, QStringList({"downloadAudio heidelberg"})) << "no second download while one runs";

    pack.finish(false);
    // The waiting coroutine resumes through the event loop, so the new face and the snack are
    // waited for.
    ASSERT_TRUE(waitFor([&] { return button->face() == Face::offer; }));
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Couldn't download the narration. Try again."); }));
    EXPECT_FALSE(button->ring()->isVisible());

    // A success shows the downloaded state and says nothing.
    SnackHost::hideCurrent(root.page);
    pumpFrame();
    button->click();
    runTask(narration.put(DownloadedConfessionAudio{"heidelberg", "Heidelberg", false, 10, 1}));
    // The store already holds the narration, yet the ring stays: a running download takes
    // precedence over the downloaded state until it ends.
    EXPECT_EQ(button->face(), Face::progress);
    pack.finish(true);
    ASSERT_TRUE(waitFor([&] { return button->face() == Face::downloaded; }));
    pumpFrame();
    EXPECT_EQ(snack(), QString());
}

TEST_F(ConfessionOfflineDownloadButtonTest, ADownloadThatThrowsIsLoggedAndEndsAsAFailure)
{
    ConfessionOfflineDownloadButton *button = place(QStringLiteral("hosted-creed"), ConfessionDownloadPart::text);
    LogCapture log;
    button->click();
    pack.fail();
    // A thrown error ends in the same message as a download that returns false, so the user sees
    // one kind of failure.
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Couldn't download the text. Try again."); }));
    EXPECT_EQ(button->face(), Face::offer);
    // Logged exactly once, with part, id and cause. The check below shows that the exception was
    // caught on the way and did not escape as an uncaught one.
    EXPECT_EQ(
        log.linesStartingWith(QStringLiteral("[ConfessionOfflinePack] download of the text of hosted-creed failed: disk full")).size(), 1);
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("[uncaught]")).isEmpty());
}

} // namespace
