/*
 * Checks the online flag that the store derives from the service's network type, and that
 * listeners hear of a change only when this flag flips. Changes enter at the fake source and pass
 * through the service to the store.
 */
#include "services/connectivity/connectivity_store.h"

#include <gtest/gtest.h>

using Kinds = QList<ConnectionKind>;

TEST(ConnectivityStoreTest, FollowsChangesAndNotifiesOnlyOnChange)
{
    auto *source = new FakeConnectivitySource();
    ConnectivityService service(source);
    ConnectivityStore store(&service);
    EXPECT_TRUE(store.online());

    int notices = 0;
    QObject::connect(&store, &ConnectivityStore::changed, [&] { ++notices; });
    source->setKinds(Kinds{ConnectionKind::none});
    EXPECT_FALSE(store.online());
    source->setKinds(Kinds{ConnectionKind::wifi});
    source->setKinds(Kinds{ConnectionKind::wifi});
    EXPECT_TRUE(store.online());
    // One notice for going offline and one for coming back; the repeated wifi report adds none.
    EXPECT_EQ(notices, 2);
}

TEST(ConnectivityStoreTest, StartsOfflineWhenTheDeviceIsOffline)
{
    auto *source = new FakeConnectivitySource();
    // Set before the service and the store exist: the store has to read the state when it is
    // built, as no change follows.
    source->setKinds(Kinds{ConnectionKind::none});
    ConnectivityService service(source);
    ConnectivityStore store(&service);
    EXPECT_FALSE(store.online());
}

TEST(ConnectivityStoreTest, OnlyTheOfflineTypeCountsAsOffline)
{
    auto *source = new FakeConnectivitySource();
    ConnectivityService service(source);
    ConnectivityStore store(&service);
    int notices = 0;
    QObject::connect(&store, &ConnectivityStore::changed, [&] { ++notices; });

    // Nothing known about the platform, a VPN alone, mobile data: all online.
    for (const std::optional<Kinds> &kinds :
        {std::optional<Kinds>(), std::optional<Kinds>(Kinds{ConnectionKind::vpn}), std::optional<Kinds>(Kinds{ConnectionKind::mobile})}) {
        source->setKinds(kinds);
        EXPECT_TRUE(store.online());
    }
    source->setKinds(Kinds{});
    EXPECT_FALSE(store.online());
    // Going from vpn to mobile changes the type from other to cellular, but the flag stays true,
    // so only the last step gives a notice.
    EXPECT_EQ(notices, 1);
}
