/*
 * Pins the fixed content and small rules of the reader demo: how taps move its state between word
 * and verse, how a token of John 3:16 leads by key to a lexicon entry, how an entry's counts
 * become bars and a donut, and which source cards a feature tab gives. The tests share no state;
 * each asks for tables and compares them with literals. The tables depend on each other by key and
 * by position, so a changed token key, rendering order or tab order has to be matched here.
 */
#include "features/onboarding/domain/reader_demo_content.h"
#include "features/onboarding/domain/showcase_content.h"

#include <gtest/gtest.h>

TEST(ReaderDemoContentTest, TheScopeTableMovesBetweenWordAndVerse)
{
    // Both states hold "world", so a row that ends in one of them also proves that the selected
    // key survived the move.
    const DemoScopeState word{WordVerseScope::word, QStringLiteral("world")};
    const DemoScopeState verse{WordVerseScope::verse, QStringLiteral("world")};
    const QString son = QStringLiteral("son");
    const struct
    {
        DemoScopeState from;
        DemoScopeState to;
        const char *event;
    } rows[] = {
        {word, demoTapWord(word, son), "word: keyed"},
        {word, demoTapWord(word, std::nullopt), "word: unkeyed"},
        {word, demoTapVerseSegment(word), "word: Verse"},
        {verse, demoTapWord(verse, son), "verse: keyed"},
        {verse, demoTapWord(verse, std::nullopt), "verse: unkeyed"},
        {verse, demoTapWordSegment(verse), "verse: Word"},
    };
    // Paired with the rows above by index. Leaving word mode keeps the key: an unkeyed tap turns
    // {word, "world"} into {verse, "world"}, and tapping Word from there restores {word, "world"}.
    // A keyed tap replaces the key and lands in word mode from either side.
    const DemoScopeState expected[] = {
        {WordVerseScope::word, son},
        verse,
        verse,
        {WordVerseScope::word, son},
        verse,
        word,
    };
    // The bound is written by hand, so a row added to both arrays is not checked until it is
    // raised.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i].to, expected[i]) << rows[i].event;
    }
    // The active segment changes nothing.
    EXPECT_EQ(demoTapWordSegment(word), word);
    EXPECT_EQ(demoTapVerseSegment(verse), verse);
    // The demo opens in word mode on "world".
    EXPECT_EQ(DemoScopeState{}, word);
}

TEST(ReaderDemoContentTest, TheVerseHasTwentyFiveTokensAndSixKeys)
{
    const QList<DemoVerseToken> &tokens = demoVerseTokens();
    ASSERT_EQ(tokens.size(), 25);
    QStringList keys;
    QStringList words;
    for (const DemoVerseToken &token : tokens) {
        words << token.text;
        if (token.key) {
            keys << *token.key;
            // A token's key has to resolve to an entry.
            EXPECT_TRUE(demoLexEntry(*token.key)) << token.key->toStdString();
        }
    }
    EXPECT_EQ(keys, (QStringList{"loved", "world", "begotten", "son", "believeth", "life"}));
    // Joining 25 tokens with single spaces must give the verse back, so punctuation belongs to the
    // token: the text is "world," while its key is "world".
    EXPECT_EQ(words.join(QLatin1Char(' ')),
        QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not "
                       "perish, but have everlasting life."));
}

