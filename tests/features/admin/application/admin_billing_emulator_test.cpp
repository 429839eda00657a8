/*
 * Sends activity reports to the local backend as a signed-in admin, then reads them back through
 * AdminBillingService and checks the decoded figures. Each test first records what a device would
 * report, next fetches a snapshot, and last compares every section with the numbers it sent. This
 * ties three things together: the report's parameter names, the backend's totals and the
 * dashboard's decoders. Reports must be stored before the fetch, and a section without reports is
 * expected to be absent.
 */
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_insights_models.h"
#include "features/admin/application/admin_onboarding_models.h"
#include "features/admin/application/admin_theme_models.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// The dashboard's client and decoders over the local backend's own answers: what an
// operator of `make run` sees.
class AdminBillingEmulatorTest : public BackendTest
{
protected:
    // The admin list spells the address with capitals and the sign-in uses lower case, so the
    // isAdmin expectation below also relies on the match ignoring case.
    AdminBillingEmulatorTest()
    {
        emulator.setAdmins({QStringLiteral("Admin@Example.com")});
        client = makeClient(secrets);
        userId = signIn(*client, QStringLiteral("admin@example.com"));
    }

    // The date comes from the fixture's clock in local time, not from the machine's date, so the
    // reports fall on the day that clock calls today.
    QString today() const { return clock.now().toLocalTime().date().toString(Qt::ISODate); }
};

