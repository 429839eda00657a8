// The concept map on the orbit engine: the conversion, the model that keeps one laid-out
// orbit while the signature stays, the frame's height rule and what a node's card says.

#include "features/study/domain/concept_node_details.h"
#include "features/study/domain/concept_orbit.h"

#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "study_store_test_access.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Builds one small study in the fixture and follows its concept graph through three uses: the
// conversion to an orbit graph, the model that decides whether to keep that orbit, and the text of
// a node's card. The snapshot stays a member, so a test can edit it, call load and build the graph
// again to see what the change does. Graphs built earlier are kept on purpose, to check the model
// and the cards against data that has moved on. The frame height is a plain calculation and uses
// no fixture.
class ConceptOrbitTest : public ::testing::Test
{
protected:
    ConceptOrbitTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        runTask(store.initialize());
        // The positions are used later: passages[0] gets its text below, and the card test removes
        // index 1, John 3:16.
        data.passages = {StudySamples::passageAt("romans_5_8", "Romans", 5, 8), StudySamples::passageAt("john_3_16", "John", 3, 16),
            StudySamples::passageAt("1_john_4_9", "1 John", 4, 9)};
        // The outer spaces here, in Grace's description and in the link's note are there to be
        // trimmed; the cards are expected without them.
        data.passages[0].text = QStringLiteral("  But God commendeth his love toward us  ");
        Topic grace = StudySamples::topic("grace", 1, "Grace");
        grace.description = QStringLiteral("  Unmerited favour ");
        data.topics = {grace, StudySamples::topic("love", 1, "Love")};
        data.passageTopics.insert("romans_5_8", {"grace"});
        data.passageTopics.insert("john_3_16", {"grace"});
        // 1 John shares no topic with the study, so its link hangs under the root and carries Love
        // below it, while John 3:16 hangs under Grace.
        data.passageTopics.insert("1_john_4_9", {"love"});
        ReferenceLink shared = StudySamples::reference("l1", "john_3_16", "romans_5_8");
        shared.note = QStringLiteral("  love shown  ");
        ReferenceLink apart = StudySamples::reference("l2", "romans_5_8", "1_john_4_9");
        apart.type = ReferenceType::echo;
        // Clears the note so that this link's card has no note piece.
        apart.note = std::nullopt;
        data.references = {shared, apart};
        // The content is stored as JSON blocks, and the card must show only the text inside them.
        StudyNote own = StudySamples::note("n1", "{\"v\":1,\"blocks\":[{\"type\":\"text\",\"text\":\"While we were yet sinners\"}]}", 1, "romans_5_8");
        own.title = QStringLiteral("Mine");
        data.notes = {own};
        load();
    }

    // Copies the snapshot into the store, so the member can be changed and loaded again.
    void load() { runTask(BibleStudyStoreTestAccess::replaceData(store, data)); }
    ConceptGraph graph() const { return buildConceptGraph(store, QStringLiteral("romans_5_8")); }

    ConceptNode nodeWithId(const ConceptGraph &graph, const QString &id) const
    {
        for (const ConceptNode &node : graph.nodes) {
            if (node.id == id) {
                return node;
            }
        }
        ADD_FAILURE() << id.toStdString();
        return ConceptNode{};
    }

    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Declared after the preferences and the repository because it holds their addresses and must
    // be destroyed first.
    BibleStudyStore store;
    BibleStudySnapshot data;
};

} // namespace

