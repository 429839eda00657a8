// The concept map of a study passage: which nodes the store's topics, links and notes
// give and under which parent, the sentences on its edges, its signature and the parent
// topic a node hangs under.

#include "features/study/domain/concept_graph.h"

#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "study_store_test_access.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::runTask;

namespace {

// Loads small study snapshots into a store, builds the concept graph of one passage and compares
// it with flat lists of strings. The helpers make topics, links and notes with just the fields a
// case sets, and conceptTestData gives the base that the store tests then change. Data goes from
// the snapshot through load into the store, and buildConceptGraph reads it from there, so a
// changed snapshot has no effect until it is loaded. Edge sentences need no store and are checked
// on hand-made nodes.
Topic conceptTestTopic(const QString &id, const QString &name, std::optional<QString> description = std::nullopt)
{
    Topic topic = StudySamples::topic(id, 1, name);
    topic.description = std::move(description);
    return topic;
}

// The default type is the one that shows as "Support/Proof" in the expected nodes, so cases name a
// type only where it must differ.
ReferenceLink conceptTestLink(const QString &id, const QString &from, const QString &to, ReferenceType type = ReferenceType::support)
{
    ReferenceLink link = StudySamples::reference(id, from, to);
    link.type = type;
    return link;
}

// Takes the passage before the title and content, whereas StudySamples::note takes the content
// second and the passage last. All of these are strings, so a swap would still compile.
StudyNote conceptTestNote(const QString &id, const QString &passageId, const QString &title, const QString &content)
{
    StudyNote note = StudySamples::note(id, content, 1, passageId);
    note.title = title;
    return note;
}

// Romans 5:8 is the study; John 3:16, 1 John 4:9 and Ephesians 2:8 can be linked to it.
BibleStudySnapshot conceptTestData()
{
    BibleStudySnapshot data;
    // The fourth number of the Ephesians passage is an end verse, which gives the label "Eph
    // 2:8-9" in the expected nodes.
    data.passages = {StudySamples::passageAt("romans_5_8", "Romans", 5, 8), StudySamples::passageAt("john_3_16", "John", 3, 16),
        StudySamples::passageAt("1_john_4_9", "1 John", 4, 9), StudySamples::passageAt("ephesians_2_8", "Ephesians", 2, 8, 9)};
    // The order counts: topic nodes are expected in this order, and the signature test changes
    // topics[0] as Grace. Grace is also the one topic with a description.
    data.topics = {conceptTestTopic("grace", "Grace", QStringLiteral("Unmerited favour")), conceptTestTopic("love", "Love"),
        conceptTestTopic("faith", "Faith"), conceptTestTopic("hope", "Hope"), conceptTestTopic("peace", "Peace"),
        conceptTestTopic("joy", "Joy")};
    return data;
}

class ConceptGraphTest : public ::testing::Test
{
protected:
    ConceptGraphTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        runTask(store.initialize());
    }

    // The data as given: no note merging or id minting on the way in.
    void load(BibleStudySnapshot data) { runTask(BibleStudyStoreTestAccess::replaceData(store, std::move(data))); }

    // The store is given the addresses of the two members above it. Members are built in the order
    // of declaration and destroyed in reverse, so both must stay declared before the store to
    // outlive it.
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store;
};

// Writes each node as id=label, followed by |sublabel when it has one, in the graph's own order. A
// comparison therefore checks order as well as content.
QStringList conceptTestNodes(const ConceptGraph &graph)
{
    QStringList nodes;
    for (const ConceptNode &node : graph.nodes) {
        // The brackets around the conditional are needed because + binds tighter than ?:.
        nodes << node.id + "=" + node.label + (node.sublabel ? "|" + *node.sublabel : QString());
    }
    return nodes;
}

QStringList conceptTestEdges(const ConceptGraph &graph)
{
    QStringList edges;
    for (const ConceptEdge &edge : graph.edges) {
        edges << edge.from.id + ">" + edge.to.id;
    }
    return edges;
}

} // namespace