TEST(ReaderDemoContentTest, LexiconEntriesByKeyAndTheRenderingsOfBegotten)
{
    const DemoLexEntry *son = demoLexEntry(QStringLiteral("son"));
    ASSERT_TRUE(son);
    EXPECT_EQ(son->word, QStringLiteral("Son"));
    EXPECT_TRUE(son->gloss.startsWith(QStringLiteral("a \"son\" (")));
    const DemoLexEntry *world = demoLexEntry(QStringLiteral("world"));
    ASSERT_TRUE(world);
    EXPECT_EQ(world->lemma, QString::fromUtf8("κόσμος"));
    EXPECT_EQ(world->strongs, QStringLiteral("G2889"));
    EXPECT_EQ(world->occurrences, 195);
    EXPECT_EQ(demoLexiconHeaderLine(*world), QStringLiteral("The word \"world\" in John 3:16"));
    // A word of the verse that carries no key has no entry, and the lookup answers null. That is
    // why the entries above are asserted before they are read.
    EXPECT_FALSE(demoLexEntry(QStringLiteral("gave")));

    const DemoLexEntry *begotten = demoLexEntry(QStringLiteral("begotten"));
    ASSERT_TRUE(begotten);
    // Each fraction is measured against the first rendering, not against the occurrences: counts
    // 4, 2, 1, 1 give 4/4, 2/4, 1/4 and 1/4. The first rendering therefore has to be the most
    // frequent one for the fractions to stay within 1.
    const double fractions[] = {1.0, 0.5, 0.25, 0.25};
    ASSERT_EQ(begotten->renderings.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(demoRenderingFraction(begotten->renderings[i].count, begotten->renderings[0].count), fractions[i]);
        EXPECT_EQ(begotten->renderings[i].colour, demoRenderingColour(i));
    }
    QList<int> counts;
    for (const DemoRendering &r : begotten->renderings) {
        counts << r.count;
    }
    // Four counts and four colours give four arcs, and the fifth is the remainder, marked by
    // colour -1. The counts cover 8 of 9 occurrences, so one ninth of the circle, 40 degrees, is
    // left.
    const QList<DonutArc> arcs = lexiconDonutArcs(counts, 4, begotten->occurrences);
    ASSERT_EQ(arcs.size(), 5);
    EXPECT_EQ(arcs.last().colour, -1);
    EXPECT_DOUBLE_EQ(arcs.last().sweep, 360.0 / 9);
    EXPECT_EQ(demoRenderingColour(0).toArgb(), 0xFF4A6FA5u);
    EXPECT_EQ(demoRenderingColour(4).toArgb(), 0xFF8E7CC3u);
    // Every entry's renderings fall short of its occurrences, so every donut has a remainder.
    for (const DemoLexEntry &e : demoLexicon()) {
        int sum = 0;
        for (const DemoRendering &r : e.renderings) {
            sum += r.count;
        }
        EXPECT_LT(sum, e.occurrences) << e.key.toStdString();
    }
}

TEST(ReaderDemoContentTest, SourceCardsPerTab)
{
    // The base has no trailing slash here, and the portrait URL checked below still gets one
    // between base and path.
    const QList<DemoFeature> tabs = demoFeatures(QStringLiteral("https://backend.example/storage/v1/object/public"));
    ASSERT_EQ(tabs.size(), 9);
    const char *const labels[] = {"Commentaries", "Creeds", "References", "Studies", "Hymns", "Letters", "Analyze", "Topics", "Notes"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(tabs[i].label, QLatin1String(labels[i]));
        const QList<DemoSourceRecord> cards = demoSourceCards(tabs[i]);
        // Creeds (1) and Letters (5) give three cards; the other tabs give one.
        EXPECT_EQ(cards.size(), (i == 1 || i == 5) ? 3 : 1) << labels[i];
    }
    const DemoSourceRecord references = demoSourceCards(tabs[2]).first();
    EXPECT_EQ(references.name, QStringLiteral("References"));
    // The card exists even though it has no source to name, so its source line is an empty string.
    EXPECT_TRUE(demoSourceLine(references).isEmpty());
    EXPECT_EQ(tabs[2].embed, DemoEmbed::referenceMap);
    EXPECT_EQ(demoSourceLine(demoSourceCards(tabs[1]).first()), QString::fromUtf8("Source: Shorter Catechism · Q.21"));
    EXPECT_EQ(demoSourceCards(tabs[6]).first().name, QStringLiteral("Analyze"));
    EXPECT_EQ(
        tabs[0].avatarUrl, QStringLiteral("https://backend.example/storage/v1/object/public/commentaries/portraits/matthew_henry-128.jpg"));
    EXPECT_TRUE(tabs[3].body.startsWith(QStringLiteral("In my \"Love of God\" study")));
    EXPECT_TRUE(tabs[8].body.startsWith(QStringLiteral("\"Only Son\" (monogen")));
    EXPECT_TRUE(tabs[1].body.contains(QLatin1Char('\n')));
}
