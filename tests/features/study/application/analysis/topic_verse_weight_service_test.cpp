// The weighing of a verse's topics against the local backend: which topics are sent,
// which calls ask again, the previews passed on, the latest weighing of each verse, and
// the device copy.

#include "features/study/application/analysis/topic_verse_weight_service.h"

#include "analysis_service_fixture.h"
#include "recording_preference_store.h"

using TestSupport::runTask;

namespace {

// Serves both as the scripted reply and, serialised again, as the text expected in the device
// copy. The second topic has no highlights, so a topic without phrases must still decode.
Json topicReplyOutput()
{
    return Json::parse(R"({"topics":[{"name":"Love","share":70,"note":"n","highlights":[{"text":"loved","strength":0.9}]},
        {"name":"Faith","share":30,"note":"m"}],"summary":"Both."})");
}

// Counts down, so topicInputs(8) starts with t8 and ends with t1; a test that expects the smallest
// ids therefore can't pass by taking the first six. Odd topics carry a definition padded with
// blanks, even ones a null string.
QList<TopicWeightInput> topicInputs(int count)
{
    QList<TopicWeightInput> topics;
    for (int i = count; i >= 1; --i) {
        topics.append(
            {QStringLiteral("t%1").arg(i), QStringLiteral("Topic %1").arg(i), i % 2 ? QStringLiteral("  Defined %1 ").arg(i) : QString()});
    }
    return topics;
}

class TopicVerseWeightServiceTest : public AnalysisServiceTest
{
protected:
    // Each call builds a new service, while the fixture's prefs stay the same. Stored results
    // therefore carry over from one service to the next, but what a service remembers in itself
    // does not.
    TopicVerseWeightService service(PreferenceStore *store = nullptr)
    {
        return TopicVerseWeightService({store ? store : &prefs, ai.get()});
    }
    // The verse and its text are fixed, so two weighings can differ only in their topics and
    // translation.
    Task<TopicVerseWeight> weigh(const TopicVerseWeightService &through, QList<TopicWeightInput> topics,
        const QString &translation = QStringLiteral("kjv"), std::function<void(const TopicVerseWeight &)> onPartial = {})
    {
        return through.generate(std::move(onPartial), QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"),
            std::move(topics), translation);
    }
};

} // namespace

