/*
 * Fixes how a verse is cut into tokens and how marks and poetry lines are placed on those tokens.
 * The first test checks the cut on hand-written texts, and the last compares it with the regular
 * expression on generated ones. The tests between pass the cut tokens to the index functions
 * through the Tokens helper, as a word test, a text accessor and a count. Token indices there
 * count words, white space and punctuation alike.
 */
#include "shared/verse_text/verse_tokens.h"

#include <gtest/gtest.h>

namespace {

// Word test and text accessor over a token list, as the layouts hand them in.
struct Tokens
{
    explicit Tokens(const QString &text)
        : list(splitVerseTokens(text))
    { }

    TokenTest isWord() const
    {
        // The lambda captures this, so a Tokens object has to stay alive as long as a callback
        // taken from it is in use.
        return [this](int i) { return isVerseWordToken(list.at(i)); };
    }
    TokenText textAt() const
    {
        return [this](int i) { return list.at(i); };
    }
    int count() const { return int(list.size()); }

    QStringList list;
};

} // namespace

TEST(VerseTokensTest, CutsWordsSpacesAndTheRestAndJoinsBackToTheText)
{
    const struct
    {
        QString text;
        // White space and punctuation form separate runs: a comma and a closing quote together are
        // one token, a comma and the space after it are two. Combining marks stay inside their
        // word, while an underscore splits it.
        QStringList tokens;
    } cases[] = {
        {"And the LORD said, the LORD", {"And", " ", "the", " ", "LORD", " ", "said", ",", " ", "the", " ", "LORD"}},
        {u"the LORD’s house"_qs, {"the", " ", u"LORD’s"_qs, " ", "house"}},
        {"don't fear", {"don't", " ", "fear"}},
        {u"’Tis so"_qs, {u"’"_qs, "Tis", " ", "so"}},
        // An apostrophe that joins nothing on one side stays outside the word.
        {u"fathers’ sins"_qs, {"fathers", u"’"_qs, " ", "sins"}},
        {u"light—and"_qs, {"light", u"—"_qs, "and"}},
        {u"in\u00A0him"_qs, {"in", u"\u00A0"_qs, "him"}},
        {u"a\u2003b\u3000c"_qs, {"a", u"\u2003"_qs, "b", u"\u3000"_qs, "c"}},
        {"16 For God", {"16", " ", "For", " ", "God"}},
        {"snake_case", {"snake", "_", "case"}},
        {u"Ἐν ἀρχῇ ἦν"_qs, {u"Ἐν"_qs, " ", u"ἀρχῇ"_qs, " ", u"ἦν"_qs}},
        {u"בְּרֵאשִׁית בָּרָא"_qs, {u"בְּרֵאשִׁית"_qs, " ", u"בָּרָא"_qs}},
        {u"e\u0301te"_qs, {u"e\u0301te"_qs}},
        {"", {}},
        {"   ", {"   "}},
        {"one two three", {"one", " ", "two", " ", "three"}},
        {u"“Come,” he said."_qs, {u"“"_qs, "Come", u",”"_qs, " ", "he", " ", "said", "."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QStringList tokens = splitVerseTokens(c.text);
        EXPECT_EQ(tokens, c.tokens);
        EXPECT_EQ(tokens.join(QString()), c.text);
    }
    EXPECT_TRUE(isVerseWordToken(u"ἀρχῇ"));
    EXPECT_FALSE(isVerseWordToken(u","));
    EXPECT_TRUE(isVerseWhiteSpaceToken(u"\u00A0 "));
    // Empty text does not count as white space here, yet an empty token still ends a mark's run in
    // the next test.
    EXPECT_FALSE(isVerseWhiteSpaceToken(u""));
}

TEST(VerseTokensTest, AMarkEndTakesInThePunctuationGluedToItsWord)
{
    const struct
    {
        QString text;
        int start;
        int end;
    } cases[] = {
        {"world, and", 0, 1},
        {u"end.” Then"_qs, 0, 1},
        {"so loved the world", 6, 6},
        {"Amen", 0, 0},
        {"word —and", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Tokens tokens(c.text);
        // In "world, and" the tokens are world(0) ,(1) _(2) and(3): from 0 the end moves over the
        // comma and stops at the space, giving 1. In "word —and" the space comes first, so the end
        // stays at 0.
        EXPECT_EQ(markEndTokenIndex(tokens.isWord(), c.start, tokens.textAt(), tokens.count()), c.end);
    }
    // An empty token ends the run as white space does.
    const QStringList withEmpty = {"word", ",", "", ";"};
    EXPECT_EQ(markEndTokenIndex([&](int i) { return isVerseWordToken(withEmpty[i]); }, 0, [&](int i) { return withEmpty[i]; }, 4), 1);
}

TEST(VerseTokensTest, PoetryLinesStartAtTheirWordOrTheOpeningMarksBeforeIt)
{
    using Starts = QMap<int, int>;
    const struct
    {
        const char *name;
        QString text;
        // Each line gives its value first and its word second, counted from zero over words only:
        // {1, 5} names the sixth word, "I", which is token 11, so the result maps 11 to 1.
        QList<PoeticLine> lines;
        Starts starts;
    } cases[] = {
        // Tokens: The(0) _ LORD(2) _ is(4) _ my(6) _ shepherd(8) ;(9) _ I(11)
        {"plain words", "The LORD is my shepherd; I", {{0, 0}, {1, 5}}, {{0, 0}, {11, 1}}},
        // He(0) _ said(2) ,(3) _ “(5) Come(6): the quote moves with its word, the space stops it.
        {"opening quote", u"He said, “Come"_qs, {{1, 2}}, {{5, 1}}},
        {"quote and bracket", u"and (“lo"_qs, {{2, 1}}, {{2, 2}}},
        {"mixed run stops", u"and,“lo"_qs, {{1, 1}}, {{2, 1}}},
        {"first token", u"“Hear"_qs, {{1, 0}}, {{0, 1}}},
        {"beyond the verse", "one two", {{1, 5}}, {}},
        {"later entry wins", "one two", {{1, 1}, {3, 1}}, {{2, 3}}},
        {"no lines", "one two", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Tokens tokens(c.text);
        // A word index past the last word adds no entry, and two lines on one word leave the later
        // value. A run that mixes a comma with an opening quote is not taken in, so the line stays
        // on its word.
        EXPECT_EQ(poeticLineStartTokens(tokens.isWord(), c.lines, tokens.textAt(), tokens.count()), c.starts);
    }

    const Tokens three("a b c");
    const QList<PoeticLine> lines = {{0, 0}, {1, 1}, {2, 2}};
    // With the flag set, the values 1 and 2 come out as 2 and 3 while 0 stays 0; without it they
    // pass unchanged.
    EXPECT_EQ(completeLineStartTokens(true, three.isWord(), lines, three.textAt(), three.count()), (Starts{{0, 0}, {2, 2}, {4, 3}}));
    EXPECT_EQ(completeLineStartTokens(false, three.isWord(), lines, three.textAt(), three.count()), (Starts{{0, 0}, {2, 1}, {4, 2}}));
}

// The cut is written by hand for speed; it must agree with the published expression on
// every text, including the edges of each character range.
TEST(VerseTokensTest, TheCutAgreesWithTheExpression)
{
    const std::u16string alphabet = u"aZ09'\u00C0\u00D6\u00D7\u00D8\u00F6\u00F7\u00F8\u00FF\u0300\u036F\u0370\u03FF\u1F00\u1FFF\u0590\u05FF"
                                    u"\u0700\u074F\u0750\u2C80\u2CFF\u200B\u200C\u200D\u2019\u02BC\u2018 \t\n\u0085\u00A0\u1680\u2000\u200A"
                                    u"\u2028\u202F\u205F\u3000\uFEFF,._-\u2014\u201C()";
    // This character takes two UTF-16 units, so it cannot be an entry of the alphabet and is
    // appended whole.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    quint32 seed = 20;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few steps, and the remainders taken below
        // would lean on them, so they are dropped.
        return seed >> 8;
    };
    for (int round = 0; round < 4000; ++round) {
        QString text;
        const int length = int(next() % 16);
        for (int i = 0; i < length; ++i) {
            // The extra value, one past the alphabet's last index, picks the emoji.
            const quint32 pick = next() % (alphabet.size() + 1);
            text += pick == alphabet.size() ? emoji : QString(QChar(alphabet[pick]));
        }
        QStringList expected;
        auto matches = verseTokenRegExp().globalMatch(text);
        while (matches.hasNext()) {
            expected.append(matches.next().captured());
        }
        ASSERT_EQ(splitVerseTokens(text), expected) << text.toStdString();
    }
}
