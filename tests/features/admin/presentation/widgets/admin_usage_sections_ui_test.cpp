/*
 * Exercises the devotional and Paths usage views, from single cards up to the whole billing
 * screen. The first group signs in against the local emulator, queues replies to the billing
 * function, turns the "Include my activity" switches and waits for the section to show the fetched
 * record. The second group builds cards straight from parsed records, with a fake clock and a
 * hand-driven ticker, and compares the text on them. User counts tell the sources apart: 10 comes
 * from the snapshot, 20 and 30 from scripted replies. Replies are used up in the order they are
 * queued, so that order has to match the order of the requests.
 */
#include "features/admin/presentation/widgets/admin_devotional_section.h"
#include "features/admin/presentation/widgets/admin_paths_section.h"

#include "backend_test_fixture.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/presentation/screens/admin_billing_screen.h"
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "features/admin/presentation/widgets/admin_onboarding_card.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A devotional record that reaches back before the redesign: every block of the card.
Json devotionalJson(qint64 users, const QString &today)
{
    // The figures are chosen so that the card's percentages can be worked out by hand: 9 banked of
    // 24 active days is 37.5%, shown as 38%; 30 of 40 sessions is 75%; 3 right of 4 quiz answers
    // is 75%.
    Json json = Json::parse(R"({"guests": 3, "opens": 40, "bankedUsers": 6, "bankedDays": 9, "activeDays": 24,
        "sessionsStarted": 40, "sessionsCompleted": 30, "quizRight": 3, "quizWrong": 1, "longestStreak": 12,
        "steps": [{"kind": "scripture", "viewed": 12, "done": 9, "users": 4, "avgMs": 4230}, {"kind": "commentary", "viewed": 3, "done": 1, "users": 1}],
        "streaks": [{"bucket": 4, "users": 1}, {"bucket": 2, "users": 3}, {"bucket": 0, "users": 2}],
        "levels": [{"level": 1, "users": 4}, {"level": 4, "users": 2}],
        "progress": [{"steps": 8, "days": 3}, {"steps": 5, "days": 2}, {"steps": 1, "days": 5}],
        "retention": {"people": 8, "bankedDay1": 6, "openedDay2": 3, "bankedDay2": 2, "returnedWithin7": 4, "returnedAny": 5},
        "modes": [{"mode": "curated", "users": 3}, {"mode": "genreWeekly", "users": 2}],
        "depths": [{"depth": "verse", "users": 2}, {"depth": "chapter", "users": 3}],
        "reading": {"readers": 2, "finishers": 0, "chapters": 14, "readingDays": 5},
        "history": {"journeyDays": 4, "quizAnswers": 12, "multiLevelUsers": 2}})");
    // The caller picks the user count so a test can tell which reply a card was built from. The
    // single daily entry is dated with the caller's day, which has to agree with the test clock to
    // fall inside the charted days.
    json["users"] = users;
    json["daily"] = Json::array({Json{{"day", today.toStdString()}, {"users", 4}}});
    return json;
}

// A Paths record with every block, Quick play sub-rows and day two.
Json pathsJson(qint64 users, const QString &today)
{
    // The kinds give 5 right of 13 and the levels 11 right of 15. Together that is 16 of 28, or
    // 57%, the share the Paths card puts in its header.
    Json json
        = Json::parse(R"({"guests": 3, "opens": 30, "pathsStarted": 6, "pathsCompleted": 3, "triviaStarted": 40, "triviaCompleted": 30,
        "modes": [{"mode": "catechism", "opens": 12, "users": 5, "avgMs": 65000}, {"mode": "trivia", "opens": 20, "users": 6}],
        "kinds": [{"kind": "catechism", "answered": 9, "right": 2, "users": 1}, {"kind": "confession", "answered": 4, "right": 3, "users": 2}],
        "levels": [{"level": "easy", "answered": 10, "right": 9, "users": 4}, {"level": "hard", "answered": 5, "right": 2, "users": 2}],
        "scopes": [{"scope": "chapter", "rounds": 10, "users": 4}, {"scope": "gospels", "rounds": 3, "users": 1}],
        "quick": [{"level": "ramp", "rounds": 25}, {"level": "any", "rounds": 4}],
        "reach": {"walkers": 1, "medianChapters": 3, "chaptersDone": 12, "booksDone": 1, "pathsDone": 2, "bestMediumRun": 7, "bestHardRun": 1},
        "retention": {"people": 8, "finishedDay1": 6, "returnedDay2": 3, "finishedDay2": 2, "returnedWithin7": 4, "returnedAny": 5}})");
    json["users"] = users;
    json["daily"] = Json::array({Json{{"day", today.toStdString()}, {"users", 4}}});
    return json;
}

