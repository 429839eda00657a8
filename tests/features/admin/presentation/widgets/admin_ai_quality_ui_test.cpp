/*
 * Tests the AI quality tab and its evaluation card with loads that finish only when the test says
 * so. The two families call loader lambdas that store a new promise per load, and a test completes
 * it by window and load number through answerReport, failReport or answerSnapshot. The tab
 * combines both sources: the snapshot feeds the production slot, and the report feeds the summary,
 * evaluation cards, gaps card and latency card. Load 0 exists once the tab is open, and
 * invalidating or reloading adds the next one, which must exist before it is answered.
 */
#include "features/admin/presentation/widgets/admin_ai_quality_tab.h"

#include "features/admin/presentation/screens/admin_billing_screen.h"
#include "features/admin/presentation/widgets/admin_ai_production_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_eval_card.h"
#include "features/admin/presentation/widgets/admin_latency_card.h"
#include "features/admin/presentation/widgets/admin_tab_bar.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "test_support.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Turns the promise's shared future into the Task a loader returns. The future is taken by value
// so that it lives in the coroutine while it is suspended.
Task<AdminBillingSnapshot> awaitQualitySnapshot(SharedFuture<AdminBillingSnapshot> answer)
{
    co_return co_await answer;
}

Task<AdminEvalsReport> awaitQualityReport(SharedFuture<AdminEvalsReport> answer)
{
    co_return co_await answer;
}

// Three pipelines (two checked with one method), a pipeline whose newest run is a gap run
// and two latency rows.
const char *const kQualityReply = R"({
  "evals": [
    {"pipeline":"chat","method":"verify","sort_order":1,"title":"Chat answers cite real verses","question":"Do cited verses exist?",
     "run_on":"2026-11-30T10:00:00Z","model":"model-x","sample_size":1200,"cost_usd":0.42,
     "headline":{"label":"verses found","value":87.3,"unit":"%"},
     "metrics":[{"label":"checked","value":1200}],
     "breakdown_label":"By failure","breakdown":[{"label":"wrong book","value":2},{"label":"rule","value":-8,"group":"rule"},{"label":"x","value":4}],
     "caveat":"Small sample","source":"eval log"},
    {"pipeline":"chat","method":"verify","sort_order":1,"title":"older","run_on":"2026-11-20","headline":{"value":91,"unit":"%"}},
    {"pipeline":"notes","method":"verify","sort_order":2,"title":"Notes keep to the passage","sample_size":34567,"cost_usd":12.18},
    {"pipeline":"cost","method":"cost","sort_order":3,"title":"Cost per answer"},
    {"pipeline":"later","method":"gap","title":"Not measured yet","question":"What is left?",
     "breakdown":[{"label":"Tone","note":"No judge yet"},{"label":"Length"}]}
  ],
  "latency": [
    {"kind":"screen_chat","model":"claude-xyz-4-5","requests":120,"p50_ms":1200,"p90_ms":3400,"first_token_p50_ms":800},
    {"kind":"verse_notes","model":"other","requests":1,"p50_ms":900,"p90_ms":1700}
  ]})";

AdminEvalsReport qualityReport(const char *reply = kQualityReply)
{
    return AdminEvalsReport::fromJson(parseJson(QByteArray(reply)));
}

AdminBillingSnapshot qualitySnapshot(qint64 hours)
{
    // The health counts add up to 100 (90 + 6 + 3 + 1), so the 6 cached requests appear as 6.0% on
    // the production card.
    const Json reply{{"hours", hours},
        {"metrics",
            {{"kinds", Json::array({{{"kind", "screen_chat"}, {"requests", 120}}})},
                {"health", Json::array({{{"kind", "screen_chat"}, {"ok", 90}, {"cached", 6}, {"abandoned", 3}, {"failed", 1}}})}}}};
    return AdminBillingSnapshot::fromJson(reply, FakeClock());
}

QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    if (!root) {
        return texts;
    }
    // Only descendants are searched, not the root itself, and hidden labels are included.
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

// The snapshot and the report of each window answer when the test says.
class AdminAiQualityTabTest : public ::testing::Test
{
protected:
    AdminAiQualityTabTest()
        : snapshots([this](int hours) {
            // Appending a promise per call makes the list index the load number: [24][0] is the
            // first load of the day window, [24][1] the one after an invalidate.
            snapshotLoads[hours].append(Promise<AdminBillingSnapshot>());
            return awaitQualitySnapshot(snapshotLoads[hours].last().future());
        })
        , evals([this](int hours) {
            reportLoads[hours].append(Promise<AdminEvalsReport>());
            return awaitQualityReport(reportLoads[hours].last().future());
        })
    { }

