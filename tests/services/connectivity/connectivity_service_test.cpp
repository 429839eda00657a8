/*
 * Checks how the connections a source reports become one network type, and how later changes reach
 * listeners. A raw pointer to the source lets a test change its answer before or after the service
 * is built. An answer that is unknown, whether through an error or an unstarted backend, must come
 * out as other and not as offline.
 */
#include "services/connectivity/connectivity_service.h"

#include <gtest/gtest.h>

using Kinds = QList<ConnectionKind>;

TEST(ConnectivityServiceTest, ClassifiesActiveKinds)
{
    struct Case
    {
        // No value means the source cannot tell; an empty list means it knows that nothing is
        // connected. The two give different types.
        std::optional<Kinds> kinds;
        NetworkType expected;
    };
    // Wifi wins over mobile, and ethernet counts as wifi even when mobile stands first in the
    // list.
    const Case cases[] = {
        {Kinds{ConnectionKind::wifi, ConnectionKind::mobile}, NetworkType::wifi},
        {Kinds{ConnectionKind::mobile, ConnectionKind::ethernet}, NetworkType::wifi},
        {Kinds{ConnectionKind::mobile}, NetworkType::cellular},
        {Kinds{ConnectionKind::vpn}, NetworkType::other},
        {Kinds{ConnectionKind::bluetooth, ConnectionKind::other}, NetworkType::other},
        {Kinds{}, NetworkType::offline},
        {Kinds{ConnectionKind::none, ConnectionKind::none}, NetworkType::offline},
        {std::nullopt, NetworkType::other},
    };
    for (const Case &c : cases) {
        auto *source = new FakeConnectivitySource();
        source->setKinds(c.kinds);
        ConnectivityService service(source);
        EXPECT_EQ(service.currentType(), c.expected) << networkTypeName(c.expected).toStdString();
    }
}

TEST(ConnectivityServiceTest, ReportsChangesAndSurvivesPlatformErrors)
{
    class ThrowingSource final : public ConnectivitySource
    {
    public:
        std::optional<QList<ConnectionKind>> activeKinds() override { throw std::runtime_error("dbus gone"); }
    };
    ConnectivityService broken(new ThrowingSource());
    EXPECT_EQ(broken.currentType(), NetworkType::other);

    auto *source = new FakeConnectivitySource();
    ConnectivityService service(source);
    QList<NetworkType> seen;
    // Connected without a context object, the lambda runs inside the emit itself, so the list is
    // filled without an event loop.
    QObject::connect(&service, &ConnectivityService::typeChanged, [&](NetworkType type) { seen.append(type); });
    source->setKinds(Kinds{ConnectionKind::none});
    source->setKinds(Kinds{ConnectionKind::mobile});
    EXPECT_EQ(seen, (QList<NetworkType>{NetworkType::offline, NetworkType::cellular}));
}

// The platform's backend loads only once started (after the app's first frame); before
// that the Qt source cannot tell, which counts as online of an unknown kind.
TEST(ConnectivityServiceTest, TheQtSourceAsksThePlatformOnlyOnceStarted)
{
    auto *qt = new QtConnectivitySource();
    ConnectivityService service(qt);
    EXPECT_EQ(qt->activeKinds(), std::nullopt);
    EXPECT_TRUE(qt->backendName().isEmpty());
    EXPECT_EQ(service.currentType(), NetworkType::other);
    service.start();
    // The name depends on the platform, so it is compared across a second start and not with a
    // fixed text.
    const QString loaded = qt->backendName();
    service.start();
    EXPECT_EQ(qt->backendName(), loaded);
}
