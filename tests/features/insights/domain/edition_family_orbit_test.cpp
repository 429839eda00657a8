// The family map of a comparison: each edition's family and colour, which rows are placed,
// the base at the centre, the agreement edges and their strength, the nearest editions, and
// a layout that is the same for the same comparison.

#include "features/insights/domain/edition_family_orbit.h"

#include <gtest/gtest.h>

namespace {

TEST(EditionFamily, FollowsEachProfilesTraditionAndPaintsByPosition)
{
    const struct
    {
        EditionFamily family;
        QStringList ids;
    } cases[] = {
        {EditionFamily::critical, {"sblgnt", "srgnt", "gnt1904", "wh", "tisch"}},
        {EditionFamily::byzantine, {"byz"}},
        {EditionFamily::received, {"tr"}},
        {EditionFamily::masoretic, {"wlc", "miqra", "aleppo", "qere", "dss"}},
        {EditionFamily::other, {"onkelos", "targum-jonathan", "swete"}},
    };
    for (const auto &testCase : cases) {
        for (const QString &id : testCase.ids) {
            EXPECT_EQ(editionFamilyOf(editionProfileFor(id)->tradition), testCase.family) << id.toStdString();
        }
    }
    EXPECT_EQ(editionFamilyOf(QString()), EditionFamily::other);
    for (const bool dark : {true, false}) {
        const EditionMapPalette palette = editionMapPalette(dark);
        EXPECT_EQ(editionFamilyColor(EditionFamily::critical, palette), palette[0]);
        EXPECT_EQ(editionFamilyColor(EditionFamily::byzantine, palette), palette[1]);
        EXPECT_EQ(editionFamilyColor(EditionFamily::received, palette), palette[2]);
        EXPECT_EQ(editionFamilyColor(EditionFamily::masoretic, palette), palette[3]);
        EXPECT_EQ(editionFamilyColor(EditionFamily::other, palette).toArgb(), 0xFF7F8C8Du);
    }
    EXPECT_EQ(editionMapPalette(true)[0].toArgb(), 0xFF3F7FDFu);
    EXPECT_EQ(editionMapPalette(false)[3].toArgb(), 0xFF15803Du);
    EXPECT_EQ(editionFamilyLabel(EditionFamily::received), QStringLiteral("Received Text"));
}

// A row reading word `w` + verse at every verse, except at the verses in `changed`.
EditionWitness familyRow(const char *id, int verses, QSet<int> changed = {}, QSet<int> missing = {})
{
    EditionWitness row;
    row.id = QString::fromLatin1(id);
    row.abbreviation = row.id.toUpper();
    row.name = row.id;
    for (int verse = 1; verse <= verses; ++verse) {
        if (!missing.contains(verse)) {
            row.texts.insert(
                verse, QStringLiteral("λογος %1").arg(changed.contains(verse) ? QStringLiteral("ετερος") : QStringLiteral("θεος")));
        }
        row.readings.insert(verse, WitnessReading::agrees);
    }
    return row;
}

EditionWitnesses familyComparison(QList<EditionWitness> rows, int verses, const char *base = "sblgnt")
{
    EditionWitnesses comparison;
    comparison.bookId = QStringLiteral("john");
    comparison.chapter = 1;
    for (int verse = 1; verse <= verses; ++verse) {
        comparison.verses << verse;
    }
    comparison.baseEdition = QString::fromLatin1(base);
    comparison.rows = std::move(rows);
    return comparison;
}

const EditionFamilyPayload &familyPayloadOf(const OrbitGraph &graph, const char *id)
{
    return *std::dynamic_pointer_cast<const EditionFamilyPayload>(std::get<OrbitHostPayload>(graph.byId(QString::fromLatin1(id))->payload));
}

TEST(EditionFamilyOrbit, PlacesTheCandidatesAroundTheBaseAndJoinsTheCloseOnes)
{
    const EditionMapPalette palette = editionMapPalette(true);
    EditionWitness onkelos = familyRow("onkelos", 20);
    onkelos.presenceOnly = true;
    onkelos.readings = {{1, WitnessReading::present}};
    EditionWitness qere = familyRow("qere", 20);
    qere.isSynthetic = true;

    // One candidate: no map, but the row lists stay filled.
    const EditionFamilyOrbit alone = buildEditionFamilyOrbit(familyComparison({familyRow("sblgnt", 20), onkelos, qere}, 20), palette);
    EXPECT_EQ(alone.graph->rootId(), QStringLiteral("none"));
    EXPECT_TRUE(alone.graph->nodes().empty());
    EXPECT_EQ(alone.placed.size(), 1);
    ASSERT_EQ(alone.unplaced.size(), 1);
    EXPECT_EQ(alone.unplaced[0].id, QStringLiteral("onkelos"));

    // Identical, 35 % apart (weak), 45 % apart (no edge); a missing verse against a present one.
    const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(
        familyComparison({familyRow("sblgnt", 20), familyRow("wh", 20), familyRow("byz", 20, {1, 2, 3, 4, 5, 6, 7}),
                             familyRow("tr", 20, {1, 2, 3, 4, 5, 6, 7, 8, 9}), familyRow("tisch", 20, {}, {20})},
            20),
        palette);
    const OrbitGraph &graph = *orbit.graph;
    EXPECT_EQ(graph.rootId(), QStringLiteral("sblgnt"));
    EXPECT_EQ(graph.nodes().size(), 5u);
    EXPECT_EQ(graph.byId(QStringLiteral("sblgnt"))->detail, QStringLiteral("base"));
    EXPECT_EQ(graph.byId(QStringLiteral("byz"))->detail, QStringLiteral("13 of 20 with SBLGNT"));
    EXPECT_EQ(graph.byId(QStringLiteral("tisch"))->detail, QStringLiteral("19 of 20 with SBLGNT"));
    EXPECT_EQ(graph.byId(QStringLiteral("tr"))->color, palette[2]);
    const OrbitEdge *same = graph.edgeBetween(QStringLiteral("sblgnt"), QStringLiteral("wh"));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->label, QStringLiteral("Agree on 20 of 20 verses"));
    EXPECT_FALSE(same->aiTagged);
    const OrbitEdge *weak = graph.edgeBetween(QStringLiteral("sblgnt"), QStringLiteral("byz"));
    ASSERT_NE(weak, nullptr);
    EXPECT_TRUE(weak->aiTagged);
    EXPECT_EQ(graph.edgeBetween(QStringLiteral("sblgnt"), QStringLiteral("tr")), nullptr);

