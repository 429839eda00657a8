// The ways into a comparison: the "Compare" pill gathering or ready, the comparison sheet
// in its draggable and split forms, and the range comparison's view and sheet against the
// local backend (a kept range shown at once, a running one joined).

#include "features/bible/presentation/widgets/commentary/commentary_consensus_button.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_sheet.h"
#include "features/bible/presentation/widgets/commentary/range_consensus_view.h"

#include "features/bible/application/commentary/commentary_consensus_service.h"
#include "features/bible/application/commentary/consensus_view_model.h"
#include "features/bible/application/commentary/range_consensus_view_model.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"
#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "features/bible/presentation/widgets/reading_surface/rainbow_header_pill.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"

#include "../../../../../shared/widgets/navigator_test_page.h"
#include "../../../application/commentary/commentary_fixtures.h"
#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Two different authors, the smallest number that makes a comparison; the count reappears in the
// pill's spoken label.
QList<CommentaryVoice> sheetTestVoices()
{
    return groupCommentaryVoices({commentaryFixtureEntry(QStringLiteral("Matthew Henry"), QStringLiteral("The Lord is my shepherd.")),
        commentaryFixtureEntry(QStringLiteral("C. H. Spurgeon"), QStringLiteral("The sweetest word of the psalm."))});
}

// Moves the window's hand-driven frames 400 milliseconds on so the opening animation can finish.
// The cast gives null if the top route is not a sheet, so callers check the result before using
// it.
SheetRoute *openSheet(NavigatorWindow &root)
{
    root.frames.advanceInFrames(400ms);
    TestSupport::pumpFrame();
    return qobject_cast<SheetRoute *>(root.top());
}

} // namespace

TEST(CommentaryConsensusSheetTest, ThePillSaysItIsGatheringOrOpensTheComparison)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(480, 800));
    FakeScheduler scheduler;
    // The snack message takes its time from this fake scheduler, so it disappears when the test
    // advances it rather than after a real wait.
    SnackHost::of(&root.navigator).setScheduler(&scheduler);

    // No voices are set: while gathering, the pill has nobody to compare, so its label says so,
    // its border stands still and a tap brings up a message instead of a sheet.
    CommentaryConsensusButton::Config gathering;
    gathering.referenceLabel = QStringLiteral("Psalms 23:1");
    gathering.gathering = true;
    auto *waiting = new CommentaryConsensusButton(gathering, root.page);
    waiting->show();
    EXPECT_EQ(waiting->pill()->bounce()->accessibleName(), QStringLiteral("Compare the commentators on Psalms 23:1: still gathering them"));
    EXPECT_FALSE(waiting->pill()->border()->spinning());
    TestSupport::tapCentre(waiting->pill()->bounce());
    TestSupport::pumpFrame();
    EXPECT_EQ(SnackHost::of(&root.navigator).currentText(), QStringLiteral("Still gathering the commentators\u2026"));
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    // Two seconds are enough for the message to leave.
    scheduler.advance(2000ms);
    TestSupport::pumpFrame();
    EXPECT_TRUE(SnackHost::of(&root.navigator).currentText().isEmpty());

    // Ready with a host action: the action; without one: the comparison sheet.
    int tapped = 0;
    CommentaryConsensusButton::Config ready;
    ready.referenceLabel = QStringLiteral("Psalms 23:1");
    ready.voices = sheetTestVoices();
    // A host action takes the place of the sheet, which is why the count goes up while no sheet
    // opens.
    ready.onTap = [&] { ++tapped; };
    auto *inline_ = new CommentaryConsensusButton(ready, root.page);
    inline_->show();
    EXPECT_EQ(inline_->pill()->bounce()->accessibleName(),
        QStringLiteral("Compare how 2 commentators read Psalms 23:1: senses of Scripture, agreements and disagreements"));
    TestSupport::tapCentre(inline_->pill()->bounce());
    EXPECT_EQ(tapped, 1);
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    // With the action emptied, the same configuration falls back to opening the sheet.
    ready.onTap = {};
    auto *opener = new CommentaryConsensusButton(ready, root.page);
    opener->show();
    TestSupport::tapCentre(opener->pill()->bounce());
    SheetRoute *route = openSheet(root);
    ASSERT_NE(route, nullptr);
    EXPECT_NE(route->panel()->findChild<CommentaryConsensusSheet *>(), nullptr);
}