    ~AdminAiQualityTabTest() override
    {
        // The widgets go before the families they point into, and the flush finishes pending
        // deleteLater calls while those still exist.
        tab.reset();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void open(int hours = 24)
    {
        // The fixture keeps its own shared pointer to the snapshot member, so the member stays
        // alive for as long as the tab shows it.
        snapshot = snapshots.member(hours);
        tab = std::make_unique<AdminAiQualityTab>(snapshot, hours, AdminAiQualityTabDeps{&evals});
        tab->resize(1400, 900);
        tab->show();
    }
    static void settle()
    {
        // Handling one event can post another, such as a finished load that then triggers a
        // rebuild, so a few rounds are run instead of one.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void answerReport(int hours, int load, AdminEvalsReport report)
    {
        // The load must already have been requested, because the index reads an existing promise
        // and does not create one.
        reportLoads[hours][load].setValue(std::move(report));
        settle();
    }
    void failReport(int hours, int load, const QString &message)
    {
        reportLoads[hours][load].setException(std::make_exception_ptr(StateError(message)));
        settle();
    }
    void answerSnapshot(int hours, int load)
    {
        snapshotLoads[hours][load].setValue(qualitySnapshot(hours));
        settle();
    }

    // The promise maps are declared before the families whose loaders write to them, so they are
    // constructed earlier and destroyed later.
    QMap<int, QList<Promise<AdminBillingSnapshot>>> snapshotLoads;
    QMap<int, QList<Promise<AdminEvalsReport>>> reportLoads;
    AdminBillingFamily snapshots;
    AdminEvalsFamily evals;
    std::shared_ptr<AdminBillingFamily::Member> snapshot;
    std::unique_ptr<AdminAiQualityTab> tab;
    std::unique_ptr<AdminBillingScreen> screen;
};

TEST_F(AdminAiQualityTabTest, WhileLoadingOnlyTheProductionSlotAndTheSpinnerShowThenEveryPartJoins)
{
    open();
    EXPECT_FALSE(tab->summary());
    ASSERT_TRUE(tab->columns());
    // Before any answer the columns hold just the production slot; the latency card joins once a
    // report has arrived.
    EXPECT_EQ(tab->columns()->leftColumn().size() + tab->columns()->rightColumn().size(), 1);
    ASSERT_TRUE(tab->productionNote());
    EXPECT_EQ(tab->productionNote()->text(), "Loading production figures…");
    EXPECT_TRUE(tab->spinner());
    EXPECT_FALSE(tab->latencyCard());

    answerSnapshot(24, 0);
    answerReport(24, 0, qualityReport());
    ASSERT_TRUE(tab->summary());
    // The figures come from the newest runs: 3 pipelines without the gap one, 2 methods (verify
    // and cost), 1,200 + 34,567 = 35,767 samples, and 0.42 + 12.18 = 12.60 dollars, rounded to
    // $13.
    EXPECT_TRUE(labelTexts(tab->summary()).contains("3"));
    EXPECT_TRUE(labelTexts(tab->summary()).contains("2"));
    EXPECT_TRUE(labelTexts(tab->summary()).contains("35,767"));
    EXPECT_TRUE(labelTexts(tab->summary()).contains("$13"));
    ASSERT_TRUE(tab->productionCard());
    ASSERT_TRUE(tab->latencyCard());
    // Side by side on a desktop-width window.
    EXPECT_TRUE(tab->columns()->twoColumns());
    EXPECT_EQ(tab->latencyCard()->bars().size(), 2);
    EXPECT_FALSE(tab->spinner());
    // Chat, notes and cost get a card each. The older chat run adds none, and the pipeline whose
    // newest run is a gap goes to the gaps card.
    ASSERT_EQ(tab->evalCards().size(), 3);
    EXPECT_TRUE(labelTexts(tab->evalCards()[0]).contains("VERIFY AGAINST THE SOURCE"));
    ASSERT_TRUE(tab->gapsCard());
    EXPECT_TRUE(labelTexts(tab->gapsCard()).contains("No judge yet"));
    EXPECT_FALSE(tab->noRunsNote());
    const QStringList texts = labelTexts(tab.get());
    EXPECT_TRUE(texts.contains("How Vellumar checks its AI"));
    EXPECT_TRUE(texts.contains("6.0%"));
    // The names are made readable: "screen_chat" becomes "Screen chat" and "claude-xyz-4-5"
    // becomes "Xyz 4.5". Below, 800 ms is shown as 0.8 s.
    EXPECT_TRUE(texts.contains("Screen chat · Xyz 4.5"));
    EXPECT_TRUE(texts.contains("120 requests · first word 0.8 s"));
}

TEST_F(AdminAiQualityTabTest, AFailedReloadDropsTheSummaryAndKeepsTheLatencyRowsOfTheLastReport)
{
    open();
    answerSnapshot(24, 0);
    answerReport(24, 0, qualityReport());
    ASSERT_TRUE(tab->summary());

    // A reload keeps the report on screen until its answer.
    evals.invalidate(24);
    settle();
    EXPECT_TRUE(tab->summary());
    EXPECT_EQ(tab->evalCards().size(), 3);

    // Load 1 is the one started by the invalidate above.
    failReport(24, 1, QStringLiteral("upstream down"));
    EXPECT_FALSE(tab->summary());
    ASSERT_TRUE(tab->evalFailure());
    EXPECT_EQ(tab->evalFailure()->text(), "Evaluations failed to load: upstream down");
    ASSERT_TRUE(tab->latencyCard());
    // The two bars are from load 0. The evaluation parts give way to the failure message, while
    // the production card stays because it depends on the snapshot alone.
    EXPECT_EQ(tab->latencyCard()->bars().size(), 2);
    EXPECT_TRUE(tab->evalCards().isEmpty());
    EXPECT_TRUE(tab->productionCard());
}

TEST_F(AdminAiQualityTabTest, AFirstFailureShowsNoLatencyCardAndAFailedSnapshotOnlyTouchesTheProductionSlot)
{
    open();
    // Set without settling, so the tab sees both failures together when failReport runs the
    // events.
    snapshotLoads[24][0].setException(std::make_exception_ptr(StateError(QStringLiteral("no snapshot"))));
    failReport(24, 0, QStringLiteral("bad reply"));
    ASSERT_TRUE(tab->productionNote());
    EXPECT_EQ(tab->productionNote()->text(), "Production figures failed to load: no snapshot");
    // No earlier report exists whose latency rows could be kept, unlike after a failed reload.
    EXPECT_FALSE(tab->latencyCard());
    EXPECT_TRUE(tab->evalFailure());

    evals.invalidate(24);
    answerReport(24, 1, qualityReport());
    // The report recovers by itself; the production slot keeps its failure because the snapshot
    // was not loaded again.
    EXPECT_EQ(tab->productionNote()->text(), "Production figures failed to load: no snapshot");
    EXPECT_EQ(tab->evalCards().size(), 3);
    EXPECT_TRUE(tab->latencyCard());
    EXPECT_TRUE(tab->summary());
}

TEST_F(AdminAiQualityTabTest, NoPipelinesShowTheNoteAndOnlyGapRunsTheGapsCardToo)
{
    open();
    answerReport(24, 0, qualityReport(R"({"evals":[],"latency":[]})"));
    EXPECT_FALSE(tab->summary());
    ASSERT_TRUE(tab->noRunsNote());
    EXPECT_EQ(tab->noRunsNote()->text(), "No evaluation runs are recorded yet.");
    EXPECT_TRUE(tab->evalCards().isEmpty());
    EXPECT_FALSE(tab->gapsCard());
    // An empty latency list still gives a card, with a message in place of bars.
    ASSERT_TRUE(tab->latencyCard());
    EXPECT_EQ(tab->latencyCard()->message()->text(), "No timed requests in this window yet.");

    evals.invalidate(24);
    answerReport(24, 1,
        qualityReport(R"({"evals":[{"pipeline":"p","method":"gap","run_on":"2026-11-01","title":"Gaps","breakdown":[{"label":"Tone"}]},
        {"pipeline":"p","method":"verify","run_on":"2020-01-01","title":"old real check"}]})"));
    // The gap run of 2026 is newer than the real check of 2020, and the newest run decides. The
    // pipeline therefore counts as a gap, and its old check brings back neither a card nor the
    // summary.
    EXPECT_FALSE(tab->summary());
    EXPECT_TRUE(tab->noRunsNote());
    EXPECT_TRUE(tab->evalCards().isEmpty());
    EXPECT_TRUE(tab->gapsCard());
}

TEST_F(AdminAiQualityTabTest, TheEvaluationCardShowsItsRunAndItsBarsFillByTheirShare)
{
    const EvalGrouping grouping = groupEvalRuns(qualityReport().runs);
    // The first pipeline is chat with its two runs: the one of Nov 30 fills the card and the one
    // of Nov 20 supplies the earlier line.
    AdminEvalCard card(grouping.pipelines[0]);
    ASSERT_TRUE(card.dateLabel());
    EXPECT_EQ(card.dateLabel()->text(), "Nov 30, 2026");
    EXPECT_EQ(card.footerLabel()->text(), "model-x · n = 1,200 · $0.42 model cost · Source: eval log");
    ASSERT_TRUE(card.earlierLabel());
    EXPECT_EQ(card.earlierLabel()->text(), "Earlier: 91% (Nov 20, 2026)");
    ASSERT_TRUE(card.bars());
    const QList<AdminFractionBar *> bars = card.bars()->bars();
    ASSERT_EQ(bars.size(), 3);
    // Each bar is the absolute value divided by the largest absolute value, here 8: 2 / 8 = 0.25,
    // |-8| / 8 = 1 and 4 / 8 = 0.5. Signed values would give the middle bar no sensible length.
    EXPECT_DOUBLE_EQ(bars[0]->fraction(), 0.25);
    EXPECT_DOUBLE_EQ(bars[1]->fraction(), 1.0);
    EXPECT_DOUBLE_EQ(bars[2]->fraction(), 0.5);
    EXPECT_EQ(bars[0]->fill(), AppColors::primary());
    EXPECT_EQ(bars[1]->fill(), AppColors::textMuted());
    const QStringList texts = labelTexts(&card);
    // Negative values are printed with the typographic minus sign, not the ASCII hyphen, so the
    // expected text is built from its code point.
    EXPECT_TRUE(texts.contains(QString(QChar(0x2212)) + QStringLiteral("8")));
    EXPECT_TRUE(texts.contains("87.3%"));
    EXPECT_TRUE(texts.contains("Small sample"));

    // A run without a date shows none at the top, and no earlier line without earlier runs.
    AdminEvalCard undated(grouping.pipelines[1]);
    EXPECT_FALSE(undated.dateLabel());
    EXPECT_FALSE(undated.earlierLabel());
    // This run has no breakdown, so no bar group is created at all.
    EXPECT_FALSE(undated.bars());
}

TEST_F(AdminAiQualityTabTest, AWindowChangeInFlightShowsOnlyTheNewWindowsReportAndReloadAsksAgain)
{
    // The screen gets the fixture's families directly, so its loads are under the test's control
    // without a backend.
    screen = std::make_unique<AdminBillingScreen>(AdminBillingScreenDeps{&snapshots, &evals});
    screen->resize(1400, 900);
    screen->show();
    QTest::mouseClick(screen->tabBar()->segment(AdminTab::aiQuality), Qt::LeftButton);
    settle();
    ASSERT_EQ(reportLoads[24].size(), 1);
    screen->selectWindow(168);
    settle();
    ASSERT_EQ(reportLoads[168].size(), 1);
    // Fetched again after the window change, because the screen puts a new tab in place for the
    // new hours.
    auto *current = qobject_cast<AdminAiQualityTab *>(screen->contentView());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->hours(), 168);

    // The old window's member goes with its tab, and its answer lands on nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(evals.existing(24));
    // The promise outlives the member in the test's map, so the late answer can still be
    // delivered. The new tab must go on waiting for its own report.
    answerReport(24, 0, qualityReport());
    EXPECT_TRUE(current->spinner());
    EXPECT_TRUE(current->evalCards().isEmpty());

    answerReport(168, 0, qualityReport(R"({"evals":[{"pipeline":"only","method":"judge","title":"Week check"}]})"));
    ASSERT_EQ(current->evalCards().size(), 1);
    EXPECT_TRUE(labelTexts(current).contains("Week check"));
    // The reply has no "latency" key, yet the card is there, titled with the window: 168 hours as
    // 7d.
    ASSERT_TRUE(current->latencyCard());
    EXPECT_TRUE(labelTexts(current->latencyCard()).contains("Response time · 7d"));

    screen->reload();
    // A reload asks both families again, even though the first snapshot load of this window was
    // never answered.
    EXPECT_EQ(reportLoads[168].size(), 2);
    EXPECT_EQ(snapshotLoads[168].size(), 2);
}

} // namespace
