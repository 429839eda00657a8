// The word-map graph of an analysis spec: its nodes and the edges that say why they are
// there, phrases of unknown passages or dimensions, clipped quotes, and a layout that does
// not move between two builds.

#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/application/analysis/analysis_text.h"
#include "services/bible/reference_format.h"

#include <gtest/gtest.h>

namespace {

// These two phrases differ by one character, 61 against 60, and so sit on either side of the limit
// at which edge labels clip a quote.
const QString kGraph61 = QStringLiteral("whosoever believeth in him should not perish but have eterna!");
const QString kGraph60 = QStringLiteral("whosoever believeth in him should not perish but have etern!");

AnalysisOrbitSpec graphReferenceSpec()
{
    AnalysisOrbitSpec spec;
    spec.center.id = QStringLiteral("source");
    spec.center.ref = QStringLiteral("Numbers 21:9");
    spec.center.role = QStringLiteral("Source");
    AnalysisOrbitPassage target;
    target.id = QStringLiteral("target");
    target.ref = QStringLiteral("John 3:14");
    target.role = QStringLiteral("Reference");
    target.type = QStringLiteral("Typology");
    target.summary = QStringLiteral("The serpent foreshadows the cross. More follows.");
    // "other" is not among the dimensions of the map below, so this share of the target gets no
    // node and no edge.
    target.dimensions
        = {{QStringLiteral("verbal"), QStringLiteral("Verbal echo"), 60, {}}, {QStringLiteral("other"), QStringLiteral("Other"), 5, {}}};
    spec.passages = {target};
    spec.dimensions
        = {{QStringLiteral("verbal"), QStringLiteral("Verbal echo"), 60, QStringLiteral("Lifted up answers set upon a pole. Then more.")},
            {QStringLiteral("typology"), QStringLiteral("Typology"), 40, {}}};
    // A phrase's position in this list becomes its node id, so inserting or reordering entries
    // changes the ids expected below. The second entry names a dimension the map lacks. The third
    // lists in carriedBy a duplicate, an id that no passage has, and its own passage, of which a
    // single "touches" edge remains.
    spec.phrases = {
        {QStringLiteral("lifted up"), QStringLiteral("verbal"), QStringLiteral("target"), QStringLiteral("Jn 3:14"), {}},
        {QStringLiteral("a serpent of brass"), QStringLiteral("nonesuch"), QStringLiteral("source"), QStringLiteral("Num 21:9"), {}},
        {kGraph61, QStringLiteral("verbal"), QStringLiteral("source"), QString(),
            {QStringLiteral("target"), QStringLiteral("target"), QStringLiteral("missing"), QStringLiteral("source")}},
        {QStringLiteral("   "), QStringLiteral("verbal"), QStringLiteral("source"), QString(), {}},
        {QStringLiteral("nowhere"), QStringLiteral("verbal"), QStringLiteral("elsewhere"), QString(), {}},
        {kGraph60, QStringLiteral("typology"), QStringLiteral("target"), QString(), {}},
    };
    spec.colorFor = [](const QString &) { return Color::argb(0xFF112233); };
    spec.layoutKey = QStringLiteral("Numbers 21:9|John 3:14");
    spec.dimensionNoun = QStringLiteral("Connection");
    spec.weightNoun = QStringLiteral("connection");
    return spec;
}

QString graphEdgeLabel(const OrbitGraph &graph, const char *from, const char *to)
{
    const OrbitEdge *edge = graph.edgeBetween(QString::fromLatin1(from), QString::fromLatin1(to));
    return edge && edge->label ? *edge->label : QStringLiteral("<none>");
}

} // namespace

