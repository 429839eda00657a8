/*
 * Checks the conversion of Bible verse numbers between numberings, mostly with tables of single
 * verses around the points where the rules change. PsalmVersification goes from the common psalm
 * numbers to those of the Vulgate and Greek Psalms and gives a span, since one verse can become
 * two. MasoreticVersification goes the other way, from Hebrew numbers to the common ones, and
 * gives a list of verses. The last test walks the Hebrew rule and split tables themselves, so a
 * rule added to a listed book is covered without a new case.
 */
#include "services/versification.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(PsalmVersification, ConvertsSingleVersesByExceptionSplitAndShift)
{
    // The expected span is psalm, first verse, last verse. {2, 12, 13} means that 2:12 becomes the
    // two verses 2:12-13.
    struct Case
    {
        int psalm;
        int verse;
        PsalmSpan expected;
    };
    // The rows sit on both sides of each border. Psalm 115 joins 113 with 8 added, so 115:1 is
    // 113:9. Psalm 116 is cut after verse 9, so 116:10 starts again at 115:1, and 147 after verse
    // 11, so 147:12 becomes 147:1. A psalm above 150 or a verse 0 comes back as it was given.
    for (const Case &c : std::vector<Case>{
             {1, 1, {1, 1, 1}},
             {2, 12, {2, 12, 13}}, // exception
             {4, 8, {4, 9, 10}}, // exception
             {9, 20, {9, 21, 21}}, // shift +1, unchanged number
             {10, 1, {9, 22, 22}}, // joined to psalm 9
             {13, 3, {12, 4, 4}}, // exception
             {23, 1, {22, 1, 1}}, // one less
             {51, 3, {50, 5, 5}}, // shift +2
             {113, 1, {112, 1, 1}},
             {114, 2, {113, 2, 2}},
             {115, 1, {113, 9, 9}}, // shift +8, joined to 113
             {116, 9, {114, 9, 9}}, // before the split
             {116, 10, {115, 1, 1}}, // split
             {117, 1, {116, 1, 1}},
             {147, 11, {146, 11, 11}}, // before the split
             {147, 12, {147, 1, 1}}, // split
             {150, 6, {150, 5, 5}}, // exception
             {151, 1, {151, 1, 1}}, // out of range stays
             {23, 0, {23, 0, 0}},
         }) {
        EXPECT_EQ(PsalmVersification::convertVerse(c.psalm, c.verse), c.expected) << c.psalm << ":" << c.verse;
    }
}

TEST(PsalmVersification, RangesAndResolution)
{
    // Both ends land in psalm 9: first of the first, larger of the last ends.
    // 9:20 → 9:21 and 10:2 → 9:23: one psalm, up to the larger end.
    EXPECT_EQ(PsalmVersification::convertRange(9, 20, 10, 2), (PsalmSpan{9, 21, 23}));
    // 113:1 → 112:1 and 114:2 → 113:2: two psalms, the first converted verse alone.
    EXPECT_EQ(PsalmVersification::convertRange(113, 1, 114, 2), (PsalmSpan{112, 1, 1}));
    // The short form takes one psalm and two verses. This range crosses the cut in Psalm 116: its
    // ends become 114:9 and 115:1, two different psalms, so only the first converted verse is
    // kept.
    EXPECT_EQ(PsalmVersification::convertRange(116, 9, 10), (PsalmSpan{114, 9, 9}));
    EXPECT_EQ(PsalmVersification::convertRange(10, 1, 2), (PsalmSpan{9, 22, 23}));
    // An exception at the upper end widens the range.
    EXPECT_EQ(PsalmVersification::convertRange(2, 11, 12), (PsalmSpan{2, 11, 13}));

    // Translation codes match in any letter case. The result is optional and holds a span only for
    // a psalm in a translation with the Vulgate numbering whose numbers really change.
    EXPECT_EQ(PsalmVersification::resolve(QStringLiteral("psalms"), 23, QStringLiteral("vulgate"), 1, 6), (PsalmSpan{22, 1, 6}));
    EXPECT_EQ(PsalmVersification::resolve(QStringLiteral("psalms"), 23, QStringLiteral("LXXGR"), 1, 6), (PsalmSpan{22, 1, 6}));
    EXPECT_FALSE(PsalmVersification::resolve(QStringLiteral("psalms"), 23, QStringLiteral("kjv"), 1, 6));
    EXPECT_FALSE(PsalmVersification::resolve(QStringLiteral("john"), 3, QStringLiteral("vulgate"), 16, 16));
    // Psalm 1 has the same numbers in both, so there is nothing to convert even for the Vulgate.
    EXPECT_FALSE(PsalmVersification::resolve(QStringLiteral("psalms"), 1, QStringLiteral("vulgate"), 1, 3));
    EXPECT_FALSE(PsalmVersification::resolve(QStringLiteral("psalms"), 23, QStringLiteral("xyz"), 1, 6));

    EXPECT_TRUE(PsalmVersification::usesVulgatePsalms(QStringLiteral("DRC")));
    EXPECT_FALSE(PsalmVersification::usesVulgatePsalms(QStringLiteral("web")));
}

