/*
 * Checks the parser that turns a lexicon definition into an outline of rows with a label, a depth
 * and a text, or into nothing when the text has too few markers. Results are flattened into one
 * string, so a whole outline can be compared at once. The table covers marker styles, nesting,
 * folding and lines with leading underscores; a second test checks the markers of such lines by
 * themselves. The last test parses real entries from the generated lexicons and is skipped when
 * they are absent.
 */
#include "features/lexicon/domain/lexicon_outline.h"

#include "utils/json.h"

#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// One row as "label@depth text", a section as "§@depth text", a summary as ":@depth
// text"; rows joined by "; ", "none" when the text is no outline.
QString outlineRowsOf(const std::optional<QList<LexiconOutlineItem>> &items)
{
    // No outline is kept apart from an empty list, which would come out as an empty string.
    if (!items) {
        return QStringLiteral("none");
    }
    QStringList rows;
    for (const LexiconOutlineItem &item : *items) {
        QString label = item.label();
        if (item.kind == LexiconOutlineKind::section) {
            // The label is about to be overwritten by the sign, so an unexpected one has to be
            // caught here or it would go unseen.
            EXPECT_TRUE(label.isEmpty());
            label = QStringLiteral("§");
        } else if (item.kind == LexiconOutlineKind::summary) {
            EXPECT_TRUE(label.isEmpty());
            label = QStringLiteral(":");
        }
        // The text is filled in last, so a percent sign with a digit inside it is not taken for a
        // placeholder.
        rows.append(QStringLiteral("%1@%2 %3").arg(label).arg(item.depth).arg(item.text));
    }
    return rows.join(QStringLiteral("; "));
}

QString outlineOfLines(const QString &lines)
{
    // The copy is needed because replace() changes its string in place. A bar in a case is always
    // a line break, so no case can hold one as text.
    return outlineRowsOf(parseLexiconOutline(QString(lines).replace(QLatin1Char('|'), QLatin1Char('\n'))));
}

} // namespace

TEST(LexiconOutline, RecognisesMarkerStylesDepthsAndFolds)
{
    // A marker without text is folded into its children: "1." over "a." and "b." gives "1a." and
    // "1b.", one depth higher. An unlabelled line takes the depth of the row before it, so "as a
    // friend" after "a." is at 1. One marker alone makes no outline. In a compound label each
    // further part goes one deeper, as "1a2)" at 2 shows, but the eight parts of "1a2b3c4d)" stop
    // at 6.
    const QList<std::pair<QString, QString>> cases = {
        {"1. to love|2. to cherish", "1.@0 to love; 2.@0 to cherish"},
        {"1. to love|a. dearly|b. fondly|2. to cherish", "1.@0 to love; a.@1 dearly; b.@1 fondly; 2.@0 to cherish"},
        {"1.|a. dearly|b. fondly", "1a.@0 dearly; 1b.@0 fondly"},
        // Folding repeats: the folded "1a." is itself an empty parent.
        {"1.|a.|(i) x|(ii) y|2. z", "1a(i)@0 x; 1a(ii)@0 y; 2.@0 z"},
        {"1) first|1a) sub|1a2) subsub", "1)@0 first; 1a)@1 sub; 1a2)@2 subsub"},
        {"(1) first|(2) second", "(1)@0 first; (2)@0 second"},
        {"<b>Qal</b>|1. to be|<b>Piel</b>|1. to make", "§@0 <b>Qal</b>; 1.@1 to be; §@0 <b>Piel</b>; 1.@1 to make"},
        {": to love|1. dearly|2. fondly", ":@0 to love; 1.@0 dearly; 2.@0 fondly"},
        {":|1. dearly|2. fondly", "1.@0 dearly; 2.@0 fondly"},
        {"1. to love|a. dearly|as a friend|2. to cherish", "1.@0 to love; a.@1 dearly; @1 as a friend; 2.@0 to cherish"},
        {"preface|1. to love|2. to cherish", "@0 preface; 1.@0 to love; 2.@0 to cherish"},
        {"1. to love|as a friend", "none"},
        {"to love|more about love", "none"},
        {"_1. to love|__a. dearly|_2. to cherish", "1.@0 to love; a.@1 dearly; 2.@0 to cherish"},
        // In step mode a bold line is no section heading.
        {"_1. to love|<b>Qal</b>|_2. to cherish", "1.@0 to love; @0 <b>Qal</b>; 2.@0 to cherish"},
        {"_(a) one|_(β) two|__3 three", "(a)@0 one; (β)@1 two; 3@2 three"},
        {"1a2b3c4d) deep|1) top", "1a2b3c4d)@6 deep; 1)@0 top"},
        // A new style goes one deeper, but never below 4.
        {"1. a|a) b|(i) c|A. d|(1) e|I. f|V. g", "1.@0 a; a)@1 b; (i)@2 c; A.@3 d; (1)@4 e; I.@4 f; V.@4 g"},
        // Lines come from the normalised text: line-break tags, blank lines, spaces.
        {"1.  to love <br/><br/> 2. to cherish ,", "1.@0 to love; 2.@0 to cherish,"},
        {"", "none"},
        {"1. one line", "none"},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(outlineOfLines(input), expected) << input.toStdString();
    }
}

