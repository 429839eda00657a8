/*
 * Runs the lexicon's text helpers over tables of inputs and expected results, from tidying markup
 * and decoding entities to plain text, dimmed citations and the verses they name. Most of them
 * turn one string into another and keep nothing between calls. The citation splitter differs: it
 * takes the bracket depth by reference and leaves the new depth in it, so an aside can run on from
 * one piece of text to the next. Its runs are turned into a short bracket notation, so text and
 * style are compared together.
 */
#include "features/lexicon/domain/lexicon_text_cleanup.h"

#include <gtest/gtest.h>

namespace {

// The two styles have to differ, since cleanupRunsOf tells the runs apart by comparing styles
// alone.
const LexiconTextStyle kCleanupBase{Color::rgb(0x111111)};
const LexiconTextStyle kCleanupDimmed{Color::rgb(0x999999), 13};

// "text" for a base run, "[text]" for a dimmed one, runs joined by "|".
QString cleanupRunsOf(const QList<LexiconStyledRun> &runs)
{
    QStringList parts;
    for (const LexiconStyledRun &run : runs) {
        // A run in any third style would otherwise be written like a base run and could pass
        // unnoticed.
        EXPECT_TRUE(run.style == kCleanupBase || run.style == kCleanupDimmed);
        parts.append(run.style == kCleanupDimmed ? QLatin1Char('[') + run.text + QLatin1Char(']') : run.text);
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

TEST(LexiconTextCleanup, NormalizeLexiconHtml)
{
    // Braces go only when they hold Greek, and a space is added where the word would touch its
    // neighbour: "=,{ὁ λ.}[1]" gains one on each side, while "({λόγος})" gains none inside the
    // round brackets. Braces around English stay.
    const QList<std::pair<QString, QString>> cases = {
        {"a<br/>b<BR >c", "a\nb\nc"},
        // The Unicode blanks count as white space inside a tag, as around a line.
        {"a<br\u00A0/>b\u3000", "a\nb"},
        // Blank lines: one between, none at either end.
        {"\n\n x \n\n\ny\n", "x\n\ny"},
        {"to go , to come .", "to go, to come."},
        {"and so on ...", "and so on ..."},
        {"a ; b : c", "a; b: c"},
        {"two   spaces", "two spaces"},
        // Only spaces move; a tab before a comma stays.
        {"a\t,b", "a\t,b"},
        {"<i> word </i>", "<i>word</i>"},
        {"x<b> y </b>z", "x <b>y</b> z"},
        {"see{λόγος}below", "see λόγος below"},
        {"({λόγος})", "(λόγος)"},
        {"{λόγος}", "λόγος"},
        {"=,{ὁ λ.}[1]", "=, ὁ λ. [1]"},
        {"{see above}", "{see above}"},
        {"_(with) a", "_(c) a"},
        {"cf. ll.with note", "cf. ll.c. note"},
        // The source mark goes only at the end of the whole text.
        {"to love (QZ)", "to love"},
        {"to love (XJ) \n", "to love"},
        {"to (QZ) love", "to (QZ) love"},
        {"to love (QZ)<br/>more", "to love (QZ)\nmore"},
        {"", ""},
    };
    for (const auto &[input, expected] : cases) {
        // All cases share this line, so the streamed input is what identifies the one that failed.
        EXPECT_EQ(normalizeLexiconHtml(input), expected) << input.toStdString();
    }
}

TEST(LexiconTextCleanup, DecodeLexiconEntitiesInOrderAndKeepsWhatNamesNoCharacter)
{
    // The number cases sit on the edges of Unicode: 0 and the surrogate D800 (55296 in decimal)
    // stay as written, 1114111 is the last code point and decodes, and 110000 in hexadecimal is
    // one past it and stays. Hexadecimal needs a lower-case x. Named references outside the small
    // known set are left alone.
    const QList<std::pair<QString, QString>> cases = {
        {"&amp;lt;", "<"},
        {"&lt;b&gt; &quot;q&quot; &#39;a&apos;", "<b> \"q\" 'a'"},
        {"a&nbsp;b", "a b"},
        {"&#946;", "β"},
        {"&#x3b2;&#X3B2;", "β&#X3B2;"},
        {"&#x1F600;", "\U0001F600"},
        {"&eacute; &mdash;", "&eacute; &mdash;"},
        // Numbers that name no character stay as written.
        {"&#0;", "&#0;"},
        {"&#xD800;", "&#xD800;"},
        {"&#55296;", "&#55296;"},
        {"&#x110000;", "&#x110000;"},
        {"&#99999999999;", "&#99999999999;"},
        {"&#x0000000000041;", "&#x0000000000041;"},
        {"&#1114111; &#65;", "\U0010FFFF A"},
        // One pass each: a reference that a decoded ampersand makes up stays.
        {"&#38;#946;", "&#946;"},
        {"no references", "no references"},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(decodeLexiconEntities(input), expected) << input.toStdString();
    }
}

TEST(LexiconTextCleanup, PlainText)
{
    // Tags are removed before entities are decoded. In the other order "&lt;b&gt;" would turn into
    // a tag and vanish instead of reading "<b>".
    const QList<std::pair<QString, QString>> cases = {
        {"<b>1.</b> to love<br>_ (a) dearly", "1. to love (a) dearly"},
        {"&lt;b&gt;", "<b>"},
        {"<ref osisRef='Gen.1.1'>Gen 1:1</ref> and <REF>Ex 2:3</ REF>", "Gen 1:1 and Ex 2:3"},
        {"__a<br/>___b", "a b"},
        {" x\u00A0\u00A0y ", "x y"},
        {"", ""},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(lexiconPlainText(input), expected) << input.toStdString();
    }
    // Unlike lexiconPlainText, this form keeps the break as a newline; the underscore marker still
    // goes.
    EXPECT_EQ(lexiconPlainLines("<b>one</b>;<br/>_two"), "one;\ntwo");
}

TEST(LexiconTextCleanup, CitationSpansDimReferencesTagsAndAsides)
{
    // The depths count the round brackets open before and after the text. "opens (here" goes from
    // 0 to 1, and "still inside) out" starts at 1 and ends at 0.
    struct Case
    {
        QString text;
        int depthBefore;
        QString runs;
        int depthAfter;
    };
    // The outer square brackets are the notation of cleanupRunsOf, so "[[LXX+NT]]" is a dimmed run
    // with brackets of its own. Nested asides form one run: "(b (c) d)" climbs to depth 2 and is
    // dimmed until it is back at 0. A stray ")" does not take the depth below 0.
    const QList<Case> cases = {
        {"firm (cf. Mt 5:3) [LXX+NT] end", 0, "firm |[(cf. Mt 5:3)]| |[[LXX+NT]]| end", 0},
        {"still inside) out", 1, "[still inside)]| out", 0},
        {"", 3, "", 3},
        {"plain words", 0, "plain words", 0},
        {"a (b (c) d) e", 0, "a |[(b (c) d)]| e", 0},
        {"opens (here", 0, "opens |[(here]", 1},
        {") stray", 0, ") stray", 0},
        {"see 1 Co 14:9, 19 and Mt 13:20-23.", 0, "see |[1 Co 14:9, 19]| and |[Mt 13:20-23]|.", 0},
        {"Gen. 1:1ff or Ac 7:29 8:1", 0, "[Gen. 1:1ff]| or |[Ac 7:29 8:1]", 0},
        {"[5th c.BC+] [1st/2nd c.AD] [Refs Gen 1:1; Ex 2:3] [LXY]", 0, "[[5th c.BC+]]| |[[1st/2nd c.AD]]| |[[Refs Gen 1:1; Ex 2:3]]| [LXY]",
            0},
        // Greek and Hebrew letters are no word characters to the reference's boundary.
        {"λMt 5:3", 0, "λ|[Mt 5:3]", 0},
        // A Roman numeral before the book belongs to the reference.
        {"(b) to God, I Jo 2:5; II Co 5:14; IV Ki 2:11.", 0, "[(b)]| to God, |[I Jo 2:5]|; |[II Co 5:14]|; |[IV Ki 2:11]|.", 0},
    };
    for (const Case &c : cases) {
        // A fresh depth for each case, because the call changes it and one case would otherwise
        // leak into the next.
        LexiconAsideDepth depth{c.depthBefore};
        const QList<LexiconStyledRun> runs = lexiconCitationSpans(c.text, kCleanupBase, kCleanupDimmed, depth);
        EXPECT_EQ(cleanupRunsOf(runs), c.runs) << c.text.toStdString();
        EXPECT_EQ(depth.value, c.depthAfter) << c.text.toStdString();
        QString joined;
        for (const LexiconStyledRun &run : runs) {
            joined += run.text;
        }
        // Splitting may change only the style: joined again, the runs must give back the input
        // with no character lost or added.
        EXPECT_EQ(joined, c.text);
    }
}

TEST(LexiconTextCleanup, ACitationNamesTheVerseItsBookAndFirstVerseGive)
{
    // Only the first verse counts, so "1 Co 14:9, 19" and "Mt 13:20-23" end on the verse they
    // start with. "III Ki" follows the Septuagint's four books of Kingdoms, where the third is 1
    // Kings. "III Jo 4" has no chapter and verse pair and gives nothing.
    const QList<std::pair<QString, std::optional<ParsedBibleReference>>> cases = {
        {"I Jo 2:5", ParsedBibleReference{"1-john", 2, 5, 5}},
        {"III Jo 4", std::nullopt},
        {"Jo 13:35", ParsedBibleReference{"john", 13, 35, 35}},
        {"Ro 5:8", ParsedBibleReference{"romans", 5, 8, 8}},
        {"1 Co 14:9, 19", ParsedBibleReference{"1-corinthians", 14, 9, 9}},
        {"II Ti 3:16", ParsedBibleReference{"2-timothy", 3, 16, 16}},
        {"III Ki 8:1", ParsedBibleReference{"1-kings", 8, 1, 1}},
        {"Mt 13:20-23", ParsedBibleReference{"matthew", 13, 20, 20}},
        {"Gen. 1:1ff", ParsedBibleReference{"genesis", 1, 1, 1}},
        // Apart from the canon, or numbered apart in the Septuagint: no verse to open.
        {"Wi 7:26", std::nullopt},
        {"II Mac 7:28", std::nullopt},
        {"Ps 22:1", std::nullopt},
        {"Je 31:31", std::nullopt},
        {"words", std::nullopt},
    };
    for (const auto &[citation, verse] : cases) {
        EXPECT_EQ(lexiconCitationVerse(citation), verse) << citation.toStdString();
    }
    const QString text = QStringLiteral("to God, I Jo 2:5 and Ro 5:8.");
    // Each pair is start and length. "to God, " takes 8 characters, the first citation 8 and " and
    // " 5, so the second starts at 21; its length of 6 leaves out the full stop.
    EXPECT_EQ(lexiconVerseCitations(text), (QList<LexiconVerseCitation>{{8, 8}, {21, 6}}));
}