TEST(PsalmVersification, SpanTextAndCitations)
{
    EXPECT_EQ((PsalmSpan{22, 1, 1}).toString(), QStringLiteral("22:1"));
    EXPECT_EQ((PsalmSpan{9, 22, 39}).toString(), QStringLiteral("9:22-39"));
    EXPECT_EQ(PsalmVersification::citationFor(QStringLiteral("Psalm 23:1"), {22, 1, 1}), QStringLiteral("Psalm 22:1"));
    // The text before the numbers is kept in its own language, and only its spacing is tidied.
    // Without a name, the bare span is the whole citation.
    EXPECT_EQ(PsalmVersification::citationFor(QStringLiteral("  Salmos  23:1-6"), {22, 1, 6}), QStringLiteral("Salmos 22:1-6"));
    EXPECT_EQ(PsalmVersification::citationFor(QStringLiteral("23:1"), {22, 1, 1}), QStringLiteral("22:1"));
    EXPECT_EQ(PsalmVersification::citationFor(QStringLiteral("   "), {22, 1, 1}), QStringLiteral("22:1"));

    // Needs a hash that agrees with equality: the two equal spans fall together, while the one
    // that differs only in its last verse stays apart.
    QSet<PsalmSpan> spans{{22, 1, 1}, {22, 1, 1}, {22, 1, 2}};
    EXPECT_EQ(spans.size(), 2);
}

