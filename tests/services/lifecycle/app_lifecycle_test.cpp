#include "services/lifecycle/app_lifecycle.h"

#include <gtest/gtest.h>

TEST(AppLifecycleTest, FollowsTheApplicationStateAndNotifiesChangesOnly)
{
    struct Case
    {
        Qt::ApplicationState application;
        AppLifecycleState state;
    };
    const Case cases[] = {
        {Qt::ApplicationInactive, AppLifecycleState::inactive},
        {Qt::ApplicationHidden, AppLifecycleState::hidden},
        {Qt::ApplicationSuspended, AppLifecycleState::paused},
        {Qt::ApplicationActive, AppLifecycleState::resumed},
    };
    AppLifecycle lifecycle;
    QList<AppLifecycleState> seen;
    QObject::connect(&lifecycle, &AppLifecycle::stateChanged, [&seen](AppLifecycleState state) { seen.append(state); });
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::resumed);
    for (const Case &c : cases) {
        lifecycle.setState(AppLifecycle::fromApplicationState(c.application));
        lifecycle.setState(AppLifecycle::fromApplicationState(c.application));
        EXPECT_EQ(lifecycle.state(), c.state) << appLifecycleStateName(c.state).toStdString();
    }
    EXPECT_EQ(seen,
        (QList<AppLifecycleState>{
            AppLifecycleState::inactive, AppLifecycleState::hidden, AppLifecycleState::paused, AppLifecycleState::resumed}));
}
