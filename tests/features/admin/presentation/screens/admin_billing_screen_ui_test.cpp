/*
 * Drives the admin billing screen against an emulated backend and reads the result back from its
 * labels, buttons and content state. The fixture chains client, service, two families and screen,
 * each built on the one before. A test scripts the answer with reply or replySnapshot, may hold it
 * back with delayNext, and only then opens the screen, clicks or reloads, because those actions
 * send the request. Answers arrive asynchronously, so settledOn or waitFor has to come before
 * checks on loaded figures, while checks on the loading state come straight after the action.
 */
#include "features/admin/presentation/screens/admin_billing_screen.h"

#include "backend_test_fixture.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "features/admin/presentation/widgets/admin_spend_tab.h"
#include "features/admin/presentation/widgets/admin_tab_bar.h"
#include "features/admin/presentation/widgets/admin_window_picker.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "test_support.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A snapshot with every card of the usage tab.
Json adminScreenSnapshot(int hours, qint64 accounts)
{
    // The account number fills the user total, the device count and the platform row. Tests that
    // look a figure up pass 3, 6 or 8, which none of the fixed numbers here (1, 2, 4, 1200) use,
    // so finding "6" proves which snapshot is on screen.
    return Json{{"hours", hours}, {"generatedAt", "2026-01-01T12:00:00Z"},
        {"metrics",
            {{"users", {{"total", accounts}, {"new", 1}, {"active", 2}, {"withDevice", accounts}}},
                {"kinds",
                    Json::array({{{"kind", "interpretive_weight"}, {"requests", 4}, {"accounts", 1}, {"devices", 2}, {"tokens", 1200},
                        {"usd", 0.0312}}})},
                {"topUsers", Json::array({{{"ref", "a1b2"}, {"requests", 4}}})},
                {"platforms", Json::array({{{"platform", "linux"}, {"users", accounts}}})}}}};
}

class AdminBillingScreenTest : public BackendTest
{
protected:
    AdminBillingScreenTest()
    {
        // Every layer receives a raw pointer to the one built before it, so this order is fixed
        // and the owners must outlive whatever uses them.
        client = makeClient(secrets);
        signIn(*client, QStringLiteral("admin@example.com"));
        service = std::make_unique<AdminBillingService>(client.get());
        family = std::make_unique<AdminBillingFamily>(service.get());
        evals = std::make_unique<AdminEvalsFamily>(service.get());
    }

