// The verse landscape: which verses are candidates, their commentators and weights, the
// tags, the ranking and the first rows; and the list the card makes of it.

#include "features/insights/domain/verse_landscape.h"

#include <gtest/gtest.h>

namespace {

// A verse with a link per code ("c", "r", anything else inferred) to topics "topic-N"
// counting down, and `commentators` of the 18th century in the index.
struct LandscapeVerse
{
    // Chapter and verse become the keys of the index's nested maps, so a repeated pair would
    // overwrite the earlier entry.
    int chapter;
    int verse;
    // One character is one link, so the length is the number of links. An empty string still gives
    // the verse a topic entry, only one without links.
    QString codes;
    // Zero leaves the verse out of the commentary map altogether instead of storing a count of
    // zero.
    int commentators = 0;
};

// Builds the two halves of a book's index, topic links and commentary, from the same short rows.
// The book's commentator total is passed separately and is not derived from the verses, so a verse
// may have more commentators than the total.
BookInsightsIndex landscapeIndex(const QList<LandscapeVerse> &verses, int total = 3)
{
    BookInsightsIndex::Links links;
    BookCommentary commentary;
    for (const LandscapeVerse &v : verses) {
        QList<VerseTopicLink> list;
        for (qsizetype i = 0; i < v.codes.size(); ++i) {
            // Numbers run down as the codes run on: “lcrc” gives topic-4=l, topic-3=c, topic-2=r,
            // topic-1=c. Input order is thus the reverse of id order, and a test can tell sorted
            // links from untouched ones.
            list.append(VerseTopicLink{QStringLiteral("topic-%1").arg(v.codes.size() - i), QString(v.codes.at(i))});
        }
        // Stored even when the list is empty, since having an entry is what makes a verse a
        // candidate.
        links[v.chapter][v.verse] = list;
        if (v.commentators > 0) {
            // Maps a century to its number of commentators; all of them are put in the 18th.
            commentary.byVerse[v.chapter][v.verse] = {{18, v.commentators}};
        }
    }
    commentary.total = total;
    return BookInsightsIndex(links, commentary);
}

// Ranks the whole book, with no check for verses the translation lacks, and discards the dropped
// count. Without a local count the commentators come from the index alone.
VerseLandscape landscapeOf(const QList<LandscapeVerse> &verses, const VerseLandscapeRanking::VerseCount &local = {})
{
    return VerseLandscapeRanking::rank(landscapeIndex(verses), InsightsScope{QStringLiteral("psalms"), std::nullopt}, local, {}).landscape;
}

// Gives the rows as “chapter:verse” in ranked order, so one comparison checks both content and
// order.
QStringList landscapeReferences(const VerseLandscape &landscape)
{
    QStringList out;
    for (const VerseHighlight &h : landscape.highlights) {
        out << h.reference();
    }
    return out;
}

// Untagged rows become “-” so that each tag keeps the position of its row.
QStringList landscapeTags(const VerseLandscape &landscape)
{
    QStringList out;
    for (const VerseHighlight &h : landscape.highlights) {
        out << (h.tag == VerseTag::none ? QStringLiteral("-") : verseTagLabel(h.tag));
    }
    return out;
}

// `n` verses 1:1.. with one confessional link and one commentator each.
QList<LandscapeVerse> plainVerses(int n)
{
    // The rows are alike in weight and readers, so the number of candidates is what changes when n
    // does.
    QList<LandscapeVerse> out;
    for (int i = 1; i <= n; ++i) {
        out.append({1, i, QStringLiteral("c"), 1});
    }
    return out;
}

} // namespace

TEST(VerseLandscape, OnlyVersesWithTopicEntriesAndSomethingToWeighAreRanked)
{
    // Commentary alone makes no candidate.
    BookCommentary commentary;
    // The commentary has a verse but the links map is empty, so the ranking has no candidate to
    // start from.
    commentary.byVerse[3][16] = {{18, 3}};
    commentary.total = 3;
    const BookInsightsIndex commentaryOnly(BookInsightsIndex::Links(), commentary);
    EXPECT_TRUE(
        VerseLandscapeRanking::rank(commentaryOnly, InsightsScope{QStringLiteral("john"), std::nullopt}, {}, {}).landscape.isEmpty());
    // Entries without links and without commentators weigh nothing.
    EXPECT_TRUE(landscapeOf({{1, 1, QString(), 0}, {1, 2, QString(), 0}}).isEmpty());
    // The weightless check applies to the set and not to each verse: 1:1 has neither links nor
    // commentators, yet it stays because 1:2 has two commentators.
    EXPECT_EQ(landscapeOf({{1, 1, QString(), 0}, {1, 2, QString(), 2}}).highlights.size(), 2);

    struct Case
    {
        int candidates;
        int initialShown;
    };
    // Up to four candidates are all shown at first; from five on only three are. The pair 4 and 5
    // pins that boundary.
    for (const Case &c : {Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{5, 3}, Case{20, 3}}) {
        EXPECT_EQ(landscapeOf(plainVerses(c.candidates)).initialShown, c.initialShown) << c.candidates;
    }
}

