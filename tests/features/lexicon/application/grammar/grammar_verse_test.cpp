/*
 * Checks how a verse answers questions about its words: where a sentence ends, how a gloss reads
 * once cleaned, and which tokens of a tagged row become words. The first two tests build their
 * words by hand through verseWord, while the third starts mostly from a LexemeVerse and goes
 * through grammarVerseOfRow. A word has both an index in the verse and a position in the data; the
 * two agree in the helpers here and part once a token is dropped.
 */
#include "features/lexicon/application/grammar/grammar_verse.h"

#include "features/lexicon/data/lexeme_tagged_book.h"

#include <gtest/gtest.h>

namespace {

QString verseText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A given form replaces the one worked out from the raw text, so a case can hold an empty raw or a
// lone pilcrow and still be a word. Strong's number and tag stay empty.
GrammarWord verseWord(int index, const char *raw, const char *gloss = "", const char *form = nullptr)
{
    const QString rawText = verseText(raw);
    return GrammarWord{
        index, index, form ? verseText(form) : LexemeToken::displayFormOf(rawText), rawText, QString(), QString(), verseText(gloss)};
}

GrammarVerse greekVerseOf(const QList<const char *> &raws)
{
    QList<GrammarWord> words;
    for (const char *raw : raws) {
        words.append(verseWord(int(words.size()), raw));
    }
    return GrammarVerse(1, 1, false, std::nullopt, words);
}

} // namespace

TEST(GrammarVerse, SentenceEndsComeFromTheRawText)
{
    // The Greek question mark is listed as ; and as U+037E, the raised dot as U+0387 and as
    // U+00B7: each pair looks alike on screen, and all four must close a sentence.
    const struct
    {
        const char *raw;
        bool closes;
    } cases[] = {
        {"κόσμον\\.", true},
        {"κόσμον\\.¶ ", true},
        {"κόσμον\\.]¬", true},
        {"κόσμον\\,", false},
        {"τί\\;", true},
        {"τί\\\u037E", true},
        {"αὐτοῦ\\\u0387", true},
        {"αὐτοῦ\\\u00B7", true},
        {"λόγος", false},
        {"¶", false},
        {"", false},
        // The sof pasuq ends a Hebrew verse, not a sentence the rules cut.
        {"הָאָֽרֶץ\\׃", false},
    };
    // All raws become words of one verse, so word i is case i and the loop below can ask by index.
    const GrammarVerse verse = [&] {
        QList<GrammarWord> words;
        for (const auto &c : cases) {
            words.append(verseWord(int(words.size()), c.raw, "", "w"));
        }
        return GrammarVerse(1, 1, false, std::nullopt, words);
    }();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(verse.closes(i), cases[i].closes) << cases[i].raw;
    }
    EXPECT_FALSE(verse.closes(-1));
    EXPECT_FALSE(verse.closes(int(std::size(cases))));
    EXPECT_EQ(verse.lastMark(3), QChar(u','));

    // Words 1 and 3 carry end marks, which gives 0-1 and 2-3; word 4 has none and still forms a
    // sentence of its own.
    EXPECT_EQ(greekVerseOf({"a", "b\\.", "c", "d\\;", "e"}).sentences(), (QList<QList<int>>{{0, 1}, {2, 3}, {4}}));
    EXPECT_EQ(greekVerseOf({"a", "b\\."}).sentences(), (QList<QList<int>>{{0, 1}}));
    EXPECT_EQ(greekVerseOf({"a\\,", "b"}).sentences(), (QList<QList<int>>{{0, 1}}));
    EXPECT_TRUE(greekVerseOf({}).sentences().isEmpty());
}

