// What the workspace's synthesis and topic weight modes and its topic picker decide apart
// from their views: the saved analyses a note offers, the topics a weighing takes, the
// weighing's request, the picker's order and filter, and topic colours.

#include "features/study/domain/workspace_launch_rules.h"

#include "features/study/application/analysis/stored_analysis.h"
#include "scripted_bible_text.h"
#include "study_samples.h"

#include <gtest/gtest.h>

namespace {

NoteBlock launchRulesAnalysis(const char *kind, const char *label, Json result = Json::object())
{
    // The payload has the parts the reader asks for: a kind, a source that is a map, and a result,
    // which defaults to an empty object. Leaving the result empty is still valid, unlike leaving
    // it out.
    return NoteBlock::embed(NoteEmbedSource::analysis,
        Json{{"kind", kind}, {"source", Json{{"ref", label}}}, {"result", std::move(result)}, {"translation", "kjv"}, {"mode", "deep"}},
        QString::fromUtf8(label), QString());
}

QStringList launchRulesNames(const QList<Topic> &topics)
{
    QStringList names;
    for (const Topic &topic : topics) {
        names << topic.name;
    }
    return names;
}

// The topics take their ids from the names in lower case, as the request test shows with "love"
// for "Love". The sets of attached ids below depend on that.
QList<Topic> launchRulesTopics(std::initializer_list<const char *> names)
{
    QList<Topic> topics;
    for (const char *name : names) {
        topics << StudySamples::coloredTopic(QString::fromUtf8(name), QStringLiteral("#336699"));
    }
    return topics;
}

} // namespace