    ~AdminBillingScreenTest() override
    {
        // The screen goes first, while the families and the service it points into still exist.
        // Flushing the deferred deletes here also destroys widgets released with deleteLater
        // before those members are torn down.
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void reply(const Json &reply, int times = 1)
    {
        // The reply object may carry a "status" next to its "body"; the failure tests use that,
        // while replySnapshot leaves the status out.
        emulator.scriptFunction(QStringLiteral("admin-billing"), Json{{"times", times}, {"reply", reply}});
    }
    void replySnapshot(const Json &body) { reply(Json{{"body", body}}); }
    // The next reply's head waits `ms`, so the screen's state between request and answer shows.
    void delayNext(int ms)
    {
        // The fault applies to one matching request, so a test that needs a second slow answer has
        // to call this again.
        emulator.injectFault(Json{
            {"match", {{"path_re", "^/functions/v1/admin-billing"}}}, {"times", 1}, {"action", {{"type", "delay_head_ms"}, {"ms", ms}}}});
    }

    void open(int width = 1400)
    {
        // Creating the screen is what starts the first load, so the answer must be scripted before
        // this call.
        screen = std::make_unique<AdminBillingScreen>(AdminBillingScreenDeps{family.get(), evals.get()});
        screen->resize(width, 900);
        screen->show();
    }

    QList<Json> requestBodies() const
    {
        QList<Json> bodies;
        // Only POST calls to this path are listed, in the order used by the tests that read last()
        // as the newest request.
        for (const EmuRequestRecord &call : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/admin-billing"))) {
            bodies.append(call.bodyJson());
        }
        return bodies;
    }

    // Every text the content area shows.
    QStringList shownTexts() const
    {
        QStringList texts;
        if (!screen->contentView()) {
            return texts;
        }
        // findChildren ignores visibility, so a hidden label inside the content area counts as
        // shown too.
        for (const QLabel *label : screen->contentView()->findChildren<QLabel *>()) {
            texts.append(label->text());
        }
        // findChildren returns descendants but not the widget it is called on, so a content view
        // that is itself a label has to be added by hand.
        if (const auto *own = qobject_cast<const QLabel *>(screen->contentView())) {
            texts.append(own->text());
        }
        for (const ElidedTextLabel *label : screen->contentView()->findChildren<ElidedTextLabel *>()) {
            texts.append(label->text());
        }
        return texts;
    }
    bool shows(const QString &text) const { return shownTexts().contains(text); }
    bool showsSpinner() const { return screen->contentView() && screen->contentView()->findChild<CircularProgress *>(); }
    bool settledOn(AdminTabContent content)
    {
        // This returns at once if the content already matches. After a reload that keeps the same
        // content state it proves nothing, and the test must wait for a text or a flag instead.
        return TestSupport::waitFor([&] { return screen->content() == content; });
    }

    std::unique_ptr<AdminBillingService> service;
    std::unique_ptr<AdminBillingFamily> family;
    std::unique_ptr<AdminEvalsFamily> evals;
    std::unique_ptr<AdminBillingScreen> screen;
};

TEST_F(AdminBillingScreenTest, OpensOnTheUsageTabAndTheDayWindowWithASpinnerUntilTheSnapshot)
{
    replySnapshot(adminScreenSnapshot(24, 3));
    open();
    EXPECT_EQ(screen->tab(), AdminTab::usage);
    EXPECT_EQ(screen->hours(), 24);
    EXPECT_TRUE(screen->tabBar()->segment(AdminTab::usage)->selected());
    EXPECT_TRUE(screen->windowPicker()->chip(24)->selected());
    QStringList chips;
    for (AdminWindowChip *chip : screen->windowPicker()->chips()) {
        chips.append(chip->label());
    }
    EXPECT_EQ(chips, (QStringList{"1h", "24h", "7d", "30d", "90d"}));
    // Nothing has waited since open(), so the scripted answer has not been handled and the loading
    // state can be checked directly.
    EXPECT_EQ(screen->content(), AdminTabContent::loading);
    EXPECT_TRUE(showsSpinner());

    ASSERT_TRUE(settledOn(AdminTabContent::usage));
    EXPECT_TRUE(shows(QStringLiteral("Most-used requests")));
    EXPECT_TRUE(shows(QStringLiteral("Interpretive weight")));
    // Comes from the one entry in "kinds": accounts 1 gives the singular, devices 2 the plural,
    // tokens 1200 becomes 1.2k, and usd 0.0312 keeps its four decimals.
    EXPECT_TRUE(shows(QStringLiteral("1 account · 2 devices · 1.2k tokens · $0.0312")));
    EXPECT_TRUE(shows(QStringLiteral("Heaviest users")));
    EXPECT_TRUE(shows(QStringLiteral("DEVICE OS · 24h")));
    EXPECT_EQ(requestBodies(), (QList<Json>{Json{{"hours", 24}}}));

    // Another tab asks nothing; back on usage the same cards show, until a new snapshot.
    QWidget *usageCards = screen->contentView();
    screen->selectTab(AdminTab::spend);
    EXPECT_EQ(screen->content(), AdminTabContent::spend);
    EXPECT_TRUE(screen->tabBar()->segment(AdminTab::spend)->selected());
    EXPECT_TRUE(usageCards->isHidden());
    // The 24 hour window is already selected, so picking it again must not send a request; the
    // count stays at the one from opening.
    screen->selectWindow(24);
    EXPECT_EQ(requestBodies().size(), 1);
    screen->selectTab(AdminTab::usage);
    // Comparing pointers shows that the cards were hidden and shown again, not rebuilt with equal
    // texts.
    EXPECT_EQ(screen->contentView(), usageCards);
    EXPECT_FALSE(usageCards->isHidden());

    // The new snapshot arrives while the spend tab is in front, so the usage cards must be
    // replaced on return. From here on usageCards is only compared as an address, since the old
    // widget may be gone.
    replySnapshot(adminScreenSnapshot(24, 6));
    screen->selectTab(AdminTab::spend);
    screen->reload();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !family->existing(24)->isLoading(); }));
    screen->selectTab(AdminTab::usage);
    // The screen builds on the turn after the snapshot's answer, which a loaded machine
    // may not have reached yet.
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen->contentView() != usageCards; }));
    EXPECT_TRUE(shows(QStringLiteral("6")));
}