// Collects only the texts that would show if root itself were shown, because isVisibleTo ignores
// whether root is on screen. Collapsed parts are left out. Plain and elided labels need separate
// searches, so the result is not in reading order.
QStringList usageTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root)) {
            texts.append(label->text());
        }
    }
    for (const ElidedTextLabel *label : root->findChildren<ElidedTextLabel *>()) {
        if (label->isVisibleTo(root)) {
            texts.append(label->text());
        }
    }
    return texts;
}

// Each expected text must equal a whole label; a fragment of a longer line does not match. The
// missing text is printed on failure, and the loop goes on to report the others.
void expectTexts(const QWidget *root, std::initializer_list<const char *> expected)
{
    const QStringList texts = usageTexts(root);
    for (const char *text : expected) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
}

// The sections' fixture: a signed-in admin against the local backend, both families and
// both switches of the test's own.
class AdminUsageSectionsTest : public BackendTest
{
protected:
    // Builds from the inside out: client, session, service, then the two families that share the
    // service. No section is opened here, so a test can queue its replies before the first
    // request.
    AdminUsageSectionsTest()
    {
        client = makeClient(secrets);
        signIn(*client, QStringLiteral("admin@example.com"));
        service = std::make_unique<AdminBillingService>(client.get());
        devotionalFamily = std::make_unique<AdminDevotionalUsageFamily>(service.get());
        pathsFamily = std::make_unique<AdminPathsUsageFamily>(service.get());
        // The deps hold plain pointers to the fixture's switches, clock and families, so these
        // must outlive whatever widget is built from them.
        devotionalDeps = {AdminUsageViewDeps{&includeMyDevotions, &clock}, devotionalFamily.get()};
        pathsDeps = {AdminUsageViewDeps{&includeMyPaths, &clock}, pathsFamily.get()};
        today = DevotionalUsage::dayKey(clock.now());
    }

