#include "features/lexicon/application/root_family_orbit.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const Color kFamilyAccent = Color::rgb(0x7A4FD0);

// Builds a Greek word from a number. The id is padded to four digits and the texts are not: 25
// gives G0025, λ25, t25 and g25, so an expected label shows which field it was made from.
RootFamilyMember familyWord(int number, std::optional<QString> parent = std::nullopt, qint64 flags = 0, qint64 occurrences = 2)
{
    const QString id = QStringLiteral("G%1").arg(number, 4, 10, QLatin1Char('0'));
    return RootFamilyMember{id, QStringLiteral("λ%1").arg(number), QStringLiteral("t%1").arg(number), QStringLiteral("g%1").arg(number),
        occurrences, flags, std::move(parent)};
}

// `count` listed words G1001…, each derived from G1001, the root word.
RootFamily familyOfSize(int count)
{
    RootFamily family;
    family.rootId = "G1001";
    for (int i = 1; i <= count; ++i) {
        // The first word is the root and gets no parent; the others all name it.
        family.members.append(familyWord(1000 + i, i == 1 ? std::nullopt : std::optional<QString>("G1001")));
    }
    return family;
}

// Returns the node's info panel, or an empty one if the node is missing or carries another
// payload, so a wrong graph fails on a text and does not crash the test. The reference points into
// the graph, which must outlive it.
const OrbitInfoPayload &familyInfo(const OrbitGraph &graph, const QString &id)
{
    // Static because a reference to it is returned.
    static const OrbitInfoPayload none;
    const OrbitNode *node = graph.byId(id);
    return node && std::holds_alternative<OrbitInfoPayload>(node->payload) ? std::get<OrbitInfoPayload>(node->payload) : none;
}

// Finds the first edge in the given direction, parent to child. The two texts in brackets tell a
// missing edge from one without a label, and neither matches an expected label.
QString familyEdge(const OrbitGraph &graph, const QString &from, const QString &to)
{
    for (const OrbitEdge &edge : graph.edges()) {
        if (edge.from == from && edge.to == to) {
            return edge.label.value_or(QStringLiteral("(no label)"));
        }
    }
    return QStringLiteral("(no edge)");
}

int familyWordNodes(const OrbitGraph &graph)
{
    int words = 0;
    for (const OrbitNode &node : graph.nodes()) {
        // Counts word nodes by the first letter of their id, which leaves out "more" and "root".
        // The || binds tighter than the conditional, so either letter adds one.
        words += node.id.startsWith('G') || node.id.startsWith('H') ? 1 : 0;
    }
    return words;
}

} // namespace

TEST(RootFamilyOrbit, ThirtyWordsShowTwentyFourAndTheFocusAndFoldTheRest)
{
    const RootFamily family = familyOfSize(30);
    // The first 24 words are G1001 to G1024. The focus G1028 is not among them and is added as the
    // 25th, which leaves 30 - 25 = 5 to fold.
    const OrbitGraph graph = buildRootFamilyOrbitGraph("G1028", kFamilyAccent, family);

    EXPECT_EQ(graph.rootId(), "G1001");
    EXPECT_EQ(familyWordNodes(graph), 25);
    EXPECT_EQ(graph.nodes().at(24).id, "G1028");
    EXPECT_EQ(graph.nodes().back().id, "more");
    const OrbitNode *more = graph.byId("more");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->label, "+5 more");
    EXPECT_EQ(more->detail, "words");
    EXPECT_EQ(more->kind, OrbitNodeKind::greek);
    const OrbitInfoPayload &info = familyInfo(graph, "more");
    EXPECT_EQ(info.title, "5 more words on this root");
    // The folded words keep family order, and G1028 is missing from them because it has a node of
    // its own.
    EXPECT_EQ(info.lines, QStringList({"λ1025 — g1025", "λ1026 — g1026", "λ1027 — g1027", "λ1029 — g1029", "λ1030 — g1030",
                              "The list view has every one of them."}));
    EXPECT_EQ(info.route, std::nullopt);
    EXPECT_FALSE(info.rightToLeft);
    EXPECT_EQ(familyEdge(graph, "G1001", "more"), "5 more words on the same root");
    // Every shown word hangs from its parent, the root word.
    EXPECT_EQ(familyEdge(graph, "G1001", "G1028"), "Derived from t1001");
    // 24 edges for the 25 shown words, since the root has none, and one for "more".
    EXPECT_EQ(graph.edges().size(), 25u);
}

