// Each analysis result described as one word map: its passages, dimensions and phrases.

#include "features/study/application/analysis/analysis_orbit_map.h"

#include <gtest/gtest.h>

namespace {

// Writes each dimension as "key=percent" in list order, so one comparison checks order, selection
// and share. Labels and notes are not covered by it.
QStringList orbitDimensionKeys(const AnalysisOrbitSpec &spec)
{
    QStringList keys;
    for (const ReferenceWeightDimension &dimension : spec.dimensions) {
        keys << dimension.key + QLatin1Char('=') + QString::number(dimension.percent);
    }
    return keys;
}

// Joins text, dimension, passage id, caption and carriers with a bar. A phrase that no passage
// carries ends in a bare bar, as in "so loved|literal|passage|Literal|".
QStringList orbitPhraseLines(const AnalysisOrbitSpec &spec)
{
    QStringList lines;
    for (const AnalysisOrbitPhrase &phrase : spec.phrases) {
        lines << QStringList{phrase.text, phrase.dimension, phrase.passageId, phrase.caption, phrase.carriedBy.join(QLatin1Char(','))}.join(
            QLatin1Char('|'));
    }
    return lines;
}

// Gives one fixed colour for every key, so finding it again through spec.colorFor shows that the
// spec kept the function it was handed.
Color orbitTestColor(const QString &)
{
    return Color::argb(0xFF010203);
}

// The centre passage of all three tests. Its type, the third field, is empty, and the last two are
// chapter and verse.
const AnalysisPassageInput kOrbitJohn{
    QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), QString(), QStringLiteral("john"), 3, 16};

} // namespace

TEST(AnalysisOrbitSpec, InterpretiveSensesAreWeightedByTheReformationWhenItIsThere)
{
    // A piece of JSON without its outer braces: each case adds them together with its own
    // traditions and highlights. The shares are 50, 30, 20 and 0.
    const char *const senses = R"("senses":[{"key":"literal","label":"Literal","percent":50,"note":"Plain"},
        {"key":"typological","label":"Typological","percent":30},{"key":"allegorical","label":"Allegorical","percent":20},
        {"key":"poetic","label":"Poetic","percent":0}],"explanation":"Love given.")";
    // In the first case the Reformation gives typological 60 and literal 40, so the larger share
    // moves to the front. It does not mention allegorical, which falls from 20 to 0 and stays only
    // because a highlight names it, while poetic is dropped. In the last case both shares are 50,
    // and literal comes first because the senses list it first, although the tradition names
    // poetic first.
    const struct
    {
        const char *what;
        std::string json;
        QStringList dimensions;
    } cases[] = {
        {"reformation weights, 0 % dropped unless a phrase names it",
            std::string("{") + senses + R"(,"traditions":{"reformation":{"literal":40,"typological":60}},
                "highlights":[{"text":"so loved","sense":"allegorical"}]})",
            {"typological=60", "literal=40", "allegorical=0"}},
        {"no reformation: the senses' own, 0 % dropped", std::string("{") + senses + R"(,"traditions":{"modern":{"literal":90}}})",
            {"literal=50", "typological=30", "allegorical=20"}},
        {"equal shares keep their order", std::string("{") + senses + R"(,"traditions":{"reformation":{"poetic":50,"literal":50}}})",
            {"literal=50", "poetic=50"}},
    };
    for (const auto &[what, json, dimensions] : cases) {
        const AnalysisOrbitSpec spec = interpretiveOrbitSpec(orbitTestColor, kOrbitJohn, InterpretiveWeight::fromJson(Json::parse(json)));
        EXPECT_EQ(orbitDimensionKeys(spec), dimensions) << what;
        // The map has no linked passage here, so the centre carries the whole list of dimensions
        // itself.
        EXPECT_EQ(spec.center.dimensions, spec.dimensions) << what;
    }

    InterpretiveWeight weight = InterpretiveWeight::fromJson(
        Json::parse(std::string("{") + senses + R"(,"highlights":[{"text":"so loved","sense":"literal"}]})"));
    // A phrase of a sense that is no dimension is captioned by its key.
    weight.highlights.append({QStringLiteral("the world"), QStringLiteral("unknown")});
    const AnalysisOrbitSpec spec = interpretiveOrbitSpec(orbitTestColor, kOrbitJohn, weight);
    EXPECT_EQ(spec.center.id, QStringLiteral("passage"));
    EXPECT_EQ(spec.center.role, QStringLiteral("This passage"));
    EXPECT_EQ(spec.center.summary, QStringLiteral("Love given."));
    EXPECT_EQ(spec.center.bookId, QStringLiteral("john"));
    EXPECT_TRUE(spec.passages.isEmpty());
    EXPECT_EQ(spec.center.highlights, (QList<ReferenceHighlight>{{"so loved", "literal"}, {"the world", "unknown"}}));
    // The two captions differ in origin: "Literal" is the label of a listed sense, while "unknown"
    // has no label to offer.
    EXPECT_EQ(orbitPhraseLines(spec), (QStringList{"so loved|literal|passage|Literal|", "the world|unknown|passage|unknown|"}));
    EXPECT_EQ(spec.layoutKey, QStringLiteral("John 3:16"));
    EXPECT_EQ(spec.colorFor(QStringLiteral("literal")), Color::argb(0xFF010203));
    EXPECT_EQ(spec.dimension(QStringLiteral("typological"))->percent, 30);
    // poetic has 0 % and no phrase names it, so it was dropped and the lookup gives null. Callers
    // have to check before reading a share.
    EXPECT_EQ(spec.dimension(QStringLiteral("poetic")), nullptr);
    // passage() finds the centre as well, although spec.passages is empty, and returns the address
    // of the member inside the spec.
    EXPECT_EQ(spec.passage(QStringLiteral("passage")), &spec.center);
    EXPECT_EQ(spec.phrasesOf(QStringLiteral("literal")).size(), 1);
}

