#include "services/connectivity/connectivity_service.h"

#include <gtest/gtest.h>

using Kinds = QList<ConnectionKind>;

TEST(ConnectivityServiceTest, ClassifiesActiveKinds)
{
    struct Case
    {
        std::optional<Kinds> kinds;
        NetworkType expected;
    };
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
    QObject::connect(&service, &ConnectivityService::typeChanged, [&](NetworkType type) { seen.append(type); });
    source->setKinds(Kinds{ConnectionKind::none});
    source->setKinds(Kinds{ConnectionKind::mobile});
    EXPECT_EQ(seen, (QList<NetworkType>{NetworkType::offline, NetworkType::cellular}));
}
