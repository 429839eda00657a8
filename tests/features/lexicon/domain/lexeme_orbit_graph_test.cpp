/*
 * Builds the graph around one word from fixture inputs and checks its nodes, edges and texts.
 * Nodes are looked up by id, and the prefix tells the kind: "w" is the word at the centre, "r:" a
 * rendering, "v:" a verse, "p:" a peer of its word group and "c:" a word that appears near it. The
 * number after r, p or c is the place in the chosen list, so the ids also check ranking and
 * cut-off. The first two tests share one Greek fixture, which the second alters in its own copy;
 * the third fills in a Hebrew word itself.
 */
#include "features/lexicon/domain/lexeme_orbit_graph.h"

#include <gtest/gtest.h>

namespace {

// The text is what renderings are searched in, and the Strong's numbers of the tokens are what
// collocates are matched by. A verse without numbers still serves for renderings.
LexemeOccurrence orbitOccurrence(const QString &book, int chapter, int verse, const QString &text, QStringList strongs = {})
{
    LexemeOccurrence occurrence;
    occurrence.bookId = book;
    occurrence.chapter = chapter;
    occurrence.verse = verse;
    occurrence.text = text;
    for (const QString &strong : strongs) {
        LexemeToken token;
        token.strong = strong;
        occurrence.tokens.append(token);
    }
    return occurrence;
}

// Gives an empty payload when the node is missing or carries another kind of payload, so a wrong
// id shows up as a text that differs and not as a crash. The result is a reference into the graph:
// use it while the graph lives, or within the same expression for a temporary one.
const OrbitInfoPayload &orbitInfo(const OrbitGraph &graph, const QString &id)
{
    static const OrbitInfoPayload none;
    const OrbitNode *node = graph.byId(id);
    return node && std::holds_alternative<OrbitInfoPayload>(node->payload) ? std::get<OrbitInfoPayload>(node->payload) : none;
}

// Lists the edges at a node in the graph's own order, with their direction, so a comparison also
// catches an edge too many.
QStringList orbitEdgeLabels(const OrbitGraph &graph, const QString &id)
{
    QStringList out;
    for (const OrbitEdge &edge : graph.edges()) {
        if (edge.touches(id)) {
            out.append(edge.from + "→" + edge.to + " " + edge.label.value_or(""));
        }
    }
    return out;
}

LexemeOrbitInputs orbitAgape()
{
    LexemeOrbitInputs in;
    in.strongId = "G0026";
    in.headword = "ἀγάπη";
    in.transliteration = "agapē";
    in.gloss = "love";
    in.totalOccurrences = 116;
    // "wisdom" has no entry here, though a verse below comes from it, so its label has to fall
    // back to the id.
    in.bookNames = {{"john", "John"}, {"1-corinthians", "1 Corinthians"}, {"romans", "Romans"}};
    // The counts below add up to this 72, the base of the percentages; the 116 occurrences are a
    // separate figure, shown only at the centre.
    in.renderingTotal = 72;
    // Out of order on purpose of the ranking: "love" must move ahead of "dear", and the equal
    // "charity" and "beloved" must keep the order they have here.
    in.renderings = {{"dear", 2}, {"love", 40}, {"charity", 12}, {"beloved", 12}, {"feast", 5}, {"kindness", 1}};
    in.renderedVerses = {
        orbitOccurrence("john", 13, 35, "if ye have love one to another", {"G1722", "G0026"}),
        orbitOccurrence("1-corinthians", 13, 4, "Charity suffereth long; charity is love", {"G0026", "G3114"}),
        orbitOccurrence("wisdom", 3, 9, "in love shall abide", {"G0026"}),
    };
    return in;
}

} // namespace

