// Saving from an analysis view: the confirmation is a brief snack bar of the view's window,
// and a view that went away is told nothing.

#include "features/study/presentation/widgets/analysis/analysis_save_from_view.h"

#include "analysis_save_study.h"
#include "shared/widgets/snack_host.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// The fixed time of 1 May 2026, 09:00 keeps the entry the same on each run. The reference matches
// the john 3:16 that both saves in the test pass.
AnalysisActivityEntry saveFromViewEntry()
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("interpretive");
    entry.refs = {AnalysisActivityRef{QStringLiteral("john"), QStringLiteral("John"), 3, 16, std::nullopt}};
    entry.at = QDateTime(QDate(2026, 5, 1), QTime(9, 0));
    return entry;
}

} // namespace

TEST(AnalysisSaveFromView, TellsTheWindowForTwoSecondsOnlyWhileTheViewIsThere)
{
    AnalysisSaveStudy study;
    AnalysisSaveHost stores;
    stores.study = &study.store;
    stores.activity = &study.activity;
    stores.text = &study.text;
    FakeScheduler scheduler;
    QWidget window;
    window.resize(900, 700);
    window.show();
    // The fake scheduler goes in before the save, so the snack bar's timeout runs on test time and
    // moves with advance() alone.
    SnackHost::of(&window).setScheduler(&scheduler);
    auto *view = new QWidget(&window);
    const QList<NoteBlock> blocks{NoteBlock::plainText(QStringLiteral("Interpretive weight \u2014 John 3:16")),
        NoteBlock::embed(NoteEmbedSource::analysis, Json::object(), QStringLiteral("Interpretive analysis \u00B7 John 3:16"), QString())};
    const QList<AnalysisSavedReference> romans{{QStringLiteral("Romans"), 5, 8, 8, ReferenceType::support, std::nullopt}};

    EXPECT_EQ(TestSupport::runTask(saveAnalysisToStudies(view, saveFromViewEntry(), blocks, QStringLiteral("john"), 3, 16,
                  QStringLiteral("John 3:16"), QStringLiteral("kjv"), romans, stores)),
        AnalysisSaveResult::saved);
    TestSupport::pumpFrame();
    ASSERT_TRUE(SnackHost::of(&window).isShowing());
    // The count comes from the list of saved references: romans holds one entry, so the text says
    // "1 reference linked".
    EXPECT_EQ(SnackHost::of(&window).currentText(), QStringLiteral("Saved to Studies \u00B7 1 reference linked"));
    // The two steps stand on either side of the two-second limit: 1900 ms still shows the bar, and
    // 1900 + 200 = 2100 ms is past it.
    scheduler.advance(std::chrono::milliseconds(1900));
    TestSupport::pumpFrame();
    EXPECT_TRUE(SnackHost::of(&window).isShowing());
    scheduler.advance(std::chrono::milliseconds(200));
    TestSupport::pumpFrame();
    EXPECT_FALSE(SnackHost::of(&window).isShowing());

    // The view goes while its verse is stored: the history has the save, the note and the
    // window nothing.
    AnalysisSaveStudy gone;
    // A second, empty study takes the place of the first, so the counts at the end come from this
    // save alone. The first snack bar has already gone, so one showing later could come from this
    // save alone.
    stores.study = &gone.store;
    stores.activity = &gone.activity;
    stores.text = &gone.text;
    Promise<void> gate;
    gone.repository.gate = gate.future();
    auto *leaving = new QWidget(&window);
    // The task is started but not yet waited for. It halts at the closed gate, which leaves room
    // to delete the view in the middle of the save.
    auto saving = saveAnalysisToStudies(leaving, saveFromViewEntry(), blocks, QStringLiteral("john"), 3, 16, QStringLiteral("John 3:16"),
        QStringLiteral("kjv"), {}, stores);
    // The view must go before the gate opens. In the other order the save could finish with its
    // view still there, and the case would not be tested.
    delete leaving;
    gate.setValue();
    // The caller gets failed although the history keeps its entry: one activity saved, no note, no
    // snack bar.
    EXPECT_EQ(TestSupport::runTask(std::move(saving)), AnalysisSaveResult::failed);
    TestSupport::pumpFrame();
    EXPECT_FALSE(SnackHost::of(&window).isShowing());
    EXPECT_EQ(gone.activity.saved().size(), 1);
    EXPECT_FALSE(gone.note());
}