    const EditionFamilyPayload &wh = familyPayloadOf(graph, "wh");
    EXPECT_FALSE(wh.isBase);
    EXPECT_EQ(wh.baseLabel, QStringLiteral("SBLGNT"));
    EXPECT_TRUE(wh.differing.isEmpty());
    ASSERT_EQ(wh.nearest.size(), 3);
    EXPECT_EQ(wh.nearest[0], (EditionFamilyPayload::Near{QStringLiteral("sblgnt"), QStringLiteral("SBLGNT"), 0}));
    EXPECT_EQ(wh.nearest[1].id, QStringLiteral("tisch"));
    EXPECT_EQ(familyPayloadOf(graph, "byz").differing, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(familyPayloadOf(graph, "tr").family, EditionFamily::received);

    // The root stays at the origin, the others on their band; the same input, the same map.
    EXPECT_EQ(graph.byId(QStringLiteral("sblgnt"))->position.x, 0.0);
    for (const OrbitNode &node : graph.nodes()) {
        if (node.id != graph.rootId()) {
            EXPECT_GE(node.position.z, -150.0) << node.id.toStdString();
            EXPECT_LE(node.position.z, -50.0) << node.id.toStdString();
        }
    }
    const EditionFamilyOrbit again = buildEditionFamilyOrbit(
        familyComparison({familyRow("sblgnt", 20), familyRow("wh", 20), familyRow("byz", 20, {1, 2, 3, 4, 5, 6, 7}),
                             familyRow("tr", 20, {1, 2, 3, 4, 5, 6, 7, 8, 9}), familyRow("tisch", 20, {}, {20})},
            20),
        palette);
    for (size_t i = 0; i < graph.nodes().size(); ++i) {
        EXPECT_EQ(graph.nodes()[i].position.x, again.graph->nodes()[i].position.x);
        EXPECT_EQ(graph.nodes()[i].position.z, again.graph->nodes()[i].position.z);
    }

    // A base that is no candidate: the first candidate takes the centre.
    const EditionFamilyOrbit firstAtCentre
        = buildEditionFamilyOrbit(familyComparison({familyRow("wh", 4), familyRow("byz", 4)}, 4, "tr"), palette);
    EXPECT_EQ(firstAtCentre.graph->rootId(), QStringLiteral("wh"));
    EXPECT_EQ(firstAtCentre.graph->byId(QStringLiteral("byz"))->detail, QStringLiteral("4 of 4 with WH"));
}

} // namespace
