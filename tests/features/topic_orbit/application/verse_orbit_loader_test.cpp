// The orbit of one verse as the loader builds it from its sources: which topics are
// placed, the passages and letters around them, every link's sentence, the layout's seed
// and what runs at the same time.

#include "features/topic_orbit/application/verse_orbit_loader.h"

#include "features/topic_orbit/domain/orbit_layout.h"
#include "scripted_verse_orbit_sources.h"
#include "test_support.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

Topic loaderTopic(const QString &id, const QString &name)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = QStringLiteral("#3366CC");
    return topic;
}

// A repeated id would keep the later topic, since insert() replaces the value.
QHash<QString, Topic> loaderTopics(const QList<Topic> &topics)
{
    QHash<QString, Topic> byId;
    for (const Topic &topic : topics) {
        byId.insert(topic.id, topic);
    }
    return byId;
}

// The defaults describe a cited passage; an AI-tagged one needs both the label and the flag, as
// neither is derived from the other here.
OrbitPassageCandidate loaderPassage(const char *book, int chapter, int verse, const char *label = "Cited", bool ai = false)
{
    return OrbitPassageCandidate{TopicVerseRef{QString::fromLatin1(book), chapter, verse, 0, 0, 0}, QString::fromLatin1(label), ai};
}

// An empty author and a null year are allowed, and the first test uses both to reach the fallback
// texts.
Letter loaderLetter(const char *id, const char *author, std::optional<int> year, const char *title = "A letter")
{
    Letter letter;
    letter.id = QString::fromLatin1(id);
    letter.title = QString::fromLatin1(title);
    letter.author = QString::fromLatin1(author);
    letter.yearWritten = year;
    letter.tradition = QStringLiteral("Reformed");
    return letter;
}

// A null verse makes the reference cover the whole chapter, which the loader must match to a
// placed verse of that chapter.
LetterScriptureRef loaderRef(const char *letter, const char *book, int chapter, std::optional<int> verse)
{
    LetterScriptureRef ref;
    ref.letterId = QString::fromLatin1(letter);
    ref.bookId = QString::fromLatin1(book);
    ref.chapterStart = chapter;
    ref.verseStart = verse;
    return ref;
}

// Writes each node as "id label / detail" in graph order, so one list comparison checks the texts
// and the order of placement together.
QStringList loaderNodes(const OrbitGraph &graph)
{
    QStringList out;
    for (const OrbitNode &node : graph.nodes()) {
        out << node.id + QStringLiteral(" ") + node.label + QStringLiteral(" / ") + node.detail;
    }
    return out;
}

// Writes each link as "from>to: label", with " ai" before the colon for an AI-tagged one. A
// missing label prints like an empty one.
QStringList loaderEdges(const OrbitGraph &graph)
{
    QStringList out;
    for (const OrbitEdge &edge : graph.edges()) {
        out << edge.from + QStringLiteral(">") + edge.to + (edge.aiTagged ? QStringLiteral(" ai: ") : QStringLiteral(": ")) + edge.label.value_or(QString());
    }
    return out;
}

// Loads John 3:16 to the end. known is the lookup that gives topic ids their names, while user
// holds the topics the user put on this verse.
VerseOrbitResult loadJohn316(ScriptedVerseOrbitSources &sources, const QList<Topic> &known, const QList<Topic> &user)
{
    return runTask(loadVerseOrbitGraph(sources, QStringLiteral("john"), QStringLiteral("John"), 3, loaderTopics(known), user, 16));
}

} // namespace

