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
            // The profile is dereferenced unchecked, so an id added to this table must have one.
            EXPECT_EQ(editionFamilyOf(editionProfileFor(id)->tradition), testCase.family) << id.toStdString();
        }
    }
    EXPECT_EQ(editionFamilyOf(QString()), EditionFamily::other);
    for (const bool dark : {true, false}) {
        // The first four families take their colour from the palette slot of the same position, in
        // dark and light alike. The last family has no slot and keeps one fixed grey in both
        // modes, so reordering the palette would recolour the families.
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
    // Two such rows differ exactly at the verses where one has the changed word or no text and the
    // other does not. The abbreviation is the id in capitals, which is why the labels expected
    // below read SBLGNT or WH.
    EditionWitness row;
    row.id = QString::fromLatin1(id);
    row.abbreviation = row.id.toUpper();
    row.name = row.id;
    for (int verse = 1; verse <= verses; ++verse) {
        if (!missing.contains(verse)) {
            row.texts.insert(
                verse, QStringLiteral("λογος %1").arg(changed.contains(verse) ? QStringLiteral("ετερος") : QStringLiteral("θεος")));
        }
        // The reading says agrees even at a changed or missing verse. The differences expected
        // below can therefore come only from comparing the texts, not from these flags.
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
    // The base is just an id and need not be among the rows; one test below relies on that.
    comparison.baseEdition = QString::fromLatin1(base);
    comparison.rows = std::move(rows);
    return comparison;
}

const EditionFamilyPayload &familyPayloadOf(const OrbitGraph &graph, const char *id)
{
    // The id must be in the graph and its node must carry an EditionFamilyPayload, or this
    // dereferences null or throws. The shared pointer made by the cast is temporary, so the
    // reference lasts as long as the graph keeps the payload alive.
    return *std::dynamic_pointer_cast<const EditionFamilyPayload>(std::get<OrbitHostPayload>(graph.byId(QString::fromLatin1(id))->payload));
}

TEST(EditionFamilyOrbit, PlacesTheCandidatesAroundTheBaseAndJoinsTheCloseOnes)
{
    const EditionMapPalette palette = editionMapPalette(true);
    // A row that only records presence cannot be compared word by word, so it is listed as
    // unplaced. A synthetic row goes into neither list. That leaves sblgnt as the single candidate
    // although three rows are passed.
    EditionWitness onkelos = familyRow("onkelos", 20);
    onkelos.presenceOnly = true;
    onkelos.readings = {{1, WitnessReading::present}};
    EditionWitness qere = familyRow("qere", 20);
    qere.isSynthetic = true;

    // One candidate: no map, but the row lists stay filled.
    const EditionFamilyOrbit alone = buildEditionFamilyOrbit(familyComparison({familyRow("sblgnt", 20), onkelos, qere}, 20), palette);
    // With fewer than two candidates the graph still exists, so callers may dereference it; it has
    // no nodes and its root id is the word none.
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
    // The reference is borrowed from the orbit, which has to outlive every use of it below.
    const OrbitGraph &graph = *orbit.graph;
    EXPECT_EQ(graph.rootId(), QStringLiteral("sblgnt"));
    EXPECT_EQ(graph.nodes().size(), 5u);
    EXPECT_EQ(graph.byId(QStringLiteral("sblgnt"))->detail, QStringLiteral("base"));
    // The detail counts agreement with the centre: byz changes 7 of 20 verses, leaving 13, and
    // tisch lacks one, leaving 19.
    EXPECT_EQ(graph.byId(QStringLiteral("byz"))->detail, QStringLiteral("13 of 20 with SBLGNT"));
    EXPECT_EQ(graph.byId(QStringLiteral("tisch"))->detail, QStringLiteral("19 of 20 with SBLGNT"));
    EXPECT_EQ(graph.byId(QStringLiteral("tr"))->color, palette[2]);
    const OrbitEdge *same = graph.edgeBetween(QStringLiteral("sblgnt"), QStringLiteral("wh"));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->label, QStringLiteral("Agree on 20 of 20 verses"));
    EXPECT_FALSE(same->aiTagged);
    const OrbitEdge *weak = graph.edgeBetween(QStringLiteral("sblgnt"), QStringLiteral("byz"));
    ASSERT_NE(weak, nullptr);
    // On this map aiTagged marks a weak edge. At 7 of 20 verses apart the edge is drawn but weak,
    // at 0 of 20 it is a normal one, and at 9 of 20 there is none.
    EXPECT_TRUE(weak->aiTagged);
    EXPECT_EQ(graph.edgeBetween(QStringLiteral("sblgnt"), QStringLiteral("tr")), nullptr);

    const EditionFamilyPayload &wh = familyPayloadOf(graph, "wh");
    EXPECT_FALSE(wh.isBase);
    EXPECT_EQ(wh.baseLabel, QStringLiteral("SBLGNT"));
    EXPECT_TRUE(wh.differing.isEmpty());
    // The list stops at three of the four other editions, in order of distance. From wh they lie 0
    // (sblgnt), 1 (tisch), 7 (byz) and 9 (tr) verses away, so tr drops out.
    ASSERT_EQ(wh.nearest.size(), 3);
    EXPECT_EQ(wh.nearest[0], (EditionFamilyPayload::Near{QStringLiteral("sblgnt"), QStringLiteral("SBLGNT"), 0}));
    EXPECT_EQ(wh.nearest[1].id, QStringLiteral("tisch"));
    // The changed verses were given as an unordered set; the payload lists them in verse order.
    EXPECT_EQ(familyPayloadOf(graph, "byz").differing, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(familyPayloadOf(graph, "tr").family, EditionFamily::received);

    // The root stays at the origin, the others on their band; the same input, the same map.
    EXPECT_EQ(graph.byId(QStringLiteral("sblgnt"))->position.x, 0.0);
    for (const OrbitNode &node : graph.nodes()) {
        // The root is left out because it sits at 0, outside the band from -150 to -50 in which
        // the others have to stay.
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
        // Exact equality is intended here: the same input must repeat the same arithmetic, down to
        // the last bit.
        EXPECT_EQ(graph.nodes()[i].position.x, again.graph->nodes()[i].position.x);
        EXPECT_EQ(graph.nodes()[i].position.z, again.graph->nodes()[i].position.z);
    }

    // A base that is no candidate: the first candidate takes the centre.
    const EditionFamilyOrbit firstAtCentre
        = buildEditionFamilyOrbit(familyComparison({familyRow("wh", 4), familyRow("byz", 4)}, 4, "tr"), palette);
    EXPECT_EQ(firstAtCentre.graph->rootId(), QStringLiteral("wh"));
    // Agreement is counted against the edition that took the centre, so the text names WH and not
    // the absent TR.
    EXPECT_EQ(firstAtCentre.graph->byId(QStringLiteral("byz"))->detail, QStringLiteral("4 of 4 with WH"));
}

TEST(EditionFamilyOrbit, AVerseMissingFromOneEditionDisagreesAndFromBothAgrees)
{
    // Verse 3 is absent from both sblgnt and wh, which counts as agreement, while byz has it and
    // so departs there. The readings flags are the same in all three rows and do not affect this.
    const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(
        familyComparison({familyRow("sblgnt", 10, {}, {3}), familyRow("wh", 10, {}, {3}), familyRow("byz", 10)}, 10),
        editionMapPalette(false));
    EXPECT_TRUE(familyPayloadOf(*orbit.graph, "wh").differing.isEmpty());
    EXPECT_EQ(familyPayloadOf(*orbit.graph, "byz").differing, QList<int>{3});
    // Edges join any two close editions, not just the centre with the others. wh and byz part at
    // verse 3 alone, giving 9 of 10.
    EXPECT_EQ(orbit.graph->edgeBetween(QStringLiteral("wh"), QStringLiteral("byz"))->label, QStringLiteral("Agree on 9 of 10 verses"));
}

TEST(EditionFamilyLayout, DrawsTheMinimalStandardSequenceFromSeven)
{
    // A new generator starts from state 7. Each draw multiplies the state by 16807, takes the
    // remainder by 2147483647 and returns the new state divided by that modulus. 7 × 16807 =
    // 117649 is below the modulus, so it is the first state as it stands.
    ParkMillerRandom random;
    EXPECT_EQ(random.next(), 117649.0 / 2147483647.0);
    EXPECT_EQ(random.state(), 117649);
    // The second state computed here from the recurrence, in 64-bit integers.
    const qint64 second = (qint64(117649) * 16807) % 2147483647;
    // This product is also below the modulus, so the remainder is the product itself. From the
    // next draw on the product is far beyond 32 bits, which is why the multiplication needs 64.
    EXPECT_EQ(second, 1977326743);
    EXPECT_EQ(random.next(), double(second) / 2147483647.0);
}

// Guards the layout against a later change: the positions one five-edition chapter settles at.
TEST(EditionFamilyLayout, SettlesAFiveEditionChapterWhereItAlwaysHas)
{
    // Counted from sblgnt, wh is 1 verse apart, byz 7, tr 8 and swete 3, the last through missing
    // verses rather than changed words. A deliberate change to the layout or to its random
    // sequence moves these positions and needs new expected values.
    const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(
        familyComparison({familyRow("sblgnt", 20), familyRow("wh", 20, {4}), familyRow("byz", 20, {1, 2, 3, 4, 5, 6, 7}),
                             familyRow("tr", 20, {1, 2, 3, 4, 5, 6, 7, 8}), familyRow("swete", 20, {}, {18, 19, 20})},
            20),
        editionMapPalette(true));
    // The entries follow the order of the rows, because the loop below matches nodes by index. The
    // two nearer editions settle at a depth of -50 and the two further ones at -150.
    const struct
    {
        const char *id;
        double x, y, z;
    } expected[] = {
        {"sblgnt", 0, 0, 0},
        {"wh", 132.0581306692, -45.9118478702, -50},
        {"byz", 60.2917782148, 59.6747112353, -150},
        {"tr", 48.7342475321, -144.6986845153, -150},
        {"swete", -139.4942400642, -33.8045909869, -50},
    };
    // A different node count has to end the test here, since the loop would otherwise index past
    // the end of the nodes.
    ASSERT_EQ(orbit.graph->nodes().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const OrbitNode &node = orbit.graph->nodes()[i];
        EXPECT_EQ(node.id, QString::fromLatin1(expected[i].id));
        // The expected values are written to ten decimals, so they are compared within a small
        // tolerance instead of exactly.
        EXPECT_NEAR(node.position.x, expected[i].x, 1e-6) << expected[i].id;
        EXPECT_NEAR(node.position.y, expected[i].y, 1e-6) << expected[i].id;
        EXPECT_NEAR(node.position.z, expected[i].z, 1e-6) << expected[i].id;
    }
}

TEST(EditionFamilyTexts, NameTheUnplacedRowsAndHowAnEditionReads)
{
    // One row takes the singular verb and pronoun and two take the plural. With no unplaced rows
    // the sentence is empty, so there is nothing to show.
    EditionWitness onkelos = familyRow("onkelos", 1);
    onkelos.abbreviation = QStringLiteral("ONK");
    EditionWitness jonathan = familyRow("targum-jonathan", 1);
    jonathan.abbreviation = QStringLiteral("TGJ");
    EXPECT_EQ(editionUnplacedSentence({onkelos}),
        QStringLiteral("ONK carries the verses in another language or as scrolls, so it is not placed."));
    EXPECT_EQ(editionUnplacedSentence({onkelos, jonathan}),
        QStringLiteral("ONK, TGJ carry the verses in another language or as scrolls, so they are not placed."));
    EXPECT_EQ(editionUnplacedSentence({}), QString());

    // The standing is verseCount less the differing verses: 51 - 0 = 51, then 51 - 3 = 48. The
    // payload holds bare verse numbers, so the chapter passed in supplies the 1 in 1:18.
    EditionFamilyPayload payload;
    payload.baseLabel = QStringLiteral("TR");
    payload.verseCount = 51;
    EXPECT_EQ(editionFamilyStanding(payload, 1), QStringLiteral("Reads with TR in 51 of 51 verses."));
    payload.differing = {18, 27, 28};
    EXPECT_EQ(editionFamilyStanding(payload, 1), QStringLiteral("Reads with TR in 48 of 51 verses — departs at 1:18, 1:27, 1:28."));
    // The three differing verses are still in the payload; being the base takes precedence over
    // them.
    payload.isBase = true;
    EXPECT_EQ(editionFamilyStanding(payload, 1),
        QStringLiteral("The base for this map. Every other edition sits as far away as the number of verses it reads differently."));

    EditionProfile profile;
    profile.year = QStringLiteral("2010");
    profile.editor = QStringLiteral("Michael W. Holmes");
    EXPECT_EQ(editionFamilyMeta(profile), QStringLiteral("2010 · Michael W. Holmes"));
    // An empty year takes its separator with it, so the line does not start with a dot.
    profile.year.clear();
    EXPECT_EQ(editionFamilyMeta(profile), QStringLiteral("Michael W. Holmes"));

    // The last field is the number of verses apart, and 0 gets a word of its own instead of a
    // count.
    EXPECT_EQ(editionNearLabel({QStringLiteral("wh"), QStringLiteral("WH"), 0}), QStringLiteral("WH · identical"));
    EXPECT_EQ(editionNearLabel({QStringLiteral("byz"), QStringLiteral("BYZ"), 3}), QStringLiteral("BYZ · 3 apart"));
}

} // namespace
