#include "shared/navigation/route_locations.h"

#include "shared/navigation/route_match.h"

#include <gtest/gtest.h>

TEST(RouteLocations, TheNowPlayingLocationReadsBackAsItsHymn)
{
    const QString ids[]
        = {QStringLiteral("amazing-grace"), QStringLiteral("a&b=c d"), QStringLiteral("ein feste Burg/1529?"), QStringLiteral("Ἰησοῦ+")};
    for (const QString &id : ids) {
        const QString location = nowPlayingLocation(id);
        EXPECT_EQ(routePathOf(location), QStringLiteral("/now-playing")) << qPrintable(location);
        const QList<QPair<QString, QString>> query = routeQueryOf(location);
        ASSERT_EQ(query.size(), 1) << qPrintable(location);
        EXPECT_EQ(query.first(), qMakePair(QStringLiteral("play"), id)) << qPrintable(location);
    }
    EXPECT_EQ(nowPlayingLocation(QStringLiteral("a b")), QStringLiteral("/now-playing?play=a%20b"));
}
