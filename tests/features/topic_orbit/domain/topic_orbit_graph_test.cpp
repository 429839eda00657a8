// The map of one topic: which passages, letters, hymns and related topics it places and
// how each link reads.

#include "features/topic_orbit/domain/orbit_layout.h"
#include "features/topic_orbit/domain/orbit_passages.h"
#include "features/topic_orbit/domain/topic_orbit_graph.h"
#include "services/topics/topic_scripture_queries.h"

#include <gtest/gtest.h>

namespace {

// Only the id and the name are filled in; the other fields keep their defaults, which is enough
// for a node's payload and label.
Topic orbitTopic(const char *id, const char *name)
{
    Topic topic;
    topic.id = QString::fromLatin1(id);
    topic.name = QString::fromLatin1(name);
    return topic;
}

// The title is made from the id, so "old" becomes "Letter old". A letter with no kind counts as
// merely tagged, the weakest of the three attestations after "word" and "definition". The short
// title and tradition stay unset unless a test sets them afterwards.
TopicLetterSummary orbitLetter(const char *id, const char *author, std::optional<int> year, std::optional<QString> kind = std::nullopt)
{
    TopicLetterSummary letter;
    letter.id = QString::fromLatin1(id);
    letter.title = QStringLiteral("Letter ") + letter.id;
    letter.author = QString::fromLatin1(author);
    letter.yearWritten = year;
    letter.attestationKind = std::move(kind);
    return letter;
}

// The title is a QString and not a C string so that a test can pass text whose exact length it has
// already checked.
TopicHymnSummary orbitHymn(const char *id, const QString &title, std::optional<QString> kind = std::nullopt)
{
    TopicHymnSummary hymn;
    hymn.id = QString::fromLatin1(id);
    hymn.title = title;
    hymn.attestationKind = std::move(kind);
    return hymn;
}

LetterScriptureRef citation(const char *letterId, const char *book, int chapter, int verse)
{
    return LetterScriptureRef{QString::fromLatin1(letterId), std::nullopt, QString::fromLatin1(book), chapter, verse, std::nullopt, std::nullopt, std::nullopt};
}

// The author count is what the map turns into "Cited by N". It is zero by default because verses
// from the scan, AI and confessional lists are described by their source instead.
TopicVerseRef verseRef(const char *book, int chapter, int verse, int authors = 0)
{
    return TopicVerseRef{QString::fromLatin1(book), chapter, verse, 0, authors, 0};
}

// Everything a test may set; by default a topic with nothing around it.
struct OrbitFixture
{
    Topic topic = orbitTopic("grace", "Grace");
    // Citations, scanned letters, AI suggestions and confessional verses are separate lists in
    // here, and they compete for the same passage places.
    TopicScriptureSources sources;
    QList<TopicLetterSummary> letters;
    QList<TopicHymnSummary> hymns;
    QList<LetterScriptureRef> references;
    // Keyed by letter id, with the ids of the topics each letter is tagged with. Shared counts
    // come from here and from hymnTopics.
    QHash<QString, QStringList> letterTopics;
    QHash<QString, QStringList> hymnTopics;
    // Looks up a topic by id. A tag whose id is absent here gets no related node, so a test that
    // wants another topic placed must insert it first.
    QHash<QString, Topic> topics{{"grace", orbitTopic("grace", "Grace")}, {"faith", orbitTopic("faith", "Faith")},
        {"hope", orbitTopic("hope", "Hope")}, {"love", orbitTopic("love", "Love")}};

    // Reads the fields as they stand at the call, so fill the fixture first. The inputs are given
    // by position; a field added in the middle of TopicOrbitInputs would shift the rest.
    std::shared_ptr<const OrbitGraph> build() const
    {
        return buildTopicOrbitGraph(TopicOrbitInputs{topic, sources, letters, hymns, references, letterTopics, hymnTopics, topics});
    }
};

// Keeps the graph's own order, so comparing the result checks the order of the nodes as well as
// which ones are there.
QStringList nodeIds(const OrbitGraph &graph)
{
    QStringList ids;
    for (const OrbitNode &node : graph.nodes()) {
        ids << node.id;
    }
    return ids;
}

// The id must exist and belong to a letter: the pointer is not checked, and std::get throws for
// another payload. The reference points into the graph, which must outlive its use.
const OrbitLetterPayload &letterPayload(const OrbitGraph &graph, const char *id)
{
    return std::get<OrbitLetterPayload>(graph.byId(QString::fromLatin1(id))->payload);
}

} // namespace

