/*
 * Checks how the admin flag follows the signed-in user: a sign-in makes the access object ask the
 * admin-billing function, an unclear reply is asked for again every 30 seconds, and a change of
 * user drops what belonged to the user before. The value is empty while a question is open and
 * true or false once it is settled. Two kinds of time are in play: scheduler.advance() moves the
 * retry timer without waiting, while waitFor() lets real network replies arrive.
 */
#include "features/admin/application/admin_access.h"

#include "backend_test_fixture.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/auth/application/auth_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class AdminAccessTest : public BackendTest
{
protected:
    AdminAccessTest()
        : grace({&prefs, &clock})
    {
        // The client comes first because the auth store and the billing service both take its raw
        // pointer. The access object is built last, from these two, and so starts with nobody
        // signed in.
        client = makeClient(secrets);
        AuthStoreDeps deps;
        deps.client = client.get();
        deps.grace = &grace;
        deps.prefs = &prefs;
        deps.loopbackPort = 0;
        deps.scheduler = &scheduler;
        auth = std::make_unique<AuthStore>(deps);
        auth->initialize();
        service = std::make_unique<AdminBillingService>(client.get());
        access = std::make_unique<AdminAccess>(AdminAccessDeps{auth.get(), service.get(), &scheduler});
    }

    // With the default of -1 a script keeps answering until it is cleared. Scripts limited to one
    // use are taken in the order they were added, one per request.
    void answerWhoami(const Json &reply, int times = -1)
    {
        emulator.scriptFunction(QStringLiteral("admin-billing"), Json{{"times", times}, {"reply", reply}});
    }
    int whoamiRequests() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/admin-billing")); }
    // Waits until the access has an answer again.
    bool settled()
    {
        // A value left over from before a change of user counts as well, so where that matters the
        // tests first wait for the request count to rise.
        return TestSupport::waitFor([this] { return access->value().has_value(); });
    }

    // The access object holds pointers to the members above it; being declared last, it is
    // destroyed first.
    MemoryPreferenceStore prefs;
    OfflineGraceService grace;
    std::unique_ptr<AuthStore> auth;
    std::unique_ptr<AdminBillingService> service;
    std::unique_ptr<AdminAccess> access;
};

TEST_F(AdminAccessTest, SignedOutIsFalseWithoutAskingAnything)
{
    EXPECT_EQ(access->value(), std::optional<bool>(false));
    EXPECT_FALSE(access->isAdmin());
    // Four retry intervals long, so a timer started by mistake would show up as a request.
    scheduler.advance(120s);
    EXPECT_EQ(whoamiRequests(), 0);
    EXPECT_FALSE(access->retryPending());
}

TEST_F(AdminAccessTest, AnUnknownAnswerIsFalseAndAskedAgainEveryThirtySecondsUntilItIsKnown)
{
    answerWhoami(Json{{"status", 500}, {"body", {{"error", "down"}}}});
    signIn(*client, QStringLiteral("admin@example.com"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(access->value(), std::optional<bool>(false));
    EXPECT_EQ(whoamiRequests(), 1);
    EXPECT_TRUE(access->retryPending());

    // Each round checks both sides of the interval: nothing new after 29 s, a new question after
    // 30 s. Round 4 therefore ends with four requests.
    for (int round = 2; round <= 4; ++round) {
        scheduler.advance(29s);
        EXPECT_EQ(whoamiRequests(), round - 1);
        scheduler.advance(1s);
        // Asking again: pending, and pending is not true.
        EXPECT_EQ(access->value(), std::nullopt);
        EXPECT_FALSE(access->isAdmin());
        ASSERT_TRUE(TestSupport::waitFor([&] { return whoamiRequests() == round; })) << round;
        ASSERT_TRUE(settled());
        EXPECT_FALSE(access->isAdmin());
    }

    // The script for status 500 has no limit on its uses and would go on answering if it were not
    // removed.
    emulator.clearFunctionScripts(QStringLiteral("admin-billing"));
    answerWhoami(Json{{"body", {{"isAdmin", true}}}});
    scheduler.advance(30s);
    ASSERT_TRUE(TestSupport::waitFor([&] { return access->isAdmin(); }));
    EXPECT_FALSE(access->retryPending());
    scheduler.advance(300s);
    // Four unclear answers and one "yes" make five. A known answer ends the retries, so another
    // 300 s add nothing.
    EXPECT_EQ(whoamiRequests(), 5);
}

TEST_F(AdminAccessTest, SigningOutCancelsTheRetryAndAnotherUserIsAskedAgain)
{
    answerWhoami(Json{{"status", 503}, {"body", Json::object()}});
    signIn(*client, QStringLiteral("admin@example.com"));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(access->retryPending());
    // Halfway through the interval, so the retry is still waiting when the user signs out.
    scheduler.advance(15s);
    TestSupport::runTask(client->signOut());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !auth->user(); }));
    EXPECT_FALSE(access->retryPending());
    EXPECT_EQ(access->value(), std::optional<bool>(false));
    scheduler.advance(120s);
    EXPECT_EQ(whoamiRequests(), 1);

    // A 403 is a known "no": nothing more until the user changes.
    emulator.clearFunctionScripts(QStringLiteral("admin-billing"));
    answerWhoami(Json{{"status", 403}, {"body", {{"error", "not allowed"}}}}, 1);
    signIn(*client, QStringLiteral("reader@example.com"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return whoamiRequests() == 2; }));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(access->retryPending());
    scheduler.advance(120s);
    EXPECT_EQ(whoamiRequests(), 2);

    answerWhoami(Json{{"body", {{"isAdmin", true}}}}, 1);
    signIn(*client, QStringLiteral("admin@example.com"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return access->isAdmin(); }));
    EXPECT_EQ(whoamiRequests(), 3);
}

TEST_F(AdminAccessTest, AnAnswerForAnEarlierUserIsNeverShownForTheNextOne)
{
    // The first user's "yes" arrives late, after the second user's "no".
    answerWhoami(Json{{"body", {{"isAdmin", true}}}}, 1);
    answerWhoami(Json{{"body", {{"isAdmin", false}}}}, 1);
    // Holds back only the first reply, by 1.5 s of real time, so the second user's answer
    // overtakes it.
    emulator.injectFault(Json{
        {"match", {{"path_re", "^/functions/v1/admin-billing"}}}, {"times", 1}, {"action", {{"type", "delay_head_ms"}, {"ms", 1500}}}});
    signIn(*client, QStringLiteral("admin@example.com"));
    // The first request must have arrived before the user changes, otherwise the two scripted
    // answers could go to the wrong users.
    ASSERT_TRUE(TestSupport::waitFor([&] { return whoamiRequests() == 1; }));
    signIn(*client, QStringLiteral("reader@example.com"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return whoamiRequests() == 2; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(access->value(), std::optional<bool>(false));

    int changes = 0;
    QObject::connect(access.get(), &AdminAccess::changed, [&changes] { ++changes; });
    // The condition is never true, so this simply processes events for 2 s, which is longer than
    // the 1.5 s delay. The late "yes" has arrived by then and must not have caused a change.
    TestSupport::waitFor([] { return false; }, 2000ms);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(access->isAdmin());
}

} // namespace