TEST(AnalysisOrbitSpec, AReferenceWeightKeepsItsDimensionOrderAndCaptionsBothPassages)
{
    ReferenceWeight weight;
    weight.summary = QStringLiteral("Lifted up");
    // The lighter dimension stands first, so a sort by share would show up as typology=70 ahead of
    // verbal=20.
    weight.dimensions = {{"verbal", "Verbal echo", 20, ""}, {"typology", "Typology", 70, ""}};
    weight.sourceHighlights = {{"lifted up", "typology"}};
    weight.targetHighlights = {{"a serpent of brass", "typology"}, {"looked", "verbal"}};
    const AnalysisPassageInput target{QStringLiteral("Numbers 21:9"), QStringLiteral("Moses made a serpent"), QStringLiteral("Quotation"),
        QStringLiteral("numbers"), 21, 9};
    const AnalysisOrbitSpec spec = referenceOrbitSpec(weight, kOrbitJohn, target);
    EXPECT_EQ(orbitDimensionKeys(spec), (QStringList{"verbal=20", "typology=70"}));
    EXPECT_EQ(spec.center.id, QStringLiteral("source"));
    // With a single linked passage the summary speaks of the link, so it goes to that passage and
    // the centre stays without one.
    EXPECT_EQ(spec.center.summary, QString());
    ASSERT_EQ(spec.passages.size(), 1);
    const AnalysisOrbitPassage &other = spec.passages.first();
    EXPECT_EQ(QStringList({other.id, other.role, other.type, other.summary, other.text}),
        (QStringList{"target", "Reference", "Quotation", "Lifted up", "Moses made a serpent"}));
    EXPECT_EQ(other.dimensions, weight.dimensions);
    // The source's phrases come before the target's. Each is captioned with the short reference of
    // the passage it stands in, so "Numbers 21:9" becomes "Num 21:9".
    EXPECT_EQ(orbitPhraseLines(spec),
        (QStringList{
            "lifted up|typology|source|John 3:16|", "a serpent of brass|typology|target|Num 21:9|", "looked|verbal|target|Num 21:9|"}));
    EXPECT_EQ(spec.layoutKey, QStringLiteral("John 3:16>Numbers 21:9"));
    // No colour function is passed in here; the spec brings referenceDimensionColor, which also
    // has to answer for an unknown key.
    EXPECT_EQ(spec.colorFor(QStringLiteral("unknown")), referenceDimensionColor(QStringLiteral("unknown")));
    EXPECT_EQ(QStringList({spec.dimensionNoun, spec.weightNoun}), (QStringList{"Connection", "connection"}));
}