    ~AdminUsageSectionsTest() override
    {
        // Widgets go first, while the families and the service they point to still exist. The
        // flush then runs pending deleteLater calls, which would otherwise wait for an event loop
        // and run after the members are gone.
        devotional.reset();
        paths.reset();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void reply(const Json &body)
    {
        // Each call scripts exactly one answer. Both sections and the dashboard snapshot use this
        // same function, so a test with several requests queues the replies in the order it
        // expects them.
        emulator.scriptFunction(QStringLiteral("admin-billing"), Json{{"times", 1}, {"reply", {{"body", body}}}});
    }

    void openDevotional()
    {
        // The snapshot record carries 10 users and a 168-hour window. The same window has to
        // appear in the request bodies and in the family keys that the tests look up.
        devotional = std::make_unique<AdminDevotionalSection>(*DevotionalUsage::fromJson(devotionalJson(10, today)), 168, devotionalDeps);
        devotional->resize(700, 1600);
        devotional->show();
    }

    void openPaths()
    {
        paths = std::make_unique<AdminPathsSection>(*PathsUsage::fromJson(pathsJson(10, today)), 168, pathsDeps);
        paths->resize(700, 1600);
        paths->show();
    }

    // All admin requests post to one path and differ only in the "action" field of the body, so
    // they are sorted apart here. A body without an action counts as an empty one.
    QList<Json> requests(const char *action) const
    {
        QList<Json> bodies;
        for (const EmuRequestRecord &call : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/admin-billing"))) {
            if (call.bodyJson().value("action", "") == action) {
                bodies.append(call.bodyJson());
            }
        }
        return bodies;
    }

    // Turns the switch shown in `section`, as a click does.
    static void turnSwitch(QWidget *section)
    {
        // Picks the first switch found, which is enough for a section with one switch. The ASSERT
        // leaves only this helper, not the calling test.
        SettingsSwitch *shown = section->findChild<SettingsSwitch *>();
        ASSERT_TRUE(shown);
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
        QCoreApplication::processEvents();
    }

    FakeClock clock;
    QString today;
    // The switch states live in the fixture and not in the sections, which is how a choice
    // survives when a section is destroyed and opened again.
    AdminIncludeMyRuns includeMyDevotions;
    AdminIncludeMyRuns includeMyPaths;
    std::unique_ptr<AdminBillingService> service;
    std::unique_ptr<AdminDevotionalUsageFamily> devotionalFamily;
    std::unique_ptr<AdminPathsUsageFamily> pathsFamily;
    AdminDevotionalSectionDeps devotionalDeps;
    AdminPathsSectionDeps pathsDeps;
    std::unique_ptr<AdminDevotionalSection> devotional;
    std::unique_ptr<AdminPathsSection> paths;
    std::unique_ptr<AdminBillingScreen> screen;
};

TEST_F(AdminUsageSectionsTest, DevotionalSwitchedOnShowsTheSnapshotAndOffFetchesWithoutTheAdmin)
{
    // Queued before the section opens, so that a request sent too early would be answered and show
    // up in the log.
    reply(Json{{"devotional", devotionalJson(20, today)}});
    openDevotional();
    ASSERT_TRUE(devotional->card());
    EXPECT_EQ(devotional->card()->usage().users, 10);
    // The absence of a request can only be seen by giving one time to arrive.
    QTest::qWait(50);
    EXPECT_TRUE(requests("devotional").isEmpty());

    // Off means leaving out the admin's own activity. The snapshot has no such figures, so the
    // section has to fetch and shows a spinner with its title until the reply is in.
    turnSwitch(devotional.get());
    EXPECT_FALSE(includeMyDevotions.value());
    EXPECT_TRUE(devotional->spinner());
    QCoreApplication::processEvents();
    EXPECT_TRUE(usageTexts(devotional.get()).contains("Devotional"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return devotional->card() && devotional->card()->usage().users == 20; }));
    ASSERT_EQ(requests("devotional").size(), 1);
    // Comparing the whole serialised body also catches an extra or a missing field, not just a
    // wrong value.
    EXPECT_EQ(requests("devotional").first().dump(), R"({"action":"devotional","hours":168,"includeAdminRuns":false})");
    // Paths keeps its own switch.
    EXPECT_TRUE(includeMyPaths.value());

    // Back on, the card returns to the snapshot's 10 users, and the request count stays at 1
    // because that record is already at hand.
    turnSwitch(devotional.get());
    ASSERT_TRUE(TestSupport::waitFor([&] { return devotional->card() && devotional->card()->usage().users == 10; }));
    EXPECT_EQ(requests("devotional").size(), 1);
}

TEST_F(AdminUsageSectionsTest, AFailedFetchIsSaidInTheFrameWhoseSwitchTurnsBack)
{
    // Two failures are queued, one for each section. The assertions look only at the start of each
    // line, so they do not depend on which section received which error.
    reply(Json{{"error", "boom"}});
    reply(Json{{"error", "down"}});
    openDevotional();
    openPaths();
    turnSwitch(devotional.get());
    turnSwitch(paths.get());
    ASSERT_TRUE(TestSupport::waitFor([&] { return devotional->failure() && paths->failure(); }));
    const QString devotionalLine = devotional->failure()->text();
    const QString pathsLine = paths->failure()->text();
    EXPECT_TRUE(devotionalLine.startsWith("Devotional usage unavailable: Exception: ")) << devotionalLine.toStdString();
    EXPECT_TRUE(pathsLine.startsWith("Paths usage unavailable: Exception: ")) << pathsLine.toStdString();
    // The frame has to keep its title and its switch after a failure, since turning the switch
    // back is the way out of the error.
    EXPECT_TRUE(usageTexts(paths->frame()).contains("Paths"));
    EXPECT_TRUE(usageTexts(paths->frame()).contains("Include my activity"));

    // Recovery needs no reply: the card is rebuilt from the snapshot. The devotional switch stays
    // off, which shows that one section's recovery leaves the other alone.
    turnSwitch(paths.get());
    ASSERT_TRUE(TestSupport::waitFor([&] { return paths->card() != nullptr; }));
    EXPECT_EQ(paths->card()->usage().users, 10);
    EXPECT_FALSE(includeMyDevotions.value());
}

