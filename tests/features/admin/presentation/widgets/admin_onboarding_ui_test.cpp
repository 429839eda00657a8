/*
 * Tests the onboarding funnel from its JSON to the widgets: the section that picks a data source,
 * the card that draws the funnel, and their place in the dashboard. With "include my runs" on, the
 * section uses the funnel it was built with; switched off, it fetches one through the funnel
 * family from an emulated backend. Replies are scripted before the action that triggers the
 * request, and results are awaited by polling. The switch value is shared state, handed by address
 * to the widgets that show it.
 */
#include "features/admin/presentation/widgets/admin_onboarding_section.h"

#include "backend_test_fixture.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/presentation/screens/admin_billing_screen.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A funnel with every block of the card.
Json onboardingFunnelJson(qint64 started)
{
    // The counts are chosen so that derived figures are easy to follow: 2 of the 10 started runs
    // already existed, which leaves 8, and 6 completed out of 8 is 75%. The steps, slideReach and
    // slides lists also hold entries that the card reports as belonging to older builds.
    return Json{{"started", started}, {"completed", 6}, {"existing", 2}, {"inProgress", 1}, {"abandoned", 1}, {"medianMinutes", 8},
        {"skippedTour", 3}, {"skippedCompleted", 1},
        {"steps",
            Json::array({{{"step", "carousel"}, {"reached", 10}}, {{"step", "profile"}, {"reached", 8}},
                {{"step", "signed_in"}, {"reached", 4}}, {{"step", "personalize"}, {"reached", 7}}})},
        {"slideReach",
            Json::array({{{"slide", "welcome"}, {"reached", 10}}, {{"slide", "appearance"}, {"reached", 9}},
                {{"slide", "overview"}, {"reached", 12}}})},
        {"dwell", Json::array({{{"slide", "appearance"}, {"avgMs", 4230}}, {{"slide", "profile"}, {"avgMs", 1200}}})},
        {"slides", Json::array({{{"slide", "appearance"}, {"stalled", 2}}, {{"slide", "demo"}, {"stalled", 4}}})}, {"completedAsGuest", 4},
        {"completedWithAccount", 2}, {"guestsLaterSignedIn", 1},
        {"finishers",
            Json::array({{{"deviceId", "3f9a01bc77aa4411"}, {"platform", "linux"}, {"hasAccount", true},
                             {"completedAt", "2026-01-01T10:00:00Z"}, {"minutes", 12}},
                {{"deviceId", "c0ffee"}, {"platform", ""}, {"asGuest", true}}})}};
}

OnboardingFunnel funnelOf(const Json &json)
{
    // The result is dereferenced unchecked, so the JSON passed in must be one that fromJson
    // accepts.
    return *OnboardingFunnel::fromJson(json);
}

// Collects the texts a user could see below the root. isVisibleTo(root) judges visibility relative
// to the root, so it also works when the root itself is not on screen, and it leaves out collapsed
// bodies. Plain labels come first and elided ones after them, so the list is meant for contains
// checks and not for order.
QStringList textsIn(const QWidget *root)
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

// Wires a signed-in client, the billing service and the funnel family as the application layer
// below the section. Members are destroyed in reverse order of declaration, so what deps points to
// is declared before the widgets that receive deps.
class AdminOnboardingSectionTest : public BackendTest
{
protected:
    AdminOnboardingSectionTest()
    {
        client = makeClient(secrets);
        signIn(*client, QStringLiteral("admin@example.com"));
        service = std::make_unique<AdminBillingService>(client.get());
        funnels = std::make_unique<AdminOnboardingFunnelFamily>(service.get());
        deps.view = AdminOnboardingViewDeps{&includeMyRuns, &clock};
        // deps carries raw pointers; the fixture keeps ownership of the family, the switch value
        // and the clock.
        deps.funnels = funnels.get();
    }