// Node ids show the placing: p: is the study, t: a topic, r: a link and n: a note, and the part
// after @ is the id of the parent. The expected order is the root, then its topics, each followed
// by the links under it, then links that share no topic, and the study's own notes last.
TEST_F(ConceptGraphTest, PlacesTopicsLinksAndNotesUnderTheirParents)
{
    struct Case
    {
        const char *name;
        QString passageId;
        // Changes a fresh copy of the base data, so a case states only what it adds.
        std::function<void(BibleStudySnapshot &)> setUp;
        QStringList nodes;
        QStringList edges;
    };
    const QList<Case> cases{
        {"nothing to map", "romans_5_8", [](BibleStudySnapshot &) {}, {"p:romans_5_8=Rom 5:8"}, {}},
        {"an unknown passage still gets what names it", "ghost_1_1",
            [](BibleStudySnapshot &data) {
                // No stored passage has this id, so the root's label falls back to the id itself.
                // Topics, links and notes are still found because they name the passage by id.
                data.passageTopics.insert("ghost_1_1", {"grace"});
                data.references = {conceptTestLink("l1", "john_3_16", "ghost_1_1")};
                data.notes = {conceptTestNote("n1", "ghost_1_1", "Seen", "text")};
            },
            {"p:ghost_1_1=ghost_1_1", "t:grace=Grace", "r:l1@p:ghost_1_1=John 3:16|Support/Proof", "n:n1@p:ghost_1_1=Seen|Note"},
            {"p:ghost_1_1>t:grace", "p:ghost_1_1>r:l1@p:ghost_1_1", "p:ghost_1_1>n:n1@p:ghost_1_1"}},
        {"a link to a deleted passage", "romans_5_8",
            [](BibleStudySnapshot &data) { data.references = {conceptTestLink("l1", "romans_5_8", "gone_1_1")}; },
            {"p:romans_5_8=Rom 5:8"}, {}},
        {"two links of one type to one passage are one node, of two types two", "romans_5_8",
            [](BibleStudySnapshot &data) {
                // l1 and l2 run in opposite directions but reach the same passage with the same
                // type, so they become one node that keeps the first link's id. l3 has another
                // type and gets its own node.
                data.references = {conceptTestLink("l1", "romans_5_8", "john_3_16"), conceptTestLink("l2", "john_3_16", "romans_5_8"),
                    conceptTestLink("l3", "romans_5_8", "john_3_16", ReferenceType::fulfillment)};
            },
            {"p:romans_5_8=Rom 5:8", "r:l1@p:romans_5_8=John 3:16|Support/Proof", "r:l3@p:romans_5_8=John 3:16|Promise/Fulfillment"},
            {"p:romans_5_8>r:l1@p:romans_5_8", "p:romans_5_8>r:l3@p:romans_5_8"}},
        {"links anchored at different verse notes are two nodes", "romans_5_8",
            [](BibleStudySnapshot &data) {
                ReferenceLink anchored = conceptTestLink("l2", "romans_5_8", "john_3_16");
                // With this anchor l2 no longer counts as a repeat of l1, although passage and
                // type are the same.
                anchored.toVerseNoteId = QStringLiteral("vn1");
                data.references = {conceptTestLink("l1", "romans_5_8", "john_3_16"), anchored};
            },
            {"p:romans_5_8=Rom 5:8", "r:l1@p:romans_5_8=John 3:16|Support/Proof", "r:l2@p:romans_5_8=John 3:16|Support/Proof"},
            {"p:romans_5_8>r:l1@p:romans_5_8", "p:romans_5_8>r:l2@p:romans_5_8"}},
        {"a passage sharing two topics hangs under each, its first note under the first only", "romans_5_8",
            [](BibleStudySnapshot &data) {
                data.passageTopics.insert("romans_5_8", {"love", "grace"});
                // Hope is not a topic of the study, so it gives no node. Grace and Love are
                // shared, and the one link l1 gives two nodes, r:l1@t:grace and r:l1@t:love; the
                // parent in the id keeps them apart.
                data.passageTopics.insert("john_3_16", {"grace", "love", "hope"});
                data.references = {conceptTestLink("l1", "john_3_16", "romans_5_8")};
                // Only the first note of the linked passage is placed, and only once: n2 appears
                // nowhere, and the second copy of the passage under Love has no note.
                data.notes = {conceptTestNote("n1", "john_3_16", "World", "so loved"), conceptTestNote("n2", "john_3_16", "Second", "x")};
            },
            // Topics in the store's order, not the passage's list order.
            {"p:romans_5_8=Rom 5:8", "t:grace=Grace", "r:l1@t:grace=John 3:16|Support/Proof", "n:n1@r:l1@t:grace=World|Note",
                "t:love=Love", "r:l1@t:love=John 3:16|Support/Proof"},
            {"p:romans_5_8>t:grace", "t:grace>r:l1@t:grace", "r:l1@t:grace>n:n1@r:l1@t:grace", "p:romans_5_8>t:love",
                "t:love>r:l1@t:love"}},
        {"a passage sharing no topic hangs under the root with its first two", "romans_5_8",
            [](BibleStudySnapshot &data) {
                data.passageTopics.insert("romans_5_8", {"grace"});
                // Five topics, none shared with the study: Love and Faith are drawn under the
                // link, and the other three are left out.
                data.passageTopics.insert("1_john_4_9", {"love", "faith", "hope", "peace", "joy"});
                data.references = {conceptTestLink("l1", "romans_5_8", "1_john_4_9")};
                // A note is placed under a linked passage only where that passage hangs under a
                // shared topic, so this one gives no node.
                data.notes = {conceptTestNote("n1", "1_john_4_9", "Not placed", "x")};
            },
            {"p:romans_5_8=Rom 5:8", "t:grace=Grace", "r:l1@p:romans_5_8=1 John 4:9|Support/Proof",
                "t:love@r:l1@p:romans_5_8=Love", "t:faith@r:l1@p:romans_5_8=Faith"},
            {"p:romans_5_8>t:grace", "p:romans_5_8>r:l1@p:romans_5_8", "r:l1@p:romans_5_8>t:love@r:l1@p:romans_5_8",
                "r:l1@p:romans_5_8>t:faith@r:l1@p:romans_5_8"}},
        {"notes: an untitled one reads Note, two alike are one", "romans_5_8",
            [](BibleStudySnapshot &data) {
                // n3 repeats both the title and the content of n2 and is dropped. n4 has the same
                // title but other content, so it stays.
                data.notes = {conceptTestNote("n1", "romans_5_8", "", "while we were yet sinners"),
                    conceptTestNote("n2", "romans_5_8", "Same", "text"), conceptTestNote("n3", "romans_5_8", "Same", "text"),
                    conceptTestNote("n4", "romans_5_8", "Same", "other text")};
            },
            {"p:romans_5_8=Rom 5:8", "n:n1@p:romans_5_8=Note|Note", "n:n2@p:romans_5_8=Same|Note", "n:n4@p:romans_5_8=Same|Note"},
            {"p:romans_5_8>n:n1@p:romans_5_8", "p:romans_5_8>n:n2@p:romans_5_8", "p:romans_5_8>n:n4@p:romans_5_8"}},
        {"a linked passage's note equal to the study's own note is placed once, under the link", "romans_5_8",
            [](BibleStudySnapshot &data) {
                data.passageTopics.insert("romans_5_8", {"grace"});
                data.passageTopics.insert("ephesians_2_8", {"grace"});
                data.references = {conceptTestLink("l1", "romans_5_8", "ephesians_2_8")};
                data.notes = {conceptTestNote("n1", "ephesians_2_8", "By grace", "saved"), conceptTestNote("n2", "romans_5_8", "Mine", "x")};
            },
            {"p:romans_5_8=Rom 5:8", "t:grace=Grace", "r:l1@t:grace=Eph 2:8-9|Support/Proof", "n:n1@r:l1@t:grace=By grace|Note",
                "n:n2@p:romans_5_8=Mine|Note"},
            {"p:romans_5_8>t:grace", "t:grace>r:l1@t:grace", "r:l1@t:grace>n:n1@r:l1@t:grace", "p:romans_5_8>n:n2@p:romans_5_8"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the base for each case, and load replaces the store's data, so nothing
        // carries over from the case before.
        BibleStudySnapshot data = conceptTestData();
        c.setUp(data);
        load(std::move(data));
        const ConceptGraph graph = buildConceptGraph(store, c.passageId);
        EXPECT_EQ(conceptTestNodes(graph), c.nodes);
        EXPECT_EQ(conceptTestEdges(graph), c.edges);
        // The map is a tree: every node but the root has exactly one edge leading to it. A lone
        // root gives 1 node and 0 edges.
        EXPECT_EQ(graph.edges.size(), graph.nodes.size() - 1);
        EXPECT_EQ(graph.root, graph.nodes.constFirst());
    }
}

TEST_F(ConceptGraphTest, NodesCarryTheirStoredItems)
{
    BibleStudySnapshot data = conceptTestData();
    data.passageTopics.insert("romans_5_8", {"grace"});
    data.passageTopics.insert("john_3_16", {"grace"});
    // The study is the target of this link. The link's node must still carry the other end,
    // john_3_16, as its passage.
    data.references = {conceptTestLink("l1", "john_3_16", "romans_5_8")};
    data.notes = {conceptTestNote("n1", "john_3_16", "World", "so loved")};
    load(std::move(data));
    const ConceptGraph graph = buildConceptGraph(store, QStringLiteral("romans_5_8"));
    // An assert rather than an expect, because the lines below index up to nodes[3].
    ASSERT_EQ(graph.nodes.size(), 4);
    EXPECT_EQ(graph.nodes[0].refId, "romans_5_8");
    // The root names its passage in refId and leaves passageId empty; link and note nodes fill
    // both.
    EXPECT_EQ(graph.nodes[0].passageId, std::nullopt);
    EXPECT_EQ(graph.nodes[1].refId, "grace");
    EXPECT_EQ(graph.nodes[1].detail, "Unmerited favour");
    EXPECT_EQ(graph.nodes[2].refId, "l1");
    EXPECT_EQ(graph.nodes[2].passageId, "john_3_16");
    EXPECT_EQ(graph.nodes[3].refId, "n1");
    EXPECT_EQ(graph.nodes[3].passageId, "john_3_16");
}

TEST(ConceptGraphTexts, EdgeSentencesByTheKindsOfTheirEnds)
{
    const auto node = [](ConceptKind kind, const char *label) {
        ConceptNode value;
        value.kind = kind;
        value.label = QString::fromUtf8(label);
        return value;
    };
    const ConceptNode passage = node(ConceptKind::passage, "John 3:16");
    const ConceptNode grace = node(ConceptKind::topic, "Grace");
    const ConceptNode love = node(ConceptKind::topic, "Love");
    const ConceptNode ref = node(ConceptKind::ref, "Rom 5:8");
    const ConceptNode note = node(ConceptKind::note, "Mine");
    // The first argument is the parent end and the second the child, and swapping them changes the
    // sentence: a topic above a link reads "is also tagged", a link above a topic reads "is
    // tagged".
    EXPECT_EQ(conceptWhy(passage, grace), "You tagged John 3:16 with Grace");
    EXPECT_EQ(conceptWhy(passage, ref), "You linked Rom 5:8 to this study");
    EXPECT_EQ(conceptWhy(grace, ref), "Rom 5:8 is also tagged Grace");
    EXPECT_EQ(conceptWhy(ref, love), "Rom 5:8 is tagged Love");
    EXPECT_EQ(conceptWhy(grace, note), "Your note on Grace");
    EXPECT_EQ(conceptWhy(ref, note), "Your note on Rom 5:8");
    // Pairs that the map does not draw, such as topic to topic or note to link, give an empty
    // string.
    EXPECT_EQ(conceptWhy(grace, love), "");
    EXPECT_EQ(conceptWhy(note, ref), "");
}

TEST_F(ConceptGraphTest, SignatureFollowsWhatTheMapDrawsAndTopicAboveOnlyNamesATopicParent)
{
    BibleStudySnapshot data = conceptTestData();
    data.passageTopics.insert("romans_5_8", {"grace"});
    data.passageTopics.insert("john_3_16", {"grace"});
    data.passageTopics.insert("1_john_4_9", {"love"});
    data.references = {conceptTestLink("l1", "john_3_16", "romans_5_8"), conceptTestLink("l2", "romans_5_8", "1_john_4_9")};
    // Passes a copy, because the snapshot is changed and loaded again further down.
    load(data);
    const ConceptGraph first = buildConceptGraph(store, QStringLiteral("romans_5_8"));
    EXPECT_EQ(shapeOf(first), shapeOf(buildConceptGraph(store, QStringLiteral("romans_5_8"))));
    EXPECT_EQ(shapeOf(first).split(';').first(), QStringLiteral("p:romans_5_8=Rom 5:8|\u2205"));

    // Searches the first graph only. A missing id fails the test here and returns an empty node.
    const auto nodeWithId = [&](const QString &id) {
        for (const ConceptNode &node : first.nodes) {
            if (node.id == id) {
                return node;
            }
        }
        ADD_FAILURE() << id.toStdString();
        return ConceptNode{};
    };
    EXPECT_EQ(topicAbove(first, nodeWithId("r:l1@t:grace"))->id, "t:grace");
    // The direct parent decides. l2 hangs under the root, the Love node hangs under a link, and
    // the root has no parent, so none of the three has a topic above it.
    EXPECT_EQ(topicAbove(first, nodeWithId("r:l2@p:romans_5_8")), std::nullopt);
    EXPECT_EQ(topicAbove(first, nodeWithId("t:love@r:l2@p:romans_5_8")), std::nullopt);
    EXPECT_EQ(topicAbove(first, first.root), std::nullopt);

    // A topic's description is not drawn; its name is.
    data.topics[0].description = QStringLiteral("Favour");
    load(data);
    // The first graph was built before the reload, so this compares the old data with the new.
    EXPECT_EQ(shapeOf(buildConceptGraph(store, QStringLiteral("romans_5_8"))), shapeOf(first));
    // The name is the label of the topic's node, so the signature has to change with it.
    data.topics[0].name = QStringLiteral("Grace of God");
    load(data);
    EXPECT_NE(shapeOf(buildConceptGraph(store, QStringLiteral("romans_5_8"))), shapeOf(first));
}