TEST(LexiconOutline, StepSenseMarkers)
{
    // A marker holds the mark, its full stop, its style and the trimmed text. The style includes
    // brackets and stop, so "(a)" and "a." are different styles. Roman numerals count only in
    // capitals: "IV." is "rom." but "iv." is "low.". A bare number needs text after it, so "3"
    // alone is no marker.
    const QList<std::pair<QString, std::optional<StepSenseMarker>>> cases = {
        {"(a) dearly", StepSenseMarker{"(a)", "", "(low)", "dearly"}},
        {"(IV)x", StepSenseMarker{"(IV)", "", "(rom)", "x"}},
        {"(α) x", StepSenseMarker{"(α)", "", "(gk)", "x"}},
        {"12. things ", StepSenseMarker{"12", ".", "num.", "things"}},
        {"iv. x", StepSenseMarker{"iv", ".", "low.", "x"}},
        {"IV. x", StepSenseMarker{"IV", ".", "rom.", "x"}},
        {"3 things", StepSenseMarker{"3", "", "num", "things"}},
        {"β word", StepSenseMarker{"β", "", "gk", "word"}},
        {"word", std::nullopt},
        {"3", std::nullopt},
    };
    for (const auto &[line, expected] : cases) {
        EXPECT_EQ(parseStepSense(line), expected) << line.toStdString();
    }
    // Two underscores at the very start mark an indented line; a space followed by one underscore
    // does not.
    EXPECT_TRUE(isStepIndentedLine("__a. x"));
    EXPECT_FALSE(isStepIndentedLine(" _a. x"));
}

namespace {

// A field of a built-in lexicon entry as the generated asset holds it, or "".
QString generatedLexiconField(const QString &lexicon, const QString &number, const char *field)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/lexicons/") + lexicon + QStringLiteral(".json"));
    // A file that cannot be opened gives an empty text, which the test below takes as its sign to
    // skip.
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const Json table = parseJson(file.readAll());
    const auto entry = table.find(number.toStdString());
    // Only an unknown number is turned into an empty text. An entry that exists must hold the
    // field as a string.
    return entry == table.end() ? QString() : QString::fromStdString((*entry)[field].get<std::string>());
}

} // namespace

// The built-in lexicons as the data has them: the sense numbers are bold, so their lines
// are section headings, and the stems are italic, so they are unlabelled rows.
TEST(LexiconOutline, RealBuiltInEntries)
{
    const QString h1254 = generatedLexiconField("hebrew-bdb", "H1254", "definition");
    const QString h7225 = generatedLexiconField("hebrew-bdb", "H7225", "definition");
    const QString g3056 = generatedLexiconField("greek-primary", "G3056", "definition");
    // Has to come before the parsing, since an empty definition is no outline and would fail the
    // comparisons.
    if (h1254.isEmpty() || h7225.isEmpty() || g3056.isEmpty()) {
        GTEST_SKIP() << "the built-in lexicons were not generated (bibledit-data is not installed)";
    }
    // The bold numbers open sections and carry no label, so nothing here is nested and each row
    // stays at depth 0. The lemma is read from the same asset, so its spelling matches the
    // definition's.
    EXPECT_EQ(outlineRowsOf(parseLexiconOutline(h1254)),
        "@0 " + generatedLexiconField("hebrew-bdb", "H1254", "lemma")
            + " 53 vb. <b>shape</b>, <b>create</b>; "
              "@0 <i>Qal</i> <i>Pf</i>.—<b>shape</b>, <b>fashion</b>, <b>create</b>; "
              "@0 <i>Niph</i>.—<i>Pass</i>.; "
              "§@0 <b>1</b> <b>be created</b>; "
              "§@0 <b>2</b> with reference to birth; "
              "§@0 <b>3</b> of something new, astonishing; "
              "@0 <i>Pi</i>.; "
              "§@0 <b>1</b> <b>cut down</b>; "
              "§@0 <b>2</b> <b>cut out</b>");
    EXPECT_EQ(outlineRowsOf(parseLexiconOutline(h7225)),
        "@0 " + generatedLexiconField("hebrew-bdb", "H7225", "lemma")
            + " n.f. <b>beginning</b>, <b>chief</b>; "
              "§@0 <b>1</b>; "
              "§@0 <b>a</b> <b>beginning</b>; "
              "§@0 <b>b</b> <b>first</b>; "
              "§@0 <b>2</b> <b>first</b>, <b>chief</b>");
    const std::optional<QList<LexiconOutlineItem>> logos = parseLexiconOutline(g3056);
    // Stops the test before the loop dereferences an outline that is not there.
    ASSERT_TRUE(logos.has_value());
    QStringList heads;
    for (const LexiconOutlineItem &item : *logos) {
        EXPECT_EQ(item.kind, LexiconOutlineKind::section) << item.text.toStdString();
        EXPECT_TRUE(item.label().isEmpty());
        // Keeps the text up to the first closing tag and puts that tag back, which leaves just the
        // bold number at the head of the row.
        heads.append(item.text.section(QStringLiteral("</b>"), 0, 0) + QStringLiteral("</b>"));
    }
    // The order is checked for the first four heads; the two below only have to occur somewhere.
    EXPECT_EQ(heads.mid(0, 4), QStringList({"<b>I.</b>", "<b>1.</b>", "<b>2.</b>", "<b>3.</b>"}));
    EXPECT_TRUE(heads.contains("<b>II.</b>"));
    EXPECT_TRUE(heads.contains("<b>(a)</b>"));
}