TEST(CommentaryConsensusSheetTest, TheSheetDragsBetweenSharesOrSplitsWithItsSenseColumn)
{
    ScopedMotionPolicy still(false);
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        NavigatorWindow root(QSize(480, 800));
        // The task stays pending for as long as the sheet is open; its completion at the end of
        // the loop is the sign that the sheet has really closed.
        auto showing = TestSupport::start(
            showCommentaryConsensusSheet(root.page, QStringLiteral("Psalms 23:1"), std::nullopt, sheetTestVoices(), split));
        SheetRoute *route = openSheet(root);
        ASSERT_NE(route, nullptr);
        auto *sheet = route->panel()->findChild<CommentaryConsensusSheet *>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->title(), QStringLiteral("How the commentators read Psalms 23:1"));
        // The split form has one fixed height and no limits, the other can be dragged between two.
        // Taken over the 800 pixel window, that is 536 for split, and otherwise a start at 680
        // with a range from 320 to 760.
        EXPECT_EQ(route->shape().heightFraction, split ? 0.67 : 0.85);
        EXPECT_EQ(route->shape().minHeightFraction, split ? std::nullopt : std::optional<double>(0.4));
        EXPECT_EQ(route->shape().maxHeightFraction, split ? std::nullopt : std::optional<double>(0.95));
        // A handle makes sense just where the height can be dragged.
        EXPECT_EQ(sheet->handle() != nullptr, !split);
        auto *view = sheet->findChild<CommentaryConsensusView *>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->splitLayout() != nullptr, split);
        // The close button sits in a different place in each form: inside the split layout, or on
        // the sheet itself. Looking in the wrong one would give no button to tap.
        QWidget *close = split ? view->splitLayout()->closeButton() : sheet->closeButton();
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->toolTip(), QStringLiteral("Close"));
        TestSupport::tapCentre(close);
        // The closing animation also needs its frames moved by hand before the pending task can
        // complete.
        root.frames.advanceInFrames(400ms);
        ASSERT_TRUE(TestSupport::waitFor([&] { return showing.isReady(); }));
    }
}

class RangeConsensusSheetTest : public BackendTest
{
protected:
    RangeConsensusSheetTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        ranges = std::make_unique<RangeConsensusService>(RangeConsensusDeps{&prefs, ai.get()});
    }

    // Verses 1 to 3, which the sheet's title joins with an en dash.
    static ConsensusRange psalmRange() { return ConsensusRange(QStringLiteral("psalms"), QStringLiteral("Psalms"), 23, 1, 3); }
    // The two lists go together by position: the first entry of texts holds what the first author
    // in the roster wrote, each piece with the verses it covers. Adding an author means adding to
    // both.
    static Json roster()
    {
        return Json::parse(R"({
            "roster":[{"author":"Matthew Henry","category":"Puritans","commentator_id":"mhcc"},
                      {"author":"C. H. Spurgeon","category":"Western Theology","commentator_id":"tdavid"}],
            "texts":[[{"text":"The Lord is my shepherd.","verses":[1]}],[{"text":"David's heavenly pastoral.","verses":[1,2]}]]})");
    }
    // Counts the requests since the fixture was set up, so a second opening that asked again would
    // raise it to 2.
    qsizetype generations() const { return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")).size(); }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<RangeConsensusService> ranges;
};

TEST_F(RangeConsensusSheetTest, TheRangeSheetStreamsItsVoicesAndReopenedShowsTheKeptResult)
{
    ScopedMotionPolicy still(false);
    // The full reply is the roster with the fields of the comparison laid over it; a field present
    // in both takes the comparison's value.
    Json output = roster();
    const Json consensus = consensusReplyOutput();
    for (const auto &[key, value] : consensus.items()) {
        output[key] = value;
    }
    // The roster is also sent ahead as a status event, so the authors are on their way before the
    // first piece of the written reply.
    Json status = roster();
    status["type"] = "status";
    Json events = Json::array({status});
    for (const Json &event : consensusDeltaEvents(output, consensusReplyCuts())) {
        events.push_back(event);
    }
    Json script = consensusStreamScript(events);
    // Slow enough, at 60 milliseconds an event, for the running phase to be seen before the run is
    // done.
    script["reply"]["interval_ms"] = 60;
    emulator.scriptFunction(QStringLiteral("ai-generate"), script);

    NavigatorWindow root(QSize(480, 900));
    // The service is passed in from the fixture and used again for the second opening, which is
    // what lets the finished range be found there.
    auto showing = TestSupport::start(showRangeConsensusSheet(root.page, psalmRange(), false, ranges.get()));
    SheetRoute *route = openSheet(root);
    ASSERT_NE(route, nullptr);
    auto *sheet = route->panel()->findChild<RangeConsensusSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("How the commentators read Psalms 23:1\u20133"));
    auto *view = sheet->findChild<RangeConsensusView *>();
    ASSERT_NE(view, nullptr);
    // Waiting for running first proves that the sheet started a run; waiting for done alone would
    // also accept a kept result.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->model().phase() == RangeConsensusPhase::running; }, 10s));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->model().phase() == RangeConsensusPhase::done; }, 10s));
    TestSupport::pumpFrame();
    EXPECT_EQ(view->findChildren<ConsensusReadingRow *>().size(), 2);
    TestSupport::tapCentre(sheet->closeButton());
    root.frames.advanceInFrames(400ms);
    // The first sheet has to be completely gone before the second opens, or the search below could
    // find its view instead.
    ASSERT_TRUE(TestSupport::waitFor([&] { return showing.isReady(); }));

    // Opened again: the kept result at once, nothing asked.
    auto again = TestSupport::start(showRangeConsensusSheet(root.page, psalmRange(), false, ranges.get()));
    route = openSheet(root);
    ASSERT_NE(route, nullptr);
    auto *kept = route->panel()->findChild<RangeConsensusView *>();
    ASSERT_NE(kept, nullptr);
    // The phase alone does not show where the result came from. The unchanged request count at the
    // end does: one for the first opening, none for this one.
    ASSERT_TRUE(TestSupport::waitFor([&] { return kept->model().phase() == RangeConsensusPhase::done; }, 10s));
    EXPECT_EQ(kept->model().voices().size(), 2);
    EXPECT_EQ(generations(), 1);
}