TEST(AnalysisOrbitSpec, ASynthesisMatchesItsResultsToTheSentPassagesAndLimitsThePhrases)
{
    // The second label has an en dash in its verse range, and the third passage comes without
    // book, chapter and verse.
    const QList<AnalysisPassageInput> inputs{
        {QStringLiteral("Romans 5:8"), QStringLiteral("But God commendeth"), QStringLiteral("Support"), QStringLiteral("romans"), 5, 8},
        {QStringLiteral("1 John 4:9\u201310"), QStringLiteral("In this was manifested"), QString(), QStringLiteral("1-john"), 4, 9},
        {QStringLiteral("Ephesians 2:4"), QStringLiteral("But God, who is rich"), QString(), std::nullopt, std::nullopt, std::nullopt}};
    MultiReferenceWeight weight;
    weight.summary = QStringLiteral("One love");
    weight.dimensions = {{"theme", "Shared theme", 60, ""}, {"doctrine", "Doctrine", 40, ""}};
    // Fourteen phrases exceed the ten the map takes from the source. The numbers cited by the
    // first count from 1, so 2 means the second result, whose id is r1.
    for (int i = 0; i < 14; ++i) {
        weight.sourceHighlights.append(
            {QStringLiteral("phrase %1").arg(i), QStringLiteral("theme"), i == 0 ? QList<int>{0, 2, 9} : QList<int>{}});
    }
    PerReference romans{
        QStringLiteral("Romans 5:8"), QStringLiteral("support"), QStringLiteral("Love shown"), {{"theme", "Shared theme", 60, ""}}, {}, {}};
    // Five phrases exceed the three the map takes from one linked passage, so "target 3" and
    // "target 4" must not appear.
    for (int i = 0; i < 5; ++i) {
        romans.targetHighlights.append({QStringLiteral("target %1").arg(i), QStringLiteral("theme")});
    }
    // The label differs from the sent one in case, hyphen and closing full stop and must still
    // match. The type "echo" does not reach the map, since the matched input's empty type is used.
    const PerReference john{QStringLiteral("1 john 4:9-10."), QStringLiteral("echo"), QString(), {}, {{"manifested", "theme"}}, {}};
    // No sent passage has this label, so the result gets no text, book or chapter, and its type is
    // its own "typology" with a capital.
    const PerReference unmatched{QStringLiteral("Hosea 11:1"), QStringLiteral("typology"), QString(), {}, {}, {}};
    weight.references = {romans, john, unmatched};

    const AnalysisOrbitSpec spec = synthesisOrbitSpec(inputs, weight, kOrbitJohn);
    EXPECT_EQ(spec.center.summary, QStringLiteral("One love"));
    // The limit applies to the phrases on the map only; the centre passage keeps all fourteen
    // highlights.
    EXPECT_EQ(spec.center.highlights.size(), 14);
    // The table below has three rows and is read with the index of spec.passages, so another size
    // has to stop the test here.
    ASSERT_EQ(spec.passages.size(), 3);
    const struct
    {
        QString id, ref, text, type;
        std::optional<int> chapter;
    } passages[] = {
        {"r0", "Romans 5:8", "But God commendeth", "Support", 5},
        // The echoed label finds its input; the passage keeps the label the result gave.
        {"r1", "1 john 4:9-10.", "In this was manifested", "", 4},
        {"r2", "Hosea 11:1", "", "Typology", std::nullopt},
    };
    for (qsizetype i = 0; i < spec.passages.size(); ++i) {
        const AnalysisOrbitPassage &passage = spec.passages.at(i);
        EXPECT_EQ(QStringList({passage.id, passage.ref, passage.text, passage.type, passage.role}),
            QStringList({passages[i].id, passages[i].ref, passages[i].text, passages[i].type, "Reference"}));
        EXPECT_EQ(passage.chapter, passages[i].chapter) << i;
    }
    EXPECT_FALSE(spec.passages.at(2).bookId);
    EXPECT_EQ(spec.passages.at(0).summary, QStringLiteral("Love shown"));

    const QStringList phrases = orbitPhraseLines(spec);
    // Ten of the fourteen source phrases, three of the five for Romans and the one for 1 John. The
    // fixed positions read below rely on this size.
    ASSERT_EQ(phrases.size(), 10 + 3 + 1);
    // Cited 0, 2 and 9 of three results: only reference 2 carries it.
    EXPECT_EQ(phrases.at(0), QStringLiteral("phrase 0|theme|source|John 3:16|r1"));
    EXPECT_EQ(phrases.at(9), QStringLiteral("phrase 9|theme|source|John 3:16|"));
    EXPECT_EQ(phrases.mid(10),
        (QStringList{"target 0|theme|r0|Rom 5:8|", "target 1|theme|r0|Rom 5:8|", "target 2|theme|r0|Rom 5:8|",
            "manifested|theme|r1|1 john 4:9-10.|"}));
    // The key is built from the sent passages, not from the results: Ephesians is in it though no
    // result covers it, Hosea is not, and 1 John keeps its label as sent.
    EXPECT_EQ(spec.layoutKey, QStringLiteral("John 3:16>Romans 5:8+1 John 4:9\u201310+Ephesians 2:4"));
    EXPECT_EQ(orbitDimensionKeys(spec), (QStringList{"theme=60", "doctrine=40"}));

    // Without results the inputs themselves take part, and no phrase is carried.
    MultiReferenceWeight bare;
    bare.dimensions = weight.dimensions;
    // The phrase cites number 1, but citations count results and there are none, so it ends up
    // without a carrier even though an input stands in first place.
    bare.sourceHighlights = {{QStringLiteral("so loved"), QStringLiteral("theme"), {1}}};
    const AnalysisOrbitSpec inputsOnly = synthesisOrbitSpec(inputs, bare, kOrbitJohn);
    ASSERT_EQ(inputsOnly.passages.size(), 3);
    EXPECT_EQ(inputsOnly.passages.at(1).ref, QStringLiteral("1 John 4:9\u201310"));
    EXPECT_EQ(inputsOnly.passages.at(0).type, QStringLiteral("Support"));
    EXPECT_TRUE(inputsOnly.passages.at(0).highlights.isEmpty());
    EXPECT_EQ(orbitPhraseLines(inputsOnly), QStringList{"so loved|theme|source|John 3:16|"});
}
