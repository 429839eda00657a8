// The record sheet over a fake recorder on a fake scheduler: the running time, Stop once,
// Cancel, a failed start or stop, and the ways it refuses to close.

#include "features/journal/presentation/widgets/journal_record_sheet.h"

#include "features/journal/presentation/fake_journal_recorder.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/popup_result.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

class JournalRecordSheetTest : public ::testing::Test
{
protected:
    JournalRecordSheetTest() { audio.setRecorder(std::make_unique<FakeJournalRecorder>(recorder)); }

    // Opens the sheet and lets its recorder start.
    _JournalRecordSheet *open()
    {
        result.emplace(showJournalRecordSheet(window.page, JournalRecordSheetDeps{&audio, &scheduler}));
        TestSupport::pumpEvents();
        return window.navigator.findChild<_JournalRecordSheet *>();
    }

    // The sheet's answer, once its exit has run and it is gone.
    std::optional<RecordResult> answer()
    {
        TestSupport::pumpEvents();
        std::optional<RecordResult> answered = runTask(std::move(*result));
        window.frames.advance(std::chrono::seconds(1));
        TestSupport::pumpEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return answered;
    }

    FakeClock clock;
    FakeScheduler scheduler{&clock};
    FakeJournalRecorderState recorder;
    JournalAudioService audio{JournalAudioService::Deps{nullptr, &clock}};
    TestSupport::ScopedAppPaths paths;
    NavigatorWindow window;
    std::optional<Task<std::optional<RecordResult>>> result;
};

} // namespace

TEST_F(JournalRecordSheetTest, TheTimeRunsPastAnHourAndTwoQuickStopsStopOnceAndCloseOnce)
{
    _JournalRecordSheet *sheet = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_TRUE(recorder.path.contains(QStringLiteral("/journal_rec_") + QString::number(clock.nowUs())));
    EXPECT_EQ(sheet->_elapsed(), QStringLiteral("00:00"));
    scheduler.advance(7s);
    EXPECT_EQ(sheet->_elapsed(), QStringLiteral("00:07"));
    scheduler.advance(61min + 5s - 7s);
    EXPECT_EQ(sheet->_elapsed(), QStringLiteral("61:05"));
    scheduler.advance(125min - (61min + 5s));
    EXPECT_EQ(sheet->_elapsed(), QStringLiteral("125:00"));

    // Back and the barrier leave it open.
    window.navigator.maybePop();
    TestSupport::pumpEvents();
    EXPECT_EQ(window.navigator.findChild<_JournalRecordSheet *>(), sheet);
    TestSupport::click(&window.navigator, QPointF(10, 10));
    TestSupport::pumpEvents();
    EXPECT_EQ(window.navigator.findChild<_JournalRecordSheet *>(), sheet);

    sheet->stopButton()->click();
    EXPECT_FALSE(sheet->stopButton()->isEnabled());
    EXPECT_FALSE(sheet->cancelButton()->isEnabled());
    sheet->_stop();
    const std::optional<RecordResult> recorded = answer();
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorder.stops, 1);
    EXPECT_EQ(recorded->durationMs, 125 * 60 * 1000);
    EXPECT_EQ(recorded->audioBytes, recorder.bytes);
    EXPECT_EQ(window.navigator.routes().size(), 1);
}

TEST_F(JournalRecordSheetTest, CancelDiscardsAndAFailedStartOrStopEndsWithNothing)
{
    _JournalRecordSheet *sheet = open();
    scheduler.advance(3s);
    sheet->cancelButton()->click();
    EXPECT_FALSE(answer());
    EXPECT_EQ(recorder.cancels, 1);
    EXPECT_EQ(recorder.stops, 0);

    recorder.failStart = true;
    sheet = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->errorText(), QStringLiteral("Could not start recording."));
    EXPECT_TRUE(sheet->closeButton()->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->stopButton()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->closeButton()->text(), QStringLiteral("Close"));
    // No time runs without a recording.
    scheduler.advance(5s);
    EXPECT_EQ(sheet->_elapsed(), QStringLiteral("00:00"));
    sheet->closeButton()->click();
    EXPECT_FALSE(answer());

    // A recorder that fails to stop: the sheet closes with nothing rather than holding the user.
    recorder.failStart = false;
    recorder.failStop = true;
    sheet = open();
    scheduler.advance(2s);
    sheet->stopButton()->click();
    EXPECT_FALSE(answer());
    EXPECT_EQ(window.navigator.routes().size(), 1);
}

TEST_F(JournalRecordSheetTest, ClosingTheSheetOtherwiseLeavesTheRecorderRunning)
{
    const QPointer<_JournalRecordSheet> sheet = open();
    ASSERT_TRUE(recorder.recording);
    // The navigator takes the sheet away (the window closing): only its buttons touch the recorder.
    window.navigator.removeRoute(window.top());
    EXPECT_FALSE(answer());
    EXPECT_TRUE(sheet.isNull());
    scheduler.advance(3s);
    EXPECT_TRUE(recorder.recording);
    EXPECT_EQ(recorder.cancels, 0);
    EXPECT_EQ(recorder.stops, 0);
}