// The larger of the index's count and the local count wins for each verse: 3:24 takes max(2, 5) =
// 5 and 3:25 takes max(4, 1) = 4.
TEST(VerseLandscape, CountsTheInstalledAuthorsWhenTheyAreMoreAndOrdersTheLinks)
{
    const VerseLandscapeRanking::VerseCount local = [](int chapter, int verse) { return chapter == 3 && verse == 24 ? 5 : 1; };
    const VerseLandscape landscape = landscapeOf({{3, 24, QStringLiteral("lcrc"), 2}, {3, 25, QStringLiteral("c"), 4}}, local);
    ASSERT_EQ(landscape.highlights.size(), 2);
    const VerseHighlight &first = landscape.highlights.first();
    EXPECT_EQ(first.reference(), "3:24");
    EXPECT_EQ(first.commentators, 5);
    EXPECT_EQ(landscape.highlights.at(1).commentators, 4);
    // The local count raises the number of commentators but not the centuries, which still hold
    // the two from the index.
    EXPECT_EQ(first.centuries, (QMap<int, int>{{18, 2}}));
    // A confessional link weighs 1.0, a cited one 0.7 and an inferred one 0.3, so “lcrc” makes 0.3
    // + 1.0 + 0.7 + 1.0 = 3.0. Commentators add nothing to this weight.
    EXPECT_NEAR(first.weight, 3.0, 1e-9);
    QStringList order;
    for (const VerseTopicLink &link : first.topics) {
        order << link.topicId + QLatin1Char('=') + link.code;
    }
    // Confessional links come first, then cited, then inferred, and links of the same code go by
    // topic id: topic-1 precedes topic-3 although it was entered later.
    EXPECT_EQ(order, QStringList({"topic-1=c", "topic-3=c", "topic-2=r", "topic-4=l"}));
    EXPECT_EQ(landscape.commentatorTotal, 5) << "more than the book's three";
}

// A gem needs a weight of at least 2.0, at least one link that is not inferred, and few
// commentators for its book. Each part has a row just on either side: 2.0 against 1.7, three cited
// links against seven inferred ones of the same 2.1, and no commentators against three.
TEST(VerseLandscape, TagsByWeightCommentatorsAndTheMedian)
{
    // Four verses of one confessional link and four commentators around each case: the
    // median is 4, so a gem has at most 2 commentators.
    struct Case
    {
        const char *name;
        QString codes;
        int commentators;
        double weight;
        VerseTag tag;
    };
    const std::vector<Case> cases = {
        {"two confessional links weigh 2.0", "cc", 0, 2.0, VerseTag::hiddenGem},
        {"confessional and cited weigh 1.7", "cr", 0, 1.7, VerseTag::none},
        {"three cited links weigh 2.1", "rrr", 0, 2.1, VerseTag::hiddenGem},
        {"seven inferred links are never a gem", "lllllll", 0, 2.1, VerseTag::none},
        {"seven inferred links can be most commented", "lllllll", 4, 2.1, VerseTag::mostCommented},
        {"heavy but well read", "cc", 3, 2.0, VerseTag::none},
    };
    // The case verse is always 2:1 and its neighbours are 2:2 to 2:5. With counts such as 0, 4, 4,
    // 4, 4 the median stays at 4 whatever the case adds.
    for (const Case &c : cases) {
        QList<LandscapeVerse> verses = {{2, 1, c.codes, c.commentators}};
        for (int v = 2; v <= 5; ++v) {
            verses.append({2, v, QStringLiteral("c"), 4});
        }
        const VerseLandscape landscape = landscapeOf(verses);
        // The verse is looked up by its reference because its rank changes with the case.
        const auto found = std::find_if(landscape.highlights.cbegin(), landscape.highlights.cend(),
            [](const VerseHighlight &h) { return h.chapter == 2 && h.verse == 1; });
        // The iterator is dereferenced next, so a missing verse has to end the test here.
        ASSERT_NE(found, landscape.highlights.cend()) << c.name;
        EXPECT_NEAR(found->weight, c.weight, 1e-9) << c.name;
        EXPECT_EQ(found->tag, c.tag) << c.name;
    }

    // At most three commentators anywhere: no verse is a gem.
    const VerseLandscape few
        = landscapeOf({{1, 1, QStringLiteral("cc"), 0}, {1, 2, QStringLiteral("c"), 3}, {1, 3, QStringLiteral("c"), 3}});
    EXPECT_FALSE(landscapeTags(few).contains(QStringLiteral("Hidden gem")));

    // Median 5: 3 commentators may be a gem, 4 may not.
    const VerseLandscape five = landscapeOf(
        {{1, 1, QStringLiteral("cc"), 3}, {1, 2, QStringLiteral("cc"), 4}, {1, 3, QStringLiteral("c"), 5}, {1, 4, QStringLiteral("c"), 5},
            {1, 5, QStringLiteral("c"), 5}, {1, 6, QStringLiteral("c"), 6}, {1, 7, QStringLiteral("c"), 10}});
    // Both verses weigh 2.0, so only the commentator count separates them. The counts 3, 4, 5, 5,
    // 5, 6 and 10 give the median of 5.
    for (const VerseHighlight &h : five.highlights) {
        if (h.verse == 1) {
            EXPECT_EQ(h.tag, VerseTag::hiddenGem);
        } else if (h.verse == 2) {
            EXPECT_EQ(h.tag, VerseTag::none);
        }
    }
    // Median 1: only a verse nobody comments on.
    const VerseLandscape one = landscapeOf({{1, 1, QStringLiteral("cc"), 0}, {1, 2, QStringLiteral("cc"), 1},
        {1, 3, QStringLiteral("c"), 1}, {1, 4, QStringLiteral("c"), 1}, {1, 5, QStringLiteral("c"), 4}});
    // The counts are 0, 1, 1, 1 and 4, hence the median of 1. The verse with four is needed: with
    // three or fewer everywhere no gem would be given at all.
    for (const VerseHighlight &h : one.highlights) {
        EXPECT_EQ(h.tag == VerseTag::hiddenGem, h.verse == 1) << qPrintable(h.reference());
    }
}