TEST(TopicOrbitGraph, NothingConnectedLeavesTheRootAlone)
{
    const auto graph = OrbitFixture{}.build();
    ASSERT_EQ(graph->nodes().size(), 1u);
    // Empty here means that nothing surrounds the root; the root itself is still a node.
    EXPECT_TRUE(graph->isEmpty());
    const OrbitNode &root = graph->root();
    EXPECT_EQ(root.id, QStringLiteral("t"));
    EXPECT_EQ(root.label, QStringLiteral("Grace"));
    EXPECT_EQ(root.detail, QStringLiteral("This topic"));
    EXPECT_EQ(std::get<OrbitTopicPayload>(root.payload).topicId, QStringLiteral("grace"));
}

// Each kind is offered more than it may place: ten passages for five places, five letters for
// four, four hymns for three, and six related topics for five.
TEST(TopicOrbitGraph, FullMapUsesItsIdsLimitsAndLayout)
{
    OrbitFixture f;
    // The author count rises with the chapter, so Romans 7:1 has the most. Romans 1:1 is still
    // expected first and 5:1 last, which shows that the given order decides and not the count.
    for (int chapter = 1; chapter <= 7; ++chapter) {
        f.sources.citations.append(verseRef("romans", chapter, 1, chapter));
    }
    f.sources.scanLetters.append(verseRef("john", 1, 1));
    f.sources.suggested.append(verseRef("titus", 2, 11));
    f.sources.confessional.append(verseRef("ephesians", 2, 8));
    const char *authors[] = {"Augustine", "Luther", "Calvin", "Owen", "Edwards"};
    for (int i = 0; i < 5; ++i) {
        // Kept in a variable because constData() is read again by the call below; the helper
        // copies the text into a QString.
        const QByteArray id = "l" + QByteArray::number(i);
        f.letters.append(orbitLetter(id.constData(), authors[i], 1500 + i));
        // The map's own topic is among the tags on purpose: it must not come back as a related
        // topic. Only four of these letters are placed, but all five count, hence "5 shared" for
        // Faith.
        f.letterTopics.insert(QString::fromLatin1(id), {"faith", "hope", "love", "grace"});
    }
    for (int i = 0; i < 4; ++i) {
        // The temporary byte array lives until the whole append statement ends, so its pointer is
        // valid while the helper copies it.
        f.hymns.append(orbitHymn(QByteArray("h" + QByteArray::number(i)).constData(), QStringLiteral("Hymn %1").arg(i)));
    }
    f.topics.insert("peace", orbitTopic("peace", "Peace"));
    f.topics.insert("joy", orbitTopic("joy", "Joy"));
    f.topics.insert("mercy", orbitTopic("mercy", "Mercy"));
    // Three more topics with one shared hymn each. With Faith, Hope and Love that makes six
    // candidates, one more than fits.
    f.hymnTopics.insert("h0", {"peace", "joy", "mercy"});

    const auto graph = f.build();
    // A node's id is a letter for its kind and its place within that kind, counted from zero. The
    // ids say nothing about which letter or hymn sits there; the payload does.
    EXPECT_EQ(nodeIds(*graph), QStringList({"t", "p:0", "p:1", "p:2", "p:3", "p:4", "l:0", "l:1", "l:2", "l:3", "h:0", "h:1", "h:2",
                                   "r:0", "r:1", "r:2", "r:3", "r:4"}));
    // Seven cited chapters fill the five passages; the scan, AI and confessional lists wait.
    EXPECT_EQ(graph->byId("p:0")->label, QStringLiteral("Rom 1:1"));
    EXPECT_EQ(graph->byId("p:4")->label, QStringLiteral("Rom 5:1"));
    EXPECT_EQ(graph->byId("r:0")->label, QStringLiteral("Faith"));
    EXPECT_EQ(graph->byId("r:0")->detail, QStringLiteral("5 shared"));

    // Lays out a copy of the finished graph with the seed taken from the topic's id. Equal
    // positions show that the builder used this same seed and these same distances, and that
    // running the layout over nodes already placed changes nothing.
    OrbitGraph again("t", graph->nodes(), graph->edges());
    layoutOrbitGraph(again, stableSeed(QStringLiteral("grace")), {0, 250, 360});
    for (std::size_t i = 0; i < graph->nodes().size(); ++i) {
        EXPECT_EQ(graph->nodes()[i].position, again.nodes()[i].position) << i;
    }
    // The comparison above would also hold if the layout moved nothing, so this asks for a letter
    // well away from the origin.
    EXPECT_GT(graph->byId("l:0")->position.length(), 200.0);
}

