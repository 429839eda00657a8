// The hub's passage labels and titles, and its two built-in tables.

#include "features/analyze/domain/classic_pairs_pool.h"

#include <gtest/gtest.h>

TEST(AnalyzeRecords, LabelsTitlesAndHues)
{
    // Three forms of verseEnd: a real range (4 to 6), an end equal to the start (16 and 16), which
    // must read as the single verse "John 3:16", and no end at all.
    const PassageRef isaiah{QStringLiteral("isaiah"), QStringLiteral("Isaiah"), 53, 4, 6};
    const PassageRef john{QStringLiteral("john"), QStringLiteral("John"), 3, 16, 16};
    const PassageRef jonah{QStringLiteral("jonah"), QStringLiteral("Jonah"), 1, 17, std::nullopt};
    EXPECT_EQ(isaiah.label(), QStringLiteral("Isaiah 53:4\u20136"));
    EXPECT_EQ(john.label(), QStringLiteral("John 3:16"));
    EXPECT_EQ(jonah.label(), QStringLiteral("Jonah 1:17"));
    // Titles shorten the book names where labels keep them whole: "Isaiah 53:4–6" becomes "Isa
    // 53:4–6", and Jonah becomes "Jon", which stays distinct from "John" in the cluster title
    // below.
    EXPECT_EQ((AnalysisPair{isaiah, jonah, AnalyzeHub::ReferenceType::typology, {}, {}}.title()),
        QStringLiteral("Isa 53:4\u20136 \u22EF Jon 1:17"));
    // labelFor trims the name and appends the count it is given; "  Servant " with 3 becomes
    // "Servant · 3 TEXTS". The title is built separately, from the passages in their order.
    const StarterCluster cluster{StarterCluster::labelFor(QStringLiteral("  Servant "), 3), {isaiah, john, jonah}, {}, {}};
    EXPECT_EQ(cluster.label, QStringLiteral("Servant \u00B7 3 TEXTS"));
    EXPECT_EQ(cluster.title(), QStringLiteral("Isa 53:4\u20136 + John 3:16 + Jon 1:17"));

    // The main passage always comes first in allPassages(), and the companions follow in their
    // order. Having any companion is what makes the verse multi-passage.
    FeaturedVerse featured;
    featured.passage = isaiah;
    EXPECT_FALSE(featured.isMultiPassage());
    featured.companions = {john, jonah};
    EXPECT_EQ(featured.allPassages(), (QList<PassageRef>{isaiah, john, jonah}));
    EXPECT_TRUE(featured.isMultiPassage());

    // Names match exactly, case included: "Amber" is not "amber" and falls back to sky, as do an
    // unknown name and an empty one.
    for (const auto &[name, hue] : {std::pair{"amber", AnalyzeHue::amber}, std::pair{"periwinkle", AnalyzeHue::periwinkle},
             std::pair{"teal", AnalyzeHue::teal}, std::pair{"sky", AnalyzeHue::sky}, std::pair{"Amber", AnalyzeHue::sky},
             std::pair{"crimson", AnalyzeHue::sky}, std::pair{"", AnalyzeHue::sky}}) {
        EXPECT_EQ(analyzeHueNamed(QString::fromLatin1(name)), hue) << name;
    }
}

TEST(ClassicPairsPool, TwentyFourPairsAndElevenTopicGroupsInTheirOrder)
{
    const QList<AnalysisPair> &pool = kClassicPairsPool();
    // A fatal check, because the rows below index up to 23 and a shorter pool would make at()
    // fail.
    ASSERT_EQ(pool.size(), 24);
    // Samples from the start, middle and end of the pool. They pin the order as well as the
    // content, so inserting or moving a pair shifts the rows after it and must be matched here.
    const struct
    {
        int row;
        QString title;
        AnalyzeHub::ReferenceType type;
        QString firstShare;
    } rows[] = {
        {0, "Isa 6:1\u20135 \u22EF John 12:41", AnalyzeHub::ReferenceType::samePerson, "Christophany"},
        {3, "Ps 110:1 \u22EF Heb 1:13", AnalyzeHub::ReferenceType::quotation, "Divine Name"},
        {11, "Zech 9:9 \u22EF Matt 21:5", AnalyzeHub::ReferenceType::prophecy, "Kingship"},
        {12, "Ps 16:10 \u22EF Acts 2:27", AnalyzeHub::ReferenceType::quotation, "Resurrection"},
        {23, "Dan 7:13\u201314 \u22EF Mark 14:62", AnalyzeHub::ReferenceType::samePerson, "Kingship"},
    };
    for (const auto &[row, title, type, firstShare] : rows) {
        EXPECT_EQ(pool.at(row).title(), title) << row;
        EXPECT_EQ(pool.at(row).type, type) << row;
        EXPECT_EQ(pool.at(row).distribution.first().name, firstShare) << row;
    }
    EXPECT_EQ(pool.first().hook,
        QStringLiteral("John says Isaiah saw Jesus' glory in the temple vision \u2014 the throne-room theophany identified as the Son."));
    EXPECT_EQ(pool.at(16).first, (PassageRef{QStringLiteral("numbers"), QStringLiteral("Numbers"), 21, 9, std::nullopt}));
    EXPECT_EQ(pool.at(21).second, (PassageRef{QStringLiteral("acts"), QStringLiteral("Acts"), 2, 17, 21}));
    int psalms = 0;
    for (const AnalysisPair &pair : pool) {
        // The shares of each pair must add up to exactly 100, so changing one percent means
        // adjusting another in the same pair.
        int total = 0;
        for (const ThemeShare &share : pair.distribution) {
            total += share.percent;
        }
        EXPECT_EQ(total, 100) << qPrintable(pair.title());
        for (const PassageRef &passage : {pair.first, pair.second}) {
            // The id is the plural "psalms" while the shown name is the singular "Psalm", so that
            // a label reads "Psalm 110:1". The counter proves that the check really ran, on five
            // passages.
            if (passage.bookId == QLatin1String("psalms")) {
                ++psalms;
                EXPECT_EQ(passage.book, QStringLiteral("Psalm"));
            }
        }
    }
    EXPECT_EQ(psalms, 5);

    const QList<BrowseTopicGroup> &groups = kBrowseTopicGroups();
    QStringList names;
    for (const BrowseTopicGroup &group : groups) {
        names << group.name;
        // Each group holds three verses whose own topic repeats the group's name, so renaming a
        // group means renaming it in its verses too. They are single verses, with no end.
        ASSERT_EQ(group.verses.size(), 3) << qPrintable(group.name);
        for (const HeavyVerse &verse : group.verses) {
            EXPECT_EQ(verse.topic, group.name);
            EXPECT_FALSE(verse.passage.verseEnd);
        }
    }
    EXPECT_EQ(names,
        (QStringList{"Providence", "Grace", "Justification", "Atonement", "Faith", "Sanctification", "Predestination", "Resurrection",
            "Covenant", "Prayer", "Assurance"}));
    EXPECT_EQ(groups.first().verses.at(1),
        (HeavyVerse{
            "Providence", 54, {QStringLiteral("genesis"), QStringLiteral("Genesis"), 50, 20, std::nullopt}, "God meant it unto good"}));
    EXPECT_EQ(groups.last().verses.last(),
        (HeavyVerse{"Assurance", 47, {QStringLiteral("2-timothy"), QStringLiteral("2 Timothy"), 1, 12, std::nullopt},
            "I know whom I have believed"}));
    // A label keeps the numbered book's full name, where a pair's title would use the short one.
    EXPECT_EQ(groups.at(5).verses.first().passage.label(), QStringLiteral("1 Thessalonians 4:3"));
}
