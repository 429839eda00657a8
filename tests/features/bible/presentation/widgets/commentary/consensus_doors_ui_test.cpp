// The doors under a comparison over the generated KJV and the local backend: the verses a
// reference preselects on the grid, a pick that starts the range (or finds it held) and
// opens its sheet, and a door gone before the pick.

#include "features/bible/presentation/widgets/commentary/consensus_doors.h"

#include "bootstrap/feature_views.h"
#include "features/bible/application/commentary/range_consensus_view_model.h"
#include "features/bible/presentation/widgets/reading_surface/rainbow_header_pill.h"
#include "features/bible/presentation/widgets/commentary/range_consensus_view.h"
#include "features/commentary_summary/application/chapter_summary_service.h"
#include "features/commentary_summary/presentation/screens/chapter_voices_sheet.h"
#include "features/commentary_summary/presentation/widgets/chapter_voices_rows.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"

#include "../../../../../shared/widgets/navigator_test_page.h"
#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "generated_kjv_text.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The id, display name and chapter used by both tests. The id and name come back in the
// ConsensusRange keys, and the name and chapter in the labels the doors are expected to speak.
const ChapterScope kDoorsScope{QStringLiteral("psalms"), QStringLiteral("Psalms"), 23};

// Builds one scripted answer to a generation: a roster of two commentators and their verse-marked
// texts, joined by the shared consensus output. A key present in both takes the value from the
// shared output, because the loop assigns over what was parsed.
Json doorsRangeReply()
{
    Json output = Json::parse(R"({
        "roster":[{"author":"Matthew Henry","category":"Puritans","commentator_id":"mhcc"},
                  {"author":"C. H. Spurgeon","category":"Western Theology","commentator_id":"tdavid"}],
        "texts":[[{"text":"The Lord is my shepherd.","verses":[1]}],[{"text":"David's heavenly pastoral.","verses":[1,2]}]]})");
    // Held in a named variable because items() only refers to the object; a temporary would be
    // gone before the loop body ran.
    const Json consensus = consensusReplyOutput();
    for (const auto &[key, value] : consensus.items()) {
        output[key] = value;
    }
    return consensusJsonScript(200, Json{{"output", output}});
}

// Holds everything the doors point to. Members are destroyed in reverse order, so root, declared
// last, takes the page and the doors on it down while the services in their deps still exist.
class ConsensusDoorsTest : public BackendTest
{
protected:
    ConsensusDoorsTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        ranges = std::make_unique<RangeConsensusService>(RangeConsensusDeps{&prefs, ai.get()});
        summaries = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
        // Scripted once for the whole test. The second test makes two generations, for verse 1 and
        // for verse 2, and both are answered from this script.
        emulator.scriptFunction(QStringLiteral("ai-generate"), doorsRangeReply());
    }

    void SetUp() override
    {
        installFeatureViews();
        // A skip here returns from SetUp and the test body does not run, so the tests may use
        // kjv.text without checking it again.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
    }

    // Makes a fresh set of raw pointers into the fixture for each ConsensusDoors. The picker and
    // the doors share root.frames, so one advanceInFrames moves the motion of both.
    ConsensusDoorsDeps deps()
    {
        ConsensusDoorsDeps made;
        made.ranges = ranges.get();
        made.split = false;
        made.picker.text = &kjv.text;
        made.picker.ticker = &root.frames;
        made.picker.scheduler = &scheduler;
        made.summaries = summaries.get();
        made.ticker = &root.frames;
        return made;
    }
    // Looks only at the topmost route, so a sheet lying under another one is not found. The result
    // is null when the top is not a sheet, has no panel, or holds no T below its panel. It finds a
    // sheet as well as a view nested inside one.
    template<typename T>
    T *onTop() const
    {
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route && route->panel() ? route->panel()->findChild<T *>() : nullptr;
    }
    // Runs the opening motion through, then waits for the verses, which do not arrive with the
    // frames alone. The sheet is looked up again at the end and may be null, so callers assert it
    // before use.
    PassagePickerSheet *picker()
    {
        root.frames.advanceInFrames(400ms);
        TestSupport::waitFor([this] { return onTop<PassagePickerSheet>() && onTop<PassagePickerSheet>()->versesReady(); });
        TestSupport::pumpFrame();
        return onTop<PassagePickerSheet>();
    }
    // A running total of the requests the emulator has received. The tests compare totals: 0 after
    // dismissals, 1 after the first pick, 2 after the pick of another verse.
    qsizetype generations() const { return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")).size(); }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<RangeConsensusService> ranges;
    std::unique_ptr<ChapterSummaryService> summaries;
    FakeScheduler scheduler;
    NavigatorWindow root{QSize(800, 1000)};
};

} // namespace

