/*
 * Drives UserSessionLifecycle through sign-in and sign-out events and compares the steps it takes
 * with an expected list. The recorder supplies the actions, and they all append to one list, so
 * the order of unrelated steps can be read off by index. Events go in through enqueue(), and a
 * test waits until idle() is ready before it reads that list. The current namespace is
 * process-wide state in UserSession, so the fixture sets it back to signed out after each test.
 */
#include "bootstrap/user_session_lifecycle.h"

#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Records every action the handler takes; any step can be made to fail or to wait.
class LifecycleRecorder
{
public:
    QStringList calls;
    // Holds step names exactly as they are recorded, target included, such as "migrate user_x".
    QSet<QString> failing;
    FakeScheduler *scheduler = nullptr;
    std::chrono::milliseconds reloadTakes{0};

    // The lambdas keep a pointer to this recorder, so it must outlive the lifecycle that receives
    // them. The tests declare it first, and locals are destroyed in reverse order.
    UserSessionLifecycleActions actions()
    {
        UserSessionLifecycleActions a;
        a.downloadMissing = [this] { calls << QStringLiteral("downloadMissing"); };
        a.migrate = [this](QString target) { return step(QStringLiteral("migrate ") + target); };
        // Recording the namespace at the moment of the call shows that the session was switched
        // before the study reload began.
        a.reloadStudy = [this] { return step(QStringLiteral("study ") + UserSession::currentNamespace()); };
        a.clearStudy = [this] { calls << QStringLiteral("clearStudy"); };
        for (const QString &name : storeNames()) {
            // name is captured by value because the loop variable refers into a temporary list
            // that is gone once the loop ends.
            a.reloads.append({name, [this, name] { return step(name); }});
        }
        a.repushWidgets = [this] { return step(QStringLiteral("widgets")); };
        a.pausePushes = [this] { calls << QStringLiteral("pause"); };
        a.resumePushes = [this] { calls << QStringLiteral("resume"); };
        for (int i = 1; i <= 6; ++i) {
            a.syncStarts.append([this, i] { calls << QStringLiteral("sync %1").arg(i); });
        }
        return a;
    }

    static QStringList storeNames()
    {
        QStringList names;
        for (int i = 1; i <= 16; ++i) {
            names << QStringLiteral("store %1").arg(i);
        }
        names << QStringLiteral("conversations");
        return names;
    }

private:
    // The name is taken by value so that the coroutine keeps its own copy across the sleep. It is
    // recorded before the wait and before a failure, so a name in calls means started, not
    // finished.
    Task<> step(QString name)
    {
        calls << name;
        if (scheduler && reloadTakes > 0ms) {
            co_await scheduler->sleep(reloadTakes);
        }
        if (failing.contains(name)) {
            throw StateError(name + QStringLiteral(" broke"));
        }
    }
};

class UserSessionLifecycleTest : public ::testing::Test
{
protected:
    void TearDown() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // A failed ASSERT_TRUE leaves this helper, not the calling test, so after a timeout the test
    // still goes on to its own checks.
    void settle(UserSessionLifecycle &lifecycle) { ASSERT_TRUE(TestSupport::waitUntilReady(lifecycle.idle(), 5s)); }
};

} // namespace

TEST_F(UserSessionLifecycleTest, SigningOutReloadsEveryStoreFromTheSignedOutNamespaceAndStartsNoSync)
{
    UserSession::setFromSupabaseUserId(QStringLiteral("abc"));
    LifecycleRecorder recorder;
    UserSessionLifecycle lifecycle(recorder.actions());
    lifecycle.enqueue(std::nullopt);
    settle(lifecycle);

    QStringList expected{QStringLiteral("pause"), QStringLiteral("study user_1")};
    expected << LifecycleRecorder::storeNames() << QStringLiteral("widgets") << QStringLiteral("resume");
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(UserSession::currentNamespace(), QStringLiteral("user_1"));
}