TEST(GrammarVerse, GlossesAreCleanedAndQuoted)
{
    // Square brackets go but the word inside stays, while "<obj.>" goes whole. The fallback is
    // used when nothing but marks is left, as with "· ! ?".
    const struct
    {
        const char *gloss;
        const char *fallback;
        const char *cleaned;
    } cases[] = {
        {"a/ b", "f", "a b"},
        {" , x ;", "f", "x"},
        {"in/ [the] beginning", "f", "in the beginning"},
        {"<obj.>", "f", "f"},
        {"the/ <obj.>/ heavens", "f", "the heavens"},
        {"[is]  near.", "f", "is near"},
        {"· ! ?", "f", "f"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(glossText(verseText(c.gloss), verseText(c.fallback)), verseText(c.cleaned)) << c.gloss;
    }

    const GrammarVerse verse(1, 1, false, std::nullopt,
        {verseWord(0, "λόγος", "word"), verseWord(1, "καὶ", ", ;"), verseWord(2, "θεός", "God"), verseWord(3, "ὁ", "")});
    EXPECT_EQ(verse.gloss(0), "word");
    EXPECT_EQ(verse.gloss(1), verseText("καὶ"));
    EXPECT_EQ(verse.q(2), verseText("“God”"));
    EXPECT_EQ(verse.q(9), verseText("“”"));
    // The gloss of word 1 cleans to nothing, so it is passed over here, although gloss(1) alone
    // falls back to the form.
    EXPECT_EQ(verse.qs({0, 1, 2}), verseText("“word God”"));
    // Without a gloss among them, the forms.
    EXPECT_EQ(verse.qs({1, 3}), verseText("“καὶ ὁ”"));
    EXPECT_EQ(verse.qs({}), verseText("“”"));
}

TEST(GrammarVerse, RowsKeepTheirPositionsAndLookupsSkipMissingOnes)
{
    // The last number of a token is a bit mask of editions. With mask 1, the token marked 64 drops
    // out (64 & 1 is 0) and 65 stays; the comma has all the bits of 511 but no form, so it drops
    // too. Seven tokens leave five words, at positions 0, 2, 4, 5 and 6.
    LexemeVerse row{2, 13, {}};
    row.tokens = {
        LexemeToken{"τοῦ", "G3588", "T-GSM", "the", "", 1},
        LexemeToken{"μεγάλου", "G3173", "A-GSM", "great", "", 64},
        LexemeToken{"θεοῦ", "g2316", "N-GSM", "God", "", 65},
        LexemeToken{"\\,", "", "", "", "", 511},
        LexemeToken{"ἡμῶν", " 1473 ", "P-1GP", "of us", "", 511},
        LexemeToken{"x", "H430", "", "", "", 1},
        LexemeToken{"y", "nonsense", "", "", "", 1},
    };
    const GrammarVerse critical = grammarVerseOfRow(row, 1, false, std::nullopt);
    ASSERT_EQ(critical.words.size(), 5);
    QList<int> positions;
    for (const GrammarWord &word : critical.words) {
        positions.append(word.position);
    }
    EXPECT_EQ(positions, (QList<int>{0, 2, 4, 5, 6}));
    EXPECT_EQ(critical.words.at(1), (GrammarWord{1, 2, verseText("θεοῦ"), verseText("θεοῦ"), "G2316", "N-GSM", "God"}));
    EXPECT_EQ(critical.words.at(2).strong, "G1473");
    EXPECT_EQ(critical.words.at(3).strong, "H0430");
    EXPECT_EQ(critical.words.at(4).strong, "");
    EXPECT_EQ(critical.chapter, 2);
    EXPECT_EQ(critical.verse, 13);
    // The tags run parallel to the words and are looked up by word index, not by data position:
    // tag 1 belongs to θεοῦ, whose position is 2.
    EXPECT_EQ(critical.greekTags.size(), 5);
    EXPECT_TRUE(critical.hebrewTags.isEmpty());
    EXPECT_EQ(critical.greekTags.at(1).nounCase, "G");
    EXPECT_EQ(critical.wordAt(4), 2);
    EXPECT_EQ(critical.wordAt(1), std::nullopt) << "a word of another edition";
    EXPECT_EQ(critical.wordAt(3), std::nullopt) << "punctuation has no word";

    // Ids in the normal form are kept; others are brought to it.
    const LexemeVerse ids{
        1, 1, {LexemeToken{"a", "G11020"}, LexemeToken{"b", "G02316"}, LexemeToken{"c", "H0430"}, LexemeToken{"d", "G25"}}};
    // The normal form has at least four digits: G25 is padded, G02316 loses its extra zero, and
    // the five digits of G11020 stay.
    QStringList strongs;
    for (const GrammarWord &word : grammarVerseOfRow(ids, std::nullopt, false, std::nullopt).words) {
        strongs.append(word.strong);
    }
    EXPECT_EQ(strongs, (QStringList{"G11020", "G2316", "H0430", "G0025"}));

    // Without a mask every token with a form stays; a Hebrew row ignores the mask.
    EXPECT_EQ(grammarVerseOfRow(row, std::nullopt, false, std::nullopt).words.size(), 6);
    // Mask 1 is passed again, yet the token marked 64 is now kept; only the comma is left out.
    const GrammarVerse hebrew = grammarVerseOfRow(row, 1, true, VerseStructure{});
    EXPECT_EQ(hebrew.words.size(), 6);
    EXPECT_EQ(hebrew.hebrewTags.size(), 6);
    EXPECT_TRUE(hebrew.greekTags.isEmpty());
    EXPECT_TRUE(hebrew.structure.has_value());

    // A later word of the same position wins; negative positions are none.
    const GrammarVerse repeated(1, 1, false, std::nullopt,
        {GrammarWord{0, 3, "a", "a", "", "", ""}, GrammarWord{1, 3, "b", "b", "", "", ""}, GrammarWord{2, -1, "c", "c", "", "", ""}});
    EXPECT_EQ(repeated.byPosition(), (QHash<int, int>{{3, 1}}));
    // Copies compare by their words, whatever was computed.
    EXPECT_EQ(GrammarVerse(repeated), repeated);
}
