// A verse's variants as a graph: every node and edge of a fixture verse, readings shown
// and clipped, the English paths and their absence, the SBL base, the witness order, and
// the tinted stretches of the verse and of its English.

#include "features/insights/domain/edition_verse_orbit.h"

#include <gtest/gtest.h>

namespace {

VariationUnit verseUnit(const char *base, QStringList witnesses, QList<AltReading> alts)
{
    // The Greek literals are decoded as UTF-8; read as Latin-1 they would match neither the verse
    // text nor the expected labels.
    return VariationUnit{QString::fromUtf8(base), std::move(witnesses), std::move(alts)};
}

AltReading verseAlt(const char *text, QStringList witnesses, std::optional<QString> gloss = std::nullopt)
{
    return AltReading{QString::fromUtf8(text), std::move(witnesses), std::move(gloss)};
}

// John 1:18-like units: an omission, an addition, an empty alternative.
QList<VariationUnit> fixtureUnits()
{
    // RP reads an alternative in both units, which shows that a witness gets one node however
    // often it occurs. The NIV reading has empty text, the case in which a difference is known but
    // not its wording.
    return {verseUnit("μονογενὴς θεὸς", {"WH", "NA28"}, {verseAlt("–", {"RP", "Ψ"})}),
        verseUnit("ὁ ὢν", {"Treg"}, {verseAlt("+ καὶ", {"RP"}), verseAlt("", {"NIV"})})};
}

EditionVerseOrbitInput fixtureInput(std::shared_ptr<const EditionVerseEnglish> english = nullptr, bool sbl = false)
{
    // The verse text contains both base readings word for word. The last colour is the one the
    // witness nodes must take.
    return {QStringLiteral("1:18"), fixtureUnits(), QStringLiteral("θεὸν οὐδεὶς ἑώρακεν πώποτε· μονογενὴς θεὸς ὁ ὢν εἰς τὸν κόλπον"),
        QStringLiteral("SBL"), sbl, std::move(english), editionMapPalette(true), Color::argb(0xFF8BA4BC)};
}

TEST(EditionVerseOrbit, BuildsTheVerseItsUnitsTheirReadingsAndTheirWitnesses)
{
    const auto graph = buildEditionVerseOrbit(fixtureInput());
    QStringList ids;
    for (const OrbitNode &node : graph->nodes()) {
        ids << node.id;
    }
    // A reading's id joins the unit's index and its own, and r0 is the base reading. Each unit is
    // followed by its readings, and witnesses come last in an order of their own: Treg stands
    // before NA28 although the units mention it later.
    EXPECT_EQ(
        ids, (QStringList{"v", "u0", "u0r0", "u0r1", "u1", "u1r0", "u1r1", "u1r2", "w:WH", "w:Treg", "w:NA28", "w:RP", "w:Ψ", "w:NIV"}));
    // Details without English fall back to counts and roles. The labels show the three notations
    // resolved: a dash is an omission, a leading plus an addition, and empty text a reading that
    // merely differs.
    const struct
    {
        const char *id;
        OrbitNodeKind kind;
        const char *label;
        const char *detail;
    } cases[] = {
        {"v", OrbitNodeKind::passage, "1:18", "SBL text"},
        {"u0", OrbitNodeKind::dimension, "μονογενὴς θεὸς", "2 readings"},
        {"u0r0", OrbitNodeKind::phrase, "μονογενὴς θεὸς", "SBL reading"},
        {"u0r1", OrbitNodeKind::phrase, "omitted", "alternative"},
        {"u1", OrbitNodeKind::dimension, "ὁ ὢν", "3 readings"},
        {"u1r1", OrbitNodeKind::phrase, "adds καὶ", "alternative"},
        {"u1r2", OrbitNodeKind::phrase, "reads differently", "alternative"},
        {"w:WH", OrbitNodeKind::reference, "WH", "1881"},
        {"w:Ψ", OrbitNodeKind::reference, "Ψ", "witness"},
    };
    for (const auto &testCase : cases) {
        const OrbitNode *node = graph->byId(QString::fromUtf8(testCase.id));
        // A missing node has to end the test here, because the next lines dereference it.
        ASSERT_NE(node, nullptr) << testCase.id;
        EXPECT_EQ(node->kind, testCase.kind) << testCase.id;
        EXPECT_EQ(node->label, QString::fromUtf8(testCase.label)) << testCase.id;
        EXPECT_EQ(node->detail, QString::fromUtf8(testCase.detail)) << testCase.id;
    }
    const EditionMapPalette palette = editionMapPalette(true);
    // Colour follows the unit's position, and its readings share it: u1 is the second unit, so
    // u1r1 takes the second palette slot.
    EXPECT_EQ(graph->byId(QStringLiteral("u1r1"))->color, palette[1]);
    EXPECT_FALSE(graph->byId(QStringLiteral("v"))->color) << "the verse takes its kind's colour";
    EXPECT_EQ(graph->byId(QStringLiteral("w:RP"))->color, Color::argb(0xFF8BA4BC));

    QStringList edges;
    for (const OrbitEdge &edge : graph->edges()) {
        edges << edge.from + QStringLiteral(">") + edge.to;
    }
    // The edge to the second unit directly follows the readings of the first, so edges to
    // witnesses are not mixed in between, although those readings have witnesses.
    EXPECT_EQ(edges.mid(0, 4), (QStringList{"v>u0", "u0>u0r0", "u0>u0r1", "v>u1"}));
    // The label counts units from 1 while the ids count from 0.
    EXPECT_EQ(graph->edgeBetween(QStringLiteral("v"), QStringLiteral("u1"))->label, QStringLiteral("Variation unit 2 of 2"));
    EXPECT_EQ(graph->edgeBetween(QStringLiteral("u0"), QStringLiteral("u0r1"))->label, QStringLiteral("“omitted” is carried by RP, Ψ"));
    EXPECT_EQ(graph->edgeBetween(QStringLiteral("u1r1"), QStringLiteral("w:RP"))->label, QStringLiteral("RP reads this here"));

    // The sentence is built from the alternative's kind together with the base it departs from, so
    // an omission can quote the words that are left out.
    const auto omitted = orbitHostPayloadAs<EditionReadingPayload>(graph->byId(QStringLiteral("u0r1"))->payload);
    EXPECT_EQ(EditionVerseOrbitTexts::readingSentence(*omitted), QStringLiteral("Omits “μονογενὴς θεὸς”."));
    const auto added = orbitHostPayloadAs<EditionReadingPayload>(graph->byId(QStringLiteral("u1r1"))->payload);
    EXPECT_EQ(EditionVerseOrbitTexts::readingSentence(*added), QStringLiteral("Adds καὶ after “ὁ ὢν”."));
    const auto other = orbitHostPayloadAs<EditionReadingPayload>(graph->byId(QStringLiteral("u1r2"))->payload);
    EXPECT_EQ(EditionVerseOrbitTexts::readingSentence(*other), QStringLiteral("Read instead of “ὁ ὢν”."));
    EXPECT_FALSE(orbitHostPayloadAs<EditionUnitPayload>(graph->byId(QStringLiteral("u0"))->payload)->verdict) << "no English, no verdict";

    const auto verse = orbitHostPayloadAs<EditionVersePayload>(graph->byId(QStringLiteral("v"))->payload);
    EXPECT_EQ(EditionVerseOrbitTexts::verseMeta(*verse),
        QStringLiteral("2 variation units · witnesses WH, Treg, NA28, RP, Ψ, NIV. Tap a unit for its readings."));
    const auto rp = orbitHostPayloadAs<EditionWitnessPayload>(graph->byId(QStringLiteral("w:RP"))->payload);
    // A witness lists its readings in unit order. Both of these are alternatives, hence 0 of 2
    // units with the base below.
    EXPECT_EQ(rp->readingIds, (QStringList{"u0r1", "u1r1"}));
    EXPECT_EQ(EditionVerseOrbitTexts::witnessSentence(*rp), QStringLiteral("Here it reads with the base in 0 of 2 units."));
}

TEST(EditionVerseOrbit, TheSblBaseCarriesEveryBaseReadingAndLeadsTheWitnesses)
{
    const auto graph = buildEditionVerseOrbit(fixtureInput(nullptr, true));
    const auto verse = orbitHostPayloadAs<EditionVersePayload>(graph->byId(QStringLiteral("v"))->payload);
    EXPECT_EQ(verse->witnesses.first(), QStringLiteral("SBL"));
    const auto sbl = orbitHostPayloadAs<EditionWitnessPayload>(graph->byId(QStringLiteral("w:SBL"))->payload);
    // The flag adds SBL to r0 of each unit although the fixture does not name it there, which
    // makes 2 of 2. It goes in front, so Treg becomes second at u1r0.
    EXPECT_EQ(sbl->withBase, 2);
    EXPECT_EQ(
        orbitHostPayloadAs<EditionReadingPayload>(graph->byId(QStringLiteral("u1r0"))->payload)->witnesses, (QStringList{"SBL", "Treg"}));

    // One unit, carried at its base: the singular sentence.
    EditionVerseOrbitInput one = fixtureInput();
    // The total number of units decides between unit and units, so a fixture with a single unit is
    // needed here.
    one.units = {verseUnit("a", {"WH"}, {verseAlt("b", {"RP"})})};
    const auto single = buildEditionVerseOrbit(one);
    EXPECT_EQ(
        EditionVerseOrbitTexts::witnessSentence(*orbitHostPayloadAs<EditionWitnessPayload>(single->byId(QStringLiteral("w:WH"))->payload)),
        QStringLiteral("Here it reads with the base in 1 of 1 unit."));
}

// The English of the fixture verse: BSB tokens shown for an NIV reader.
std::shared_ptr<const EditionVerseEnglish> fixtureEnglish()
{
    auto english = std::make_shared<EditionVerseEnglish>();
    OriginalTextAlignment alignment;
    // The alignment comes from one translation and is shown to the reader of another. This
    // mismatch is what the caption has to explain.
    alignment.source = QStringLiteral("bsb");
    alignment.translationId = QStringLiteral("niv");
    // Spaces are tokens too, flagged as non-words, and they take up indexes. The words therefore
    // sit at even positions: the 0, one 2, and 4, only 6, Son 8.
    for (const char *token : {"the", " ", "one", " ", "and", " ", "only", " ", "Son"}) {
        alignment.english.append(
            AlignedEnglishToken{QString::fromLatin1(token), QString::fromLatin1(token) != QLatin1String(" "), std::nullopt});
    }
    english->alignment = alignment;
    UnitEnglish first;
    first.baseEnglish = QStringLiteral("the one and only God");
    // The alternatives run parallel to those of the fixture's unit, one entry each and in the same
    // order. The base reading is not among them; its English is in baseEnglish.
    first.alternatives = {AlternativeEnglish{ReadingKind::omission, std::nullopt, {}}};
    first.englishWords = {2, 4, 6};
    UnitEnglish second;
    second.baseEnglish = QStringLiteral("who is");
    // The second entry is left at its defaults: the alternative with empty text has no English,
    // but its place must be kept.
    second.alternatives = {AlternativeEnglish{ReadingKind::addition, QStringLiteral("and"), {}}, AlternativeEnglish{}};
    second.englishWords = {6, 8};
    // The position in this list ties the English to a unit, so the order has to be that of
    // fixtureUnits.
    english->units = {first, second};
    return english;
}

TEST(EditionVerseOrbit, WithEnglishTheUnitsCarryTheirShortLabelsVerdictsAndGlosses)
{
    const auto graph = buildEditionVerseOrbit(fixtureInput(fixtureEnglish()));
    // The first unit has a single alternative, and its short label replaces the count of readings.
    // The second has two and keeps the count.
    EXPECT_EQ(graph->byId(QStringLiteral("u0"))->detail, QStringLiteral("omitted"));
    EXPECT_EQ(graph->byId(QStringLiteral("u1"))->detail, QStringLiteral("3 readings"));
    EXPECT_EQ(graph->byId(QStringLiteral("u0r0"))->detail, QStringLiteral("“the one and only God”"));
    EXPECT_EQ(graph->byId(QStringLiteral("u1r1"))->detail, QStringLiteral("“and”"));
    EXPECT_TRUE(orbitHostPayloadAs<EditionUnitPayload>(graph->byId(QStringLiteral("u0"))->payload)->verdict);
    const auto added = orbitHostPayloadAs<EditionReadingPayload>(graph->byId(QStringLiteral("u1r1"))->payload);
    // The English is added after the sentence used without it, which itself stays unchanged.
    EXPECT_EQ(EditionVerseOrbitTexts::readingSentence(*added), QStringLiteral("Adds καὶ after “ὁ ὢν”. In English: “and”."));
    EXPECT_EQ(EditionVerseOrbitTexts::englishCaption(*fixtureEnglish()->alignment),
        QStringLiteral("BSB · shown in place of NIV, which has no word tags"));

    // Token 6 is listed by both units: the first keeps it.
    const QHash<int, Color> colors = editionEnglishTokenColors(*fixtureEnglish(), *graph);
    const EditionMapPalette palette = editionMapPalette(true);
    // Both units claim token 6, so the colour shows which of them was applied: slot 0 is the first
    // unit's.
    EXPECT_EQ(colors.value(6), palette[0]);
    EXPECT_EQ(colors.value(8), palette[1]);
    // Limited to the second unit, tokens 6 and 8 both belong to it, since the first no longer
    // takes 6.
    EXPECT_EQ(editionEnglishTokenColors(*fixtureEnglish(), *graph, 1).keys().size(), 2) << "only the second unit's";
}

TEST(EditionVerseOrbit, ReadingsAreShownAndClippedForTheirPills)
{
    // Text up to the limit stays whole; longer text is cut at the last space within the limit if
    // that lies at half of it or later, otherwise at the limit itself. In the third case the last
    // space is at 20, and the punctuation before it is stripped too, leaving 15 letters. In the
    // fourth, runs of spaces shrink first, giving 21 characters that fit.
    const struct
    {
        const char *text;
        int max;
        const char *label;
    } clips[] = {
        // Its last space at 18: cut there.
        {"abcdefghijklmnopqr stuvwxyzabc", 22, "abcdefghijklmnopqr…"},
        // Its only space at 5, before 11: cut at 22.
        {"abcde fghijklmnopqrstuvwxyzab", 22, "abcde fghijklmnopqrstu…"},
        {"abcdefghijklmno, … ; pqrstuvwxyz", 22, "abcdefghijklmno…"},
        {"  twenty-two  letters  ok ", 22, "twenty-two letters ok"},
        {"abcdefghijklmnopqrstuv", 22, "abcdefghijklmnopqrstuv"},
    };
    for (const auto &clip : clips) {
        EXPECT_EQ(editionPillLabel(QString::fromUtf8(clip.text), clip.max), QString::fromUtf8(clip.label)) << clip.text;
    }
    // A plain hyphen counts as an omission just like the longer dash of the fixture, and the
    // spaces around an addition are removed.
    EXPECT_EQ(editionReadingDisplay(QStringLiteral("-")), QStringLiteral("omitted"));
    EXPECT_EQ(editionReadingDisplay(QStringLiteral("+  και ")), QStringLiteral("adds και"));
    EXPECT_EQ(editionReadingDisplay(QString()), QStringLiteral("reads differently"));
}

TEST(EditionVerseOrbit, TintsTheFirstOccurrenceOfEachBaseAndDropsAnOverlap)
{
    EditionVerseOrbitInput input = fixtureInput();
    // Each unit tests one rule. The second starts at 2, inside the first unit's range 0 to 7; the
    // third has a gap and matches no single stretch; the fourth does not occur. The fifth occurs
    // twice and is tinted at its first place, 20 to 24. As the fifth unit it wraps around the four
    // palette slots to slot 0.
    input.units = {verseUnit("ὁ λόγος", {"WH"}, {}), verseUnit("λόγος ἦν", {"WH"}, {}), verseUnit("καὶ … θεός", {"WH"}, {}),
        verseUnit("absent", {"WH"}, {}), verseUnit("θεόν", {"WH"}, {})};
    const QString text = QStringLiteral("ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ ὁ λόγος ἦν θεόν");
    const auto graph = buildEditionVerseOrbit(input);
    const EditionMapPalette palette = editionMapPalette(true);
    EXPECT_EQ(editionTintRanges(text, *graph),
        (QList<EditionTintRange>{
            {palette[0], 0, 7}, {palette[0], int(text.indexOf(QStringLiteral("θεόν"))), int(text.indexOf(QStringLiteral("θεόν"))) + 4}}))
        << "the overlapping second unit, the gapped base and the missing one are not tinted";
    // The second unit is dropped only because the first claims its letters. It does not move on to
    // its later occurrence.
    EXPECT_EQ(editionTintRanges(text, *graph, 1).size(), 1) << "alone, the second unit is tinted";
    EXPECT_TRUE(editionTintRanges(QString(), *graph).isEmpty());
}

} // namespace