TEST_F(TopicVerseWeightServiceTest, SendsTheSixSmallestIdsAndAsksAgainWhenATopicChanges)
{
    const TopicVerseWeightService weights = service();
    scriptOutput(topicReplyOutput());
    const TopicVerseWeight first = runTask(weigh(weights, topicInputs(8)));
    // The hash covers the title, a zero character and the definition with its padding, whereas the
    // request below shows the definition trimmed.
    const auto hashOf = [](int i) {
        const QString definition = i % 2 ? QStringLiteral("  Defined %1 ").arg(i) : QString();
        return QString::number(topicWeightStableHash(QStringLiteral("Topic %1").arg(i) + QChar(0) + definition));
    };
    // The ids run upwards here although the topics were handed over from t8 down to t1; t7 and t8
    // must appear neither in the key nor in the request.
    QStringList parts;
    for (int i = 1; i <= 6; ++i) {
        parts.append(QStringLiteral("t%1@").arg(i) + hashOf(i));
    }
    const QString key = QStringLiteral("kjv:John 3:16\u21D2") + parts.join(QLatin1Char('|'));
    EXPECT_EQ(lastRequest(),
        (Json{{"kind", "topic_verse_weight"}, {"passage_ref", ss(key)},
            {"passage_text",
                "SOURCE (John 3:16): For God so loved the world\nTOPIC 1: Topic 1 \u2014 Defined 1\nTOPIC 2: Topic 2 \u2014 (no definition "
                "provided)\n"
                "TOPIC 3: Topic 3 \u2014 Defined 3\nTOPIC 4: Topic 4 \u2014 (no definition provided)\nTOPIC 5: Topic 5 \u2014 Defined 5\n"
                "TOPIC 6: Topic 6 \u2014 (no definition provided)"},
            {"stream", true}}));
    EXPECT_EQ(prefs.getString(QStringLiteral("tvw_cache_v1:") + key), toJsonString(topicReplyOutput()));
    EXPECT_EQ(weights.latestFor(QStringLiteral("John 3:16")), first);
    // One differing sign in the reference is enough to miss: the lookup doesn't normalise "3.16"
    // to "3:16".
    EXPECT_EQ(weights.latestFor(QStringLiteral("John 3.16")), std::nullopt);

    QList<TopicWeightInput> described = topicInputs(8);
    // The last element is t1, which is among the six sent. Changing the first one, t8, would leave
    // the key as it was and ask nothing.
    described.last().description = QStringLiteral("Another definition");
    QList<TopicWeightInput> reordered = topicInputs(6);
    std::reverse(reordered.begin(), reordered.end());
    const struct
    {
        const char *what;
        QList<TopicWeightInput> topics;
        QString translation;
        bool asks;
    } cases[] = {
        {"the same six in another order", reordered, "kjv", false},
        {"another translation", topicInputs(8), "web", true},
        {"a changed description", described, "kjv", true},
    };
    for (const auto &c : cases) {
        const int before = generations();
        scriptOutput(topicReplyOutput());
        runTask(weigh(weights, c.topics, c.translation));
        EXPECT_EQ(generations() - before, c.asks ? 1 : 0) << c.what;
        // A case that is answered from the device leaves its script unused; without this the next
        // case would start with a leftover reply.
        emulator.clearFunctionScripts();
    }

    // A new process knows no latest weighing until the verse is weighed or read again.
    const TopicVerseWeightService restarted = service();
    EXPECT_EQ(restarted.latestFor(QStringLiteral("John 3:16")), std::nullopt);
    const int before = generations();
    // The result comes from the first service's device copy, so it equals the first weighing with
    // no further generation, and reading it also sets the latest weighing checked below.
    EXPECT_EQ(runTask(weigh(restarted, topicInputs(8))), first);
    EXPECT_EQ(generations(), before);
    EXPECT_EQ(restarted.latestFor(QStringLiteral("John 3:16")), first);
    EXPECT_EQ(failureOf(weigh(restarted, {})), "No topics to weigh on this verse.");
}

TEST_F(TopicVerseWeightServiceTest, PassesPreviewsWithATopicAndRefusesAReplyWithoutTopics)
{
    const QString text = toJsonString(topicReplyOutput());
    const qsizetype second = text.indexOf(QStringLiteral("{\"name\":\"Faith\""));
    // This cut falls inside the first topic's "name" key, so the first piece holds no topic and
    // gives no preview. The second piece ends just before Faith and completes Love, the third
    // completes both: three pieces, two previews. The serialised text must begin with exactly this
    // head for the pieces to join up again.
    const QString head = QStringLiteral("{\"topics\":[{\"na");
    scriptStream({head, text.mid(head.size(), second - head.size()), text.mid(second)}, topicReplyOutput());
    QList<TopicVerseWeight> previews;
    runTask(weigh(service(), topicInputs(2), QStringLiteral("kjv"), [&](const TopicVerseWeight &preview) { previews.append(preview); }));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[0].topics.size(), 1);
    EXPECT_EQ(previews[1].topics.size(), 2);

    scriptOutput(Json{{"topics", Json::array()}, {"summary", "None."}});
    const QStringList stored = prefs.keys();
    // Each weighing in this test takes a different number of topics (2, 1, 3, 4), which gives it a
    // key of its own, so no earlier result can answer in place of the path under test.
    EXPECT_EQ(failureOf(weigh(service(), topicInputs(1))), "Couldn't weigh these topics — try again.");
    EXPECT_EQ(prefs.keys(), stored);

    RecordingPreferenceStore refusing;
    // Refuses every key, so the weighing can't be stored; the caller must still get it, with one
    // log line as the only trace.
    refusing.failWrite = [](const QString &) { return true; };
    scriptOutput(topicReplyOutput());
    LogCapture log;
    // Three topics are sent but two come back: the result holds what the reply names, not what was
    // asked.
    EXPECT_EQ(runTask(weigh(service(&refusing), topicInputs(3))).topics.size(), 2);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[TopicVerseWeight]")), QStringList{"[TopicVerseWeight] could not store a result"});

    runTask(client->signOut());
    EXPECT_EQ(failureOf(weigh(service(), topicInputs(4))), "Sign in to weigh topics.");
}