TEST(LexemeOrbitGraph, RenderingsSharesVersesAndTheRest)
{
    const OrbitGraph graph = buildLexemeOrbitGraph(orbitAgape());
    ASSERT_EQ(graph.rootId(), "w");
    const OrbitNode &centre = graph.root();
    EXPECT_EQ(centre.kind, OrbitNodeKind::greek);
    EXPECT_EQ(centre.label, "agapē");
    // The number is shown without its padding zeros, G0026 as G26, while the inputs keep the
    // padded form.
    EXPECT_EQ(centre.detail, "G26 · 116×");
    EXPECT_EQ(orbitInfo(graph, "w").title, "ἀγάπη");
    EXPECT_EQ(orbitInfo(graph, "w").lines, QStringList({"agapē · G26", "love", "Occurs 116 times."}));
    EXPECT_FALSE(orbitInfo(graph, "w").rightToLeft);

    const struct
    {
        const char *id;
        const char *label;
        const char *detail;
        const char *line;
    } renderings[] = {
        {"r:0", "“love”", "40×", "Rendered this way 40 times in your Bible (56%)."},
        {"r:1", "“charity”", "12×", "Rendered this way 12 times in your Bible (17%)."},
        {"r:2", "“beloved”", "12×", "Rendered this way 12 times in your Bible (17%)."},
        {"r:3", "“feast”", "5×", "Rendered this way 5 times in your Bible (7%)."},
        {"r:more", "+2 other", "3×", "Also in your Bible:"},
    };
    for (const auto &c : renderings) {
        const OrbitNode *node = graph.byId(c.id);
        ASSERT_TRUE(node) << c.id;
        EXPECT_EQ(node->kind, OrbitNodeKind::rendering);
        EXPECT_EQ(node->label, QString::fromUtf8(c.label)) << c.id;
        EXPECT_EQ(node->detail, QString::fromUtf8(c.detail)) << c.id;
        EXPECT_EQ(orbitInfo(graph, c.id).lines.value(0), QString::fromUtf8(c.line)) << c.id;
    }
    // The gathered renderings are listed with the more frequent first, and a count of 1 reads
    // "once".
    EXPECT_EQ(orbitInfo(graph, "r:more").lines, QStringList({"Also in your Bible:", "“dear” — 2 times", "“kindness” — once"}));
    EXPECT_EQ(orbitInfo(graph, "r:more").title, "2 other renderings");
    EXPECT_EQ(graph.edgeBetween("w", "r:more")->label, "Rendered 2 other ways, 3 times in all");
    EXPECT_EQ(graph.edgeBetween("w", "r:0")->label, "Rendered “love” 40 times");

    // "love" is met in John and, from the end, in a book the canon lacks; at most two verses
    // a rendering, so 1 Corinthians 13:4 comes only with "charity".
    const OrbitNode *wisdom = graph.byId("v:wisdom:3:9");
    ASSERT_TRUE(wisdom);
    EXPECT_EQ(wisdom->label, "wisdom 3:9");
    EXPECT_EQ(std::get<OrbitVersePayload>(wisdom->payload).bookLabel, "wisdom");
    EXPECT_EQ(graph.byId("v:john:13:35")->label, "John 13:35");
    const OrbitNode *corinthians = graph.byId("v:1-corinthians:13:4");
    ASSERT_TRUE(corinthians);
    EXPECT_EQ(corinthians->label, "1 Cor 13:4");
    // The verse text starts with a capital "Charity" and the rendering is in lower case, so the
    // match must ignore case.
    EXPECT_EQ(corinthians->detail, "“charity”");
    EXPECT_EQ(std::get<OrbitVersePayload>(corinthians->payload).why, "Rendered “charity” here.");
    // The verse also contains "love", but that rendering has already taken its two verses, so this
    // single edge is all it has.
    EXPECT_EQ(orbitEdgeLabels(graph, "v:1-corinthians:13:4"), QStringList({"r:1→v:1-corinthians:13:4 Rendered “charity” in this verse"}));
    EXPECT_EQ(graph.edgeBetween("r:0", "v:john:13:35")->label, "Rendered “love” in this verse");

    QStringList ids;
    for (const OrbitNode &node : graph.nodes()) {
        ids.append(node.id);
    }
    // Each rendering is followed directly by the verses it brought in, and the gathered node comes
    // last. "beloved" and "feast" occur in none of the verses and stand alone.
    EXPECT_EQ(ids, QStringList({"w", "r:0", "v:john:13:35", "v:wisdom:3:9", "r:1", "v:1-corinthians:13:4", "r:2", "r:3", "r:more"}));
}

// The verse contains "love" and "beloved". It must become one node with an edge from each
// rendering, not two nodes for the same place.
TEST(LexemeOrbitGraph, TwoRenderingsInOneVerseShareItsNode)
{
    LexemeOrbitInputs in = orbitAgape();
    in.renderedVerses = {orbitOccurrence("john", 21, 15, "lovest thou me more than these? ... thou knowest that I love thee; feed my beloved")};
    const OrbitGraph graph = buildLexemeOrbitGraph(in);
    EXPECT_EQ(orbitEdgeLabels(graph, "v:john:21:15"),
        QStringList({"r:0→v:john:21:15 Rendered “love” in this verse", "r:2→v:john:21:15 Rendered “beloved” in this verse"}));

    // Without a rendering total the share is left out; once of 50 reads "once".
    in.renderingTotal = 0;
    EXPECT_EQ(orbitInfo(buildLexemeOrbitGraph(in), "r:0").lines, QStringList({"Rendered this way 40 times in your Bible."}));
    in.renderingTotal = 50;
    // 1 of 50 is 2%.
    in.renderings = {{"love", 1}};
    EXPECT_EQ(orbitInfo(buildLexemeOrbitGraph(in), "r:0").lines, QStringList({"Rendered this way once in your Bible (2%)."}));
}