TEST_F(ConceptOrbitTest, ConvertsEveryNodeAndEdgeWithItsKindDetailAndSentence)
{
    const ConceptOrbit orbit = toOrbitGraph(graph(), QStringLiteral("romans_5_8"));
    QStringList nodes;
    for (const OrbitNode &node : orbit.graph->nodes()) {
        // The detail is the sublabel for links and notes, "This passage" for the root and empty
        // for topics.
        nodes << node.id + "=" + orbitNodeKindText(node.kind) + "|" + node.label + "|" + node.detail;
    }
    EXPECT_EQ(nodes, (QStringList{"p:romans_5_8=OrbitNodeKind.verse|Rom 5:8|This passage", "t:grace=OrbitNodeKind.topic|Grace|",
                         "r:l1@t:grace=OrbitNodeKind.reference|John 3:16|Support/Proof",
                         "r:l2@p:romans_5_8=OrbitNodeKind.reference|1 John 4:9|Echo",
                         "t:love@r:l2@p:romans_5_8=OrbitNodeKind.topic|Love|", "n:n1@p:romans_5_8=OrbitNodeKind.note|Mine|Note"}));
    QStringList edges;
    for (const OrbitEdge &edge : orbit.graph->edges()) {
        // An edge without a label would show up as an empty string and fail the comparison.
        edges << edge.label.value_or(QString());
    }
    EXPECT_EQ(edges, (QStringList{"You tagged Rom 5:8 with Grace", "John 3:16 is also tagged Grace", "You linked 1 John 4:9 to this study",
                         "1 John 4:9 is tagged Love", "Your note on Rom 5:8"}));
    // The payload leads from an orbit node's id back to the concept node, and so to the stored
    // link.
    EXPECT_EQ(orbit.payloadOf("r:l1@t:grace")->refId, "l1");
    EXPECT_EQ(orbit.graph->root().position, Vec3{});
    // Seeded by the passage: the same arrangement every time.
    const ConceptOrbit again = toOrbitGraph(graph(), QStringLiteral("romans_5_8"));
    // Compares a node other than the root, since the root sits at Vec3{} in any arrangement.
    EXPECT_EQ(again.graph->nodes()[3].position, orbit.graph->nodes()[3].position);
}

TEST_F(ConceptOrbitTest, KeepsTheOrbitWhileTheSignatureAndPassageStay)
{
    ConceptOrbitModel model;
    // show returns true when it has made a new orbit and false when it has kept the old one.
    // syncTrail follows each show before the trail is read.
    ASSERT_TRUE(model.show(graph(), QStringLiteral("romans_5_8")));
    model.syncTrail();
    model.select(QStringLiteral("t:grace"));
    model.select(QStringLiteral("r:l1@t:grace"));
    // Holding the pointer keeps the first graph alive, so a new graph cannot take its address and
    // a pointer comparison really tells the two apart.
    const std::shared_ptr<const OrbitGraph> first = model.orbit();

    // A topic's description and a link's note are not drawn.
    data.topics[0].description = QStringLiteral("Favour");
    data.references[0].note = QStringLiteral("changed");
    load();
    EXPECT_FALSE(model.show(graph(), QStringLiteral("romans_5_8")));
    model.syncTrail();
    EXPECT_EQ(model.orbit(), first);
    // The selection and the three-step trail survive because the orbit was kept.
    EXPECT_EQ(model.selected()->id, "r:l1@t:grace");
    EXPECT_EQ(model.trail().ids(), (QStringList{"p:romans_5_8", "t:grace", "r:l1@t:grace"}));

    // Another note is a new map.
    data.notes.append(StudySamples::note("n2", "more", 1, "romans_5_8"));
    load();
    EXPECT_TRUE(model.show(graph(), QStringLiteral("romans_5_8")));
    model.syncTrail();
    EXPECT_NE(model.orbit(), first);
    // The new map drops the selection, and the trail starts again from the root alone.
    EXPECT_EQ(model.selected(), nullptr);
    EXPECT_EQ(model.trail().ids(), QStringList{"p:romans_5_8"});

    // So is the same graph handed for another passage.
    const std::shared_ptr<const OrbitGraph> second = model.orbit();
    // graph() still builds the map of Romans 5:8. Only the passage id differs, and that alone is
    // enough for a new orbit.
    EXPECT_TRUE(model.show(graph(), QStringLiteral("john_3_16")));
    EXPECT_NE(model.orbit(), second);
}