TEST(MasoreticVersification, SplitsThenRulesThenUnchanged)
{
    struct Case
    {
        const char *book;
        int chapter;
        int verse;
        QList<ChapterVerse> expected;
    };
    // A split gives two verses: Psalm 13:6 is 13:5 and 13:6. In Psalm 3 the title counts as verse
    // 1, so 3:1 and 3:2 both give 3:1, 3:9 gives 3:8, and 3:10 lies past the rule and stays. Psalm
    // 51 has two title verses, so 51:21 is 51:19. Book ids are matched exactly: "Malachi" with a
    // capital finds no rule and stays unchanged.
    for (const Case &c : std::vector<Case>{
             {"psalms", 13, 6, {{13, 5}, {13, 6}}},
             {"psalms", 13, 5, {{13, 4}}},
             {"psalms", 3, 1, {{3, 1}}},
             {"psalms", 3, 2, {{3, 1}}},
             {"psalms", 3, 9, {{3, 8}}},
             {"psalms", 3, 10, {{3, 10}}},
             {"psalms", 51, 2, {{51, 1}}},
             {"psalms", 51, 3, {{51, 1}}},
             {"psalms", 51, 21, {{51, 19}}},
             {"psalms", 23, 2, {{23, 2}}},
             {"malachi", 3, 19, {{4, 1}}},
             {"malachi", 3, 24, {{4, 6}}},
             {"malachi", 3, 18, {{3, 18}}},
             {"Malachi", 3, 19, {{3, 19}}},
             {"1-chronicles", 5, 27, {{6, 1}}},
             {"1-chronicles", 6, 66, {{6, 81}}},
             {"isaiah", 63, 19, {{63, 19}, {64, 1}}},
             {"isaiah", 64, 1, {{64, 2}}},
             {"nehemiah", 7, 67, {{7, 67}, {7, 68}}},
             {"nehemiah", 7, 68, {{7, 69}}},
             {"1-kings", 18, 34, {{18, 33}, {18, 34}}},
             {"1-kings", 5, 1, {{4, 21}}},
             {"joel", 4, 21, {{3, 21}}},
             {"genesis", 32, 1, {{31, 55}}},
             {"genesis", 32, 33, {{32, 32}}},
             {"john", 3, 16, {{3, 16}}},
         }) {
        EXPECT_EQ(MasoreticVersification::toCanonical(QString::fromLatin1(c.book), c.chapter, c.verse), c.expected)
            << c.book << " " << c.chapter << ":" << c.verse;
    }
    EXPECT_TRUE(MasoreticVersification::usesMasoreticNumbering(QStringLiteral("WLC")));
    EXPECT_TRUE(MasoreticVersification::usesMasoreticNumbering(QStringLiteral("aleppo")));
    EXPECT_FALSE(MasoreticVersification::usesMasoreticNumbering(QStringLiteral("miqra")));
}

// A slip in one shift would send two Hebrew verses to the same English verse. Only the
// title verses of a psalm share one: they all belong to its verse 1.
TEST(MasoreticVersification, NoTwoHebrewVersesShareACommonVerse)
{
    const QStringList books = {"genesis", "exodus", "leviticus", "numbers", "deuteronomy", "1-samuel", "2-samuel", "1-kings", "2-kings",
        "1-chronicles", "2-chronicles", "nehemiah", "job", "psalms", "ecclesiastes", "song-of-solomon", "isaiah", "jeremiah", "ezekiel",
        "daniel", "hosea", "joel", "jonah", "micah", "nahum", "zechariah", "malachi"};
    for (const QString &book : books) {
        const auto rules = MasoreticVersification::rulesFor(book);
        // A misspelt book id would have no rules and pass without checking anything, so an empty
        // list stops the test.
        ASSERT_FALSE(rules.isEmpty()) << qPrintable(book);
        QSet<QPair<int, int>> seen;
        // Records a common verse and fails if an earlier Hebrew verse already took it. Verse 1 of
        // any psalm is let through, because title verses share it.
        auto claim = [&](int chapter, int verse) {
            if (book == QLatin1String("psalms") && verse == 1) {
                return;
            }
            EXPECT_FALSE(seen.contains({chapter, verse})) << qPrintable(book) << " " << chapter << ":" << verse;
            seen.insert({chapter, verse});
        };
        for (const MasoreticRule &rule : rules) {
            // A range with its ends swapped would make the loop below run zero times and go
            // unnoticed.
            ASSERT_LE(rule.fromVerse, rule.toVerse);
            for (int v = rule.fromVerse; v <= rule.toVerse; ++v) {
                const auto canonical = MasoreticVersification::toCanonical(book, rule.chapter, v);
                for (const ChapterVerse &cv : canonical) {
                    claim(cv.chapter, cv.verse);
                }
            }
        }
        // Split verses are claimed here as well, so a rule's range must not cover them, or their
        // common verses would be claimed twice. In Isaiah the split 63:19 takes 63:19 and 64:1,
        // and the rule then starts with 64:1 as 64:2.
        for (const MasoreticSplit &split : MasoreticVersification::splitsFor(book)) {
            for (const ChapterVerse &cv : split.canonical) {
                claim(cv.chapter, cv.verse);
            }
        }
    }
}