// One scripted verse that touches each kind of node and link at once. The node and edge lists are
// compared whole, so an extra, missing or reordered entry fails as well as a wrong sentence.
TEST(VerseOrbitLoader, BuildsTheVerseItsTopicsPassagesAndLettersWithEverySentence)
{
    const Topic grace = loaderTopic("grace", "Grace");
    const Topic love = loaderTopic("love", "Love");
    const Topic faith = loaderTopic("faith", "Faith");
    ScriptedVerseOrbitSources sources;
    // love is added first but comes from "llm", and it must still be placed after the two cited
    // topics.
    sources.topics.keepStrongest(QStringLiteral("love"), QStringLiteral("llm"));
    sources.topics.keepStrongest(QStringLiteral("grace"), QStringLiteral("confessional"));
    // This id is not among the known topics, so it gets no node and is not counted: topicCount is
    // 3, not 4.
    sources.topics.keepStrongest(QStringLiteral("unknown"), QStringLiteral("confessional"));
    sources.topics.keepStrongest(QStringLiteral("faith"), QStringLiteral("corpus-citation"));
    // The second passage is the verse itself and must not show up. Romans 5:8 is also listed under
    // faith, so it gets one node but a link from each topic.
    sources.passages[QStringLiteral("grace")] = {loaderPassage("romans", 5, 8), loaderPassage("john", 3, 16), loaderPassage("ephesians", 2, 8)};
    sources.passages[QStringLiteral("faith")] = {loaderPassage("romans", 5, 8)};
    sources.passages[QStringLiteral("love")] = {loaderPassage("1-john", 4, 9, "AI-tagged", true)};
    sources.letters.letters = {loaderLetter("calvin-1", "John Calvin", 1540), loaderLetter("anon", "", std::nullopt)};
    // Larger than the two letters in the list, so the result can show whether it reports the total
    // or the number placed.
    sources.letters.total = 7;
    // Only grace is placed in this graph, so hope must not lead to a link.
    sources.letters.topicsByLetter[QStringLiteral("calvin-1")] = {QStringLiteral("grace"), QStringLiteral("hope")};
    // The reference names Romans 5 without a verse and still links the letter to the placed Romans
    // 5:8.
    sources.letters.referencesByLetter[QStringLiteral("calvin-1")] = {loaderRef("calvin-1", "romans", 5, std::nullopt)};

    const VerseOrbitResult result = loadJohn316(sources, {grace, love, faith}, {});
    ASSERT_TRUE(result.graph);
    EXPECT_EQ(result.topicCount, 3);
    EXPECT_EQ(result.letterCount, 7) << "every letter found, not only those placed";
    const OrbitGraph &graph = *result.graph;
    EXPECT_EQ(graph.rootId(), QStringLiteral("v"));
    // Passages follow the topic that first brought them in. Letters are numbered by position and
    // not by their own id, and take the last word of the author's name as label; without an author
    // or a year, "Letter" stands in for each.
    EXPECT_EQ(loaderNodes(graph),
        QStringList({
            "v John 3:16 / This verse",
            "t:grace Grace / Cited",
            "p:romans|5|8 Rom 5:8 / Cited · Grace",
            "p:ephesians|2|8 Eph 2:8 / Cited · Grace",
            "t:faith Faith / Cited",
            "t:love Love / AI-tagged",
            "p:1-john|4|9 1 John 4:9 / AI-tagged · Love",
            "l:0 Calvin / 1540",
            "l:1 Letter / Letter",
        }));
    // The links of the verse and its topics start at the side nearer the root, but a letter's
    // links start at the letter. The wording depends on the topic's source: "The Reformers cite"
    // for the verse under a cited topic, "AI-tagged" for love and its passage.
    EXPECT_EQ(loaderEdges(graph),
        QStringList({
            "v>t:grace: The Reformers cite John 3:16 on Grace",
            "t:grace>p:romans|5|8: Theologians cite Rom 5:8 on Grace",
            "t:grace>p:ephesians|2|8: Theologians cite Eph 2:8 on Grace",
            "v>t:faith: The Reformers cite John 3:16 on Faith",
            "t:faith>p:romans|5|8: Theologians cite Rom 5:8 on Faith",
            "v>t:love ai: AI-tagged: John 3:16 speaks to Love",
            "t:love>p:1-john|4|9 ai: AI-tagged: 1 John 4:9 speaks to Love",
            "l:0>v: Calvin cites John 3:16 in this letter",
            QString::fromUtf8("l:0>t:grace: Calvin\u2019s letter is tagged Grace"),
            "l:0>p:romans|5|8: Calvin cites Rom 5:8 in this letter",
            "l:1>v: Letter cites John 3:16 in this letter",
        }));

    // The passage reached from two topics keeps the first topic's label and why text.
    const auto *shared = std::get_if<OrbitVersePayload>(&graph.byId(QStringLiteral("p:romans|5|8"))->payload);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->why, QStringLiteral("Cited · Grace"));
    const auto *root = std::get_if<OrbitVersePayload>(&graph.root().payload);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->bookLabel, QStringLiteral("John"));
    // The root has no reason to give, as it is the verse the orbit is about.
    EXPECT_EQ(root->why, QString());
    const auto *letter = std::get_if<OrbitLetterPayload>(&graph.byId(QStringLiteral("l:0"))->payload);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->title, QStringLiteral("A letter"));
    EXPECT_EQ(letter->why, QStringLiteral("This letter cites John 3:16."));
    const auto *topic = std::get_if<OrbitTopicPayload>(&graph.byId(QStringLiteral("t:grace"))->payload);
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->why, QStringLiteral("Cited by the Reformers"));

    // The verse is never a passage: its key is excluded from every topic's lookup.
    EXPECT_TRUE(sources.calls.contains(QStringLiteral("passages grace without john|3|16")));
    EXPECT_FALSE(graph.byId(QStringLiteral("p:john|3|16")));

    // Laid out by the verse key's seed on the rings 0, 250 and 360.
    OrbitGraph again(graph.rootId(), graph.nodes(), graph.edges());
    layoutOrbitGraph(again, stableSeed(QStringLiteral("john|3|16")), {0, 250, 360});
    for (qsizetype i = 0; i < qsizetype(graph.nodes().size()); ++i) {
        EXPECT_EQ(graph.nodes()[std::size_t(i)].position, again.nodes()[std::size_t(i)].position) << i;
    }
    EXPECT_EQ(graph.root().position, Vec3());
}