TEST_F(ConsensusDoorsTest, TheRangeDoorOpensTheChapterWithTheComparedVersesChosen)
{
    // Both the en dash and the hyphen are read as a range, reversed ends are put in order (3–1
    // selects 1 to 3), and a chapter without a verse preselects nothing.
    const struct
    {
        const char *reference;
        PassagePickerSelection selection;
    } cases[] = {
        {"Psalms 23:1", {1, 1}},
        {"Psalms 23:1\u20133", {1, 3}},
        {"Psalms 23:1-3", {1, 3}},
        {"Psalms 23:3\u20131", {1, 3}},
        {"Psalms 23", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reference);
        auto *doors = new ConsensusDoors(kDoorsScope, {}, QString::fromUtf8(c.reference), root.page, deps());
        // No layout places the doors here, so they get a size by hand; the tap below aims at the
        // centre of the pill.
        doors->resize(600, 60);
        doors->show();
        // No voices: the range door alone.
        EXPECT_EQ(doors->chapterDoor(), nullptr);
        ASSERT_NE(doors->rangeDoor(), nullptr);
        EXPECT_EQ(doors->rangeDoor()->pill()->bounce()->accessibleName(),
            QStringLiteral("Compare the commentators on a range of verses of Psalms 23: pick the verses on a grid"));
        TestSupport::tapCentre(doors->rangeDoor()->pill()->bounce());
        PassagePickerSheet *sheet = picker();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->step(), PassagePickerStep::verses);
        EXPECT_EQ(sheet->chapter(), 23);
        EXPECT_EQ(sheet->selection(), c.selection);
        // Dismissed: nothing opens, nothing starts.
        closePopup(sheet);
        // Lets the sheet finish closing, so that picker() in the next case cannot find this one on
        // top and check the wrong selection.
        root.frames.advanceInFrames(400ms);
        TestSupport::pumpFrame();
        EXPECT_EQ(onTop<RangeConsensusSheet>(), nullptr);
        delete doors;
    }
    // Checked once after the loop, so it covers all five openings and dismissals together.
    EXPECT_EQ(generations(), 0);

    // With voices the chapter door comes first and opens the chapter voices sheet.
    CommentaryEntry entry;
    entry.author = QStringLiteral("Matthew Henry");
    entry.text = QStringLiteral("The Lord is my shepherd.");
    entry.book = QStringLiteral("Psalms");
    entry.chapter = 23;
    entry.verse = 1;
    // One entry makes one voice, which is enough for the chapter door to exist; the cases above
    // passed no voices and got a null chapterDoor().
    auto *doors = new ConsensusDoors(kDoorsScope, groupCommentaryVoices({entry}), QStringLiteral("Psalms 23:1"), root.page, deps());
    doors->resize(600, 60);
    doors->show();
    ASSERT_NE(doors->chapterDoor(), nullptr);
    EXPECT_EQ(ConsensusChapterDoor::labelFor(kDoorsScope), QStringLiteral("Summarize a commentator on Psalms 23"));
    EXPECT_EQ(doors->chapterDoor()->pill()->bounce()->accessibleName(),
        QStringLiteral("Summarize one of the 1 commentators on all of Psalms 23, in their own words"));
    TestSupport::tapCentre(doors->chapterDoor()->pill()->bounce());
    root.frames.advanceInFrames(400ms);
    TestSupport::pumpFrame();
    auto *voices = onTop<ChapterVoicesSheet>();
    ASSERT_NE(voices, nullptr);
    EXPECT_EQ(voices->head()->title(), QStringLiteral("Psalms 23 \u00B7 one page each"));
    closePopup(voices);
    root.frames.advanceInFrames(400ms);
    TestSupport::pumpFrame();
}