TEST_F(AdminUsageSectionsTest, PathsFetchesItsOwnReportAndItsSwitchOutlivesTheSection)
{
    // The first reply is well formed but lacks the "paths" object; the second is the one the
    // reopened section should receive.
    reply(Json{{"other", 1}});
    reply(Json{{"paths", pathsJson(20, today)}});
    openPaths();
    turnSwitch(paths.get());
    ASSERT_TRUE(paths->spinner());
    // A reply without a paths object keeps the frame spinning.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // Entries are keyed by the hours and the include flag. The entry is tested for null first,
        // because it exists only once the section has asked for it.
        return pathsFamily->existing({168, false}) && !pathsFamily->existing({168, false})->isLoading();
    }));
    // The entry has finished loading by now. Handling the pending events lets the section react,
    // so a spinner that remains is a settled state and not a late update.
    QCoreApplication::processEvents();
    EXPECT_TRUE(paths->spinner());
    ASSERT_EQ(requests("paths").size(), 1);
    EXPECT_EQ(requests("paths").first().dump(), R"({"action":"paths","hours":168,"includeAdminRuns":false})");

    // Leaving and reopening the dashboard: the switch stays off and the new section fetches anew.
    paths.reset();
    // Finishes the old section's deferred deletions before a new one opens on the same family and
    // switch.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openPaths();
    EXPECT_FALSE(includeMyPaths.value());
    EXPECT_FALSE(paths->findChild<SettingsSwitch *>()->value());
    // 20 users can only come from the second reply, as the snapshot has 10. The count of two
    // requests confirms that the first result was not reused.
    ASSERT_TRUE(TestSupport::waitFor([&] { return paths->card() && paths->card()->usage().users == 20; }));
    EXPECT_EQ(requests("paths").size(), 2);
}

TEST_F(AdminUsageSectionsTest, AHeldRecordFadesWhileItReloads)
{
    reply(Json{{"devotional", devotionalJson(20, today)}});
    openDevotional();
    turnSwitch(devotional.get());
    ASSERT_TRUE(TestSupport::waitFor([&] { return devotional->card() && devotional->card()->usage().users == 20; }));
    // With animations off the opacity jumps to its end value, so it can be compared exactly.
    MotionPolicy::setAnimationsEnabled(false);
    // Holding the response back for 300 ms leaves a stretch in which the old card is still shown
    // while the reload runs.
    emulator.injectFault(
        Json{{"match", {{"path_re", "^/functions/v1/admin-billing"}}}, {"times", 1}, {"action", {{"type", "delay_head_ms"}, {"ms", 300}}}});
    reply(Json{{"devotional", devotionalJson(30, today)}});
    // The key must match the section's current state, 168 hours with the admin left out; another
    // key would not touch the record on screen.
    devotionalFamily->invalidate({168, false});
    QCoreApplication::processEvents();
    // The held record stays visible but faded, instead of giving way to the spinner used when
    // there is nothing to show.
    EXPECT_DOUBLE_EQ(devotional->cardOpacity(), 0.55);
    ASSERT_TRUE(TestSupport::waitFor([&] { return devotional->card() && devotional->card()->usage().users == 30; }));
    EXPECT_DOUBLE_EQ(devotional->cardOpacity(), 1.0);
    // The setting is static and would carry over into later tests, so the override is removed.
    MotionPolicy::setAnimationsEnabled(std::nullopt);
}

