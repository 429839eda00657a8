// The loading line's stages over time, frozen and resumed with the desktop's animations,
// and the evidence card's rows and dividers.

#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Drives the stage ticker with hand-advanced frames, so its timing is exact, and builds evidence
// panels with differing row counts. The ticker test switches the motion policy on and off and
// reads the stage text after known spans of time. These four stages are shared by both of its
// blocks, and their number decides when the cycle wraps.
const QStringList kStageTickerStages{"Reading both passages…", "Weighing the dimensions…", "Gathering the evidence…", "Writing it up…"};

} // namespace

TEST(AnalysisStageTicker, StagesMoveEvery2800MsAndFreezeWithoutAnimations)
{
    {
        ScopedMotionPolicy animated(true);
        ManualTickerProvider frames;
        AnalysisStageTicker ticker(kStageTickerStages, nullptr, &frames);
        ticker.show();
        EXPECT_EQ(ticker.stageText(), kStageTickerStages.at(0));
        frames.advanceInFrames(2800ms, 100ms);
        EXPECT_EQ(ticker.stageText(), kStageTickerStages.at(1));
        // 8400 ms is three stages of 2800 ms: from index 1 the ticker passes 2 and 3 and wraps to
        // 0.
        frames.advanceInFrames(8400ms, 100ms);
        EXPECT_EQ(ticker.stageText(), kStageTickerStages.at(0));
        frames.advanceInFrames(2800ms, 100ms);
        EXPECT_EQ(ticker.stageText(), kStageTickerStages.at(1));

        // Off later: frozen where it is; on again: on from there.
        MotionPolicy::setAnimationsEnabled(false);
        frames.advanceInFrames(6000ms, 100ms);
        EXPECT_EQ(ticker.stageText(), kStageTickerStages.at(1));
        EXPECT_FALSE(ticker.isCycling());
        MotionPolicy::setAnimationsEnabled(true);
        // One stage's time moves it from 1 to 2, so the frozen 6000 ms don't count. If they did,
        // 8800 ms would mean three moves and index 0.
        frames.advanceInFrames(2800ms, 100ms);
        EXPECT_EQ(ticker.stageText(), kStageTickerStages.at(2));
        TestSupport::saveGrab(ticker.grab().toImage(), QStringLiteral("analysis_stage_ticker"));
    }
    {
        // Off before it is shown: the first stage, for good.
        ScopedMotionPolicy still(false);
        ManualTickerProvider frames;
        AnalysisStageTicker ticker(kStageTickerStages, nullptr, &frames);
        ticker.show();
        // 12000 ms would cover four stages, a full round back to the first text, so isCycling is
        // what tells a still ticker from one that came round.
        frames.advanceInFrames(12000ms, 100ms);
        EXPECT_EQ(ticker.stageText(), kStageTickerStages.at(0));
        EXPECT_FALSE(ticker.isCycling());
    }
}

TEST(AnalysisEvidencePanel, RowsUnderTheHeadingWithDividersBetween)
{
    const auto rowOf = [](const char *label) {
        // A new label is made per call because a widget can have just one parent.
        return AnalysisEvidenceRow{QString::fromLatin1(label), QStringLiteral("menu_book"), {new QLabel(QStringLiteral("Romans 8:28"))}};
    };
    AnalysisEvidencePanel none({}, QStringLiteral("Evidence"));
    EXPECT_EQ(none.sizeHint().height() > 0 && !none.isHidden(), false);
    // With no rows, a height limit of zero keeps the panel from taking room in a layout.
    EXPECT_EQ(none.maximumHeight(), 0);

    // Dividers stand between rows, so there is one fewer than the rows: 1 row gives 0 and 3 rows
    // give 2.
    for (const auto &[count, dividers] : {std::pair{1, 0}, std::pair{3, 2}}) {
        QList<AnalysisEvidenceRow> rows;
        for (int i = 0; i < count; ++i) {
            rows.append(rowOf("Cross references"));
        }
        AnalysisEvidencePanel panel(rows, QStringLiteral("Evidence"));
        panel.resize(420, panel.sizeHint().height());
        EXPECT_EQ(panel.rowCount(), count);
        EXPECT_EQ(panel.dividerCount(), dividers);
        // Counting the named child widgets ties the reported number to dividers that really exist.
        EXPECT_EQ(panel.findChildren<QWidget *>(QStringLiteral("AnalysisEvidenceDivider")).size(), dividers);
        QStringList texts;
        for (QLabel *label : panel.findChildren<QLabel *>()) {
            texts << label->text();
        }
        // Heading and row label were passed in mixed case, so the capitals are in the label text
        // itself and not just an effect of the font.
        EXPECT_TRUE(texts.contains(QStringLiteral("EVIDENCE")));
        EXPECT_TRUE(texts.contains(QStringLiteral("CROSS REFERENCES")));
        TestSupport::saveGrab(panel.grab().toImage(), QStringLiteral("analysis_evidence_panel_%1").arg(count));
    }
}
