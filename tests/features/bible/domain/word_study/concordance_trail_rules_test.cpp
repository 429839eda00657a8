/*
 * Exercises the rules behind stepping through a list of concordance verses: count texts, button
 * states, addresses and scroll offsets. A Progress holds the loaded count, a zero-based position,
 * whether the list is exhausted and whether a page is loading; texts, buttons and row count are
 * all worked out from it. The rules are called with plain values, so the tests need no view.
 */
#include "features/bible/domain/word_study/concordance_trail_rules.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace ConcordanceTrailRules;

TEST(ConcordanceTrailRules, TheCountAndPositionTexts)
{
    struct Case
    {
        const char *name;
        ConcordanceTrail trail;
        Progress progress;
        const char *header;
        const char *stepping;
        const char *bar;
    };
    const ConcordanceTrail open{QStringLiteral("agapē")};
    ConcordanceTrail total = open;
    total.total = 120;
    ConcordanceTrail small = open;
    small.total = 10;
    ConcordanceTrail scoped = open;
    scoped.scope = QStringLiteral("John");
    // A known total replaces the loaded count and its plus sign, unless more verses are already
    // loaded: total 10 with 50 loaded gives 50. The position shown is the index plus one, so index
    // 2 reads as 3. The bar leaves out the unit and the scope.
    const Case cases[] = {
        {"no total, more to come", open, {50, 2, false, false}, "50+ verses", "3 of 50+ verses", "3 of 50+"},
        {"exhausted", open, {50, 2, true, false}, "50 verses", "3 of 50 verses", "3 of 50"},
        {"a known total", total, {50, 0, false, false}, "120 verses", "1 of 120 verses", "1 of 120"},
        {"a total below the loaded count", small, {50, 49, true, false}, "50 verses", "50 of 50 verses", "50 of 50"},
        {"one verse", open, {1, 0, true, false}, "1 verse", "1 of 1 verse", "1 of 1"},
        {"a scope", scoped, {3, 2, true, false}, "3 verses in John", "3 of 3 verses in John", "3 of 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listHeaderLine(c.trail, c.progress, false), c.header);
        EXPECT_EQ(listHeaderLine(c.trail, c.progress, true), c.stepping);
        EXPECT_EQ(barPosition(c.trail, c.progress), c.bar);
    }
    ConcordanceTrail subtitled = open;
    subtitled.subtitle = QStringLiteral("G26");
    EXPECT_EQ(titleLine(open), "agapē");
    EXPECT_EQ(titleLine(subtitled), "agapē · G26");
}

TEST(ConcordanceTrailRules, PreviousAndNext)
{
    struct Case
    {
        const char *name;
        Progress progress;
        bool previous;
        bool next;
    };
    // Previous needs an index above 0. Next is blocked while a page loads, even at index 20 of 50,
    // but at index 49 of 50 it stays enabled as long as more verses may follow.
    const Case cases[] = {
        {"the first verse", {50, 0, false, false}, false, true},
        {"the last loaded verse, more to come", {50, 49, false, false}, true, true},
        {"the last verse of all", {50, 49, true, false}, true, false},
        {"a page loading", {50, 20, false, true}, true, false},
        {"inside an exhausted trail", {50, 20, true, false}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previousEnabled(c.progress), c.previous);
        EXPECT_EQ(nextEnabled(c.progress), c.next);
    }
}

TEST(ConcordanceTrailRules, WhereAVerseAndTheOriginLead)
{
    const ConcordanceTrailVerse verse{QStringLiteral("john"), QStringLiteral("John"), 3, 16, {}};
    EXPECT_EQ(verseLocation(verse, QStringLiteral("kjv")), "/bible?book=john&chapter=3&verse=16&translation=kjv");
    EXPECT_EQ(verseLocation(verse, std::nullopt), "/bible?book=john&chapter=3&verse=16");
    // Values from outside cannot add parameters or change the path.
    const ConcordanceTrailVerse odd{QStringLiteral("john&verse=1#x"), QStringLiteral("John"), 3, 16, {}};
    EXPECT_EQ(verseLocation(odd, QStringLiteral("kjv&tab=notes")),
        "/bible?book=john%26verse%3D1%23x&chapter=3&verse=16&translation=kjv%26tab%3Dnotes");

    const OriginNavigation reader = originNavigation(QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv&flash=4"));
    EXPECT_EQ(reader.kind, OriginNavigation::Kind::replace);
    const QRegularExpression renewed(QStringLiteral("^/bible\\?book=john&chapter=3&verse=16&translation=kjv&flash=(\\d+)$"));
    const QRegularExpressionMatch match = renewed.match(reader.location);
    // The match has to be required first: a failed one captures an empty string, which also
    // differs from 4 and would let the next check pass.
    ASSERT_TRUE(match.hasMatch()) << reader.location.toStdString();
    EXPECT_NE(match.captured(1), "4");
    EXPECT_EQ(originNavigation(QStringLiteral("/lexicon/G26")).kind, OriginNavigation::Kind::push);
    EXPECT_EQ(originNavigation(QStringLiteral("/lexicon/G26")).location, "/lexicon/G26");
    // Two leading slashes name another host, so testing for a first slash alone would not turn
    // that address away.
    for (const char *outside : {"https://example.com/x", "//example.com", "lexicon/G26", ""}) {
        EXPECT_EQ(originNavigation(QString::fromLatin1(outside)).kind, OriginNavigation::Kind::none) << outside;
    }
}

TEST(ConcordanceTrailRules, PagingAndRevealCountInRowsOf76)
{
    EXPECT_EQ(itemCount({50, 0, false, false}), 51) << "the spinner row";
    EXPECT_EQ(itemCount({50, 0, true, false}), 50);
    // 51 rows and the space after them in a viewport of 600: the end is 3300.
    const double maxExtent = 51 * 76 + 24 - 600;
    EXPECT_FALSE(nearEnd(maxExtent - 305, maxExtent));
    // The threshold lies four rows before the end, 4 * 76 = 304, and is inclusive: offset 2996
    // counts as near, 2995 does not.
    EXPECT_TRUE(nearEnd(maxExtent - 304, maxExtent));
    EXPECT_TRUE(nearEnd(maxExtent, maxExtent));

    struct Case
    {
        const char *name;
        int selected;
        double offset;
        bool jump;
        // No value means the list stays where it is; 0 is a real target, the top of the list.
        std::optional<double> target;
    };
    // A target is (selected - 1) * 76, which leaves one row above the selected one, held between 0
    // and maxExtent. Row 2 gives 76; row 0 would give -76 and becomes 0; row 50 would give 3724
    // and becomes 3300.
    const Case cases[] = {
        {"wholly shown: stays", 3, 0, false, std::nullopt},
        {"the last wholly shown row", 6, 76, false, std::nullopt},
        {"cut at the bottom: the row above to the top", 8, 0, false, 7 * 76},
        {"above the viewport", 2, 760, false, 76},
        {"the first row", 0, 300, false, 0},
        {"a jump places it even when shown", 3, 0, true, 2 * 76},
        {"near the end: kept within the extent", 50, 0, false, maxExtent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(revealOffset(c.selected, c.offset, 600, maxExtent, c.jump), c.target);
    }
}