TEST_F(AdminUsageSectionsTest, TheDashboardPlacesBothSectionsAndItsRefreshSendsNeitherRequest)
{
    AdminBillingFamily snapshots(service.get());
    // A whole dashboard reply with both usage records inside, so the sections can draw at 10 users
    // without requests of their own.
    const Json snapshot{{"hours", 24},
        {"metrics",
            {{"kinds", Json::array({{{"kind", "k"}, {"requests", 2}}})}, {"devotional", devotionalJson(10, today)},
                {"paths", pathsJson(10, today)}, {"topUsers", Json::array({{{"ref", "a1"}, {"requests", 2}}})}}}};
    // Four replies for four requests, in order: the first load, the devotional fetch, the Paths
    // fetch and the reload. If a section sent an extra request, it would also take a reply meant
    // for another.
    reply(snapshot);
    reply(Json{{"devotional", devotionalJson(20, today)}});
    reply(Json{{"paths", pathsJson(20, today)}});
    reply(snapshot);
    AdminBillingScreenDeps screenDeps;
    screenDeps.snapshots = &snapshots;
    screenDeps.devotional = devotionalDeps;
    screenDeps.paths = pathsDeps;
    screen = std::make_unique<AdminBillingScreen>(screenDeps);
    // Wide enough for two columns, which the placement checks below rely on.
    screen->resize(1400, 900);
    screen->show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen->findChild<AdminMetricsSection *>() != nullptr; }));
    QCoreApplication::processEvents();
    auto *section = screen->findChild<AdminMetricsSection *>();
    ASSERT_TRUE(section->devotionalSection() && section->pathsSection());
    ASSERT_TRUE(section->columns()->twoColumns());
    // Kinds, devotional, paths, heaviest users: the even places on the left.
    EXPECT_EQ(section->columns()->rightColumn().value(0), section->devotionalSection());
    // With places counted from 0, Paths is at 2 and so becomes the second card on the left.
    // Reading with value() gives a null pointer for a missing place, which fails the comparison
    // without an out-of-range access.
    EXPECT_EQ(section->columns()->leftColumn().value(1), section->pathsSection());

    // The states are set directly, without clicks; both sections must notice the change by
    // themselves. Devotional goes first to match the order of the queued replies.
    includeMyDevotions.setValue(false);
    includeMyPaths.setValue(false);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // The section is looked up again on each poll, so the check does not hold a pointer to one
        // that the screen may have replaced.
        auto *shown = screen->findChild<AdminMetricsSection *>();
        return shown && shown->devotionalSection()->card() && shown->devotionalSection()->card()->usage().users == 20
            && shown->pathsSection()->card() && shown->pathsSection()->card()->usage().users == 20;
    }));
    // Reloading refreshes the snapshot only. The counts below stay at one request for each
    // section, although both switches are off and both sections show fetched records.
    screen->reload();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !snapshots.existing(24)->isLoading(); }));
    // Leaves time for an unwanted section request to reach the log before the counts are read.
    QTest::qWait(50);
    EXPECT_EQ(requests("devotional").size(), 1);
    EXPECT_EQ(requests("paths").size(), 1);
}

