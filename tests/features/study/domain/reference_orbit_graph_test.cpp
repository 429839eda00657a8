// A study passage's links as an orbit: the centre and reference nodes, the cross edges
// between linked far passages, the signature, and the model that keeps one laid-out graph
// (with its selection and trail) for as long as the signature stays.

#include "features/study/domain/reference_orbit_graph.h"

#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

ReferenceLink refOrbitTestLink(const char *id, const char *from, const char *to, ReferenceType type, std::optional<QString> note = {})
{
    ReferenceLink link = StudySamples::reference(QString::fromUtf8(id), QString::fromUtf8(from), QString::fromUtf8(to));
    link.type = type;
    // Assigned even when no note is given, because the sample link comes with a note of its own
    // that would otherwise show up in the signature.
    link.note = note;
    return link;
}

class ReferenceOrbitGraphTest : public ::testing::Test
{
protected:
    ReferenceOrbitGraphTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        BibleStudySnapshot data;
        data.passages = {StudySamples::passageAt("john_3_16", "John", 3, 16), StudySamples::passageAt("romans_5_8", "Romans", 5, 8),
            StudySamples::passageAt("1_john_4_9", "1 John", 4, 9), StudySamples::passageAt("isaiah_53_5", "Isaiah", 53, 5)};
        // Two links join John and Romans, one in either direction, to show that nodes follow links
        // and not passages. The passage ghost_1_1 is not stored, so l4 must get no node.
        data.references = {
            refOrbitTestLink("l1", "john_3_16", "romans_5_8", ReferenceType::support, QStringLiteral("God commends his love")),
            refOrbitTestLink("l2", "romans_5_8", "john_3_16", ReferenceType::echo),
            refOrbitTestLink("l3", "john_3_16", "1_john_4_9", ReferenceType::parallel),
            refOrbitTestLink("l4", "john_3_16", "ghost_1_1", ReferenceType::parallel),
            refOrbitTestLink("l5", "isaiah_53_5", "john_3_16", ReferenceType::fulfillment),
            // Far passages linked to each other: the first link met labels the pair.
            refOrbitTestLink("x1", "romans_5_8", "1_john_4_9", ReferenceType::typology),
            refOrbitTestLink("x2", "1_john_4_9", "romans_5_8", ReferenceType::contrast),
        };
        repository.stored = data;
        runTask(store.initialize());
    }

    // Reads the store afresh on every call, so a test can change the store and compare the graphs
    // built before and after.
    ReferenceOrbitGraph build() const
    {
        return buildReferenceOrbitGraph(QStringLiteral("john_3_16"), store.getReferencesForPassage(QStringLiteral("john_3_16")), store);
    }

    // Declared ahead of the store, which is given their addresses, so that they are built first
    // and destroyed last.
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store;
};

// Flattens the edges to "from>to|label" in the graph's own order, so a comparison checks
// direction, label and order together. An edge without a label ends at the bar.
QStringList refOrbitEdges(const OrbitGraph &graph)
{
    QStringList edges;
    for (const OrbitEdge &edge : graph.edges()) {
        edges << edge.from + ">" + edge.to + "|" + edge.label.value_or(QString());
    }
    return edges;
}

} // namespace

TEST_F(ReferenceOrbitGraphTest, CentreAndOneNodePerStoredLinkWithCrossEdgesBetweenFarPassages)
{
    // The result is kept in a variable because graph below is a reference reached through its
    // pointer and must not outlive it.
    const ReferenceOrbitGraph orbit = build();
    const OrbitGraph &graph = *orbit.graph;
    EXPECT_EQ(graph.rootId(), "p:john_3_16");
    QStringList nodes;
    for (const OrbitNode &node : graph.nodes()) {
        nodes << node.id + "=" + node.label + "|" + node.detail;
    }
    // Ids are "p:" with the passage id for the centre and "r:" with the link id for the rest,
    // which keeps the two Romans nodes apart. The extra parentheses stop the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(nodes, (QStringList{"p:john_3_16=John 3:16|This passage", "r:l1=Rom 5:8|Support/Proof", "r:l2=Rom 5:8|Echo",
                         "r:l3=1 John 4:9|Parallel", "r:l5=Isa 53:5|Promise/Fulfillment"}));
    EXPECT_EQ(graph.root().kind, OrbitNodeKind::passage);
    EXPECT_EQ(graph.byId("r:l3")->kind, OrbitNodeKind::reference);
    // The node leaves its colour unset; the type's colour is found in the payload instead.
    EXPECT_FALSE(graph.byId("r:l3")->color);
    // Five stored links touch the passage, but the one to the missing passage is not counted, and
    // neither is the centre.
    EXPECT_EQ(orbit.referenceCount(), 4);

    // Both Romans nodes reach the 1 John node, labelled by the first link met; the links
    // back to John 3:16 add nothing, and the reverse link repeats a pair.
    EXPECT_EQ(refOrbitEdges(graph),
        (QStringList{"p:john_3_16>r:l1|Linked as Support/Proof", "p:john_3_16>r:l2|Linked as Echo", "p:john_3_16>r:l3|Linked as Parallel",
            "p:john_3_16>r:l5|Linked as Promise/Fulfillment", "r:l1>r:l3|You linked these as Typology",
            "r:l2>r:l3|You linked these as Typology"}));

    const ReferenceOrbitPayload *payload = orbit.payloadOf("r:l1");
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->passage.id, "romans_5_8");
    EXPECT_EQ(payload->typeLabel, "Support/Proof");
    EXPECT_EQ(payload->color, Color::rgb(0x1ABC9C));
    // The centre has no payload, so code that handles a tapped node must allow for a null result.
    EXPECT_FALSE(orbit.payloadOf("p:john_3_16"));
    EXPECT_EQ(referenceOrbitCentreSentence(4), "4 connected references · tap a pill to see why it links here.");
}