TEST(VerseLandscape, RanksKeepsThreeMostCommentedAndBringsTheFirstGemForward)
{
    // Five equally read verses: the first three in book order keep the tag.
    QList<LandscapeVerse> popular;
    for (int v = 1; v <= 5; ++v) {
        popular.append({4, v, QStringLiteral("cc"), 10});
    }
    // A sixth, little-read verse closes the list; it ranks last and stays untagged.
    popular.append({4, 6, QStringLiteral("c"), 1});
    EXPECT_EQ(landscapeTags(landscapeOf(popular)), QStringList({"Most commented", "Most commented", "Most commented", "-", "-", "-"}));

    // The gem ranks eighth of twenty and moves to third; the old third comes fourth.
    QList<LandscapeVerse> twenty;
    for (int v = 1; v <= 7; ++v) {
        twenty.append({1, v, QStringLiteral("c"), 10});
    }
    // Three confessional links weigh 3.0 and nobody comments on the verse, while the book's median
    // is 5, so it qualifies as a gem. It is placed in chapter 5 so that book order cannot explain
    // its move ahead of 1:3.
    twenty.append({5, 1, QStringLiteral("ccc"), 0});
    for (int v = 1; v <= 12; ++v) {
        twenty.append({2, v, QStringLiteral("c"), 5});
    }
    const VerseLandscape moved = landscapeOf(twenty);
    // The gem is moved and not copied, so the count stays at twenty.
    ASSERT_EQ(moved.highlights.size(), 20);
    EXPECT_EQ(landscapeReferences(moved).mid(0, 5), QStringList({"1:1", "1:2", "5:1", "1:3", "1:4"}));
    EXPECT_EQ(moved.highlights.at(2).tag, VerseTag::hiddenGem);
    // Three rows are shown at first, so third place is the last one where the gem is visible
    // without asking for more.
    EXPECT_EQ(moved.initialShown, 3);

    // Equal scores: chapter, then verse.
    EXPECT_EQ(landscapeReferences(landscapeOf({{2, 7, QStringLiteral("c"), 1}, {2, 5, QStringLiteral("c"), 1},
                  {2, 1, QStringLiteral("c"), 1}, {1, 30, QStringLiteral("c"), 1}})),
        QStringList({"1:30", "2:1", "2:5", "2:7"}));
}