    ~AdminOnboardingSectionTest() override
    {
        // Widgets go first, while the family and service they use still exist. Deletions queued
        // with deleteLater need an event loop or this explicit call; sending them here runs them
        // before the members are gone.
        section.reset();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void reply(const Json &body)
    {
        // Scripts one answer for one call. Several calls to this helper queue several answers,
        // which are used in the order they were added.
        emulator.scriptFunction(QStringLiteral("admin-billing"), Json{{"times", 1}, {"reply", {{"body", body}}}});
    }

    void open(qint64 started = 10)
    {
        // The window of 168 hours is what the card later prints as "7d", and it is part of the key
        // under which a fetched funnel is stored.
        section = std::make_unique<AdminOnboardingSection>(funnelOf(onboardingFunnelJson(started)), 168, deps);
        section->resize(700, 1200);
        section->show();
    }

    // Filters by the action in the body, because snapshot requests go to the same address and
    // would otherwise be counted too.
    QList<Json> onboardingRequests() const
    {
        QList<Json> bodies;
        for (const EmuRequestRecord &call : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/admin-billing"))) {
            if (call.bodyJson().value("action", "") == "onboarding") {
                bodies.append(call.bodyJson());
            }
        }
        return bodies;
    }

    // Turns the switch shown in the section, as a click does.
    void turnSwitch()
    {
        // Looked up anew on each call: the section swaps between a card and a frame that each have
        // their own switch, so a pointer kept from before could be stale.
        SettingsSwitch *shown = section->findChild<SettingsSwitch *>();
        ASSERT_TRUE(shown);
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
        QCoreApplication::processEvents();
    }

    FakeClock clock;
    AdminIncludeMyRuns includeMyRuns;
    std::unique_ptr<AdminBillingService> service;
    std::unique_ptr<AdminOnboardingFunnelFamily> funnels;
    AdminOnboardingSectionDeps deps;
    std::unique_ptr<AdminOnboardingSection> section;
    std::unique_ptr<AdminBillingScreen> screen;
};

TEST_F(AdminOnboardingSectionTest, WithTheSwitchOnItShowsTheSnapshotsFunnelAndAsksForNothing)
{
    open(10);
    ASSERT_TRUE(section->card());
    EXPECT_FALSE(section->frame());
    EXPECT_EQ(section->card()->headerText(), "75% finish · 7d");
    EXPECT_TRUE(section->findChild<SettingsSwitch *>()->value());
    // Absence of a request cannot be awaited, so the event loop runs for a short while to give one
    // the chance to go out.
    QTest::qWait(50);
    EXPECT_TRUE(onboardingRequests().isEmpty());
}

TEST_F(AdminOnboardingSectionTest, SwitchedOffItFetchesTheFunnelWithoutTheAdminsRunsAndBackOnShowsTheSnapshotAtOnce)
{
    // The two sources are told apart by their started count: 10 comes from the snapshot, 20 from
    // the fetch.
    reply(Json{{"onboarding", onboardingFunnelJson(20)}});
    open(10);
    turnSwitch();
    EXPECT_FALSE(includeMyRuns.value());
    ASSERT_TRUE(TestSupport::waitFor([&] { return section->card() && section->card()->funnel().started == 20; }));
    ASSERT_EQ(onboardingRequests().size(), 1);
    // Comparing the whole body as text also catches a field that was added by accident.
    EXPECT_EQ(onboardingRequests().first().dump(), R"({"action":"onboarding","hours":168,"includeAdminRuns":false})");
    EXPECT_DOUBLE_EQ(section->cardOpacity(), 1.0);

    // The card's own switch turns it back on: the snapshot's funnel without a request.
    turnSwitch();
    ASSERT_TRUE(TestSupport::waitFor([&] { return section->card() && section->card()->funnel().started == 10; }));
    EXPECT_TRUE(includeMyRuns.value());
    // Still one request: no second answer was scripted, and the snapshot's funnel was at hand.
    EXPECT_EQ(onboardingRequests().size(), 1);
}

TEST_F(AdminOnboardingSectionTest, WhileTheFetchWaitsTheFrameSpinsAndAReplyWithoutAFunnelKeepsItSpinning)
{
    reply(Json{{"other", 1}});
    open();
    turnSwitch();
    ASSERT_TRUE(section->frame());
    EXPECT_TRUE(section->spinner());
    EXPECT_FALSE(section->card());
    // The spinner looks the same before and after the reply, so the wait watches the family's
    // entry for 168 hours without admin runs instead. The entry may not exist yet, hence the null
    // check before isLoading.
    ASSERT_TRUE(TestSupport::waitFor([&] { return funnels->existing({168, false}) && !funnels->existing({168, false})->isLoading(); }));
    QCoreApplication::processEvents();
    // The load has finished, but a reply without an onboarding part leaves no funnel to draw, so
    // the section stays in its waiting state.
    EXPECT_TRUE(section->spinner());
    EXPECT_TRUE(textsIn(section.get()).contains("Onboarding funnel"));
    EXPECT_TRUE(textsIn(section.get()).contains("Include my test runs"));
}

TEST_F(AdminOnboardingSectionTest, AFailedFetchSaysSoInTheFrameWhoseSwitchStillTurnsBack)
{
    reply(Json{{"error", "boom"}});
    open();
    turnSwitch();
    ASSERT_TRUE(TestSupport::waitFor([&] { return section->failure() != nullptr; }));
    // The last part of the message is the error text of the scripted reply.
    EXPECT_EQ(section->failure()->text(), "Funnel unavailable: Exception: boom");
    EXPECT_TRUE(section->frame());
    // The frame has a working switch of its own; without it a failed fetch would leave no way back
    // to the snapshot's funnel.
    turnSwitch();
    ASSERT_TRUE(TestSupport::waitFor([&] { return section->card() != nullptr; }));
    EXPECT_EQ(section->card()->funnel().started, 10);
}

TEST_F(AdminOnboardingSectionTest, AHeldFunnelFadesWhileItReloads)
{
    reply(Json{{"onboarding", onboardingFunnelJson(20)}});
    open();
    turnSwitch();
    ASSERT_TRUE(TestSupport::waitFor([&] { return section->card() && section->card()->funnel().started == 20; }));
    AdminOnboardingCard *shown = section->card();
    // With animations off the opacity jumps to its target, so the exact values 0.55 and 1.0 can be
    // compared.
    MotionPolicy::setAnimationsEnabled(false);
    // Holding the response back for 300 ms keeps the reload in flight long enough to look at the
    // faded card. Both the delay and the new answer must be in place before invalidate starts the
    // fetch.
    emulator.injectFault(
        Json{{"match", {{"path_re", "^/functions/v1/admin-billing"}}}, {"times", 1}, {"action", {{"type", "delay_head_ms"}, {"ms", 300}}}});
    reply(Json{{"onboarding", onboardingFunnelJson(30)}});
    funnels->invalidate({168, false});
    QCoreApplication::processEvents();
    // The same pointer proves that the old card was kept during the reload and not rebuilt.
    EXPECT_EQ(section->card(), shown);
    EXPECT_DOUBLE_EQ(section->cardOpacity(), 0.55);
    ASSERT_TRUE(TestSupport::waitFor([&] { return section->card() && section->card()->funnel().started == 30; }));
    EXPECT_DOUBLE_EQ(section->cardOpacity(), 1.0);
    // Dropping the override keeps the animation setting from leaking into later tests.
    MotionPolicy::setAnimationsEnabled(std::nullopt);
}

TEST_F(AdminOnboardingSectionTest, TheDashboardsRefreshSendsNoNewOnboardingRequest)
{
    AdminBillingFamily snapshots(service.get());
    const Json snapshot{{"hours", 24}, {"metrics", {{"onboarding", onboardingFunnelJson(10)}}}};
    // Three answers in the order they are needed: the first dashboard load, the funnel fetched
    // after the switch, and the dashboard's reload.
    reply(snapshot);
    reply(Json{{"onboarding", onboardingFunnelJson(20)}});
    reply(snapshot);
    AdminBillingScreenDeps screenDeps;
    screenDeps.snapshots = &snapshots;
    screenDeps.onboarding = deps;
    screen = std::make_unique<AdminBillingScreen>(screenDeps);
    screen->resize(1400, 900);
    screen->show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen->findChild<AdminOnboardingSection *>() != nullptr; }));
    // Set directly on the shared value and not by a click, so the section has to follow changes
    // made elsewhere.
    includeMyRuns.setValue(false);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        auto *shown = screen->findChild<AdminOnboardingSection *>();
        return shown && shown->card() && shown->card()->funnel().started == 20;
    }));
    screen->reload();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !snapshots.existing(24)->isLoading(); }));
    QTest::qWait(50);
    // The count covers the whole test: one fetch for the switch, none for the reload, although the
    // fetched funnel was on show at the time.
    EXPECT_EQ(onboardingRequests().size(), 1);
}

