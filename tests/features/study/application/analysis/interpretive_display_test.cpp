// What the interpretive result views show of a result: the Reformation weighting, where the
// highlight phrases land and how they are tinted, the legend, the tradition bars and the
// evidence pieces.

#include "features/study/application/analysis/interpretive_display.h"
#include "features/study/application/analysis/interpretive_sense_colors.h"
#include "shared/state/card_decoration.h"

#include <gtest/gtest.h>

namespace {

// The ranges expected below are character offsets into exactly this text, so changing a word here
// moves them. "everlasting life" is 124 to 140, and the closing full stop makes the length 141.
const QString kDisplayJohn316 = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have "
    "everlasting life.");

// Builds a sense from plain literals. They are read as Latin-1, so a character outside that set
// would come out wrong.
SenseWeight displaySense(const char *key, const char *label, int percent, const char *note = "")
{
    return {QString::fromLatin1(key), QString::fromLatin1(label), percent, QString::fromLatin1(note)};
}

// Four senses, the Reformation tradition without "allegorical".
InterpretiveWeight displayWeight()
{
    InterpretiveWeight weight;
    weight.primaryReading = QStringLiteral("Literal");
    // These shares differ from the Reformation's below in three of four senses, so a check can
    // tell which of the two was used.
    weight.senses = {displaySense("literal", "Literal / Historical", 60), displaySense("typological", "Typological", 25),
        displaySense("symbolic", "Symbolic", 10), displaySense("allegorical", "Allegorical", 5)};
    // The order is not the one the bars are shown in, and ante_nicene gives no share for
    // "literal". The bar test relies on both.
    weight.traditions = {
        {QStringLiteral("modern"), {{QStringLiteral("literal"), 80}, {QStringLiteral("typological"), 20}}},
        {QStringLiteral("reformation"),
            {{QStringLiteral("literal"), 70}, {QStringLiteral("typological"), 20}, {QStringLiteral("symbolic"), 10}}},
        {QStringLiteral("ante_nicene"), {{QStringLiteral("typological"), 50}}},
    };
    return weight;
}

// Reduces the spans to start and end. The end is exclusive: "God so loved" has 12 characters and
// gives 4 to 16.
QList<QPair<int, int>> displayRanges(const QList<InterpretiveDisplay::HighlightSpan> &spans)
{
    QList<QPair<int, int>> out;
    for (const auto &span : spans) {
        out.append({span.start, span.end});
    }
    return out;
}

} // namespace

TEST(InterpretiveDisplay, SharesFollowTheReformationTraditionWhenThereIsOne)
{
    const InterpretiveWeight weight = displayWeight();
    const InterpretiveSensePercents percents = InterpretiveDisplay::sensePercents(weight);
    // "allegorical" is missing from the Reformation tradition and becomes 0. Its own 5 is not
    // used, as the two weightings are not mixed.
    const InterpretiveSensePercents expected{{QStringLiteral("literal"), 70}, {QStringLiteral("typological"), 20},
        {QStringLiteral("symbolic"), 10}, {QStringLiteral("allegorical"), 0}};
    EXPECT_EQ(percents, expected);
    // The radar keeps a row for a sense at 0 instead of dropping it, so its shape does not lose an
    // axis.
    EXPECT_EQ(InterpretiveDisplay::radarRows(&weight).at(3).percent, 0);

    InterpretiveWeight own = weight;
    // Index 1 is the Reformation. The two traditions that remain do not stand in for it, and the
    // shares return to the senses' own 60, 25, 10 and 5.
    own.traditions.removeAt(1);
    const InterpretiveSensePercents ownShares{{QStringLiteral("literal"), 60}, {QStringLiteral("typological"), 25},
        {QStringLiteral("symbolic"), 10}, {QStringLiteral("allegorical"), 5}};
    EXPECT_EQ(InterpretiveDisplay::sensePercents(own), ownShares);

    // Without a result the radar keeps its four placeholder axes at 0.
    const QList<InterpretiveRow> placeholders = InterpretiveDisplay::radarRows(nullptr);
    ASSERT_EQ(placeholders.size(), 4);
    EXPECT_EQ(placeholders.at(0).label, QStringLiteral("Literal / Historical"));
    EXPECT_EQ(placeholders.at(3).label, QStringLiteral("Allegorical"));
    // The axis label keeps only the part before the slash. With the flag set, the share follows on
    // a second line.
    EXPECT_EQ(InterpretiveDisplay::radarLabel(placeholders.at(0), false), QStringLiteral("Literal"));
    EXPECT_EQ(InterpretiveDisplay::radarLabel({QStringLiteral("Literal / Historical"), 42, {}}, true), QStringLiteral("Literal\n42%"));
}