// An id missing from the store still yields a usable graph with a root, so callers need no
// separate path for it.
TEST_F(ReferenceOrbitGraphTest, AnUnknownPassageIsTheCentreByItsRawId)
{
    const ReferenceOrbitGraph orbit = buildReferenceOrbitGraph(QStringLiteral("gone_1_1"), {}, store);
    EXPECT_EQ(orbit.graph->root().label, "gone_1_1");
    EXPECT_EQ(orbit.referenceCount(), 0);
}

TEST_F(ReferenceOrbitGraphTest, SignatureFollowsWhatTheMapAndCardShow)
{
    const QString shape = referenceOrbitShape(build());
    // A node is written as id=label|detail|note and the parts are joined by semicolons. The centre
    // has no note, hence the bar directly before the first semicolon.
    EXPECT_TRUE(shape.startsWith("p:john_3_16=John 3:16|This passage|;r:l1=Rom 5:8|Support/Proof|God commends his love;")) << shape.toStdString();
    EXPECT_TRUE(shape.endsWith(";r:l2>r:l3|You linked these as Typology")) << shape.toStdString();

    runTask(store.addTopic(QStringLiteral("Atonement"), QStringLiteral("#E91E63")));
    // A new topic changes the store but nothing the orbit shows, so the text must stay identical;
    // otherwise unrelated edits would discard the user's selection.
    EXPECT_EQ(referenceOrbitShape(build()), shape);
    // No type is passed, just a note for l3. The map's labels do not change by this, but the card
    // shows the note, so the signature has to differ.
    runTask(store.updateReference(QStringLiteral("l3"), std::nullopt, QStringLiteral("Sent his only Son")));
    EXPECT_NE(referenceOrbitShape(build()), shape);
}

TEST_F(ReferenceOrbitGraphTest, ModelKeepsTheGraphCameraSelectionAndTrailUntilTheSignatureChanges)
{
    const QString id = QStringLiteral("john_3_16");
    ReferenceOrbitModel model;
    // True means a new graph was laid out. The trail is brought into line by syncTrail(), called
    // after each rebuild in this test.
    EXPECT_TRUE(model.rebuild(id, store.getReferencesForPassage(id), store));
    model.syncTrail();
    // Holding the first graph here keeps it alive, so a later graph cannot reuse its address and
    // the pointer comparisons below stay meaningful.
    const std::shared_ptr<const OrbitGraph> first = model.orbit();
    model.select(QStringLiteral("r:l3"));
    ASSERT_TRUE(model.selectedNode());
    EXPECT_EQ(model.trail().ids(), (QStringList{"p:john_3_16", "r:l3"}));

    runTask(store.addTopic(QStringLiteral("Atonement"), QStringLiteral("#E91E63")));
    EXPECT_FALSE(model.rebuild(id, store.getReferencesForPassage(id), store));
    model.syncTrail();
    // The same object is expected and not merely an equal one, as this is what keeps the positions
    // and the selection.
    EXPECT_EQ(model.orbit(), first);
    EXPECT_EQ(model.selectedId(), QStringLiteral("r:l3"));
    EXPECT_EQ(model.trail().ids(), (QStringList{"p:john_3_16", "r:l3"}));

    // The change is made to l1 while r:l3 is selected: a new signature clears the selection even
    // though the selected node still exists, and the trail starts again at the centre.
    runTask(store.updateReference(QStringLiteral("l1"), ReferenceType::quotation, QStringLiteral("Quoted")));
    EXPECT_TRUE(model.rebuild(id, store.getReferencesForPassage(id), store));
    model.syncTrail();
    EXPECT_NE(model.orbit(), first);
    EXPECT_EQ(model.selectedId(), std::nullopt);
    EXPECT_EQ(model.trail().ids(), (QStringList{"p:john_3_16"}));

    // Seeded by the passage id: another model lays the same graph out the same way.
    ReferenceOrbitModel again;
    again.rebuild(id, store.getReferencesForPassage(id), store);
    for (const OrbitNode &node : model.orbit()->nodes()) {
        const OrbitNode *twin = again.orbit()->byId(node.id);
        ASSERT_TRUE(twin);
        EXPECT_EQ(twin->position, node.position) << node.id.toStdString();
    }
    // Guards the comparison above: two graphs that had not been laid out would also agree, with
    // their nodes at the origin.
    EXPECT_NE(model.orbit()->byId("r:l3")->position, Vec3());
}