TEST(RootFamilyOrbit, AnOverflowOfThirteenListsTwelveAndCountsTheLast)
{
    // The root word stands 31st: it is shown after the first 24 so the map keeps its centre.
    RootFamily family = familyOfSize(38);
    // Puts G1001 at index 30, so the first 24 are now G1002 to G1025. The focus G1002 is one of
    // them, and the root is the 25th word shown.
    family.members.move(0, 30);
    // After the move, index 25 holds G1027; doing this first would clear the gloss of G1026.
    family.members[25].gloss.clear();
    const OrbitGraph graph = buildRootFamilyOrbitGraph("G1002", std::nullopt, family);

    EXPECT_EQ(graph.root().id, "G1001");
    EXPECT_EQ(familyWordNodes(graph), 25);
    EXPECT_EQ(graph.byId("more")->label, "+13 more");
    const QStringList lines = familyInfo(graph, "more").lines;
    // 38 - 25 = 13 words are folded, G1026 to G1038. Twelve get a line, one line counts the last,
    // and one closes the list: 14.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.first(), "λ1026 — g1026");
    // A word without a gloss is its lemma alone.
    EXPECT_EQ(lines.at(1), "λ1027");
    EXPECT_EQ(lines.at(11), "λ1037 — g1037");
    EXPECT_EQ(lines.at(12), "and 1 more.");
    EXPECT_EQ(lines.at(13), "The list view has every one of them.");
}

TEST(RootFamilyOrbit, AFamilyWithoutARootHangsItsWordsFromAnUnusedRoot)
{
    RootFamily family;
    family.rootKey = "ἀγαπ-";
    // Four ways to reach the centre: no parent, a shown parent, a parent that is not in the
    // family, and a name without a parent. No root id is set.
    family.members = {familyWord(25), familyWord(26, "G0025"), familyWord(27, "G9999"), familyWord(28, std::nullopt, RootFamilyMember::kName)};
    const OrbitGraph graph = buildRootFamilyOrbitGraph("G0026", kFamilyAccent, family);

    EXPECT_EQ(graph.rootId(), "root");
    const OrbitNode &root = graph.nodes().front();
    EXPECT_EQ(root.id, "root");
    EXPECT_EQ(root.kind, OrbitNodeKind::greek);
    // The label stays general although the family has a root key.
    EXPECT_EQ(root.label, "unused root");
    EXPECT_EQ(root.detail, "4 words");
    const OrbitInfoPayload &info = familyInfo(graph, "root");
    EXPECT_EQ(info.title, "An unused root");
    EXPECT_EQ(info.lines, QStringList({"Scripture never uses this root as a word of its own; these 4 words are built on it."}));
    EXPECT_EQ(info.route, std::nullopt);
    EXPECT_EQ(info.actionLabel, std::nullopt);

    EXPECT_EQ(familyEdge(graph, "root", "G0025"), "Derived from the root");
    EXPECT_EQ(familyEdge(graph, "G0025", "G0026"), "Derived from t25");
    // A parent the family does not show falls back to the root.
    EXPECT_EQ(familyEdge(graph, "root", "G0027"), "Derived from the root");
    EXPECT_EQ(familyEdge(graph, "root", "G0028"), "Name built on the root");
    EXPECT_EQ(graph.byId("more"), nullptr);
    EXPECT_EQ(graph.nodes().size(), 5u);
}

