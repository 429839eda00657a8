/*
 * Locations are built from ids full of reserved and non-Latin signs, then taken apart again with
 * routePathOf and routeQueryOf. The id must come back unchanged, whether it travelled as a query
 * value or as a path segment.
 */
#include "shared/navigation/route_locations.h"
#include "shared/navigation/route_match.h"

#include <QUrl>

#include <gtest/gtest.h>

TEST(RouteLocations, TheNowPlayingLocationReadsBackAsItsHymn)
{
    // Unencoded, the second id would give play=a&b=c d, which reads back as two parameters, play
    // and b, instead of one.
    const QString ids[]
        = {QStringLiteral("amazing-grace"), QStringLiteral("a&b=c d"), QStringLiteral("ein feste Burg/1529?"), QStringLiteral("Ἰησοῦ+")};
    for (const QString &id : ids) {
        const QString location = nowPlayingLocation(id);
        EXPECT_EQ(routePathOf(location), QStringLiteral("/now-playing")) << qPrintable(location);
        const QList<QPair<QString, QString>> query = routeQueryOf(location);
        ASSERT_EQ(query.size(), 1) << qPrintable(location);
        EXPECT_EQ(query.first(), qMakePair(QStringLiteral("play"), id)) << qPrintable(location);
    }
    // A space is written as %20, not as a plus sign, so a plus within an id keeps its own meaning.
    EXPECT_EQ(nowPlayingLocation(QStringLiteral("a b")), QStringLiteral("/now-playing?play=a%20b"));
}

// A passage id may hold any sign; each location must carry it as one value that the
// router reads back whole, and keep its mode and flags apart from it.
TEST(RouteLocations, PassageLocationsCarryTheIdAsOneValue)
{
    const QString ids[] = {QStringLiteral("john_3_16"), QStringLiteral("a&mode=x"), QStringLiteral("ps 23/1?#"), QStringLiteral("Ἰωάννης")};
    for (const QString &id : ids) {
        const QString diagram = diagramLocation(id, QStringLiteral("map"), true);
        const QString path = routePathOf(diagram);
        // The prefix is asserted because the next step cuts it off by length.
        ASSERT_TRUE(path.startsWith(QStringLiteral("/diagram/"))) << qPrintable(diagram);
        const QString segment = path.mid(QStringLiteral("/diagram/").size());
        // routePathOf leaves the segment encoded. A bare slash from an id such as ps 23/1?# would
        // split it into two segments, so the slash must be escaped until the segment is decoded
        // below.
        EXPECT_FALSE(segment.contains(QLatin1Char('/'))) << qPrintable(diagram);
        EXPECT_EQ(QUrl::fromPercentEncoding(segment.toUtf8()), id) << qPrintable(diagram);
        // The lists compare in order: mode comes before animate, and a set flag is written as 1.
        const QList<QPair<QString, QString>> expectedQuery
            = {qMakePair(QStringLiteral("mode"), QStringLiteral("map")), qMakePair(QStringLiteral("animate"), QStringLiteral("1"))};
        EXPECT_EQ(routeQueryOf(diagram), expectedQuery) << qPrintable(diagram);

        EXPECT_EQ(routeQueryOf(addNoteLocation(id)), (QList<QPair<QString, QString>>{qMakePair(QStringLiteral("passageId"), id)}));
        EXPECT_EQ(routeQueryOf(addNoteLocation(id, true)),
            (QList<QPair<QString, QString>>{
                qMakePair(QStringLiteral("passageId"), id), qMakePair(QStringLiteral("instant"), QStringLiteral("1"))}));
        EXPECT_EQ(routeQueryOf(addReferenceLocation(id)), (QList<QPair<QString, QString>>{qMakePair(QStringLiteral("passageId"), id)}));
    }
    // Without a mode or flag no question mark is written.
    EXPECT_EQ(diagramLocation(QStringLiteral("john_3_16")), QStringLiteral("/diagram/john_3_16"));
    EXPECT_EQ(diagramLocation(QStringLiteral("john_3_16"), QStringLiteral("notes")), QStringLiteral("/diagram/john_3_16?mode=notes"));
}