TEST(AdminUsageSectionsMetrics, APathsRecordWithoutPeopleOrOpensIsNotShown)
{
    const FakeClock clock;
    AdminIncludeMyRuns devotionalSwitch;
    AdminIncludeMyRuns pathsSwitch;
    // The empty devotional object still gets its section, while a Paths record with 4 started
    // paths but neither users nor opens does not. Started paths alone are therefore not enough to
    // show it.
    const Json reply{{"hours", 24}, {"metrics", {{"devotional", Json::object()}, {"paths", {{"pathsStarted", 4}}}}}};
    const AdminBillingSnapshot snapshot = AdminBillingSnapshot::fromJson(reply, clock);
    AdminUsageSectionsDeps deps;
    deps.devotional.view = AdminUsageViewDeps{&devotionalSwitch, &clock};
    deps.paths.view = AdminUsageViewDeps{&pathsSwitch, &clock};
    // The deps carry no families. Both switches start on, so the section is drawn from the
    // snapshot alone.
    AdminMetricsSection section(*snapshot.metrics, 24, deps);
    EXPECT_TRUE(section.devotionalSection());
    EXPECT_FALSE(section.pathsSection());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// For cards built directly from a record, with no backend or sign-in. Each test passes the shared
// switch state, and animation time moves only when a test advances the ticker.
class AdminUsageCardsTest : public ::testing::Test
{
protected:
    // Clears deferred deletions left by the cards, which would otherwise run during a later test.
    ~AdminUsageCardsTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    AdminUsageViewDeps deps(AdminIncludeMyRuns &state) { return AdminUsageViewDeps{&state, &clock, &ticker}; }

    FakeClock clock;
    ManualTickerProvider ticker;
    AdminIncludeMyRuns state;
};

TEST_F(AdminUsageCardsTest, TheDevotionalCardShowsEveryBlockWhileTheWindowReachesBeforeTheRedesign)
{
    // The record's single day comes from the same clock the card is given, so the two agree on
    // what today is.
    const DevotionalUsage usage = *DevotionalUsage::fromJson(devotionalJson(10, DevotionalUsage::dayKey(clock.now())));
    AdminDevotionalCard card(usage, 168, "7d", deps(state));
    card.resize(600, 2000);
    card.show();
    EXPECT_EQ(card.headerText(), "38% of days banked · 7d");
    // Some lines are worked out from the record: 3 of 8 people opened on day two, which is 37.5%
    // and shown as 38%; 4230 ms becomes 4.2s; one person on level 1 is "1 ×4" for 4 users, and
    // level 4 is written "4+".
    expectTexts(&card,
        {"Devotional", "38% of days banked · 7d", "people", "page opens", "banked a day", "readings done", "Include my activity",
            "PEOPLE PER DAY · 7d", "READING PLAN", "Curated rotation", "Bible in a year", "One verse", "Whole chapter", "READ-THROUGH",
            "5 person-days finished the reading · 2 people have a read-through under way.", "STREAKS", "30+ days", "No streak", "DAY TWO",
            "Opened on day two", "38%", "BEFORE THE REDESIGN", "Quiz accuracy 75% over 12 answers.",
            "Deepest journey in a day: 1 ×4 · 4+ journeys ×2", "STEPS FINISHED PER DAY", "All 8 steps", "BY STEP", "Scripture",
            "Commentary (retired)", "12 viewed · 4 people · 4.2s"});
    // The guests are named as part of the people counted, and the 75% is 30 completed of 40
    // started sessions.
    EXPECT_EQ(card.subtitleText(),
        "People with any devotional activity in the window · 3 of them guests (no account, counted by device) · 40 sessions started, 75% "
        "reached the finish · streak shared with Paths");
    ASSERT_TRUE(card.sparkline());

    // No day above 0, no cohort, an empty history: those blocks go.
    const DevotionalUsage quiet = *DevotionalUsage::fromJson(
        Json::parse(R"({"progress": [{"steps": 8, "days": 3}], "retention": {"people": 0}, "history": null})"));
    // Missing data removes a block instead of showing zeros. Three days of progress are not enough
    // for a header share either, since the record has no active days to divide by.
    AdminDevotionalCard bare(quiet, 24, "24h", deps(state));
    EXPECT_FALSE(bare.sparkline());
    EXPECT_FALSE(bare.retentionRows());
    EXPECT_FALSE(bare.historySections());
    EXPECT_EQ(bare.headerText(), "no activity · 24h");
}

TEST_F(AdminUsageCardsTest, TheProgressRowsOpenWithATapAndStayOpenForNewFigures)
{
    // Each pair is steps finished and person-days. The total is 3 + 2 + 5 = 10 and 3 of them have
    // all eight steps, hence the 30% in the note.
    const QList<AdminDevotionalProgressShare> progress{{8, 3}, {5, 2}, {1, 5}};
    AdminDevotionalProgressRows rows(progress, &ticker);
    rows.resize(500, 600);
    rows.show();
    ASSERT_TRUE(rows.head());
    EXPECT_FALSE(rows.expanded());
    EXPECT_TRUE(rows.noteText().endsWith(" · tap to see the rest."));
    EXPECT_FALSE(rows.head()->body()->isVisible());

    // Clicks near the top edge of the head, the part that takes the tap, at half its width.
    QTest::mouseClick(rows.head()->head(), Qt::LeftButton, {}, QPoint(rows.head()->head()->width() / 2, 4));
    EXPECT_TRUE(rows.expanded());
    EXPECT_TRUE(rows.noteText().endsWith("30% finished all eight."));
    // At 130 ms the turn has to be under way but unfinished; 140 ms more makes 270 ms, by which
    // time it must have reached exactly 1.
    ticker.advanceInFrames(std::chrono::milliseconds(130));
    EXPECT_GT(rows.head()->turn(), 0.0);
    EXPECT_LT(rows.head()->turn(), 1.0);
    ticker.advanceInFrames(std::chrono::milliseconds(140));
    EXPECT_DOUBLE_EQ(rows.head()->turn(), 1.0);
    const QStringList open = usageTexts(rows.head()->body());
    // Only 8, 5 and 1 are in the data, yet 7 down to 1 are listed: steps without person-days keep
    // a row. One step is written in the singular.
    for (const char *label : {"7 steps", "6 steps", "5 steps", "4 steps", "3 steps", "2 steps", "1 step"}) {
        EXPECT_TRUE(open.contains(label)) << label;
    }

    // New figures arrive while the rows are open. They must stay open and fully turned with no
    // ticker advance, so the update may not restart the animation. The note becomes 6 of 12, or
    // 50%.
    rows.setProgress({{8, 6}, {2, 6}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(rows.expanded());
    EXPECT_TRUE(rows.head()->expanded());
    EXPECT_TRUE(rows.head()->body()->isVisibleTo(&rows));
    EXPECT_DOUBLE_EQ(rows.head()->turn(), 1.0);
    EXPECT_EQ(rows.noteText(), "Person-days by steps of the first journey finished · 50% finished all eight.");

    // A view made anew starts collapsed.
    AdminDevotionalProgressRows fresh(progress, &ticker);
    // Whether the rows are open belongs to the one widget, unlike the switch states, which are
    // shared from outside.
    EXPECT_FALSE(fresh.expanded());
}

TEST_F(AdminUsageCardsTest, ThePathsCardShowsEveryBlockAndItsEmptyNotes)
{
    const PathsUsage usage = *PathsUsage::fromJson(pathsJson(10, DevotionalUsage::dayKey(clock.now())));
    AdminPathsCard card(usage, 168, "7d", deps(state));
    card.resize(600, 2000);
    card.show();
    EXPECT_EQ(card.headerText(), "57% right · 7d");
    // Worked values from the record: 65000 ms is "1m 05s", with the seconds padded; 9 of 10 easy
    // answers is 90%; 2 of 9 catechism answers is 22%; 3 of 8 people returning is 38%. Trivia has
    // no average time, so its line ends after the people.
    expectTexts(&card,
        {"Paths", "people", "questions", "rounds finished", "paths finished", "Include my activity", "PEOPLE PER DAY · 7d", "THE TWO WALKS",
            "Catechism", "5 people · 1m 05s", "Bible Trivia", "6 people", "TRIVIA BY DIFFICULTY", "Easy", "90% right · 4 people",
            "CATECHISM PATHS BY QUESTION KIND", "22% right · 1 person", "Creed & Confession", "WHAT GETS PLAYED", "Chapter walk", "Gospels",
            "1 person", "Easy to hard", "Indented rows = the difficulty Quick play was set to.", "HOW FAR THEY GET",
            "1 person has finished a chapter · median 3, furthest 12 (1 whole book).", "DAY TWO", "Came back on day two", "38%"});
    EXPECT_TRUE(card.sparkline());
    EXPECT_TRUE(card.retentionRows());

    // There are 2 users but no answers, so the header has no share to give. The one scope has 0
    // rounds.
    const PathsUsage idle = *PathsUsage::fromJson(Json::parse(R"({"users": 2, "scopes": [{"scope": "bible", "rounds": 0}],
        "quick": [{"level": "ramp", "rounds": 4}]})"));
    AdminPathsCard quiet(idle, 24, "24h", deps(state));
    quiet.resize(600, 1400);
    quiet.show();
    EXPECT_EQ(quiet.headerText(), "no answers · 24h");
    // Unlike the sparkline and the day-two rows, which disappear, these blocks stay and say in a
    // sentence that they are empty.
    expectTexts(&quiet,
        {"No mode activity yet — rows appear as readers open the page.", "No trivia answered yet.", "No path questions answered yet.",
            "No rounds dealt yet — rows appear as readers play.", "No finished chapters or paths yet."});
    // The 4 "ramp" rounds are dropped: they would be sub-rows of Quick play, and no round by scope
    // is there to list them under.
    EXPECT_FALSE(usageTexts(&quiet).contains("Easy to hard"));
    EXPECT_FALSE(quiet.sparkline());
    EXPECT_FALSE(quiet.retentionRows());
}

} // namespace