// The fourth argument of rank answers whether the translation has a verse. With a function, 1:4
// and 1:5 are removed and counted as dropped; with an empty one nothing can be told, so all five
// stay and the count is 0.
TEST(VerseLandscape, DropsVersesTheTranslationLacksOnlyWhenItCanTell)
{
    const BookInsightsIndex index = landscapeIndex(plainVerses(5));
    const InsightsScope scope{QStringLiteral("psalms"), 1};
    const VerseLandscapeRanking::Ranked checked = VerseLandscapeRanking::rank(index, scope, {}, [](int, int verse) { return verse <= 3; });
    EXPECT_EQ(checked.dropped, 2);
    EXPECT_EQ(landscapeReferences(checked.landscape), QStringList({"1:1", "1:2", "1:3"}));
    const VerseLandscapeRanking::Ranked unchecked = VerseLandscapeRanking::rank(index, scope, {}, {});
    EXPECT_EQ(unchecked.dropped, 0);
    EXPECT_EQ(unchecked.landscape.highlights.size(), 5);
    // The scope's chapter filters the candidates, so a chapter without entries gives an empty
    // landscape and not the whole book.
    EXPECT_TRUE(VerseLandscapeRanking::rank(index, InsightsScope{QStringLiteral("psalms"), 2}, {}, {}).landscape.isEmpty());
}

// The landscape is filled by hand, not ranked, so the tags sit at known rows: commentators run
// from 19 down to 0, and gems are at rows 3 and 10.
TEST(VerseLandscapeList, ShowsAFewThenFifteenMoreAndCountsTheGemsBelow)
{
    VerseLandscape landscape;
    for (int v = 1; v <= 20; ++v) {
        VerseHighlight h;
        h.chapter = 1;
        h.verse = v;
        h.commentators = 20 - v;
        h.topics = {VerseTopicLink{QStringLiteral("grace"), QStringLiteral("c")}};
        landscape.highlights.append(h);
    }
    landscape.highlights[0].tag = VerseTag::mostCommented;
    landscape.highlights[1].tag = VerseTag::mostCommented;
    landscape.highlights[2].tag = VerseTag::hiddenGem;
    landscape.highlights[9].tag = VerseTag::hiddenGem;
    landscape.highlights[9].topics.append(VerseTopicLink{QStringLiteral("faith"), QStringLiteral("r")});
    landscape.commentatorTotal = 19;
    landscape.initialShown = 3;

    struct Case
    {
        // No value means the landscape's own initialShown; a number is the row count asked for,
        // held to the rows there are.
        std::optional<int> shownOverride;
        int shown;
        QString more;
        bool fewer;
        QString countLine;
    };
    // From 3 of 20, 17 remain, so a full step of 15 is offered; from 18 only 2 remain and the
    // button names them. Asking for 33 is cut to 20 and leaves nothing to offer. Fewer is
    // available once more than the initial rows are shown.
    const std::vector<Case> cases = {
        {std::nullopt, 3, "Show 15 more", false, "3 of 20 verses \u00b7 1 hidden gem further down"},
        {18, 18, "Show the last 2", true, "18 of 20 verses"},
        {33, 20, "", true, "All 20 verses shown"},
    };
    for (const Case &c : cases) {
        const VerseLandscapeListPlan plan = VerseLandscapeList::plan(landscape, c.shownOverride);
        EXPECT_EQ(plan.shown, c.shown);
        EXPECT_EQ(plan.more, c.more);
        EXPECT_EQ(plan.fewer, c.fewer);
        EXPECT_EQ(plan.countLine, c.countLine);
    }
    // The legend names the tags among the shown rows, with numbers over all of them.
    EXPECT_EQ(VerseLandscapeList::plan(landscape, std::nullopt).legend,
        "Most commented = 18 or more of 19 commentators \u00b7 Hidden gem = 17 or fewer, yet 1+ topics");
    // With two rows shown the first gem, at row 3, is out of sight, so its half of the legend
    // goes.
    EXPECT_EQ(VerseLandscapeList::plan(landscape, 2).legend, "Most commented = 18 or more of 19 commentators");

    // Four: all of them, no buttons, no count line; 1,234 all shown.
    VerseLandscape four = landscape;
    four.highlights = landscape.highlights.mid(0, 4);
    four.initialShown = 4;
    const VerseLandscapeListPlan small = VerseLandscapeList::plan(four, std::nullopt);
    EXPECT_EQ(small.shown, 4);
    EXPECT_TRUE(small.more.isEmpty());
    EXPECT_FALSE(small.fewer);
    EXPECT_TRUE(small.countLine.isEmpty());
    VerseLandscape many;
    // The rows are copies of one untagged verse; only their number matters, to bring in the
    // thousands separator.
    many.highlights = QList<VerseHighlight>(1234, landscape.highlights.at(5));
    many.initialShown = 3;
    EXPECT_EQ(VerseLandscapeList::plan(many, 1234).countLine, "All 1,234 verses shown");
}
