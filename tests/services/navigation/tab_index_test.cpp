#include "services/navigation/tab_index.h"
#include "shared/navigation/nav_location_memory.h"
#include "shared/navigation/scaffold_tab.h"

#include <gtest/gtest.h>

TEST(TabIndex, LocationsBelongToTheLongestMatchingRoot)
{
    struct Case
    {
        const char *location;
        std::optional<int> tab;
    };
    const Case cases[] = {
        {"/confessions/pinned/bcp-1662", 21},
        {"/confessions/pinned/bcp-1662/section/3", 21},
        {"/confessions/pinned/bcp-1662x", 6}, // not the pinned root, but still below "/confessions"
        {"/confessions/compare", 6},
        {"/confessions", 6},
        {"/studiesx", std::nullopt},
        {"/studies/abc", 0},
        {"/studies", 0},
        {"/bible?book=john&chapter=3", 2},
        {"/journal#entry", 9},
        {"/settings", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tabIndexForLocation(QString::fromLatin1(c.location)), c.tab) << c.location;
    }
}

TEST(TabIndex, RootsRailAndPinnedCreeds)
{
    EXPECT_EQ(tabRootPath(0), QStringLiteral("/studies"));
    EXPECT_EQ(tabRootPath(12), QStringLiteral("/paths"));
    EXPECT_EQ(tabRootPath(20), QStringLiteral("/confessions/pinned/westminster-confession"));
    EXPECT_EQ(tabRootPath(13), QStringLiteral("/"));
    EXPECT_EQ(tabRootPath(-1), QStringLiteral("/"));
    EXPECT_EQ(railIndexFor(19), 6);
    EXPECT_EQ(railIndexFor(17), 6);
    EXPECT_EQ(railIndexFor(9), 9);
    EXPECT_EQ(pinnedCreedDocumentId(22), QStringLiteral("second-helvetic-confession"));
    EXPECT_EQ(pinnedCreedDocumentId(6), std::nullopt);

    EXPECT_TRUE(isPinnedCreedLocation(QStringLiteral("/confessions/pinned/scots-confession?q=1")));
    EXPECT_TRUE(isPinnedCreedLocation(QStringLiteral("/confessions/pinned/anything")));
    EXPECT_FALSE(isPinnedCreedLocation(QStringLiteral("/confessions/pinned")));
    EXPECT_EQ(pinnedCreedTabFor(QStringLiteral("/confessions/pinned/westminster-larger-catechism?s=2")), 19);
    EXPECT_EQ(pinnedCreedTabFor(QStringLiteral("/confessions/pinned/westminster-larger-catechism/q/1")), std::nullopt);
}

TEST(NavLocationMemory, RemembersTheFullLocationPerTab)
{
    NavLocationMemory memory;
    memory.record(QStringLiteral("/confessions/pinned/westminster-confession/chapter/3?view=modern"));
    memory.record(QStringLiteral("/confessions/compare"));
    memory.record(QStringLiteral("/settings"));
    memory.record(QStringLiteral("/studies/a"));
    memory.record(QStringLiteral("/studies/b?tab=notes"));

    EXPECT_EQ(memory.lastFor(20), QStringLiteral("/confessions/pinned/westminster-confession/chapter/3?view=modern"));
    EXPECT_EQ(memory.lastFor(6), QStringLiteral("/confessions/compare"));
    EXPECT_EQ(memory.lastFor(0), QStringLiteral("/studies/b?tab=notes"));
    EXPECT_EQ(memory.lastFor(2), std::nullopt);
    EXPECT_EQ(&NavLocationMemory::instance(), &NavLocationMemory::instance());
}

TEST(ScaffoldTab, PrefixesInTableOrderAndReadingPages)
{
    struct Case
    {
        const char *location;
        int tab;
        const char *readingPage;
    };
    const Case cases[] = {
        {"/bible-audio/catalog", 2, "/bible"},
        {"/bible?book=ps&chapter=23", 2, "/bible"},
        {"/settings", 0, nullptr},
        {"/", 0, nullptr},
        {"/confessions/pinned", 6, nullptr},
        {"/confessions/pinned/bcp-1662?section=2", 21, "/confessions/pinned/bcp-1662"},
        {"/confessions/pinned/unknown-creed", 6, "/confessions/pinned/unknown-creed"},
        {"/confessions/compare", 6, nullptr},
        {"/devotional/session", 7, nullptr},
        {"/topics/grace", 5, nullptr},
        {"/hymns/catalog", 1, nullptr},
        {"/analyze/stub", 8, nullptr},
        {"/letters/l1", 3, nullptr},
        {"/library/timeline", 4, nullptr},
        {"/councils/nicaea", 11, nullptr},
        {"/journal/e1", 9, nullptr},
        {"/lexicon/G0025", 10, nullptr},
        {"/paths/trivia/play", 12, nullptr},
        {"/analytics/topics", 0, nullptr},
    };
    for (const Case &c : cases) {
        const QString location = QString::fromLatin1(c.location);
        EXPECT_EQ(scaffoldTabForLocation(location), c.tab) << c.location;
        EXPECT_EQ(readingPageOf(location), c.readingPage ? std::optional<QString>(QString::fromLatin1(c.readingPage)) : std::nullopt)
            << c.location;
    }
}
