#include "services/onboarding/onboarding_store.h"
#include "shared/navigation/app_redirect.h"

#include "recording_preference_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(OnboardingStore, LoadsTheDeviceWideFlagWithoutNotifying)
{
    struct Case
    {
        std::optional<PreferenceValue> stored;
        bool completed;
    };
    const Case cases[] = {{std::nullopt, false}, {true, true}, {false, false}, {QStringLiteral("true"), false}, {qint64(1), false}};
    for (const Case &c : cases) {
        RecordingPreferenceStore prefs;
        if (c.stored) {
            prefs.setValue(QStringLiteral("intro_completed_v1"), *c.stored);
        }
        OnboardingStore store(prefs, [] {});
        QSignalSpy changed(&store, &OnboardingStore::changed);
        store.initialize();
        EXPECT_EQ(store.introCompleted(), c.completed);
        EXPECT_EQ(changed.count(), 0);
    }

    // A first start keeps a deep link into the reader on the welcome carousel.
    RecordingPreferenceStore fresh;
    OnboardingStore store(fresh, [] {});
    store.initialize();
    EXPECT_EQ(resolveAppRedirect(QStringLiteral("/bible"), store.introCompleted()), QStringLiteral("/welcome"));
}

TEST(OnboardingStore, MarkCompleteWritesAndNotifiesOnce)
{
    RecordingPreferenceStore prefs;
    OnboardingStore store(prefs, [] {});
    QStringList heard;
    QObject::connect(&store, &OnboardingStore::changed, [&] { heard.append(QString::number(prefs.writes.size())); });

    store.markComplete();
    store.markComplete();
    EXPECT_TRUE(store.introCompleted());
    EXPECT_EQ(prefs.writes, QStringList({"set intro_completed_v1"}));
    EXPECT_EQ(heard, QStringList({"1"})) << "the write lands before the notification";
    EXPECT_EQ(prefs.getBool(QStringLiteral("intro_completed_v1")), true);

    OnboardingStore restarted(prefs, [] {});
    restarted.initialize();
    EXPECT_TRUE(restarted.introCompleted());
}

TEST(OnboardingStore, FailedWriteReachesTheCallerUnannounced)
{
    RecordingPreferenceStore prefs;
    prefs.failWrite = [](const QString &) { return true; };
    OnboardingStore store(prefs, [] {});
    QSignalSpy changed(&store, &OnboardingStore::changed);
    EXPECT_THROW(store.markComplete(), std::runtime_error);
    EXPECT_TRUE(store.introCompleted());
    EXPECT_EQ(changed.count(), 0);
    // A second call while the flag is set in memory does nothing, not even retry.
    EXPECT_NO_THROW(store.markComplete());
}

TEST(OnboardingStore, ResetReportsFirstThenAlwaysWritesAndNotifies)
{
    RecordingPreferenceStore prefs;
    QStringList order;
    OnboardingStore store(prefs, [&] { order.append(QStringLiteral("restarted, flag written %1 times").arg(prefs.writes.size())); });
    QObject::connect(&store, &OnboardingStore::changed, [&] { order.append(QStringLiteral("changed")); });

    store.reset(); // not completed: still writes, notifies and reports
    EXPECT_EQ(order, QStringList({"restarted, flag written 0 times", "changed"}));
    EXPECT_EQ(prefs.writes, QStringList({"set intro_completed_v1"}));
    EXPECT_EQ(prefs.getBool(QStringLiteral("intro_completed_v1")), false);

    store.markComplete();
    store.reset();
    EXPECT_FALSE(store.introCompleted());
    EXPECT_EQ(prefs.writes.size(), 3);
    EXPECT_EQ(order.size(), 5);

    // A failed write comes after the report and with the flag already cleared.
    store.markComplete();
    prefs.failWrite = [](const QString &) { return true; };
    order.clear();
    EXPECT_THROW(store.reset(), std::runtime_error);
    EXPECT_EQ(order, QStringList({"restarted, flag written 4 times"}));
    EXPECT_FALSE(store.introCompleted());
}