TEST_F(AdminBillingEmulatorTest, EveryReplyDecodesWithTheDashboardsDecoders)
{
    // Ties dev-1 to the signed-in account. The later figures rest on this row: one user with a
    // device, none without, and no guest device.
    TestSupport::runTask(client->upsert(QStringLiteral("user_devices"),
        Json::array({Json{{"id", "dev-1"}, {"user_id", ss(userId)}, {"platform", "linux"}}}), QStringLiteral("user_id,id")));
    // The lexicon screen gets opens but no time, so it counts towards the two screens while only
    // reader has a duration to average.
    TestSupport::runTask(client->rpc(QStringLiteral("record_feature_activity"),
        Json{{"p_device_id", "dev-1"}, {"p_day", ss(today())}, {"p_platform", "linux"}, {"p_screen_opens", {{"reader", 2}, {"lexicon", 1}}},
            {"p_screen_ms", {{"reader", 125000}}}}));
    TestSupport::runTask(client->rpc(QStringLiteral("record_bible_activity"),
        Json{{"p_device_id", "dev-1"}, {"p_day", ss(today())}, {"p_platform", "linux"}, {"p_opens", 3}, {"p_sheet_opens", {{"word", 2}}}}));
    // The scripted reply answers the generation call. That single call is what the kinds,
    // totalRequests, health and topUsers expectations count.
    emulator.scriptFunction(QStringLiteral("ai-generate"), Json::parse(R"({"times":0,"reply":{"mode":"json","body":{"output":{}}}})"));
    TestSupport::runTask(client->invokeFunction(QStringLiteral("ai-generate"), Json{{"kind", "interpretive_weight"}}));

    // The service is given a bare pointer, so the fixture's client has to stay alive as long as
    // the service is used.
    const AdminBillingService service(client.get());
    EXPECT_EQ(TestSupport::runTask(service.isAdmin()), std::optional<bool>(true));

    const AdminBillingSnapshot snapshot = TestSupport::runTask(service.fetch(168));
    EXPECT_EQ(snapshot.hours, 168);
    // Nothing here reports spending, so the total is zero and the vendor list is empty, yet the
    // metrics are still present.
    EXPECT_EQ(snapshot.totalSpendUsd, 0.0);
    EXPECT_TRUE(snapshot.vendors.isEmpty());
    ASSERT_TRUE(snapshot.metrics);
    const AdminMetrics &metrics = *snapshot.metrics;
    ASSERT_TRUE(metrics.users);
    EXPECT_EQ(metrics.users->total, 1);
    EXPECT_EQ(metrics.users->withDevice, 1);
    // The field is optional: 0 is a known count, which differs from a backend that gave none.
    EXPECT_EQ(metrics.users->noDevice, std::optional<qint64>(0));
    ASSERT_TRUE(metrics.devices);
    EXPECT_EQ(metrics.devices->total, 1);
    EXPECT_EQ(metrics.devices->guests, 0);
    ASSERT_EQ(metrics.kinds.size(), 1);
    EXPECT_EQ(metrics.kinds[0].label(), QStringLiteral("Interpretive weight"));
    EXPECT_EQ(metrics.kinds[0].ownersLabel(), QStringLiteral("1 account"));
    EXPECT_EQ(metrics.totalRequests(), 1);
    ASSERT_EQ(metrics.health.size(), 1);
    EXPECT_EQ(metrics.health[0].ok, 1);
    ASSERT_EQ(metrics.topUsers.size(), 1);
    // An account is shown by the first eight characters of its id, not by the whole id.
    EXPECT_EQ(metrics.topUsers[0].ref, userId.left(8));
    EXPECT_FALSE(metrics.topUsers[0].isDevice());
    ASSERT_EQ(metrics.platforms.size(), 1);
    EXPECT_EQ(metrics.platforms[0].label(), QStringLiteral("Linux"));

    ASSERT_TRUE(metrics.features);
    EXPECT_EQ(metrics.features->people, 1);
    EXPECT_EQ(metrics.features->screenCount, 2);
    const std::optional<ScreenUsage> reader = metrics.features->screenFor(QStringLiteral("reader"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->opens, 2);
    // 125000 ms become 125 seconds for the one person who reported. Dividing by the two opens
    // would have given 62.5, so the average is not per open.
    EXPECT_EQ(reader->avgSeconds, 125);
    ASSERT_TRUE(metrics.bible);
    EXPECT_EQ(metrics.bible->opens, 3);
    // The one person who used the page also opened a drawer, hence 100.
    EXPECT_EQ(metrics.bible->sheetSharePercent(), std::optional<qint64>(100));
    ASSERT_EQ(metrics.bible->sheets.size(), 1);
    EXPECT_EQ(metrics.bible->sheets[0].source, QStringLiteral("word"));
    EXPECT_FALSE(metrics.insights);
    EXPECT_FALSE(metrics.themes);
    EXPECT_FALSE(metrics.onboarding);

    // Sections nobody reported are absent, so their decoders answer none.
    EXPECT_FALSE(TestSupport::runTask(service.fetchOnboardingFunnel(24)));
    EXPECT_FALSE(TestSupport::runTask(service.fetchDevotionalUsage(24)));
    EXPECT_FALSE(TestSupport::runTask(service.fetchPathsUsage(24)));
    // Unlike the three sections above, evals answers an object with empty lists when there is
    // nothing to show.
    EXPECT_EQ(TestSupport::runTask(service.fetchEvals(24)), Json::parse(R"({"evals":[],"latency":[]})"));
}

// The Insights and theme reporters' days decode as the cards read them.
TEST_F(AdminBillingEmulatorTest, TheInsightsAndThemeDaysDecodeAsTheirCardsReadThem)
{
    // The keys both reports need. Each report starts as a copy and adds its own with update(), so
    // the two share device and day.
    const Json day = {{"p_device_id", "dev-1"}, {"p_day", ss(today())}, {"p_platform", "linux"}};
    Json insights = day;
    // The key b_1_john comes back as the label "1 John", and 42000 ms of one section as 42
    // seconds.
    insights.update(Json{{"p_opens", 2}, {"p_scope_opens", {{"book", 2}}}, {"p_books", {{"b_1_john", 2}}},
        {"p_section_views", {{"terms", 3}}}, {"p_section_ms", {{"terms", 42000}}}, {"p_section_touches", {{"terms", 1}}}});
    TestSupport::runTask(client->rpc(QStringLiteral("record_insights_activity"), insights));
    Json theme = day;
    theme.update(Json{
        {"p_theme", "stained_glass"}, {"p_theme_chosen", true}, {"p_picks", {{"stained_glass", 2}}}, {"p_sources", {{"settings", 2}}}});
    TestSupport::runTask(client->rpc(QStringLiteral("record_theme_activity"), theme));

    // The temporary service lives until the end of this statement, and runTask has returned the
    // snapshot by then.
    const AdminBillingSnapshot snapshot = TestSupport::runTask(AdminBillingService(client.get()).fetch(24));
    // The order of the checks matters: metrics must be present before its sections may be read
    // through the pointer.
    ASSERT_TRUE(snapshot.metrics && snapshot.metrics->insights && snapshot.metrics->themes);
    const InsightsUsage &reading = *snapshot.metrics->insights;
    EXPECT_EQ(reading.opens, 2);
    EXPECT_EQ(reading.sectionCount, 1);
    ASSERT_EQ(reading.sections.size(), 1);
    EXPECT_EQ(reading.sections[0].section, QStringLiteral("terms"));
    EXPECT_EQ(reading.sections[0].views, 3);
    EXPECT_EQ(reading.sections[0].touchedPeople, 1);
    EXPECT_EQ(reading.sections[0].avgSeconds, 42);
    ASSERT_EQ(reading.books.size(), 1);
    EXPECT_EQ(reading.books[0].label(), QStringLiteral("1 John"));
    const ThemeUsage &themes = *snapshot.metrics->themes;
    EXPECT_EQ(themes.devices, 1);
    EXPECT_EQ(themes.chosen, 1);
    // Pickers counts people and taps counts picks, so one device that picked twice gives 1 and 2.
    EXPECT_EQ(themes.pickers, 1);
    EXPECT_EQ(themes.taps, 2);
    ASSERT_EQ(themes.inUse.size(), 1);
    EXPECT_EQ(themes.inUse[0].theme, QStringLiteral("stained_glass"));
    ASSERT_EQ(themes.sources.size(), 1);
    EXPECT_EQ(themes.sources[0].key, QStringLiteral("settings"));
}

// The intro's reports make the funnel its card reads; the devotional and Paths days come
// back as their sections' objects.
TEST_F(AdminBillingEmulatorTest, TheOnboardingRunsAndTheDevotionalAndPathsDaysComeBackAsTheirSections)
{
    const Json run
        = {{"p_device_id", "dev-1"}, {"p_platform", "linux"}, {"p_slide", "appearance"}, {"p_slide_index", 1}, {"p_step", "profile"},
            {"p_status", "completed"}, {"p_restart", false}, {"p_skipped_tour", false}, {"p_slide_ms", {{"appearance", 3000}}}};
    TestSupport::runTask(client->rpc(QStringLiteral("record_onboarding_progress"), run));
    // The fixed part is parsed from text; device and day are added afterwards because the day
    // depends on the clock.
    Json devotional = Json::parse(R"({"p_platform":"linux","p_opens":2,"p_sessions_started":1,"p_sessions_completed":1,
        "p_quiz_right":0,"p_quiz_wrong":0,"p_max_level":1,"p_streak":3,"p_banked":true,"p_steps_done":1,"p_plan_chapters":0,
        "p_plan_books":0,"p_reading_mode":"curated"})");
    devotional.update(Json{{"p_device_id", "dev-1"}, {"p_day", ss(today())}});
    TestSupport::runTask(client->rpc(QStringLiteral("record_devotional_activity"), devotional));
    // Four easy questions answered and three right make the accuracy of 0.75 checked below.
    Json paths = Json::parse(R"({"p_platform":"linux","p_opens":1,"p_paths_started":0,"p_paths_completed":0,"p_trivia_started":1,
        "p_trivia_completed":1,"p_trivia_chapters":0,"p_paths_done":0,"p_chapters_done":2,"p_books_done":0,"p_best_medium_run":0,
        "p_best_hard_run":0,"p_banked":false,"p_trivia_answers":{"easy":4},"p_trivia_right":{"easy":3}})");
    paths.update(Json{{"p_device_id", "dev-1"}, {"p_day", ss(today())}});
    TestSupport::runTask(client->rpc(QStringLiteral("record_paths_activity"), paths));

    const AdminBillingService service(client.get());
    const AdminBillingSnapshot snapshot = TestSupport::runTask(service.fetch(24));
    ASSERT_TRUE(snapshot.metrics && snapshot.metrics->onboarding);
    const OnboardingFunnel &funnel = *snapshot.metrics->onboarding;
    EXPECT_EQ(funnel.started, 1);
    EXPECT_EQ(funnel.completed, 1);
    // The report names only the profile step, yet the funnel has two: the carousel comes before
    // it.
    ASSERT_EQ(funnel.steps.size(), 2);
    EXPECT_EQ(funnel.steps[0].step, QStringLiteral("carousel"));
    EXPECT_EQ(funnel.steps[1].label(), QStringLiteral("Profile step"));
    ASSERT_EQ(funnel.slideReach.size(), 1);
    EXPECT_EQ(funnel.slideReach[0].reached, 1);
    ASSERT_EQ(funnel.dwell.size(), 1);
    EXPECT_EQ(funnel.guestStats.completedAsGuest, 0);
    // This test stores no user_devices row; the report was made while signed in, and the run
    // counts as one with an account.
    EXPECT_EQ(funnel.guestStats.completedWithAccount, 1);
    ASSERT_EQ(funnel.finishers.size(), 1);
    EXPECT_EQ(funnel.finishers[0].deviceId, QStringLiteral("dev-1"));
    // Only the presence of the finishing time and the duration is checked, not their values.
    EXPECT_TRUE(funnel.finishers[0].completedAt);
    EXPECT_TRUE(funnel.finishers[0].minutes);

    ASSERT_TRUE(snapshot.metrics->devotional && snapshot.metrics->paths);
    const DevotionalUsage &days = *snapshot.metrics->devotional;
    EXPECT_EQ(days.users, 1);
    EXPECT_EQ(days.bankedDays, 1);
    EXPECT_EQ(days.reading.readingDays, 1);
    ASSERT_EQ(days.modes.size(), 1);
    EXPECT_EQ(days.modes[0].label(), QStringLiteral("Curated rotation"));
    // The series ends on the day of the clock passed in. It has to be the clock today() reads, or
    // the reported day could miss the single slot.
    EXPECT_EQ(days.usersSeries(1, clock), QList<double>({1}));
    const PathsUsage &play = *snapshot.metrics->paths;
    EXPECT_EQ(play.triviaAnswers(), 4);
    // The accuracy is optional, so it is asserted before the next line dereferences it.
    ASSERT_TRUE(play.accuracy());
    EXPECT_DOUBLE_EQ(*play.accuracy(), 0.75);
    EXPECT_EQ(play.reach.walkers, 1);

    // Every call came from the admin: the sections' own reports leave them out.
    EXPECT_FALSE(TestSupport::runTask(service.fetchOnboardingFunnel(24)));
    // The snapshot above did include these days. The separate calls ask with includeAdminRuns set
    // to false, so the same reports yield nothing here.
    EXPECT_FALSE(TestSupport::runTask(service.fetchDevotionalUsage(24)));
    EXPECT_FALSE(TestSupport::runTask(service.fetchPathsUsage(24)));
}

TEST_F(AdminBillingEmulatorTest, AnotherAccountIsRefusedTheSnapshot)
{
    auto readerClient = makeClient(secrets);
    signIn(*readerClient, QStringLiteral("reader@example.com"));
    const AdminBillingService service(readerClient.get());
    // A refusal takes two forms: isAdmin answers a plain false, while fetch throws, so a caller of
    // fetch must be ready to catch it.
    EXPECT_EQ(TestSupport::runTask(service.isAdmin()), std::optional<bool>(false));
    EXPECT_THROW(TestSupport::runTask(service.fetch(24)), AdminBillingForbidden);
}

} // namespace