TEST(InterpretiveDisplay, PlacesEachPhraseOnceAndTheEarlierStartWins)
{
    struct Case
    {
        const char *name;
        QList<PassageHighlight> highlights;
        QList<QPair<int, int>> ranges;
    };
    // The sense plays no part in these expected ranges, so it has a default and the cases name
    // only the text.
    const auto h = [](const char *text, const char *sense = "literal") {
        return PassageHighlight{QString::fromUtf8(text), QString::fromLatin1(sense)};
    };
    // In the overlap case "so loved the world" covers 8 to 26 and "God so loved" 4 to 16. The
    // second starts earlier and wins, although it is listed later and is shorter. Matching ignores
    // case and surrounding blanks, and a phrase that is missing or blank leaves no span.
    const QList<Case> cases{
        // "God so loved" starts first; the longer "so loved the world" that overlaps it goes.
        {"overlap", {h("so loved the world"), h("God so loved")}, {{4, 16}}},
        {"case differs", {h("FOR GOD")}, {{0, 7}}},
        // "that" occurs twice; only the first is tinted.
        {"twice", {h("that")}, {{28, 32}}},
        {"trimmed", {h("  everlasting life ")}, {{124, 140}}},
        {"missing and blank", {h("Moses"), h("   ")}, {}},
        {"sorted", {h("everlasting life"), h("For God")}, {{0, 7}, {124, 140}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(displayRanges(InterpretiveDisplay::placeHighlights(kDisplayJohn316, c.highlights)), c.ranges) << c.name;
    }
}

TEST(InterpretiveDisplay, RunsCoverThePassageAndFadeASenseTheReadingLeavesOut)
{
    const InterpretiveWeight weight = displayWeight();
    const InterpretiveSensePercents percents = InterpretiveDisplay::sensePercents(weight);
    // Each phrase lies inside the text with plain words around it, so three phrases give seven
    // runs. Sorted by start, the tinted ones are run 1 (8 to 16), run 3 (17 to 26) and run 5 (45
    // to 62).
    const QList<PassageHighlight> highlights{{QStringLiteral("so loved"), QStringLiteral("literal")},
        {QStringLiteral("only begotten Son"), QStringLiteral("allegorical")}, {QStringLiteral("the world"), QStringLiteral("mystery")}};
    const AnalysisTextRuns runs = InterpretiveDisplay::highlightRuns(kDisplayJohn316, highlights, percents);
    ASSERT_EQ(runs.size(), 7);
    // Each run has to start where the one before ended, and the last has to end at the text's
    // length. Together this rules out gaps and overlaps, which would lose or repeat words.
    int cursor = 0;
    for (const AnalysisTextRun &run : runs) {
        EXPECT_EQ(run.start, cursor);
        cursor = run.end;
    }
    EXPECT_EQ(cursor, kDisplayJohn316.size());

    const AppColorSlots &palette = AppColors::current();
    // A sense with a share: 32 %, semi-bold.
    EXPECT_EQ(runs.at(1).background, textHighlightColor(Color::argb(0xFF3B82F6), 0.32));
    EXPECT_TRUE(runs.at(1).semiBold);
    // "allegorical" is 0 in the Reformation reading: 8 %, normal weight.
    EXPECT_EQ(runs.at(5).background, textHighlightColor(Color::argb(0xFFEC4899), 0.08));
    EXPECT_FALSE(runs.at(5).semiBold);
    // An unknown sense in the primary colour (its share is missing: faint).
    EXPECT_EQ(runs.at(3).background, textHighlightColor(palette.primary, 0.08));
    for (const AnalysisTextRun &run : runs) {
        // Even the faint tints have to be opaque: the 0.32 and 0.08 are worked into the colour
        // itself and not left in its alpha. The assertion also lets runs without a background
        // pass.
        ASSERT_TRUE(!run.background || run.background->isOpaque());
    }

    // A text in which nothing is found still gives one plain run over its whole length, not an
    // empty list, so the passage is shown in full.
    EXPECT_EQ(InterpretiveDisplay::highlightRuns(kDisplayJohn316, {{QStringLiteral("Moses"), QStringLiteral("literal")}}, percents),
        (AnalysisTextRuns{{0, int(kDisplayJohn316.size()), std::nullopt, false}}));
    EXPECT_EQ(analysisSenseColor(QStringLiteral("mystery")), palette.primary);
}

TEST(InterpretiveDisplay, LegendListsHighlightedSensesAndFaintsTheZeroShares)
{
    InterpretiveWeight weight = displayWeight();
    // This sense has a share of 3 but no phrase in the passage, so it must stay out of the legend.
    // "allegorical" is the opposite case: 0 in the Reformation reading, yet listed because a
    // phrase carries it.
    weight.senses.append(displaySense("prophetic", "Prophetic", 3));
    weight.senses.append(displaySense("poetic", "Poetic", 2));
    weight.highlights = {{QStringLiteral("loved"), QStringLiteral("allegorical")}, {QStringLiteral("world"), QStringLiteral("literal")},
        {QStringLiteral("life"), QStringLiteral("poetic")}};
    QStringList keys;
    for (const SenseWeight &sense : InterpretiveDisplay::legendSenses(weight)) {
        keys.append(sense.key);
    }
    // In the result's order, not the highlights'.
    EXPECT_EQ(keys, (QStringList{"literal", "allegorical", "poetic"}));
    EXPECT_EQ(InterpretiveDisplay::legendText(QStringLiteral("Allegorical"), 0), QStringLiteral("Allegorical · 0%"));
    // The opacity is a switch and not a scale: a share of 1 already gets the full 0.85, and only 0
    // gets the faint value.
    EXPECT_DOUBLE_EQ(InterpretiveDisplay::swatchOpacity(0), 0.18);
    EXPECT_DOUBLE_EQ(InterpretiveDisplay::swatchOpacity(1), 0.85);
}

TEST(InterpretiveDisplay, TraditionBarsShowTheFirstSenseWithTheReformationEmphasised)
{
    const InterpretiveWeight weight = displayWeight();
    // The bars show the share of "literal", the first sense of the result. ante_nicene lists only
    // "typological" and so stands at 0 instead of being left out. The order differs from the
    // input, where modern comes first.
    const QList<InterpretiveDisplay::TraditionBar> expected{
        {QStringLiteral("ante_nicene"), QStringLiteral("Ante-Nicene"), 0, false},
        {QStringLiteral("reformation"), QStringLiteral("Reformation"), 70, true},
        {QStringLiteral("modern"), QStringLiteral("Modern"), 80, false},
    };
    EXPECT_EQ(InterpretiveDisplay::traditionBars(weight), expected);
    // The caption quotes the label of the first sense, "Literal / Historical", and not the primary
    // reading, which is just "Literal" here.
    EXPECT_EQ(InterpretiveDisplay::traditionCaption(weight),
        QStringLiteral("How strongly each tradition reads this as \u201CLiteral / Historical\u201D. The graphs above follow the "
                       "Reformation reading."));
    // Without any senses there is no first label, so the caption falls back to the primary
    // reading.
    InterpretiveWeight bare;
    bare.primaryReading = QStringLiteral("Typological");
    EXPECT_TRUE(InterpretiveDisplay::traditionCaption(bare).contains(QStringLiteral("\u201CTypological\u201D")));
}

TEST(InterpretiveDisplay, GenreAndCrossReferencesSplitOnlyWhenTheyHoldParts)
{
    // The text before the bracket becomes the name and the text inside it the detail, which gains
    // a capital. The brackets and the closing full stop are dropped.
    EXPECT_EQ(InterpretiveDisplay::splitGenre(QStringLiteral("Gospel discourse (a saying of Jesus to Nicodemus).")),
        (InterpretiveDisplay::GenreSplit{QStringLiteral("Gospel discourse"), QStringLiteral("A saying of Jesus to Nicodemus")}));
    // A bracket with only blanks holds no detail, so there is no split at all, just as for a text
    // without a bracket.
    EXPECT_EQ(InterpretiveDisplay::splitGenre(QStringLiteral("Gospel discourse (  )")), std::nullopt);
    EXPECT_EQ(InterpretiveDisplay::splitGenre(QStringLiteral("Gospel discourse")), std::nullopt);
    EXPECT_EQ(InterpretiveDisplay::splitGenre(QStringLiteral("A narrative far longer than any genre name could be (b)")), std::nullopt)
        << "a name past 40 characters is no genre";

    struct Case
    {
        const char *value;
        QStringList pieces;
    };
    // Pieces are separated by semicolons and lose their blanks and the closing full stop. An empty
    // piece after a trailing semicolon is dropped, and an empty value gives an empty list, not a
    // list with one empty text.
    const QList<Case> cases{
        {"Numbers 21:9.", {"Numbers 21:9"}},
        {"Numbers 21:9; Romans 5:8.", {"Numbers 21:9", "Romans 5:8"}},
        {"Numbers 21:9;  ", {"Numbers 21:9"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(InterpretiveDisplay::crossReferencePieces(QString::fromLatin1(c.value)), c.pieces) << c.value;
    }
}

TEST(InterpretiveDisplay, EvidenceIconsByLabel)
{
    // The icon is chosen by the label's text, so renaming an evidence label means changing the
    // mapping too.
    const QList<QPair<const char *, const char *>> cases{{"Genre", "book"}, {"Grammar", "spellcheck"}, {"Context", "timeline"},
        {"Cross-references", "link"}, {"OT / NT usage", "compare_arrows"}, {"Tone", "notes"}};
    for (const auto &[label, icon] : cases) {
        EXPECT_EQ(InterpretiveDisplay::evidenceIcon(QString::fromUtf8(label)), QString::fromLatin1(icon)) << label;
    }
}