TEST(RootFamilyOrbit, AnUnlistedFocusBringsItsChainUpToTheFamily)
{
    // 26 listed words; the focus is a name two links below the 26th, which is not among
    // the first 24.
    RootFamily family = familyOfSize(26);
    // The chain runs from the focus G3002 over G3001 to the listed G1026. Zero and three
    // occurrences show the detail text without and with a count.
    family.unlisted = {familyWord(3001, "G1026", RootFamilyMember::kName, 0), familyWord(3002, "G3001", RootFamilyMember::kName, 3)};
    const OrbitGraph graph = buildRootFamilyOrbitGraph("G3002", kFamilyAccent, family);

    QStringList tail;
    for (std::size_t i = 24; i < graph.nodes().size(); ++i) {
        tail.append(graph.nodes()[i].id);
    }
    // After the first 24 come the listed word the chain hangs from, then the chain from the family
    // outwards, so a parent stands before its child, and "more" last.
    EXPECT_EQ(tail, QStringList({"G1026", "G3001", "G3002", "more"}));
    // Of the 26 listed words 25 are shown, which leaves G1025. The two unlisted names do not enter
    // the count.
    EXPECT_EQ(graph.byId("more")->label, "+1 more");

    const OrbitNode *focus = graph.byId("G3002");
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->color, kFamilyAccent);
    EXPECT_EQ(focus->detail, "this word · name · 3×");
    const OrbitInfoPayload &info = familyInfo(graph, "G3002");
    // The focus gets no link to itself, while the name next to it links to its lexicon page.
    EXPECT_EQ(info.route, std::nullopt);
    EXPECT_EQ(info.lines, QStringList({"t3002 · G3002", "g3002", "Occurs 3 times.", "A name built on this root, not counted among its words."}));
    EXPECT_EQ(familyEdge(graph, "G1026", "G3001"), "Name built on t1026");
    EXPECT_EQ(familyEdge(graph, "G3001", "G3002"), "Name built on t3001");
    // Other words keep their own colour and open in the lexicon.
    EXPECT_EQ(graph.byId("G3001")->color, std::nullopt);
    EXPECT_EQ(graph.byId("G3001")->detail, "name");
    EXPECT_EQ(familyInfo(graph, "G3001").route, "/lexicon/G3001");
    EXPECT_EQ(familyInfo(graph, "G3001").actionLabel, "Open in Lexicon");
}