// User topics fill the places first: with eight of them, the six places go to mine-0 to mine-5 and
// none is left for grace and hope, although both are sourced.
TEST(VerseOrbitLoader, PicksAtMostSixTopicsTheUsersFirstAndEachOnce)
{
    QList<Topic> user;
    for (int i = 0; i < 8; ++i) {
        user << loaderTopic(QStringLiteral("mine-%1").arg(i), QStringLiteral("Mine %1").arg(i));
    }
    const Topic grace = loaderTopic("grace", "Grace");
    const Topic hope = loaderTopic("hope", "Hope");
    ScriptedVerseOrbitSources sources;
    sources.topics.keepStrongest(QStringLiteral("grace"), QStringLiteral("confessional"));
    sources.topics.keepStrongest(QStringLiteral("hope"), QStringLiteral("llm"));
    // A copy, so adding grace and hope here leaves user at its eight topics.
    QList<Topic> known = user;
    known << grace << hope;

    const VerseOrbitResult eight = loadJohn316(sources, known, user);
    EXPECT_EQ(eight.topicCount, 6);
    QStringList topics;
    for (const OrbitNode &node : eight.graph->nodes()) {
        if (node.kind == OrbitNodeKind::topic) {
            topics << node.id;
        }
    }
    EXPECT_EQ(topics, QStringList({"t:mine-0", "t:mine-1", "t:mine-2", "t:mine-3", "t:mine-4", "t:mine-5"}));

    // A topic both chosen and sourced is placed once, as the user's.
    const VerseOrbitResult both = loadJohn316(sources, known, {grace});
    EXPECT_EQ(both.topicCount, 2);
    // Grace is confessional in the sources, yet its detail reads "Your topic": the user's choice
    // wins over the source. Hope still fills a free place after it.
    EXPECT_EQ(loaderNodes(*both.graph), QStringList({"v John 3:16 / This verse", "t:grace Grace / Your topic", "t:hope Hope / AI-tagged"}));
    EXPECT_EQ(both.graph->edges().front().label, QStringLiteral("You tagged John 3:16 with Grace"));
    EXPECT_FALSE(both.graph->edges().front().aiTagged);
}