TEST_F(UserSessionLifecycleTest, AnotherUserIsMigratedBeforeAnyReloadAndSyncStartsInOrder)
{
    LifecycleRecorder recorder;
    UserSessionLifecycle lifecycle(recorder.actions());
    lifecycle.enqueue(QStringLiteral("u2"));
    settle(lifecycle);

    QStringList expected{
        QStringLiteral("downloadMissing"), QStringLiteral("pause"), QStringLiteral("migrate user_u2"), QStringLiteral("study user_u2")};
    expected << LifecycleRecorder::storeNames() << QStringLiteral("widgets") << QStringLiteral("resume");
    for (int i = 1; i <= 6; ++i) {
        expected << QStringLiteral("sync %1").arg(i);
    }
    EXPECT_EQ(recorder.calls, expected);

    // The same user again (a token refresh): only the asset packs.
    recorder.calls.clear();
    lifecycle.enqueue(QStringLiteral("u2"));
    settle(lifecycle);
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("downloadMissing")});
}

TEST_F(UserSessionLifecycleTest, TwoFastSignInsRunInOrderTheSecondAfterTheFirstsReloads)
{
    FakeScheduler scheduler;
    LifecycleRecorder recorder;
    recorder.scheduler = &scheduler;
    recorder.reloadTakes = 100ms;
    UserSessionLifecycle lifecycle(recorder.actions());
    lifecycle.enqueue(QStringLiteral("a"));
    lifecycle.enqueue(QStringLiteral("b"));
    // A sign-in has 20 steps that wait here: migrate, study, 17 stores and widgets. Two sign-ins
    // taken one step at a time need 40 advances, so the limit of 100 leaves room and still ends a
    // hang.
    for (int i = 0; i < 100 && !lifecycle.idle().isReady(); ++i) {
        scheduler.advance(100ms);
    }
    ASSERT_TRUE(lifecycle.idle().isReady());
    const qsizetype secondStart = recorder.calls.indexOf(QStringLiteral("migrate user_b"));
    const qsizetype firstLastReload = recorder.calls.indexOf(QStringLiteral("conversations"));
    const qsizetype firstSync = recorder.calls.indexOf(QStringLiteral("sync 6"));
    ASSERT_GE(secondStart, 0);
    EXPECT_LT(firstLastReload, secondStart);
    EXPECT_LT(firstSync, secondStart);
    // From the last "conversations" to the end there are nine names: itself, widgets, resume and
    // six syncs.
    EXPECT_EQ(recorder.calls.lastIndexOf(QStringLiteral("conversations")), recorder.calls.size() - 9);
    EXPECT_EQ(UserSession::currentNamespace(), QStringLiteral("user_b"));
}

TEST_F(UserSessionLifecycleTest, FailuresAreLoggedPerStepAndTheNextEventStillRuns)
{
    LifecycleRecorder recorder;
    // The names with user_x can fail in the first event only, while "store 3" and "widgets" carry
    // no user and fail again in the sign-out. That gives four log lines for user_x and two for
    // user_1.
    recorder.failing
        = {QStringLiteral("migrate user_x"), QStringLiteral("study user_x"), QStringLiteral("store 3"), QStringLiteral("widgets")};
    UserSessionLifecycle lifecycle(recorder.actions());
    LogCapture log;
    lifecycle.enqueue(QStringLiteral("x"));
    lifecycle.enqueue(std::nullopt);
    settle(lifecycle);

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[lifecycle]")),
        (QStringList{QStringLiteral("[lifecycle] namespace migration failed for user_x: migrate user_x broke"),
            QStringLiteral("[lifecycle] namespace reload failed for user_x: study user_x broke"),
            QStringLiteral("[lifecycle] store reload failed for user_x: store 3 broke"),
            QStringLiteral("[lifecycle] widget repush failed for user_x: widgets broke"),
            QStringLiteral("[lifecycle] store reload failed for user_1: store 3 broke"),
            QStringLiteral("[lifecycle] widget repush failed for user_1: widgets broke")}));
    // The study store was cleared, every later store still reloaded, sync started, and the
    // sign-out after it ran in full.
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("clearStudy")));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("store 16")));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("sync 1")));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("study user_1")));
    // One resume per event, although the widget repush before it failed both times: a failed step
    // must not leave pushes paused.
    EXPECT_EQ(recorder.calls.count(QStringLiteral("resume")), 2);
    EXPECT_EQ(UserSession::currentNamespace(), QStringLiteral("user_1"));
}