TEST(TopicOrbitGraph, PassageLabelsAndLinks)
{
    OrbitFixture f;
    // Ephesians has more authors but is listed second, and it stays second as p:1.
    f.sources.citations = {verseRef("romans", 5, 8, 1), verseRef("ephesians", 2, 8, 3)};
    f.sources.scanLetters = {verseRef("john", 3, 16)};
    f.sources.suggested = {verseRef("titus", 2, 11)};
    const auto graph = f.build();
    ASSERT_EQ(nodeIds(*graph), QStringList({"t", "p:0", "p:1", "p:2", "p:3"}));
    // The detail is the short text on the node, while the reason goes into the sentence on the
    // link. They differ only for citations, where the link adds "author" or "authors" according to
    // the number.
    const struct
    {
        const char *id;
        const char *detail;
        const char *why;
        // Only a suggested verse marks its link as AI-tagged. One found by scanning letters
        // mentions the AI scan in its text but leaves the mark off.
        bool ai;
    } cases[] = {
        {"p:0", "Cited by 1", "Cited by 1 author", false},
        {"p:1", "Cited by 3", "Cited by 3 authors", false},
        {"p:2", "From your AI scan", "From your AI scan", false},
        {"p:3", "AI-tagged", "AI-tagged", true},
    };
    for (const auto &c : cases) {
        const OrbitNode *node = graph->byId(QString::fromLatin1(c.id));
        ASSERT_NE(node, nullptr) << c.id;
        EXPECT_EQ(node->detail, QString::fromLatin1(c.detail)) << c.id;
        const OrbitEdge *edge = graph->edgeBetween("t", node->id);
        ASSERT_NE(edge, nullptr) << c.id;
        EXPECT_EQ(edge->aiTagged, c.ai) << c.id;
        // The expected sentence comes from the same function the domain offers, so this checks
        // which reason, passage and topic go into it and not its wording.
        EXPECT_EQ(edge->label, whyPassageTopic(QString::fromLatin1(c.why), node->label, QStringLiteral("Grace"))) << c.id;
    }
}

TEST(TopicOrbitGraph, LetterChoiceAndOrder)
{
    // In the third case all three letters are by Owen, and the 1800 letter wins because "word"
    // ranks above "definition" and a plain tag, whatever the year. In the fourth, five authors
    // compete for four places: the plainly tagged letter of 300 drops out though it is the oldest,
    // and the rest read 1200, 1500, 1900 and undated.
    const struct
    {
        const char *name;
        QList<TopicLetterSummary> letters;
        QList<LetterScriptureRef> references;
        // Expected letter ids in the order shown, which is by year, and not in the order in which
        // they were chosen.
        QStringList placed;
    } cases[] = {
        {"a letter citing a passage beats an older one using the word",
            {orbitLetter("old", "Augustine", 400, "word"), orbitLetter("cites", "Calvin", 1550)}, {citation("cites", "romans", 5, 8)},
            {"old", "cites"}},
        {"a citing letter takes the author's one place",
            {orbitLetter("first", "John Calvin", 1536, "word"), orbitLetter("second", "John Calvin", 1559)},
            {citation("second", "romans", 5, 8)}, {"second"}},
        {"word, then definition, then tagged; one per author",
            {orbitLetter("tagged", "Owen", 1600), orbitLetter("def", "Owen", 1700, "definition"), orbitLetter("word", "Owen", 1800, "word")},
            {}, {"word"}},
        {"four placed, shown by year, undated last",
            {orbitLetter("a", "A", std::nullopt, "word"), orbitLetter("b", "B", 1900, "word"), orbitLetter("c", "C", 1200, "word"),
                orbitLetter("d", "D", 1500, "definition"), orbitLetter("e", "E", 300)},
            {}, {"c", "d", "b", "a"}},
        {"a reference of a verse not chosen cites nothing",
            {orbitLetter("old", "Augustine", 400, "word"), orbitLetter("other", "Calvin", 1550, "definition")},
            {citation("other", "john", 3, 16)}, {"old", "other"}},
    };
    for (const auto &c : cases) {
        OrbitFixture f;
        // Romans 5:8 is the only passage on every map here, so a citation of it counts and the one
        // of John 3:16 in the last case does not.
        f.sources.citations = {verseRef("romans", 5, 8, 2)};
        f.letters = c.letters;
        f.references = c.references;
        const auto graph = f.build();
        QStringList placed;
        // Node ids give only the place, so the letter's own id is read from the payload. A place
        // that is not filled yields null and is skipped, which makes the list shorter.
        for (int i = 0; i < 4; ++i) {
            if (const OrbitNode *node = graph->byId(QStringLiteral("l:%1").arg(i))) {
                placed << std::get<OrbitLetterPayload>(node->payload).id;
            }
        }
        EXPECT_EQ(placed, c.placed) << c.name;
    }
}