TEST(AnalysisOrbitGraph, NodesAndEdgesOfAReferenceSpec)
{
    // The clipping checks mean something only at exactly these lengths, so an edit to either
    // literal stops the test here.
    ASSERT_EQ(kGraph61.size(), 61);
    ASSERT_EQ(kGraph60.size(), 60);
    const AnalysisOrbitSpec spec = graphReferenceSpec();
    const std::shared_ptr<const OrbitGraph> graph = buildAnalysisOrbitGraph(spec);
    QStringList ids;
    // The ids are compared as a list, so the order counts too: the centre, the dimensions, the
    // linked passages, then the phrases.
    for (const OrbitNode &node : graph->nodes()) {
        ids.append(node.id);
    }
    // The blank phrase (3) and the one of an unknown passage (4) leave gaps.
    EXPECT_EQ(ids, (QStringList{"p:source", "d:verbal", "d:typology", "p:target", "w:0", "w:1", "w:2", "w:5"}));
    EXPECT_EQ(graph->rootId(), QStringLiteral("p:source"));
    EXPECT_EQ(graph->root().label, abbreviateReferenceLabel(QStringLiteral("Numbers 21:9")));
    EXPECT_EQ(graph->byId(QStringLiteral("p:target"))->detail, QStringLiteral("Typology"));
    EXPECT_EQ(graph->byId(QStringLiteral("d:verbal"))->detail, QStringLiteral("60%"));
    // The same phrase is shortened in two ways: the node takes the short pill label, while its
    // edges quote up to 60 characters through analysisClip().
    EXPECT_EQ(graph->byId(QStringLiteral("w:2"))->label, analysisPhrasePillLabel(kGraph61));
    EXPECT_EQ(graph->edges().size(), 11u);

    const QString jn = abbreviateReferenceLabel(QStringLiteral("John 3:14"));
    // "verbal" has a note, so its label is the share and the note's first sentence: "60% of the
    // connection · Lifted up answers set upon a pole." "typology" has none and gets the plain
    // "carries 40%" sentence.
    EXPECT_EQ(graphEdgeLabel(*graph, "p:source", "d:verbal"), analysisWeightWhy(spec.dimensions.at(0), QStringLiteral("connection")));
    EXPECT_EQ(graphEdgeLabel(*graph, "p:source", "d:typology"), QStringLiteral("Typology carries 40% of the connection"));
    EXPECT_EQ(graphEdgeLabel(*graph, "p:source", "p:target"), QStringLiteral("The serpent foreshadows the cross."));
    EXPECT_EQ(graphEdgeLabel(*graph, "d:verbal", "w:0"), QStringLiteral("\u201Clifted up\u201D carries Verbal echo"));
    EXPECT_EQ(graphEdgeLabel(*graph, "p:target", "w:0"), QStringLiteral("From John 3:14"));
    // A dimension the map does not list: the phrase hangs from its passage, unabbreviated.
    EXPECT_EQ(graphEdgeLabel(*graph, "p:source", "w:1"), QStringLiteral("From Numbers 21:9"));
    // 61 characters are clipped, 60 are not; the centre never "touches".
    EXPECT_EQ(
        graphEdgeLabel(*graph, "d:verbal", "w:2"), QStringLiteral("\u201C%1\u201D carries Verbal echo").arg(analysisClip(kGraph61, 60)));
    EXPECT_NE(analysisClip(kGraph61, 60), kGraph61);
    EXPECT_EQ(graphEdgeLabel(*graph, "p:target", "w:2"), QStringLiteral("%1 touches \u201C%2\u201D").arg(jn, analysisClip(kGraph61, 60)));
    EXPECT_EQ(graphEdgeLabel(*graph, "p:source", "w:2"), QStringLiteral("<none>"));
    EXPECT_EQ(graphEdgeLabel(*graph, "d:typology", "w:5"), QStringLiteral("\u201C%1\u201D carries Typology").arg(kGraph60));
    // This edge comes from the target's own dimension list, which gives "verbal" 60, and not from
    // a phrase.
    EXPECT_EQ(graphEdgeLabel(*graph, "p:target", "d:verbal"), QStringLiteral("Verbal echo · 60% of %1\u2019s link").arg(jn));

    // A reference without a summary or type.
    AnalysisOrbitSpec bare = spec;
    // The label of a linked passage falls back in steps: the first sentence of its summary, then
    // its type, then a fixed sentence. bare is a copy, so clearing its fields leaves spec as it
    // was.
    bare.passages[0].summary.clear();
    EXPECT_EQ(graphEdgeLabel(*buildAnalysisOrbitGraph(bare), "p:source", "p:target"), QStringLiteral("Linked as Typology"));
    bare.passages[0].type.clear();
    EXPECT_EQ(graphEdgeLabel(*buildAnalysisOrbitGraph(bare), "p:source", "p:target"), QStringLiteral("Weighed against this passage"));
}

TEST(AnalysisOrbitGraph, TwoBuildsLayOutAlikeAndIdsFindTheirRecords)
{
    const AnalysisOrbitSpec spec = graphReferenceSpec();
    const auto first = buildAnalysisOrbitGraph(spec);
    const auto second = buildAnalysisOrbitGraph(spec);
    // The loop reads both node lists with one index, so unequal sizes have to end the test first.
    ASSERT_EQ(first->nodes().size(), second->nodes().size());
    // Two layouts that left every node at the origin would also be equal. This flag makes the test
    // fail unless at least one coordinate is not 0.
    bool moved = false;
    for (std::size_t i = 0; i < first->nodes().size(); ++i) {
        const Vec3 &a = first->nodes()[i].position;
        const Vec3 &b = second->nodes()[i].position;
        // The coordinates are compared exactly, without a tolerance, so a layout that drew on a
        // fresh random seed for each build would fail here.
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << i;
        moved = moved || a.x != 0 || a.y != 0 || a.z != 0;
    }
    EXPECT_TRUE(moved) << "the layout placed the nodes";

    // The record points into the spec itself and holds no copy, as the compared addresses show. It
    // is valid only while the spec lives and its lists stay unchanged.
    EXPECT_EQ(analysisOrbitRecord(spec, QStringLiteral("p:source")).passage, &spec.center);
    EXPECT_EQ(analysisOrbitRecord(spec, QStringLiteral("d:typology")).dimension, &spec.dimensions.at(1));
    // The number in a phrase id is the index into spec.phrases, not a count of the phrase nodes:
    // w:5 is phrases.at(5), though the graph has only four phrase nodes.
    EXPECT_EQ(analysisOrbitRecord(spec, QStringLiteral("w:5")).phrase, &spec.phrases.at(5));
    // An index past the end of the list gives a record with all three pointers null, so callers
    // have to test them before use.
    const AnalysisOrbitRecord none = analysisOrbitRecord(spec, QStringLiteral("w:99"));
    EXPECT_TRUE(!none.passage && !none.dimension && !none.phrase);
    EXPECT_EQ(analysisPassageNodeId(QStringLiteral("r0")), QStringLiteral("p:r0"));
}
