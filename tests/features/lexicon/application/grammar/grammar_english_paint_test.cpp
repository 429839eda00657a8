/*
 * Checks which match number each English token is painted with when tokens and source words are
 * linked by their Strong's ids. Each table row gives the word indexes of its matches, an English
 * line, the match to paint alone and the expected numbers. The helpers turn a row into a
 * GrammarReading and a token list, and paintEnglish runs over both with the one shared source
 * list, so the indexes in the rows refer to kPaintSource.
 */
#include "features/lexicon/application/grammar/grammar_english_paint.h"

#include <gtest/gtest.h>

namespace {

// Source words by index: 0 ὁ, 1 ἀγάπη, 2 καί, 3 εἰρήνη, 4 θεός, 5 ὁ, 6 λόγος, 7 δέ.
const QStringList kPaintSource{"G3588", "G0026", "G2532", "G1515", "G2316", "G3588", "G3056", "G1161"};

// A reading whose matches cover the given word indexes, numbered 1, 2, … in that order.
GrammarReading paintReading(const QList<QList<int>> &matches)
{
    QList<GrammarMatch> built;
    for (const QList<int> &words : matches) {
        // The matches share one rule id and have a single slot each, so rows differ just in the
        // words covered and in their order, which sets the number.
        GrammarMatch match;
        match.rule.id = QStringLiteral("greek.test");
        match.grammarSlots.append(GrammarSlot{QStringLiteral("WORDS"), words, std::nullopt});
        built.append(match);
    }
    return GrammarReading::withMatches(GrammarVerse(), built);
}

// English tokens from a compact line: "love" a word with the id, "_" a space, "," punctuation.
struct PaintWord
{
    const char *text;
    // Null stands for a token without an id; paintTokens turns it into nullopt, not into an empty
    // string.
    const char *strong = nullptr;
};

QList<PaintEnglishToken> paintTokens(const QList<PaintWord> &words)
{
    QList<PaintEnglishToken> tokens;
    for (const PaintWord &word : words) {
        // The first character decides, so "_", "," and "." are no words. The text must not be
        // empty, as front() needs a character.
        const bool isWord = QString::fromUtf8(word.text).front().isLetter();
        tokens.append(PaintEnglishToken{isWord, word.strong ? std::optional<QString>(QString::fromUtf8(word.strong)) : std::nullopt});
    }
    return tokens;
}

struct PaintCase
{
    const char *name;
    QList<QList<int>> matches;
    QList<PaintWord> english;
    // 0 paints the matches together; a number from 1 up paints that match alone.
    int only;
    // One number per English token, spaces and punctuation included, with 0 for unpainted.
    QList<int> painted;
};

const PaintWord kPaintSpace{"_"};

} // namespace

TEST(PaintEnglish, NumbersTheEnglishOfEachMatchAsOneRun)
{
    // Take the rows with matches {1} and {1, 3}. Painted together, "love" goes to match 1 and
    // "peace" to match 2, and the space between two different runs stays 0. With match 2 asked for
    // alone, match 1 claims nothing, so "love", the space and "peace" form one run: 2, 2, 2.
    const QList<PaintCase> cases{
        {"a reading without matches paints nothing", {}, {{"love", "G0026"}, kPaintSpace, {"peace", "G1515"}}, 0, {0, 0, 0}},
        {"a match of function words alone paints nothing", {{0, 2}}, {{"the", "G3588"}, kPaintSpace, {"and", "G2532"}}, 1, {0, 0, 0}},
        {"one function word in the gap is bridged", {{1, 2, 3}},
            {{"love", "G0026"}, kPaintSpace, {"and", "G2532"}, kPaintSpace, {"peace", "G1515"}}, 0, {1, 1, 1, 1, 1}},
        {"so is a word without an id", {{1, 3}}, {{"love", "G0026"}, kPaintSpace, {"and"}, kPaintSpace, {"peace", "G1515"}}, 0,
            {1, 1, 1, 1, 1}},
        {"a content word from outside the match stops the bridge", {{1, 3}},
            {{"love", "G0026"}, kPaintSpace, {"God", "G2316"}, kPaintSpace, {"peace", "G1515"}}, 0, {1, 0, 0, 0, 1}},
        {"words of another match between keep the runs apart", {{1, 3}, {4}},
            {{"love", "G0026"}, kPaintSpace, {"God", "G2316"}, kPaintSpace, {"peace", "G1515"}}, 0, {1, 0, 2, 0, 1}},
        {"punctuation inside a run is painted, at its edge not", {{1, 3}},
            {{"love", "G0026"}, {","}, kPaintSpace, {"peace", "G1515"}, {"."}}, 0, {1, 1, 1, 1, 0}},
        {"the article joins the noun when the match holds it", {{5, 6}}, {{"the", "G3588"}, kPaintSpace, {"Word", "G3056"}}, 0, {1, 1, 1}},
        {"the article stays out when the match lacks it", {{6}}, {{"the", "G3588"}, kPaintSpace, {"Word", "G3056"}}, 0, {0, 0, 1}},
        {"a function word after a run never starts one", {{6, 2}}, {{"Word", "G3056"}, kPaintSpace, {"and", "G2532"}}, 0, {1, 0, 0}},
        {"a function word before a run that is not the match's own stays out", {{5, 6}}, {{"but", "G1161"}, kPaintSpace, {"Word", "G3056"}},
            0, {0, 0, 1}},
        {"an id two matches share goes to the lower number", {{1}, {1, 3}}, {{"love", "G0026"}, kPaintSpace, {"peace", "G1515"}}, 0,
            {1, 0, 2}},
        {"a match asked for alone takes the ids it shares with a lower one", {{1}, {1, 3}},
            {{"love", "G0026"}, kPaintSpace, {"peace", "G1515"}}, 2, {2, 2, 2}},
        {"with the first asked for the second stays plain", {{1}, {3}}, {{"love", "G0026"}, kPaintSpace, {"peace", "G1515"}}, 1, {1, 0, 0}},
    };
    for (const PaintCase &c : cases) {
        EXPECT_EQ(paintEnglish(paintTokens(c.english), kPaintSource, paintReading(c.matches), c.only), c.painted) << c.name;
    }
}