TEST_F(AdminBillingScreenTest, TheAiQualityTabShowsWhileTheSnapshotStillLoads)
{
    // The delay keeps the snapshot outstanding during the checks below, none of which wait.
    delayNext(800);
    replySnapshot(adminScreenSnapshot(24, 3));
    open();
    QTest::mouseClick(screen->tabBar()->segment(AdminTab::aiQuality), Qt::LeftButton);
    EXPECT_EQ(screen->tab(), AdminTab::aiQuality);
    EXPECT_EQ(screen->content(), AdminTabContent::aiQuality);
    // The tab's own states: the production slot waits for the snapshot.
    EXPECT_TRUE(shows(QStringLiteral("Loading production figures…")));
    EXPECT_TRUE(shows(QStringLiteral("How Vellumar checks its AI")));
}

TEST_F(AdminBillingScreenTest, ARefreshKeepsTheFiguresUnderTheStripAndARetriedErrorShowsTheSpinner)
{
    replySnapshot(adminScreenSnapshot(24, 3));
    open();
    ASSERT_TRUE(settledOn(AdminTabContent::usage));
    EXPECT_FALSE(screen->refreshStripShown());
    EXPECT_TRUE(shows(QStringLiteral("3")));

    // The strip is up only between request and answer, so the answer is held back long enough for
    // the wait to see it.
    delayNext(600);
    replySnapshot(adminScreenSnapshot(24, 8));
    QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen->refreshStripShown(); }));
    EXPECT_EQ(screen->content(), AdminTabContent::usage);
    EXPECT_TRUE(shows(QStringLiteral("3")));
    // The content state is usage before and after the refresh, so the new figure is what marks its
    // end.
    ASSERT_TRUE(TestSupport::waitFor([&] { return shows(QStringLiteral("8")); }));
    EXPECT_FALSE(screen->refreshStripShown());

    reply(Json{{"status", 502}, {"body", {{"error", "upstream down"}}}});
    screen->reload();
    const std::shared_ptr<AdminBillingFamily::Member> day = family->existing(24);
    // The error flag alone does not say that the load has finished, so both conditions are
    // awaited.
    ASSERT_TRUE(TestSupport::waitFor([&] { return day->hasError() && !day->isLoading(); }));
    // A failure after figures keeps the figures, without the strip.
    TestSupport::waitFor([] { return false; }, std::chrono::milliseconds(50));
    // The wait above has a condition that is never true, so it runs its full 50 ms and gives a
    // wrong switch to the error view time to appear.
    EXPECT_EQ(screen->content(), AdminTabContent::usage);
    EXPECT_TRUE(shows(QStringLiteral("8")));
    EXPECT_FALSE(screen->refreshStripShown());

    // A window whose first load failed: retried, it shows the spinner, not the old error.
    reply(Json{{"status", 500}, {"body", Json::object()}});
    // 720 hours is 30 days, a window without figures to fall back on, so here the failure itself
    // becomes the content.
    screen->selectWindow(720);
    ASSERT_TRUE(settledOn(AdminTabContent::error));
    delayNext(600);
    replySnapshot(adminScreenSnapshot(720, 5));
    screen->reload();
    // Without the delay the loading state could pass before the wait looks at it.
    ASSERT_TRUE(settledOn(AdminTabContent::loading));
    EXPECT_TRUE(showsSpinner());
    ASSERT_TRUE(settledOn(AdminTabContent::usage));
    EXPECT_TRUE(shows(QStringLiteral("DEVICE OS · 30d")));
}