// A failure in the letters must not fail the load. The result still has a graph, with a letter
// count of 0 and the reason in the log.
TEST(VerseOrbitLoader, AVerseWithNothingConnectedIsTheRootAloneAndFailedLettersAreLogged)
{
    ScriptedVerseOrbitSources sources;
    sources.lettersFailure = QStringLiteral("the library is locked");
    // Has to exist before the load, or the message is written before anything captures it.
    LogCapture log;
    const VerseOrbitResult alone = loadJohn316(sources, {}, {});
    EXPECT_EQ(alone.graph->nodes().size(), 1u);
    // isEmpty() is true although the root is there: a graph counts as empty when nothing surrounds
    // the root.
    EXPECT_TRUE(alone.graph->isEmpty());
    EXPECT_EQ(alone.topicCount, 0);
    EXPECT_EQ(alone.letterCount, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("VerseOrbit: letters failed: the library is locked"))) << ss(log.lines().join('\n'));
}

TEST(VerseOrbitLoader, NeverPlacesMoreThanFourLettersWhileTheCountTellsAll)
{
    ScriptedVerseOrbitSources sources;
    for (int i = 0; i < 4; ++i) {
        // qPrintable points into a temporary that lives to the end of the statement; loaderLetter
        // copies the text before that.
        sources.letters.letters << loaderLetter(qPrintable(QStringLiteral("l%1").arg(i)), qPrintable(QStringLiteral("Author %1").arg(i)), 1500 + i);
    }
    // Set apart from the list, so the count can exceed the letters placed: four nodes, but a
    // letterCount of 9.
    sources.letters.total = 9;
    const VerseOrbitResult result = loadJohn316(sources, {}, {});
    int letters = 0;
    for (const OrbitNode &node : result.graph->nodes()) {
        letters += node.kind == OrbitNodeKind::letter ? 1 : 0;
    }
    EXPECT_EQ(letters, 4);
    EXPECT_EQ(result.letterCount, 9);
    // The label is the last word of "Author 3".
    EXPECT_EQ(result.graph->byId(QStringLiteral("l:3"))->label, QStringLiteral("3"));
}

// Holds the sources' answers to see which requests are open together. The topics have to come
// first, because the passages are asked for per topic; the letters and both passage lookups then
// wait side by side.
TEST(VerseOrbitLoader, TheLettersRunWhileEveryTopicsPassagesAreRead)
{
    const Topic grace = loaderTopic("grace", "Grace");
    const Topic love = loaderTopic("love", "Love");
    ScriptedVerseOrbitSources sources;
    sources.topics.keepStrongest(QStringLiteral("grace"), QStringLiteral("confessional"));
    sources.topics.keepStrongest(QStringLiteral("love"), QStringLiteral("corpus-citation"));
    // Set before the load starts, so that even the first request is caught.
    sources.hold = true;
    auto loading = TestSupport::start(
        loadVerseOrbitGraph(sources, QStringLiteral("john"), QStringLiteral("John"), 3, loaderTopics({grace, love}), {}, 16));
    // Only the topics are asked for at first; neither the letters nor the passages may start yet.
    ASSERT_TRUE(TestSupport::waitFor([&] { return sources.waiting() == 1; }));
    EXPECT_EQ(sources.calls, QStringList({"topics john 3:16"}));
    // Answers the topics request; the requests that follow are held again, which is what makes the
    // count of three visible.
    sources.release();
    // All three are asked before any has answered.
    ASSERT_TRUE(TestSupport::waitFor([&] { return sources.waiting() == 3; }));
    // Also fixes the order in which the requests start: the letters first, then the passages in
    // topic order, each with the verse's own key left out.
    EXPECT_EQ(sources.calls,
        QStringList({"topics john 3:16", "letters john 3:16", "passages grace without john|3|16", "passages love without john|3|16"}));
    // With three answers still held, the load must not have finished.
    EXPECT_FALSE(loading.isReady());
    sources.release();
    ASSERT_TRUE(TestSupport::waitUntilReady(loading, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(loading).topicCount, 2);
}
