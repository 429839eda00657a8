/*
 * Checks how typed search text becomes a query and how matching words are marked in a verse. One
 * parse yields the forms a search needs: the folded words and phrase for the local index, the key
 * under which results are kept, and the text for an online search. The highlight function takes
 * such words and returns ranges in the unfolded verse text.
 */
#include "features/bible/application/bible_search/bible_search_query.h"

#include <gtest/gtest.h>

TEST(BibleSearchQueryTest, QuotesMakeAPhraseQuery)
{
    const struct
    {
        const char16_t *typed;
        bool quoted;
    } phrases[] = {
        {u"\"in the beginning\u201D", true}, // a straight mark opens, a curly one closes
        {u"\u201Cin the beginning\u201D", true},
        {u"  \"in the beginning\"  ", true},
        {u"\u201Din the beginning\u201C", true}, // any mix counts
        {u"\"in the beginning", false},
        {u"in the beginning", false},
    };
    for (const auto &c : phrases) {
        const BibleSearchQuery query = BibleSearchQuery::parse(QString::fromUtf16(c.typed));
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        EXPECT_EQ(query.quoted(), c.quoted);
        EXPECT_EQ(query.words(), QStringList({"in", "the", "beginning"}));
        // The q: prefix keeps a quoted query apart from the same words without quotes, whose
        // results can differ.
        EXPECT_EQ(query.key(), c.quoted ? QStringLiteral("q:in the beginning") : QStringLiteral("in the beginning"));
        // The phrase starts with a space, so its first word must begin a word, and has none at the
        // end, so its last word may be just a beginning.
        EXPECT_EQ(query.phrase(), QStringLiteral(" in the beginning"));
        EXPECT_EQ(query.onlineText(), QStringLiteral("in the beginning"));
    }

    const BibleSearchQuery marksOnly = BibleSearchQuery::parse(QStringLiteral("\"\""));
    EXPECT_FALSE(marksOnly.quoted());
    EXPECT_TRUE(marksOnly.isEmpty());
    EXPECT_EQ(marksOnly.key(), QString());
    EXPECT_FALSE(marksOnly.phrase());
}

TEST(BibleSearchQueryTest, WordsKeysAndOnlineTexts)
{
    const BibleSearchQuery loved = BibleSearchQuery::parse(QStringLiteral(" Loved "));
    EXPECT_EQ(loved.raw(), QStringLiteral("Loved"));
    EXPECT_EQ(loved.words(), QStringList{"loved"});
    EXPECT_EQ(loved.key(), QStringLiteral("loved"));
    EXPECT_FALSE(loved.phrase());
    // A single word goes online as its stem with a star: loved becomes love, then love*. Several
    // words are sent as typed, without the quotes, and one quoted word is treated like a bare one.
    EXPECT_EQ(loved.onlineText(), QStringLiteral("love*"));
    EXPECT_EQ(BibleSearchQuery::parse(QStringLiteral("\"loved\"")).onlineText(), QStringLiteral("love*"));

    const BibleSearchQuery twice = BibleSearchQuery::parse(QStringLiteral("Holy, holy, HOLY"));
    EXPECT_EQ(twice.words(), QStringList({"holy", "holy", "holy"}));
    EXPECT_EQ(twice.phrase(), QStringLiteral(" holy holy holy"));
    EXPECT_EQ(twice.onlineText(), QStringLiteral("Holy, holy, HOLY")) << "the typed text itself, not folded";

    const BibleSearchQuery quotedWords = BibleSearchQuery::parse(QStringLiteral("\u201CThe LORD said\u201D"));
    EXPECT_EQ(quotedWords.unquoted(), QStringLiteral("The LORD said"));
    EXPECT_TRUE(BibleSearchQuery::parse(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(BibleSearchQuery::parse(QStringLiteral("?!")).isEmpty());
}

TEST(BibleSearchQueryTest, HighlightsWordsThatBeginWithAQueryWord)
{
    const QString text = QStringLiteral("loved and lovely, not beloved");
    // Ranges are start and end, with the end left out: loved covers 0 to 5, and lovely starts at
    // 10 and ends before 16.
    EXPECT_EQ(searchHighlightRanges(text, {"love"}, false), (QList<SearchHighlightRange>{{0, 5}, {10, 16}}));
    EXPECT_TRUE(searchHighlightRanges(text, {}, true).isEmpty());

    // Offsets count the verse text as shown: the folded word "lords" is six characters here.
    const QString lords = QStringLiteral(u"The LORD\u2019S day");
    EXPECT_EQ(searchHighlightRanges(lords, {"lord", "day"}, false), (QList<SearchHighlightRange>{{4, 10}, {11, 14}}));

    // With stems, "loving" (stem "love") matches the query "loves" (stem "love").
    const QString loving = QStringLiteral("a loving God");
    EXPECT_TRUE(searchHighlightRanges(loving, {"loves"}, false).isEmpty());
    EXPECT_EQ(searchHighlightRanges(loving, {"loves"}, true), (QList<SearchHighlightRange>{{2, 8}}));
}
