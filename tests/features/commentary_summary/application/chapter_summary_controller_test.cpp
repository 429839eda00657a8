// The summary screen's controller against the local backend: a kept summary at once, a
// run another view started joined, start-at-once, the question first, waiting out another
// reader's writing with a poll every 6 s, and the texts of failures.

#include "features/commentary_summary/application/chapter_summary_controller.h"

#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// Drives the summary controller through its phases against an emulated backend whose ai-generate
// replies are scripted for each case. Loading ends in done for a kept summary, joins a run already
// going for the same chapter, or else starts or asks, depending on the start-at-once flag. When
// the backend answers that the summary is already being written, the controller waits and polls
// the standing until it is ready, then requests the summary again. Polls and timeouts follow the
// fixture's scheduler, which the tests advance by hand, while replies arrive through the event
// loop and have to be waited for.
Json controllerSummaryOutput()
{
    return Json::parse(R"({"commentator_id":"mhcc","book_id":"psalms","chapter":23,"headline":"The Lord provides.",
        "movements":[{"from":1,"to":6,"title":"Provision","summary":"He feeds and leads.","share":1.0}]})");
}

// The fixture owns the preferences, the AI client and the service, and passes plain pointers
// between them. Members are destroyed in reverse order, so the service goes before the client and
// the preferences it points to; keep that order when adding a member. Summary writing and standing
// polls share one endpoint, so the two counters tell them apart by the request body.
class ChapterSummaryControllerTest : public BackendTest
{
protected:
    ChapterSummaryControllerTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    std::unique_ptr<ChapterSummaryController> controller(bool startAtOnce = false)
    {
        return std::make_unique<ChapterSummaryController>(
            startAtOnce, QStringLiteral("psalms"), 23, QStringLiteral("mhcc"), service.get(), &scheduler);
    }
    void script(const Json &replies)
    {
        // Earlier scripts are dropped first, so a case is not answered by replies left over from
        // the one before.
        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        emulator.scriptFunction(QStringLiteral("ai-generate"), replies);
    }
    int summaryRequests() const
    {
        int count = 0;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))) {
            // A standing poll carries a mode, which the scripts below match as quote; a request to
            // write a summary has none.
            if (!request.bodyJson().contains("mode")) {
                ++count;
            }
        }
        return count;
    }
    int standingRequests() const
    {
        return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")) - summaryRequests();
    }
    static bool reaches(ChapterSummaryController &c, ChapterSummaryPhase phase)
    {
        // The 5 s are real time for replies to come in; they do not move the scheduler on, so
        // waiting here cannot set off a poll.
        return TestSupport::waitFor([&] { return c.phase() == phase; }, 5s);
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
};

} // namespace

TEST_F(ChapterSummaryControllerTest, AKeptSummaryAJoinedRunStartAtOnceOrTheQuestion)
{
    // Kept on the device: done without a request.
    TestSupport::runTask(
        service->cache().putSummary(QStringLiteral("mhcc:psalms:23"), ChapterSummary::fromJson(controllerSummaryOutput())));
    // Built without start-at-once, so reaching done shows that the kept summary is looked for
    // before the question is asked.
    auto kept = controller();
    kept->load();
    ASSERT_TRUE(reaches(*kept, ChapterSummaryPhase::done));
    EXPECT_EQ(kept->summary()->headline, QStringLiteral("The Lord provides."));
    EXPECT_EQ(summaryRequests(), 0);

    // Another view's run on another chapter: joined.
    script(consensusStreamScript(Json::array({Json{{"type", "status"}, {"verses", 3}, {"words", 10}}}), Json::object(), "stall"));
    // The run is started on the service itself, before any controller for chapter 5 exists.
    const auto running = service->start(QStringLiteral("psalms"), 5, QStringLiteral("mhcc"));
    auto joining
        = std::make_unique<ChapterSummaryController>(false, QStringLiteral("psalms"), 5, QStringLiteral("mhcc"), service.get(), &scheduler);
    joining->load();
    ASSERT_TRUE(reaches(*joining, ChapterSummaryPhase::running));
    // The same run object, not a second run for the same chapter.
    EXPECT_EQ(joining->run(), running);
    // The stalled stream gives up after 60 s of silence, so nothing is left in flight.
    ASSERT_TRUE(TestSupport::waitFor([&] { return running->status().value().has_value(); }, 5s));
    scheduler.advance(61s);
    ASSERT_TRUE(reaches(*joining, ChapterSummaryPhase::failed));

    // Nothing kept, nothing running: start at once, or ask first.
    service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    script(consensusJsonScript(200, Json{{"output", controllerSummaryOutput()}}));
    // Chapters 1 and 2 have no kept summary and no run, so the start-at-once flag alone decides
    // between asking and writing.
    auto asking
        = std::make_unique<ChapterSummaryController>(false, QStringLiteral("psalms"), 1, QStringLiteral("mhcc"), service.get(), &scheduler);
    asking->load();
    ASSERT_TRUE(reaches(*asking, ChapterSummaryPhase::needsConfirm));
    auto writing
        = std::make_unique<ChapterSummaryController>(true, QStringLiteral("psalms"), 2, QStringLiteral("mhcc"), service.get(), &scheduler);
    writing->load();
    ASSERT_TRUE(reaches(*writing, ChapterSummaryPhase::done));
    asking->start();
    // Checked without waiting: start changes the phase before it returns, and the reply comes
    // later.
    EXPECT_EQ(asking->phase(), ChapterSummaryPhase::running);
    ASSERT_TRUE(reaches(*asking, ChapterSummaryPhase::done));
}

