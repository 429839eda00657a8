// The routes of the grammar screens, their ids encoded, and how the screens name books,
// places and counts.

#include "features/lexicon/application/grammar/grammar_locations.h"

#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/application/grammar/grammar_reading.h"

#include <gtest/gtest.h>

TEST(GrammarLocations, EncodeRuleIdsAsPathAndTranslationsAsQuery)
{
    struct Case
    {
        QString got;
        QString want;
    };
    // Whole routes are compared, so the order of the parameters is fixed as well: lang comes
    // before translation. A letter outside ASCII is escaped byte by byte in UTF-8, which makes two
    // escapes, %C3%A9, out of the one letter é.
    const Case cases[] = {
        {grammarRuleLocation("greek.sharp", "kjv"), "/grammar/rule/greek.sharp?translation=kjv"},
        {grammarRuleLocation("greek.men-de", "bsb"), "/grammar/rule/greek.men-de?translation=bsb"},
        {grammarPlacesLocation("hebrew.repetition", "bsb"), "/grammar/places/hebrew.repetition?translation=bsb"},
        // A path piece keeps the URI-component marks and escapes a slash and a space; the
        // query is form-encoded, so a space is "+" and "&" cannot end the parameter.
        {grammarRuleLocation("a/b c!(x)", "x&y"), "/grammar/rule/a%2Fb%20c!(x)?translation=x%26y"},
        {grammarPlacesLocation("é", "my bible"), "/grammar/places/%C3%A9?translation=my+bible"},
        {grammarLibraryLocation(true, "kjv"), "/grammar?lang=hebrew&translation=kjv"},
        {grammarLibraryLocation(false, "a b"), "/grammar?lang=greek&translation=a+b"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(GrammarLocations, NameBooksTheCanonDoesNotKnowFromTheirIds)
{
    // The canon is not loaded in this test, as before it has read its file in the app.
    EXPECT_EQ(grammarBookName("song-of-solomon"), QStringLiteral("Song of Solomon"));
    // The number is a piece like any other: it has no upper case and stays as it is, and "john"
    // alone changes.
    EXPECT_EQ(grammarBookName("1-john"), QStringLiteral("1 John"));
    // Two hyphens enclose an empty piece. It is kept, which leaves two spaces between A and B, and
    // capitalising must cope with a piece that has no first letter.
    EXPECT_EQ(grammarBookName("a--b"), QStringLiteral("A  B"));
    EXPECT_EQ(grammarPlaceLabel(GrammarPlace{"titus", 2, 13}), QStringLiteral("Titus 2:13"));
}

TEST(GrammarLocations, CountsCarryThousandsSeparators)
{
    // 999 and 1000 lie on either side of the first separator. The longer numbers show that groups
    // of three are counted from the right, so the leading group has one to three digits: 1,234 but
    // 123,456.
    const std::pair<qint64, QString> cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {123456, "123,456"},
        {1234567, "1,234,567"}};
    for (const auto &[n, want] : cases) {
        EXPECT_EQ(grammarCount(n), want) << n;
    }
}

TEST(GrammarLocations, APlacesTrailStartsAtTheChosenPlaceOverAllOfThem)
{
    QList<GrammarPlace> places;
    for (int verse = 1; verse <= 12; ++verse) {
        // Verses 1 to 10 go to Romans and 11 and 12 to the second book, so the trail runs across a
        // change of book.
        places.append(GrammarPlace{verse <= 10 ? "romans" : "song-of-solomon", 3, verse});
    }
    GrammarRule rule;
    rule.id = QStringLiteral("greek.me-genoito");
    rule.name = QStringLiteral("“May it never be!”");
    ConcordanceTrailStore trail;
    // The 2 is a zero-based position in places, not a verse number; it selects the third place,
    // Romans 3:3.
    startGrammarPlacesTrail(trail, 2, rule, QStringLiteral("my bible"), places);

    ASSERT_TRUE(trail.trail().has_value());
    const ConcordanceTrail &about = *trail.trail();
    EXPECT_EQ(about.title, rule.name);
    EXPECT_EQ(about.subtitle, std::nullopt);
    // The way back is the rule's own route, with the translation form-encoded as in the route test
    // above.
    EXPECT_EQ(about.returnRoute, QStringLiteral("/grammar/rule/greek.me-genoito?translation=my+bible"));
    EXPECT_EQ(about.returnLabel, QStringLiteral("the rule"));
    EXPECT_EQ(about.total, 12);
    EXPECT_EQ(about.scope, std::nullopt);
    EXPECT_EQ(trail.index(), 2);
    // The trail receives all 12 places at once, so its total equals the number of verses it holds
    // and there are no more to fetch.
    EXPECT_TRUE(trail.isExhausted());
    ASSERT_EQ(trail.verses().size(), 12);
    // The place is stored with a display name beside its id, made by the same fallback from the id
    // while the canon is not loaded.
    EXPECT_EQ(trail.verses().at(2), (ConcordanceTrailVerse{"romans", "Romans", 3, 3, QString()}));
    EXPECT_EQ(trail.verses().last().bookName, QStringLiteral("Song of Solomon"));
}

TEST(GrammarLocations, TheCreditNamesTheTaggedTextThatShips)
{
    EXPECT_EQ(grammarRulesCredit(false),
        "Found by matching the tagged text: the SBL Greek New Testament (CC BY 4.0) with the MorphGNT analysis (CC BY-SA 3.0). "
        "No sentence-structure data is on the device. No AI is used.");
    // The Greek credit is compared whole, the Hebrew one at its start, its end and one phrase
    // between. The rest of the Hebrew wording can change without failing this test.
    const QString hebrew = grammarRulesCredit(true);
    EXPECT_TRUE(hebrew.startsWith("Found by matching the tagged text: the Open Scriptures Hebrew Bible (CC BY 4.0). Sentence structure: ETCBC4"));
    EXPECT_TRUE(hebrew.contains("(public domain)"));
    EXPECT_TRUE(hebrew.endsWith(" No AI is used."));
}