TEST(SavedWorkspaceAnalysesTest, OnlyReferenceAndSynthesisAnalysesOfTheNoteAreKeptInDocumentOrder)
{
    NoteDocument document;
    // Two of these blocks qualify. The others each fail for one reason: plain text, another kind,
    // a Bible embed despite its "reference" kind, an unknown kind, a missing result, and a source
    // that is text and not a map.
    document.blocks = {NoteBlock::plainText(QStringLiteral("My thoughts")), launchRulesAnalysis("synthesis", "John 3:16 + 5 refs"),
        launchRulesAnalysis("interpretive", "John 3:16"),
        NoteBlock::embed(NoteEmbedSource::bible, Json{{"kind", "reference"}, {"source", Json::object()}, {"result", Json::object()}},
            QStringLiteral("a Bible embed"), QString()),
        launchRulesAnalysis("reference", "John 3:16 \u2192 Romans 5:8"), launchRulesAnalysis("summary", "unknown kind"),
        NoteBlock::embed(NoteEmbedSource::analysis, Json{{"kind", "reference"}, {"source", Json::object()}}, QStringLiteral("no result"), QString()),
        NoteBlock::embed(NoteEmbedSource::analysis, Json{{"kind", "reference"}, {"source", "text"}, {"result", Json::object()}},
            QStringLiteral("source not a map"), QString())};
    QStringList labels;
    // The document goes through its encoded form, so the test covers reading a stored note and not
    // just filtering a list.
    for (const NoteBlock &block : savedWorkspaceAnalyses(StudySamples::note(QStringLiteral("n1"), document.encode()))) {
        labels << block.label;
    }
    EXPECT_EQ(labels, QStringList({"John 3:16 + 5 refs", "John 3:16 \u2192 Romans 5:8"}));

    const std::optional<StoredAnalysis> read = StoredAnalysis::fromBlock(launchRulesAnalysis("synthesis", "x", Json{{"score", 3}}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, StoredAnalysisKind::synthesis);
    EXPECT_EQ(read->result, (Json{{"score", 3}}));
    EXPECT_EQ(read->translation, QStringLiteral("kjv"));
    EXPECT_EQ(read->mode, QStringLiteral("deep"));
    // The source holds a "ref" but no list of references, and that reads as an empty list instead
    // of making the whole analysis invalid.
    EXPECT_TRUE(read->references.isEmpty());

    // No note, a blank one, or legacy plain text: nothing.
    EXPECT_TRUE(savedWorkspaceAnalyses(std::nullopt).isEmpty());
    // Content of nothing but white space is treated like a missing note, and words that are not an
    // encoded document give an empty list and no error.
    EXPECT_TRUE(savedWorkspaceAnalyses(StudySamples::note(QStringLiteral("n2"), QStringLiteral("  \n "))).isEmpty());
    EXPECT_TRUE(savedWorkspaceAnalyses(StudySamples::note(QStringLiteral("n3"), QStringLiteral("plain words"))).isEmpty());
}

TEST(WeighableTopicsTest, ThePassagesOwnComeFirstThenAttachedOnesTheUserHasUpToSix)
{
    const QList<Topic> store = launchRulesTopics({"Love", "Faith", "Grace", "Hope", "Sin", "Mercy", "Peace", "Joy"});
    struct Case
    {
        const char *name;
        QList<Topic> own;
        // Attached topics arrive as a set of ids without an order, so the order of the user's own
        // topic list decides where they go.
        QSet<QString> backbone;
        QStringList expected;
    };
    // The passage's topics keep their own order, and an attached id already among them is not
    // added again. In the last case Love takes one place and Faith, Grace, Hope, Sin and Mercy
    // fill the other five, so Peace and Joy are cut. An attached id such as "covenant" that
    // matches no topic of the user is passed over.
    const std::vector<Case> cases = {
        {"six tagged topics, no attached one added", store.mid(0, 6), {"peace", "joy"}, {"Love", "Faith", "Grace", "Hope", "Sin", "Mercy"}},
        {"tagged and attached once, in its tagged place", {store[3], store[1]}, {"faith", "love"}, {"Hope", "Faith", "Love"}},
        {"attached ones follow in the store's order", {store[6]}, {"joy", "grace", "sin"}, {"Peace", "Grace", "Sin", "Joy"}},
        {"attached topics the user lacks are not offered", {}, {"covenant", "hope"}, {"Hope"}},
        {"no lookup yet: the own topics alone", {store[2]}, {}, {"Grace"}},
        {"nothing at all", {}, {}, {}},
        {"attached ones cut at six", {store[0]}, {"faith", "grace", "hope", "sin", "mercy", "peace", "joy"},
            {"Love", "Faith", "Grace", "Hope", "Sin", "Mercy"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(launchRulesNames(weighableTopics(c.own, store, c.backbone)), c.expected) << c.name;
    }
}

TEST(TopicWeightRequestTest, TheFirstVerseIsWeighedUnderTheWholeRangeWithEmptyDefinitionsForBareTopics)
{
    ScriptedBibleText text;
    // The index is for kjv while the request below asks for web: the index serves to turn the book
    // name into an id, and the translation id passes through unchanged.
    text.index.id = QStringLiteral("kjv");
    BibleBookMeta john;
    john.id = QStringLiteral("john");
    john.name = QStringLiteral("John");
    text.index.books.append(john);
    QList<Topic> topics = launchRulesTopics({"Love", "Faith"});
    topics[0].description = QStringLiteral("God's love for the world");
    // The passage covers verses 16 to 18. The request weighs the first, 16, but its label names
    // the whole range.
    const TopicVerseWeightRequest request
        = topicWeightRequest(StudySamples::passageAt(QStringLiteral("john_3_16"), QStringLiteral("John"), 3, 16, 18), topics,
            QStringLiteral("web"), &text);
    EXPECT_EQ(request.bookId, "john");
    EXPECT_EQ(request.chapter, 3);
    EXPECT_EQ(request.firstVerse, 16);
    EXPECT_EQ(request.verseLabel, "John 3:16-18");
    EXPECT_EQ(request.translationId, "web");
    // A topic without a description is still sent, with an empty text in its place, so the request
    // has one entry for every topic given.
    EXPECT_EQ(request.topics,
        (QList<TopicWeightInput>{{"love", "Love", "God's love for the world"}, {"faith", "Faith", ""}}));
    // A book the index lacks is sent as stored.
    EXPECT_EQ(topicWeightRequest(StudySamples::passageAt(QStringLiteral("x"), QStringLiteral("Isaiah"), 53, 5), {}, QStringLiteral("kjv"), &text).bookId,
        "Isaiah");
}

// Capitals have lower code units than small letters, so "Zeal" sorts ahead of "apple". A
// locale-aware or case-blind sort would fail here.
TEST(PassageTopicPickerRulesTest, NamesSortByCodeUnitsAndTheTrimmedQueryMatchesInAnyCase)
{
    const QList<Topic> topics = launchRulesTopics({"faith", "Saving faith", "apple", "Zeal", "Faithfulness", "Hope", "Abraham"});
    struct Case
    {
        const char *query;
        QStringList expected;
    };
    // The query may match anywhere in the name, which is how "  FAITH " finds "Saving faith" as
    // well as "Faithfulness". A query of spaces is empty once trimmed and therefore shows the full
    // list.
    const std::vector<Case> cases = {
        {"", {"Abraham", "Faithfulness", "Hope", "Saving faith", "Zeal", "apple", "faith"}},
        {"  FAITH ", {"Faithfulness", "Saving faith", "faith"}},
        {"zeal", {"Zeal"}},
        {"   ", {"Abraham", "Faithfulness", "Hope", "Saving faith", "Zeal", "apple", "faith"}},
        {"covenant", {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(launchRulesNames(passageTopicPickerTopics(topics, QString::fromUtf8(c.query))), c.expected) << c.query;
    }
    // A null QString behaves like an empty query, and the order still holds for a list given in
    // the wrong order.
    EXPECT_EQ(launchRulesNames(passageTopicPickerTopics(launchRulesTopics({"apple", "Zeal"}), QString())), QStringList({"Zeal", "apple"}));
    EXPECT_TRUE(passageTopicPickerTopics({}, QStringLiteral("x")).isEmpty());
}

TEST(WorkspaceTopicColorTest, OnlyAHashAndSixDigitsGiveTheTopicsOwnOpaqueColour)
{
    const Color fallback = Color::argb(0xFF7F8C8D);
    // The stored text has no alpha, so full opacity is added in front of the six digits.
    EXPECT_EQ(workspaceTopicColor(QStringLiteral("#E74C3C"), fallback), Color::argb(0xFFE74C3C));
    // These fail in turn for eight digits, three digits, a colour name, no text, a missing hash
    // and letters that are not hexadecimal. Some of them are valid colours for QColor, so parsing
    // with that alone would not keep this rule.
    for (const char *text : {"#80E74C3C", "#FFF", "teal", "", "E74C3C", "#GGGGGG"}) {
        EXPECT_EQ(workspaceTopicColor(QString::fromUtf8(text), fallback), fallback) << text;
    }
}