TEST_F(AdminBillingScreenTest, AnotherWindowAsksForItsHoursAndTheCardsFollowTheReportedWindow)
{
    replySnapshot(adminScreenSnapshot(24, 3));
    open();
    ASSERT_TRUE(settledOn(AdminTabContent::usage));
    // The backend answers the week with its own figure of hours.
    replySnapshot(adminScreenSnapshot(24 * 7, 4));
    QTest::mouseClick(screen->windowPicker()->chip(168), Qt::LeftButton);
    EXPECT_EQ(screen->hours(), 168);
    // The click itself switches to loading, so the following wait for usage cannot be satisfied by
    // the day's old cards.
    EXPECT_EQ(screen->content(), AdminTabContent::loading);
    ASSERT_TRUE(settledOn(AdminTabContent::usage));
    EXPECT_TRUE(shows(QStringLiteral("DEVICE OS · 7d")));
    EXPECT_EQ(requestBodies().last(), (Json{{"hours", 168}}));
    // The day's snapshot was let go with the day's chip.
    EXPECT_FALSE(family->existing(24));

    replySnapshot(adminScreenSnapshot(168, 4));
    // The one hour chip is answered with a snapshot that reports 168 hours, and 168 / 24 gives the
    // 7d expected in the title.
    QTest::mouseClick(screen->windowPicker()->chip(1), Qt::LeftButton);
    ASSERT_TRUE(settledOn(AdminTabContent::usage));
    EXPECT_TRUE(shows(QStringLiteral("DEVICE OS · 7d"))) << "labelled with the reported window, not the one picked";
}

TEST_F(AdminBillingScreenTest, ARefusedAccountSeesTheLockAndOtherFailuresOfferARetry)
{
    reply(Json{{"status", 403}, {"body", {{"error", "nope"}}}});
    open();
    ASSERT_TRUE(settledOn(AdminTabContent::error));
    EXPECT_TRUE(shows(QStringLiteral("This account is not on the billing allowlist.")));
    // A 403 offers no retry button, unlike the 502 that follows.
    EXPECT_FALSE(screen->contentView()->findChild<AdminOutlinedButton *>());

    reply(Json{{"status", 502}, {"body", {{"error", "upstream down"}}}});
    screen->reload();
    // The content is already in the error state from the 403, so the wait is for the new message,
    // which takes its second line from the "error" field of the body.
    ASSERT_TRUE(TestSupport::waitFor([&] { return shows(QStringLiteral("Could not load billing.\nException: upstream down")); }));
    auto *retry = screen->contentView()->findChild<AdminOutlinedButton *>();
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), QStringLiteral("Retry"));

    // A snapshot without "metrics" still loads successfully: the usage tab shows a notice instead
    // of cards, not the error view.
    replySnapshot(Json{{"hours", 24}});
    // Counted just before the click, so the difference is what the button alone sent.
    const qsizetype before = requestBodies().size();
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(settledOn(AdminTabContent::usage));
    EXPECT_EQ(requestBodies().size(), before + 1);
    EXPECT_EQ(requestBodies().last(), (Json{{"hours", 24}}));
    EXPECT_TRUE(shows(QStringLiteral("Usage figures are unavailable in this report.")));
    // The spend tab still shows for a snapshot without metrics.
    screen->selectTab(AdminTab::spend);
    EXPECT_EQ(screen->content(), AdminTabContent::spend);
}