TEST(RootFamilyOrbit, RolesNotesAndEdgeLabelsFollowTheFlags)
{
    RootFamily family;
    family.rootId = "H0001";
    // Makes a Hebrew word by changing the first letter of the id; the lemma, transliteration and
    // gloss stay those of familyWord.
    auto hebrew = [](int number, std::optional<QString> parent, qint64 flags, qint64 occurrences) {
        RootFamilyMember word = familyWord(number, std::move(parent), flags, occurrences);
        word.id[0] = QLatin1Char('H');
        return word;
    };
    family.members = {
        hebrew(1, std::nullopt, 0, 10),
        hebrew(2, "H0001", RootFamilyMember::kBorrowed, 1),
        familyWord(3, "H0001", RootFamilyMember::kBorrowed, 0),
        hebrew(4, "H0001", RootFamilyMember::kCompound, 2),
        hebrew(5, "H0001", RootFamilyMember::kAramaic, 2),
        hebrew(6, "H0002", RootFamilyMember::kName | RootFamilyMember::kCompound, 2),
    };
    // H0002 loses its transliteration, which shows in two places: the edge to H0006 falls back to
    // the lemma λ2, and the first line of its own panel is the bare id.
    family.members[1].transliteration.clear();
    const OrbitGraph graph = buildRootFamilyOrbitGraph("H0004", kFamilyAccent, family);

    struct Case
    {
        QString id;
        QString from;
        QString edge;
        QString detail;
        QString note;
    };
    // H0006 carries two flags, name and compound, and the name wins in edge, detail and note. The
    // focus H0004 has "this word" put before its other tags. The count tag is left out for G0003,
    // which has no occurrences.
    const Case cases[] = {
        // A borrowed form of the same language still says so in its tags, not its edge.
        {"H0002", "H0001", "Derived from t1", "Hebrew form · 1×", "Borrowed across the language line: the Hebrew form of a word in this family."},
        {"G0003", "H0001", "Greek form of t1", "Greek form", "Borrowed across the language line: the Greek form of a word in this family."},
        {"H0004", "H0001", "Built on t1", "this word · compound · 2×", "A compound: two parts, filed under its head."},
        {"H0005", "H0001", "Aramaic twin of t1", "Aramaic · 2×", "The Aramaic word Strong's ties to this Hebrew root."},
        // A parent without transliteration is named by its lemma.
        {"H0006", "H0002", "Name built on λ2", "name · 2×", "A name built on this root, not counted among its words."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(familyEdge(graph, c.from, c.id), c.edge);
        EXPECT_EQ(graph.byId(c.id)->detail, c.detail);
        // The note is the panel's last line, after the id, the gloss and the count.
        EXPECT_EQ(familyInfo(graph, c.id).lines.last(), c.note);
    }

    const OrbitNode &root = graph.root();
    EXPECT_EQ(root.kind, OrbitNodeKind::hebrew);
    EXPECT_EQ(root.detail, "root · 10×");
    EXPECT_TRUE(familyInfo(graph, "H0001").rightToLeft);
    // The panel shows the id without its padding zeros: H0001 reads H1.
    EXPECT_EQ(familyInfo(graph, "H0001").lines, QStringList({"t1 · H1", "g1", "Occurs 10 times.", "The root the family is built on."}));
    // Once is "once"; no uses give neither the count tag nor the line.
    EXPECT_EQ(familyInfo(graph, "H0002").lines, QStringList({"H2", "g2", "Occurs once.", familyInfo(graph, "H0002").lines.last()}));
    // Id line, gloss and note; with no occurrences the count line is gone.
    EXPECT_EQ(familyInfo(graph, "G0003").lines.size(), 3);
    EXPECT_FALSE(familyInfo(graph, "G0003").rightToLeft);
    EXPECT_EQ(graph.byId("G0003")->kind, OrbitNodeKind::greek);
    // The root word has no edge of its own.
    EXPECT_EQ(graph.edges().size(), 5u);
}

TEST(RootFamilyOrbit, TheSameFamilyAndFocusGiveTheSameMap)
{
    const RootFamily family = familyOfSize(30);
    const OrbitGraph first = buildRootFamilyOrbitGraph("G1028", kFamilyAccent, family);
    const OrbitGraph second = buildRootFamilyOrbitGraph("G1028", kFamilyAccent, family);
    ASSERT_EQ(first.nodes().size(), second.nodes().size());
    // Guards the comparison: two maps with every node left at the centre would also be equal.
    bool moved = false;
    for (std::size_t i = 0; i < first.nodes().size(); ++i) {
        EXPECT_EQ(first.nodes()[i].position, second.nodes()[i].position) << first.nodes()[i].id.toStdString();
        moved = moved || !(first.nodes()[i].position == Vec3());
    }
    EXPECT_TRUE(moved);
    // The root word stays at the centre, so at least one other node has to have moved.
    EXPECT_EQ(first.root().position, Vec3());
}

TEST(RootFamilyOrbit, TheGeneratedFamiliesOfAgapeAndOfTheLargestRoot)
{
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QLatin1Char('/') + RootFamilyIndex::kAssetPath)) {
        GTEST_SKIP() << "the assets were not generated";
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    RootFamilyIndexStore store(&assets);
    const RootFamilyIndex::Shared index = TestSupport::runTask(store.load());
    const RootFamily *agape = index->familyFor("G0026");
    ASSERT_NE(agape, nullptr);
    ASSERT_NE(agape->root(), nullptr);
    const OrbitGraph graph = buildRootFamilyOrbitGraph("G0026", kFamilyAccent, *agape);
    EXPECT_EQ(graph.root().id, agape->root()->id);
    EXPECT_EQ(graph.byId("G0026")->color, kFamilyAccent);
    // The parent comes from the generated data, so the edge is checked only when the word hangs
    // directly from the root.
    if (agape->memberFor("G0026")->parent == agape->root()->id) {
        EXPECT_EQ(familyEdge(graph, graph.rootId(), "G0026"), "Derived from " + agape->root()->transliteration);
    }

    // However large a family, its map holds at most 24 listed words, the focus and "more".
    const RootFamily *largest = nullptr;
    for (const RootFamily &family : index->families) {
        // The strict comparison keeps the first of several equally large families.
        if (!largest || family.members.size() > largest->members.size()) {
            largest = &family;
        }
    }
    ASSERT_NE(largest, nullptr);
    // Above 30 members, the last one cannot be among the first 24, and some words are left to
    // fold.
    ASSERT_GT(largest->members.size(), 30);
    const OrbitGraph big = buildRootFamilyOrbitGraph(largest->members.last().id, std::nullopt, *largest);
    // The first 24 and the last member, which is the focus. The label of "more" then counts all
    // listed words but these 25.
    EXPECT_EQ(familyWordNodes(big), 25);
    EXPECT_EQ(big.byId("more")->label, QStringLiteral("+%1 more").arg(largest->members.size() - 25));
    EXPECT_FALSE(big.root().id.isEmpty());
}