TEST(LexemeOrbitGraph, PeersAndCollocates)
{
    // No occurrence total is set and the transliteration is empty, so the centre has to show the
    // headword as its label and the bare number as its detail.
    LexemeOrbitInputs in;
    in.strongId = "H0430";
    in.headword = "אֱלֹהִים";
    in.transliteration = "";
    in.gloss = "God";
    in.renderedVerses = {orbitOccurrence("genesis", 1, 1, "In the beginning God created", {"H7225", "H1254", "H0430"})};
    in.renderings = {{"God", 10}};
    in.renderingTotal = 10;
    LexemeChip self{"H0430", "אֱלֹהִים", "elohim", "", "God", 2598, QStringLiteral("God"), std::nullopt};
    LexemeChip yhwh{"H3068", "יְהוָה", "YHWH", "", "LORD", 6000, std::nullopt, std::nullopt};
    LexemeChip el{"H0410", "אֵל", "el", "", "el", 200, std::nullopt, std::nullopt};
    LexemeChip adon{"H0113", "אָדוֹן", "", "", "lord", 300, std::nullopt, std::nullopt};
    LexemeChip theos{"G2316", "θεός", "theos", "", "God", 1300, std::nullopt, std::nullopt};
    // The word itself is in the group and must not become its own peer. The others are given out
    // of order: by count they rank 6000, 1300, 300 and 200, so "el" is the one left out.
    in.groupChips = QList<LexemeChip>{self, el, yhwh, adon, theos};
    // Collocates keep the order given here, counts 30, 8 and 50, so c:0 is the first one and not
    // the most frequent.
    in.collocates = {Collocate{"H1254", "בָּרָא", "bara", "to create, to make", MorphPos::verb, 30},
        Collocate{"H7225", "רֵאשִׁית", "", "beginning, chiefest", MorphPos::noun, 8},
        Collocate{"H0776", "אֶרֶץ", "erets", "land, earth, ground", MorphPos::noun, 50}};

    const OrbitGraph graph = buildLexemeOrbitGraph(in);
    EXPECT_EQ(graph.root().kind, OrbitNodeKind::hebrew);
    EXPECT_EQ(graph.root().label, "אֱלֹהִים");
    EXPECT_EQ(graph.root().detail, "H430");
    EXPECT_EQ(orbitInfo(graph, "w").lines, QStringList({"H430", "God"}));
    EXPECT_TRUE(orbitInfo(graph, "w").rightToLeft);

    // The three most frequent others, untitled group; the Greek one keeps its own flag.
    const struct
    {
        const char *id;
        const char *label;
        const char *detail;
        bool rightToLeft;
    } peers[] = {{"p:0", "YHWH", "H3068 · 6000×", true}, {"p:1", "theos", "G2316 · 1300×", false}, {"p:2", "אָדוֹן", "H113 · 300×", true}};
    for (const auto &c : peers) {
        const OrbitNode *node = graph.byId(c.id);
        ASSERT_TRUE(node) << c.id;
        EXPECT_EQ(node->label, QString::fromUtf8(c.label));
        EXPECT_EQ(node->detail, QString::fromUtf8(c.detail));
        EXPECT_EQ(orbitInfo(graph, c.id).rightToLeft, c.rightToLeft) << c.id;
        EXPECT_EQ(orbitInfo(graph, c.id).actionLabel, "Open in Lexicon");
        EXPECT_EQ(graph.edgeBetween("w", c.id)->label, "Word group — the same word group");
    }
    // There is no fourth peer, even though a fourth candidate exists.
    EXPECT_FALSE(graph.byId("p:3"));
    // The route keeps the number as stored, and the number in the visible lines is the shortened
    // form; for H3068 both look the same.
    EXPECT_EQ(orbitInfo(graph, "p:0").route, "/lexicon/H3068");
    EXPECT_EQ(orbitInfo(graph, "p:0").lines, QStringList({"YHWH · H3068", "LORD"}));

    // Glosses of 18 characters stay whole, 19 are cut to 17 and an ellipsis.
    EXPECT_EQ(graph.byId("c:0")->detail, "to create, to make");
    EXPECT_EQ(graph.byId("c:1")->detail, "beginning, chiefe…");
    EXPECT_EQ(graph.byId("c:1")->label, "רֵאשִׁית");
    EXPECT_EQ(graph.byId("c:2")->detail, "land, earth, grou…");
    EXPECT_EQ(orbitInfo(graph, "c:0").lines, QStringList({"bara · H1254", "to create, to make", "Appears near this word 30 times."}));
    // A collocate is tied to a shown verse when the verse's tokens carry its number. Genesis 1:1
    // in this fixture has H1254 but not H0776, so the next line expects no edge.
    EXPECT_EQ(graph.edgeBetween("c:0", "v:genesis:1:1")->label, "bara appears in this verse too");
    EXPECT_FALSE(graph.edgeBetween("c:2", "v:genesis:1:1"));

    // A group of the word alone adds no peer; a titled one names itself.
    in.groupChips = QList<LexemeChip>{self};
    EXPECT_FALSE(buildLexemeOrbitGraph(in).byId("p:0"));
    // With a single other word in the group, "el" now becomes p:0, although it was cut off above.
    in.groupChips = QList<LexemeChip>{self, el};
    in.groupTitle = "Names of God";
    const OrbitGraph titled = buildLexemeOrbitGraph(in);
    EXPECT_EQ(titled.edgeBetween("w", "p:0")->label, "Word group — Names of God");
    // The gloss of "el" is the same text as its transliteration and gets no line; the second line
    // is the group's title.
    EXPECT_EQ(orbitInfo(titled, "p:0").lines, QStringList({"el · H410", "Word group — Names of God"}));
}