TEST_F(AdminBillingScreenTest, TheMetricsSectionShowsOnlyItsWarningAndSplitsItsCardsOnAWideWindow)
{
    replySnapshot(Json{{"hours", 24},
        {"metrics", {{"error", "aggregation timed out"}, {"users", {{"total", 2}}}, {"kinds", Json::array({{{"kind", "a"}}})}}}});
    open();
    ASSERT_TRUE(settledOn(AdminTabContent::usage));
    // The reply also holds users and kinds, but with an "error" in the metrics the warning must be
    // the only text; comparing the whole list catches any card that slips through.
    EXPECT_EQ(shownTexts(), (QStringList{"Metrics unavailable: aggregation timed out"}));

    auto *wide = qobject_cast<AdminMetricsSection *>(screen->contentView());
    ASSERT_TRUE(wide);
    EXPECT_FALSE(wide->usersCard());

    // Leaves out "users", so the section has no users card and exactly two cards to distribute.
    const AdminMetrics metrics = *AdminMetrics::fromJson(
        parseJson(QByteArray(R"({"kinds":[{"kind":"chat","requests":2}],"topUsers":[{"ref":"x","requests":2}]})")));
    for (const int width : {1400, 700}) {
        QWidget window;
        window.resize(width, 800);
        auto *section = new AdminMetricsSection(metrics, 24, {}, &window);
        window.show();
        EXPECT_FALSE(section->usersCard());
        AdminColumns *columns = section->columns();
        ASSERT_TRUE(columns);
        const QList<QWidget *> left = columns->leftColumn();
        const QList<QWidget *> right = columns->rightColumn();
        // The 1000 only tells the two tested widths apart. At 1400 the kinds card is on the left
        // and the top users card on the right; at 700 both are in the left column, in that order.
        ASSERT_EQ(left.size(), width > 1000 ? 1 : 2) << width;
        EXPECT_TRUE(qobject_cast<AdminKindsCard *>(left[0])) << width;
        if (width > 1000) {
            ASSERT_EQ(right.size(), 1);
            EXPECT_TRUE(qobject_cast<AdminTopUsersCard *>(right[0]));
        } else {
            EXPECT_TRUE(right.isEmpty());
            EXPECT_TRUE(qobject_cast<AdminTopUsersCard *>(left[1]));
        }
    }
}

TEST_F(AdminBillingScreenTest, TheSpendTabShowsTheVendorsOfTheSnapshotAndAMalformedVendorFailsIt)
{
    // The string among the vendors is skipped and the two objects around it still load.
    replySnapshot(Json{{"hours", 168}, {"totalSpendUsd", 12.3},
        {"vendors",
            Json::array({{{"id", "openai"}, {"label", "OpenAI"}, {"monthlyUsd", 9.99}}, "not a vendor",
                {{"id", "supabase"}, {"label", "Supabase"}, {"monthlyUsd", 25}, {"warning", "quota endpoint timed out"}}})}});
    open();
    screen->selectTab(AdminTab::spend);
    ASSERT_TRUE(settledOn(AdminTabContent::spend));
    auto *tab = qobject_cast<AdminSpendTab *>(screen->contentView());
    ASSERT_TRUE(tab);
    EXPECT_TRUE(shows(QStringLiteral("$12.30")));
    // 9.99 + 25 = 34.99, shown rounded to whole dollars.
    EXPECT_TRUE(shows(QStringLiteral("+ $35/mo subscriptions")));
    EXPECT_TRUE(shows(QStringLiteral("Usage unavailable: quota endpoint timed out")));
    // The columns are added up so that the check does not depend on which side a vendor lands.
    EXPECT_EQ(tab->columns()->leftColumn().size() + tab->columns()->rightColumn().size(), 2);

    // A window with nothing shown yet, so no earlier figures stand in for the failure.
    replySnapshot(Json{{"hours", 168}, {"vendors", Json::array({{{"id", "openai"}, {"spendUsd", "3"}}})}});
    // Here "spendUsd" is a string inside a vendor object. Unlike an entry that is no object at
    // all, this fails the whole snapshot, and the error replaces the spend tab.
    screen->selectWindow(168);
    ASSERT_TRUE(settledOn(AdminTabContent::error));
    const QStringList texts = shownTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("Could not load billing.")));
}

} // namespace