// By year the letters are placed as Ignatius (107), Calvin (1536) and the undated one, so they
// become l:0, l:1 and l:2 whatever their order in the input.
TEST(TopicOrbitGraph, LetterNodesExplainTheirLinks)
{
    OrbitFixture f;
    f.sources.citations = {verseRef("romans", 5, 8, 2), verseRef("john", 3, 16, 1)};
    TopicLetterSummary calvin = orbitLetter("inst", "John Calvin", 1536, "word");
    // The short title takes the place of "Letter inst" in the payload.
    calvin.shortTitle = QStringLiteral("Institutes");
    calvin.tradition = QStringLiteral("Reformed");
    f.letters = {calvin, orbitLetter("ign", "Ignatius of Antioch", 107, "definition"), orbitLetter("anon", "", std::nullopt)};
    // John 3:16 is the second passage, so Calvin's link goes to p:1. Ephesians 1:1 is not on the
    // map and gives Ignatius no link to a passage.
    f.references = {citation("inst", "john", 3, 16), citation("ign", "ephesians", 1, 1)};
    f.letterTopics.insert("inst", {"faith"});
    const auto graph = f.build();

    const OrbitLetterPayload &ignatius = letterPayload(*graph, "l:0");
    EXPECT_EQ(ignatius.why, QStringLiteral("Teaches the idea without the word."));
    // The label is a short form of the author: "Ignatius of Antioch" gives "Ignatius" and "John
    // Calvin" gives "Calvin".
    EXPECT_EQ(graph->byId("l:0")->label, QStringLiteral("Ignatius"));
    EXPECT_EQ(graph->byId("l:0")->detail, QStringLiteral("AD 107"));
    const OrbitLetterPayload &institutes = letterPayload(*graph, "l:1");
    EXPECT_EQ(institutes.title, QStringLiteral("Institutes"));
    EXPECT_EQ(institutes.tradition, QStringLiteral("Reformed"));
    EXPECT_EQ(institutes.why, QStringLiteral("Uses the word \u201CGrace\u201D."));
    EXPECT_EQ(graph->edgeBetween("t", "l:1")->label, whyLetterTopic("Calvin", "Grace", QStringLiteral("word")));
    EXPECT_EQ(graph->edgeBetween("l:1", "p:1")->label, QStringLiteral("Calvin cites John 3:16 in this letter"));
    // Null means that no link exists: Romans 5:8 is on the map, but this letter does not cite it.
    EXPECT_EQ(graph->edgeBetween("l:1", "p:0"), nullptr);
    // No kind is passed for Faith, because the letter's attestation speaks of the map's own topic
    // and not of the other topics it is tagged with.
    EXPECT_EQ(graph->edgeBetween("l:1", "r:0")->label, whyLetterTopic("Calvin", "Faith"));
    const OrbitNode *anonymous = graph->byId("l:2");
    // With neither author nor year, both the label and the detail fall back to "Letter".
    EXPECT_EQ(anonymous->label, QStringLiteral("Letter"));
    EXPECT_EQ(anonymous->detail, QStringLiteral("Letter"));
    EXPECT_EQ(std::get<OrbitLetterPayload>(anonymous->payload).why, QStringLiteral("Tagged with this topic."));
}