// With false the numbers fit 76 off the height, so 800 gives 724, but 300 gives 280 instead of
// 224. With true they fit 58 percent, where 400 is lifted from 232 to 260 and 1200 held at 520
// instead of 696. No height fits 640 in both: 564 and 371.2.
TEST(ConceptOrbitFrame, HeightFollowsTheHeightAvailable)
{
    EXPECT_DOUBLE_EQ(conceptMapFrameHeight(std::nullopt, false), 564);
    EXPECT_DOUBLE_EQ(conceptMapFrameHeight(std::nullopt, true), 371.2);
    EXPECT_DOUBLE_EQ(conceptMapFrameHeight(300, false), 280);
    EXPECT_DOUBLE_EQ(conceptMapFrameHeight(400, true), 260);
    EXPECT_DOUBLE_EQ(conceptMapFrameHeight(1200, true), 520);
    EXPECT_DOUBLE_EQ(conceptMapFrameHeight(800, false), 724);
}

TEST_F(ConceptOrbitTest, DetailsOfEachKindOfNode)
{
    using Kind = ConceptBodyPiece::Kind;
    // Built once and used to the end, so the last checks ask for nodes whose stored items are
    // gone.
    const ConceptGraph built = graph();
    const QString id = QStringLiteral("romans_5_8");
    const auto details = [&](const QString &nodeId) {
        const ConceptNode node = nodeWithId(built, nodeId);
        // The topic above sets the card's title: "Under topic: Grace" for l1, plain "Connection"
        // for l2, which hangs under the root.
        return conceptNodeDetails(store, node, id, topicAbove(built, node));
    };
    const ConceptBodyPiece romans{Kind::passage, "Romans 5:8", "But God commendeth his love toward us"};
    const ConceptBodyPiece john{Kind::passage, "John 3:16", "For God so loved the world"};

    const ConceptDetails passage = details("p:romans_5_8");
    EXPECT_EQ(passage.title, "Rom 5:8");
    EXPECT_EQ(passage.body, QList<ConceptBodyPiece>{romans});
    // The root is the map already open, so its card has no route and no link label.
    EXPECT_EQ(passage.route, std::nullopt);
    EXPECT_EQ(passage.linkLabel, std::nullopt);

    const ConceptDetails topic = details("t:grace");
    EXPECT_EQ(topic.title, "Grace");
    EXPECT_EQ(topic.body, (QList<ConceptBodyPiece>{{Kind::text, "", "Unmerited favour"}}));
    EXPECT_EQ(topic.route, "/topics/grace");
    EXPECT_EQ(topic.linkLabel, "Open topic");
    // Love has no description, so a fixed sentence takes its place.
    EXPECT_EQ(details("t:love@r:l2@p:romans_5_8").body, (QList<ConceptBodyPiece>{{Kind::text, "", "A topic connected to this passage."}}));

    const ConceptDetails underTopic = details("r:l1@t:grace");
    EXPECT_EQ(underTopic.title, "Under topic: Grace");
    // The order is the type, the note, the study's passage and then the linked one, although this
    // link runs from John to Romans.
    EXPECT_EQ(underTopic.body, (QList<ConceptBodyPiece>{{Kind::chip, "", "Support/Proof"}, {Kind::text, "", "love shown"}, romans, john}));
    EXPECT_EQ(underTopic.route, "/diagram/john_3_16?mode=concept");
    EXPECT_EQ(underTopic.linkLabel, "Open John 3:16 map");
    const ConceptDetails connection = details("r:l2@p:romans_5_8");
    EXPECT_EQ(connection.title, "Connection");
    EXPECT_EQ(connection.body.size(), 3) << "no note piece for a link without one";

    const ConceptDetails note = details("n:n1@p:romans_5_8");
    EXPECT_EQ(note.title, "Mine");
    EXPECT_EQ(note.body, (QList<ConceptBodyPiece>{{Kind::text, "", "While we were yet sinners"}}));
    EXPECT_EQ(note.route, "/diagram/romans_5_8?mode=concept");
    EXPECT_EQ(note.linkLabel, "Open passage map");

    // Gone from the store since the map was built.
    data.notes.clear();
    data.passages.removeAt(1);
    load();
    // With the note gone, the card falls back to the word the node itself carries.
    EXPECT_EQ(details("n:n1@p:romans_5_8").body, (QList<ConceptBodyPiece>{{Kind::text, "", "Note"}}));
    // The type, the note and Romans 5:8 remain.
    EXPECT_EQ(details("r:l1@t:grace").body.size(), 3) << "the missing passage shows nothing";
}