class AdminOnboardingCardTest : public ::testing::Test
{
protected:
    ~AdminOnboardingCardTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Builds a shown card without section or backend. The card gets the addresses of the fixture's
    // clock and switch value, which outlive it because the test's own locals are destroyed before
    // the fixture.
    std::unique_ptr<AdminOnboardingCard> cardOf(const Json &json)
    {
        auto card = std::make_unique<AdminOnboardingCard>(funnelOf(json), "7d", AdminOnboardingViewDeps{&includeMyRuns, &clock});
        card->resize(600, 1200);
        card->show();
        return card;
    }

    FakeClock clock;
    AdminIncludeMyRuns includeMyRuns;
};

TEST_F(AdminOnboardingCardTest, ShowsEveryBlockAndOpensItsRowsIndependently)
{
    MotionPolicy::setAnimationsEnabled(false);
    const auto card = cardOf(onboardingFunnelJson(10));
    const QStringList texts = textsIn(card.get());
    // Some of these are derived: 1200 ms reads as "1.2s", and 1 of the 4 guest finishers who
    // signed in later reads as "1 · 25%". The signed_in step and the demo slide appear in notes
    // about older builds.
    for (const char *text : {"75% finish · 7d", "started", "in progress", "abandoned", "Opened the carousel", "Profile step", "1.2s",
             "Devotional questions", "Finished onboarding", "Older builds: Created account 4", "Guests", "Finished as a guest", "1 · 25%",
             "Stopped mid-carousel at", "Appearance", "Older builds: Everything connects 4", "Include my test runs"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_FALSE(texts.contains("Created account"));
    // Four steps were reported, but signed_in goes to the note, which leaves three rows.
    EXPECT_EQ(card->stepRows().size(), 3);

    AdminCarouselFunnelRow *carousel = card->carouselRow();
    AdminExpandableFunnelRow *finished = card->finishedRow()->expandable();
    ASSERT_TRUE(carousel && finished);
    EXPECT_FALSE(carousel->expanded() || finished->expanded());
    // isVisible needs all ancestors to be shown as well, which holds because cardOf calls show().
    EXPECT_FALSE(carousel->body()->isVisible());
    // A press on the head's empty middle opens it.
    QTest::mouseClick(carousel->head(), Qt::LeftButton, {}, QPoint(carousel->head()->width() / 2, 4));
    EXPECT_TRUE(carousel->expanded());
    EXPECT_FALSE(finished->expanded());
    EXPECT_TRUE(carousel->body()->isVisible());
    EXPECT_DOUBLE_EQ(carousel->turn(), 1.0);
    const QStringList open = textsIn(carousel->body());
    for (const char *text : {"Welcome", "Appearance", "4.2s", "Older builds: What's inside 12"}) {
        EXPECT_TRUE(open.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_TRUE(std::any_of(open.begin(), open.end(), [](const QString &t) { return t.startsWith("Time = average active viewing"); }));

    finished->setExpanded(true);
    ASSERT_EQ(card->finishedRow()->finisherRows().size(), 2);
    // Long ids are cut to eight characters and shorter ones stay whole. An empty platform is shown
    // as a question mark.
    EXPECT_EQ(card->finishedRow()->finisherRows()[0]->deviceText(), "linux · 3f9a01bc");
    // The completion time of 10:00 UTC is measured against the fake clock, so "2h ago" does not
    // depend on when the test runs.
    EXPECT_EQ(card->finishedRow()->finisherRows()[0]->detailText(), "account · 2h ago · 12.0 min");
    EXPECT_EQ(card->finishedRow()->finisherRows()[1]->deviceText(), "? · c0ffee");
    // This finisher has neither a completion time nor minutes, and both parts are dropped together
    // with their separators.
    EXPECT_EQ(card->finishedRow()->finisherRows()[1]->detailText(), "guest");

    carousel->setExpanded(false);
    EXPECT_FALSE(carousel->body()->isVisible());
    EXPECT_TRUE(finished->expanded());
    MotionPolicy::setAnimationsEnabled(std::nullopt);
}

TEST_F(AdminOnboardingCardTest, AFunnelWithoutStepsShowsNoStepBlockAndEmptyListsHideTheirBlocks)
{
    const auto card = cardOf(Json{{"started", 3}, {"existing", 3}, {"completed", 2}, {"finishers", Json::array({{{"deviceId", "abc"}}})}});
    // All 3 started runs already existed, so 3 - 3 leaves nothing to divide by and the header says
    // so in place of a percentage.
    EXPECT_EQ(card->headerText(), "no runs · 7d");
    // A finisher is listed, yet without steps the whole block is left out, and the finished row
    // with it.
    EXPECT_FALSE(card->finishedRow());
    EXPECT_FALSE(card->retiredNote());
    EXPECT_FALSE(card->guestRows());
    EXPECT_FALSE(card->slideLists());
    EXPECT_TRUE(card->stepRows().isEmpty());

    // Finishers absent: a plain finished row; a carousel without slides reached: a plain row.
    const auto plain = cardOf(Json{{"steps", Json::array({{{"step", "carousel"}, {"reached", 4}}})}});
    EXPECT_FALSE(plain->carouselRow());
    EXPECT_FALSE(plain->finishedRow()->expandable());
    // Here the note exists but is hidden, since no step from an older build was reported. In the
    // card without steps it is null.
    EXPECT_FALSE(plain->retiredNote()->isVisibleTo(plain.get()));
}

TEST_F(AdminOnboardingCardTest, ATappedFinisherCopiesItsFullIdAndSaysSoBriefly)
{
    QWidget window;
    window.resize(600, 900);
    FakeScheduler scheduler;
    // The message is timed by the fake scheduler, so it has to be set before the click that shows
    // the message.
    SnackHost::of(&window).setScheduler(&scheduler);
    auto *card
        = new AdminOnboardingCard(funnelOf(onboardingFunnelJson(10)), "7d", AdminOnboardingViewDeps{&includeMyRuns, &clock}, &window);
    card->resize(600, 900);
    window.show();
    card->finishedRow()->expandable()->setExpanded(true);
    AdminFinisherRow *row = card->finishedRow()->finisherRows().first();
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    // The clipboard gets all 16 characters, while the row and the message show the first eight.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3f9a01bc77aa4411");
    ASSERT_TRUE(TestSupport::waitFor([&] { return SnackHost::of(&window).isShowing(); }));
    EXPECT_EQ(SnackHost::of(&window).currentText(), "Device id copied — 3f9a01bc…");
    // 1900 ms are not enough to end the message and 2100 ms in total are, which brackets its
    // duration without fixing the exact value.
    scheduler.advance(std::chrono::milliseconds(1900));
    EXPECT_TRUE(SnackHost::of(&window).isShowing());
    scheduler.advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(TestSupport::waitFor([&] { return !SnackHost::of(&window).isShowing(); }));
}

TEST(AdminOnboardingMetrics, TheSectionTakesTheSecondPlaceOfTheUsageColumns)
{
    const FakeClock clock;
    AdminIncludeMyRuns includeMyRuns;
    const Json reply{{"hours", 24},
        {"metrics",
            {{"kinds", Json::array({{{"kind", "k"}, {"requests", 2}}})}, {"onboarding", onboardingFunnelJson(10)},
                {"topUsers", Json::array({{{"ref", "a1"}, {"requests", 2}}})}}}};
    const AdminBillingSnapshot snapshot = AdminBillingSnapshot::fromJson(reply, clock);
    ASSERT_TRUE(snapshot.metrics && snapshot.metrics->onboarding);
    QWidget window;
    window.resize(1400, 900);
    AdminOnboardingSectionDeps deps;
    // No funnel family is set: the switch stays on throughout, so the section can show the
    // snapshot's funnel.
    deps.view = AdminOnboardingViewDeps{&includeMyRuns, &clock};
    auto *section = new AdminMetricsSection(*snapshot.metrics, 24, deps, &window);
    section->resize(1400, 900);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(section->onboardingSection());
    ASSERT_TRUE(section->columns()->twoColumns());
    // Cards alternate between the columns, so the second one is the first on the right. value(0)
    // yields null on an empty list where an index would be out of range.
    EXPECT_EQ(section->columns()->rightColumn().value(0), section->onboardingSection());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