// Follows two ranges through the service: verse 1 with its sheet opened and then asked for again,
// and verse 2 picked after its door was deleted.
TEST_F(ConsensusDoorsTest, APickStartsTheRangeUnlessHeldAndItsSheetOpensOnlyWhileTheDoorIsThere)
{
    // Picked: the range of all commentators starts at once, and its sheet shows it.
    auto *doors = new ConsensusDoors(kDoorsScope, {}, QStringLiteral("Psalms 23:1"), root.page, deps());
    doors->resize(600, 60);
    doors->show();
    TestSupport::tapCentre(doors->rangeDoor()->pill()->bounce());
    PassagePickerSheet *sheet = picker();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->primaryButton()->label().startsWith(QStringLiteral("Compare"))) << sheet->primaryButton()->label().toStdString();
    TestSupport::tapCentre(sheet->primaryButton());
    // Each poll also moves the manual frames on by 50 ms, so the picker can close and the
    // comparison's sheet can open while the wait runs.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        root.frames.advanceInFrames(50ms);
        return onTop<RangeConsensusSheet>() != nullptr;
    }));
    auto *view = onTop<RangeConsensusView>();
    ASSERT_NE(view, nullptr);
    // The reply comes over the local backend in real time, not on the manual ticker, hence the
    // longer limit.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->model().phase() == RangeConsensusPhase::done; }, 10s));
    EXPECT_EQ(generations(), 1);
    // First and last verse are both 1, the selection the picker took from "Psalms 23:1" and the
    // test left as it was.
    const ConsensusRange range(QStringLiteral("psalms"), QStringLiteral("Psalms"), 23, 1, 1);
    EXPECT_TRUE(ranges->inSession(range));
    closePopup(onTop<RangeConsensusSheet>());
    root.frames.advanceInFrames(400ms);

    // Held in memory: a pick asks nothing more.
    consensusRangePicked(*ranges, QStringLiteral("psalms"), QStringLiteral("Psalms"), 23, 1, 1);
    EXPECT_EQ(generations(), 1);

    // The door gone before the pick: the comparison starts, no sheet opens.
    delete doors;
    auto *other = new ConsensusDoors(kDoorsScope, {}, QStringLiteral("Psalms 23:2"), root.page, deps());
    other->resize(600, 60);
    other->show();
    TestSupport::tapCentre(other->rangeDoor()->pill()->bounce());
    sheet = picker();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selection(), (PassagePickerSelection{2, 2}));
    // The sheet belongs to the window's route and not to the door, so the pointer stays usable and
    // its button can still be tapped after this delete.
    delete other;
    TestSupport::tapCentre(sheet->primaryButton());
    // The request is awaited first and the kept result after it, so a failure tells whether the
    // run never started or never finished.
    ASSERT_TRUE(TestSupport::waitFor([&] { return generations() == 2; }, 10s));
    const ConsensusRange second(QStringLiteral("psalms"), QStringLiteral("Psalms"), 23, 2, 2);
    // The run goes on without a sheet and is kept.
    ASSERT_TRUE(TestSupport::waitFor([&] { return ranges->inSession(second).has_value(); }, 10s));
    // Gives a sheet the time it would need to appear; checked at once, the absence below would
    // prove nothing.
    root.frames.advanceInFrames(400ms);
    TestSupport::pumpFrame();
    EXPECT_EQ(onTop<RangeConsensusSheet>(), nullptr);
}
