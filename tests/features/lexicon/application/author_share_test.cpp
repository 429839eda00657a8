/*
 * Checks how AuthorShare splits a word's uses among groups of Bible books. It sums uses and corpus
 * words for each group, then compares the group with the largest share of uses to the one with the
 * highest rate per 1,000 words, and words a caption from the two. The fixtures use small made-up
 * corpora, so each share and rate can be worked out by hand.
 */
#include "features/lexicon/application/author_share.h"

#include <gtest/gtest.h>

namespace {

// A corpus whose books have the given sizes; the word has the given uses (n their sum).
LexemeStats authorStats(const QString &corpusId, const QList<std::pair<QString, int>> &books, const QMap<QString, int> &uses)
{
    // order keeps the books in the sequence given, and totalWords is their sum, so the corpus
    // always agrees with its own book list.
    LexemeCorpus corpus;
    corpus.id = corpusId;
    for (const auto &[bookId, words] : books) {
        corpus.order.append(bookId);
        corpus.books.insert(bookId, words);
        corpus.totalWords += words;
    }
    int n = 0;
    for (const int count : uses) {
        n += count;
    }
    return LexemeStats::from(corpus, LexemeRecord{corpusId == "TAGNT" ? "G0001" : "H0001", n, n, uses, {}});
}

QStringList authorGroupNames(const QList<AuthorGroupStat> &groups)
{
    QStringList names;
    for (const AuthorGroupStat &group : groups) {
        names.append(group.group.name);
    }
    return names;
}

// The groups add up to 18000 words for Gospels & Acts, 14000 for Pauline, 5000 for Hebrews &
// General and 2600 for Johannine Letters. The rates in the captions rest on these sums.
const QList<std::pair<QString, int>> kAuthorNewTestament{
    {"matthew", 18000}, {"romans", 7000}, {"1-corinthians", 7000}, {"hebrews", 5000}, {"1-john", 2000}, {"2-john", 600}};

} // namespace

TEST(AuthorShare, SumsEachTestamentsFiveGroupsOverTheCorpusBooks)
{
    const AuthorShare greek = AuthorShare::from(authorStats("TAGNT", kAuthorNewTestament, {{"matthew", 9}, {"romans", 4}, {"2-john", 1}}));
    // Revelation has no book in the corpus, so its group is left out.
    EXPECT_EQ(authorGroupNames(greek.groups), (QStringList{"Gospels & Acts", "Pauline", "Hebrews & General", "Johannine Letters"}));
    // The group field is copied from the result, so this compares only the numbers: 4 uses in
    // romans, 7000 + 7000 words, and 14 uses of the word in all.
    EXPECT_EQ(greek.groups[1], (AuthorGroupStat{greek.groups[1].group, 4, 14000, 14}));
    EXPECT_EQ(greek.groups[1].group.order, 1);
    // Hebrews & General has words in the corpus but no use of this word, so it stays in groups and
    // drops out of attested().
    EXPECT_EQ(authorGroupNames(greek.attested()), (QStringList{"Gospels & Acts", "Pauline", "Johannine Letters"}));
    // One use in 2000 + 600 words, counted per 1,000: about 0.38.
    EXPECT_DOUBLE_EQ(greek.groups[3].rate(), 1000.0 / 2600);

    const QList<LexemeAuthorGroup> hebrew = AuthorShare::groupsFor("TAHOT");
    ASSERT_EQ(hebrew.size(), 5);
    EXPECT_EQ(hebrew[0].name, "Pentateuch");
    EXPECT_EQ(hebrew[0].bookIds, (QStringList{"genesis", "exodus", "leviticus", "numbers", "deuteronomy"}));
    EXPECT_EQ(hebrew[2].name, "Wisdom & Poetry");
    EXPECT_EQ(hebrew[3].bookIds.last(), "daniel");
    EXPECT_EQ(hebrew[4].bookIds.size(), 12);
    // Only groups with a book in the corpus appear, so two of the five are missing. All 3 uses are
    // in psalms, which makes one group both the largest and the densest.
    const AuthorShare ot
        = AuthorShare::from(authorStats("TAHOT", {{"genesis", 20000}, {"psalms", 19000}, {"malachi", 900}}, {{"psalms", 3}}));
    EXPECT_EQ(authorGroupNames(ot.groups), (QStringList{"Pentateuch", "Wisdom & Poetry", "Minor Prophets"}));
    EXPECT_EQ(ot.caption(), "Mostly Wisdom & Poetry — 100% of all uses, and the densest too.");
    EXPECT_FALSE(ot.orderFlips());

    EXPECT_TRUE(AuthorShare().attested().isEmpty());
    // With no uses there is no top group to name, so the caption is empty instead of a sentence
    // about 0%.
    EXPECT_FALSE(AuthorShare().caption());
    EXPECT_FALSE(AuthorShare().orderFlips());
}

TEST(AuthorShare, CaptionsSayWhereMostUsesAreAndWhereTheWordIsDensest)
{
    const struct
    {
        const char *name;
        QMap<QString, int> uses;
        // True when the densest group is not the one with the most uses, however small the gap:
        // the case at 1.44 times flips too, though its caption gives no ratio.
        bool flips;
        const char *caption;
        QStringList byShare;
    } cases[] = {
        // Gospels 2 of 3 at 0.11 per 1,000; Pauline 1 at 0.07.
        {"top is densest", {{"matthew", 2}, {"romans", 1}}, false, "Mostly Gospels & Acts — 67% of all uses, and the densest too.",
            {"Gospels & Acts", "Pauline"}},
        // Pauline 60 at 4.29 per 1,000; Johannine 20 at 7.69: 1.79 times.
        {"denser elsewhere", {{"romans", 60}, {"1-john", 20}}, true,
            "Pauline has 75% of all uses, but Johannine Letters uses it far more thickly — about 1.8x as dense.",
            {"Pauline", "Johannine Letters"}},
        // Gospels 35 at 1.94; Hebrews 14 at 2.8: 1.44 times, no ratio clause.
        {"only 1.4 times denser", {{"matthew", 35}, {"hebrews", 14}}, true,
            "Gospels & Acts has 71% of all uses, but Hebrews & General uses it far more thickly.", {"Gospels & Acts", "Hebrews & General"}},
        // Gospels 36 at 2.0; Hebrews 15 at 3.0: exactly 1.5 times.
        {"1.5 times denser", {{"matthew", 36}, {"hebrews", 15}}, true,
            "Gospels & Acts has 71% of all uses, but Hebrews & General uses it far more thickly — about 1.5x as dense.",
            {"Gospels & Acts", "Hebrews & General"}},
        // Equal shares: the first group is the top one.
        {"equal shares", {{"hebrews", 5}, {"1-john", 5}}, true,
            "Hebrews & General has 50% of all uses, but Johannine Letters uses it far more thickly — about 1.9x as dense.",
            {"Hebrews & General", "Johannine Letters"}},
    };
    for (const auto &c : cases) {
        const AuthorShare share = AuthorShare::from(authorStats("TAGNT", kAuthorNewTestament, c.uses));
        EXPECT_EQ(share.orderFlips(), c.flips) << c.name;
        // The ratio clause appears from 1.5 times on, that value included. For equal shares, 5
        // uses in 2600 words is 1.92 per 1,000 against 1.0 for 5 in 5000, hence "about 1.9x".
        EXPECT_EQ(share.caption(), c.caption) << c.name;
        // Groups without a use are left out, so each case lists two of the corpus's four groups,
        // the larger share first.
        EXPECT_EQ(authorGroupNames(share.byShare()), c.byShare) << c.name;
    }
}