TEST_F(ChapterSummaryControllerTest, AnotherReadersWritingIsWaitedOutWithAPollEverySixSeconds)
{
    const Json notReady
        = Json{{"book_id", "psalms"}, {"items", Json::array({Json{{"commentator_id", "mhcc"}, {"chapter", 23}, {"ready", false}}})}};
    const Json ready
        = Json{{"book_id", "psalms"}, {"items", Json::array({Json{{"commentator_id", "mhcc"}, {"chapter", 23}, {"ready", true}}})}};
    // Polls are matched by their quote mode: the first two are told not ready, and later ones
    // ready. Requests without that mode fall through to the last two replies, first a 409 with
    // in_progress and then the finished summary.
    script(Json{{"replies",
        Json::array({Json{{"match", {{"body", {{"mode", "quote"}}}}}, {"times", 2}, {"reply", {{"mode", "json"}, {"body", notReady}}}},
            Json{{"match", {{"body", {{"mode", "quote"}}}}}, {"times", 0}, {"reply", {{"mode", "json"}, {"body", ready}}}},
            Json{{"times", 1}, {"reply", {{"mode", "json"}, {"status", 409}, {"body", {{"in_progress", true}}}}}},
            Json{{"times", 0}, {"reply", {{"mode", "json"}, {"body", {{"output", controllerSummaryOutput()}}}}}}})}});
    auto waiting = controller(true);
    int changes = 0;
    QObject::connect(waiting.get(), &ChapterSummaryController::changed, [&] { ++changes; });
    waiting->load();
    ASSERT_TRUE(reaches(*waiting, ChapterSummaryPhase::waiting));
    // The one request so far got the 409, which led to waiting and not to failed.
    EXPECT_EQ(summaryRequests(), 1);
    for (int tick = 1; tick <= 2; ++tick) {
        scheduler.advance(6s);
        // Time is moved one interval at a time, and the poll is awaited before the next step, so
        // tick 1 must give one request and tick 2 two.
        ASSERT_TRUE(TestSupport::waitFor([&] { return standingRequests() == tick; }, 5s)) << tick;
        // The request being counted does not mean its reply has been handled. Pumping events gives
        // the not-ready answer time to arrive before the phase is checked.
        TestSupport::pumpEventsFor(20ms);
        EXPECT_EQ(waiting->phase(), ChapterSummaryPhase::waiting) << tick;
    }
    scheduler.advance(6s);
    ASSERT_TRUE(reaches(*waiting, ChapterSummaryPhase::done));
    // Three polls, at 6, 12 and 18 s, the last one answered ready.
    EXPECT_EQ(standingRequests(), 3);
    // A ready standing does not carry the summary itself, so a second request fetches it: the
    // first got the 409, the second the output.
    EXPECT_EQ(summaryRequests(), 2);
    EXPECT_GE(changes, 4);
    // Done: no more ticks.
    scheduler.advance(30s);
    TestSupport::pumpEventsFor(20ms);
    EXPECT_EQ(standingRequests(), 3);
}

TEST_F(ChapterSummaryControllerTest, ADisposedWaitAsksNoMoreAndFailuresKeepTheirTexts)
{
    // The first poll gets a 500 and later ones an empty list, while summary requests keep getting
    // the 409, so nothing here can end the wait except disposing of it.
    script(Json{{"replies",
        Json::array({Json{{"match", {{"body", {{"mode", "quote"}}}}}, {"times", 1},
                         {"reply", {{"mode", "json"}, {"status", 500}, {"body", "oops"}}}},
            Json{{"match", {{"body", {{"mode", "quote"}}}}}, {"times", 0},
                {"reply", {{"mode", "json"}, {"body", {{"book_id", "psalms"}, {"items", Json::array()}}}}}},
            Json{{"times", 0}, {"reply", {{"mode", "json"}, {"status", 409}, {"body", {{"in_progress", true}}}}}}})}});
    auto waiting = controller(true);
    waiting->load();
    ASSERT_TRUE(reaches(*waiting, ChapterSummaryPhase::waiting));
    // A tick that fails changes nothing.
    scheduler.advance(6s);
    ASSERT_TRUE(TestSupport::waitFor([&] { return standingRequests() == 1; }, 5s));
    TestSupport::pumpEventsFor(20ms);
    EXPECT_EQ(waiting->phase(), ChapterSummaryPhase::waiting);
    waiting->dispose();
    // Ten intervals pass after the dispose, and the count stays at the one poll made before it.
    scheduler.advance(60s);
    TestSupport::pumpEventsFor(20ms);
    EXPECT_EQ(standingRequests(), 1);

    // The error text in a 400 reply reaches the reader unchanged.
    script(consensusJsonScript(400, Json{{"error", "The backend says no."}}));
    auto refused
        = std::make_unique<ChapterSummaryController>(true, QStringLiteral("psalms"), 7, QStringLiteral("mhcc"), service.get(), &scheduler);
    refused->load();
    ASSERT_TRUE(reaches(*refused, ChapterSummaryPhase::failed));
    EXPECT_EQ(refused->error(), QStringLiteral("The backend says no."));

    // Anything but a state error: the general sentence.
    script(Json{{"times", 0},
        {"reply", {{"mode", "raw"}, {"status", 200}, {"body_text", "{\"output\": {"}, {"content_type", "application/json"}}}});
    auto broken
        = std::make_unique<ChapterSummaryController>(true, QStringLiteral("psalms"), 8, QStringLiteral("mhcc"), service.get(), &scheduler);
    broken->load();
    ASSERT_TRUE(reaches(*broken, ChapterSummaryPhase::failed));
    EXPECT_EQ(broken->error(), QStringLiteral("Couldn't write this summary — try again."));
}