// The "word" hymn comes first, then the "definition" one, then plain tags in the order given. That
// leaves the last place to h0, and h3 is left out.
TEST(TopicOrbitGraph, HymnsByAttestationWithShortenedTitles)
{
    OrbitFixture f;
    const QString twenty = QStringLiteral("Amazing grace, how s");
    const QString twentyOne = QStringLiteral("Come thou fount of ev");
    // The two titles sit on either side of the length limit, so their lengths are checked first; a
    // small edit to the text would otherwise stop testing the limit.
    ASSERT_EQ(twenty.size(), 20);
    ASSERT_EQ(twentyOne.size(), 21);
    TopicHymnSummary full = orbitHymn("h1", twentyOne, "word");
    full.author = QStringLiteral("Robert Robinson");
    full.firstLine = QStringLiteral("Come, thou Fount of every blessing");
    f.hymns = {orbitHymn("h0", QStringLiteral("Tagged only")), full, orbitHymn("h2", twenty, "definition"), orbitHymn("h3", "Also tagged")};
    f.hymnTopics.insert("h0", {"hope"});
    const auto graph = f.build();
    ASSERT_EQ(nodeIds(*graph), QStringList({"t", "h:0", "h:1", "h:2", "r:0"}));
    // One character too many costs two: 19 are kept and the ellipsis brings the label back to 20.
    // The payload keeps the whole title for the card.
    EXPECT_EQ(graph->byId("h:0")->label, twentyOne.left(19) + QStringLiteral("\u2026"));
    EXPECT_EQ(graph->byId("h:0")->detail, QStringLiteral("Hymn"));
    const auto &payload = std::get<OrbitHymnPayload>(graph->byId("h:0")->payload);
    EXPECT_EQ(payload.title, twentyOne);
    EXPECT_EQ(payload.author, QStringLiteral("Robert Robinson"));
    EXPECT_EQ(payload.firstLine, QStringLiteral("Come, thou Fount of every blessing"));
    EXPECT_EQ(graph->edgeBetween("t", "h:0")->label, QStringLiteral("This hymn uses the word \u201CGrace\u201D"));
    EXPECT_EQ(graph->byId("h:1")->label, twenty);
    // This hymn's kind is "definition", yet its link reads like a plain tag; of the hymns here
    // only the "word" one has a sentence of its own.
    EXPECT_EQ(graph->edgeBetween("t", "h:1")->label, QStringLiteral("This hymn is tagged Grace"));
    EXPECT_EQ(graph->byId("h:2")->label, QStringLiteral("Tagged only"));
    // Hope is a tag of h0, which is shown third, so the link starts at h:2.
    EXPECT_EQ(graph->edgeBetween("h:2", "r:0")->label, QStringLiteral("This hymn is tagged Hope"));
}

TEST(TopicOrbitGraph, RelatedTopicsCountEveryLetterAndHymn)
{
    OrbitFixture f;
    // Five letters by one author: one is placed, all five count.
    for (int i = 0; i < 5; ++i) {
        const QByteArray id = "l" + QByteArray::number(i);
        f.letters.append(orbitLetter(id.constData(), "Luther", 1520 + i));
        // "grace" is the map's own topic and "unknown" is not in the topic lookup, so neither may
        // become a node.
        f.letterTopics.insert(QString::fromLatin1(id), {"grace", "faith", "unknown"});
    }
    f.letterTopics["l0"].append("love");
    f.hymns = {orbitHymn("h0", "Hymn")};
    // Hope is listed twice on one hymn and must still count once.
    f.hymnTopics.insert("h0", {"faith", "hope", "hope"});
    const auto graph = f.build();
    ASSERT_EQ(nodeIds(*graph), QStringList({"t", "l:0", "h:0", "r:0", "r:1", "r:2"}));
    EXPECT_EQ(graph->byId("r:0")->label, QStringLiteral("Faith"));
    // Five letters and one hymn carry Faith, which makes 6. Love and Hope share one work each;
    // Love, which comes from a letter, is expected before Hope, which comes from a hymn.
    EXPECT_EQ(graph->byId("r:0")->detail, QStringLiteral("6 shared"));
    EXPECT_EQ(graph->edgeBetween("t", "r:0")->label, QStringLiteral("Tagged together on 6 letters and hymns"));
    EXPECT_EQ(std::get<OrbitTopicPayload>(graph->byId("r:0")->payload).why, QStringLiteral("Tagged together on 6 letters and hymns."));
    EXPECT_EQ(graph->byId("r:1")->label, QStringLiteral("Love"));
    const OrbitNode *once = graph->byId("r:2");
    EXPECT_EQ(once->label, QStringLiteral("Hope"));
    EXPECT_EQ(once->detail, QStringLiteral("1 shared"));
    EXPECT_EQ(std::get<OrbitTopicPayload>(once->payload).topicId, QStringLiteral("hope"));
    // A count of one takes the singular. The payload's sentence ends with a full stop, while the
    // same words on the link do not.
    EXPECT_EQ(std::get<OrbitTopicPayload>(once->payload).why, QStringLiteral("Tagged together on 1 letter or hymn."));
    EXPECT_EQ(graph->edgeBetween("t", "r:2")->label, QStringLiteral("Tagged together on 1 letter or hymn"));
    // Only the letter l0 is tagged Love, so this link also shows that the earliest of the five,
    // from 1520, took the author's one place.
    EXPECT_NE(graph->edgeBetween("l:0", "r:1"), nullptr);
    // Hope is shared only through the hymn, so the placed letter has no link to it.
    EXPECT_EQ(graph->edgeBetween("l:0", "r:2"), nullptr);
    EXPECT_NE(graph->edgeBetween("h:0", "r:2"), nullptr);
}
