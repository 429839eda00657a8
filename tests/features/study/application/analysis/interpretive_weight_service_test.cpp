// The interpretive analysis of a passage against the local backend: what is sent, the
// previews passed on, and the two caches (the process's memory and the device's copy).

#include "features/study/application/analysis/interpretive_weight_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <stdexcept>

using TestSupport::runTask;

namespace {

const QString kIwJohn = QStringLiteral("John 3:16");
const QString kIwText = QStringLiteral("For God so loved the world, that he gave his only begotten Son");

// The second sense has no label and the output carries highlights and traditions too, so comparing
// whole results covers optional parts as well. Typological takes what `literal` leaves of 100.
Json interpretiveReplyOutput(int literal = 70)
{
    return Json{{"primary_reading", "Literal"},
        {"senses",
            Json::array({{{"key", "literal"}, {"label", "Literal"}, {"percent", literal}, {"note", "God's love for the world."}},
                {{"key", "typological"}, {"percent", 100 - literal}, {"note", "The lifted serpent."}}})},
        {"highlights", Json::array({{{"text", "so loved the world"}, {"sense", "literal"}}})},
        {"traditions", {{"reformation", {{"literal", 80}, {"typological", 20}}}}}};
}

// The output as deltas cut before its senses, inside the first note and after it, then done.
Json interpretiveStreamScript(const Json &output)
{
    const QString text = toJsonString(output);
    const qsizetype senses = text.indexOf(QStringLiteral("\"senses\""));
    // Three characters into the note the text ends after "God", in the middle of a string. The cut
    // in the second sense falls after {"key, so that sense cannot be read yet.
    const qsizetype inNote = text.indexOf(QStringLiteral("God's love"));
    const qsizetype secondSense = text.indexOf(QStringLiteral("{\"key\":\"typological\""));
    Json events = Json::array();
    qsizetype from = 0;
    // Each piece starts where the last one ended, so the four deltas joined together give the
    // output exactly once.
    for (const qsizetype cut : {senses, inNote + 3, secondSense + 5, text.size()}) {
        events.push_back(Json{{"type", "delta"}, {"text", ss(text.mid(from, cut - from))}});
        from = cut;
    }
    events.push_back(Json{{"type", "done"}, {"output", output}});
    return Json{{"times", 1}, {"reply", {{"mode", "sse"}, {"events", events}}}};
}

// The memory cache is static, so it is emptied on both sides of each test. The client is signed in
// before the AI client is built on it, and the signed-out case undoes that later.
class InterpretiveWeightServiceTest : public BackendTest
{
protected:
    InterpretiveWeightServiceTest()
    {
        InterpretiveWeightService::forgetMemoryForTesting();
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
    }
    ~InterpretiveWeightServiceTest() override { InterpretiveWeightService::forgetMemoryForTesting(); }

    // Each call gets a new service object. Results still carry over between calls because they
    // live in the static memory and the preferences, not in the object.
    InterpretiveWeightService service(PreferenceStore *store = nullptr)
    {
        return InterpretiveWeightService(InterpretiveWeightDeps{store ? store : &prefs, ai.get()});
    }
    // The passage text is the same whatever the reference, so a second request for another
    // reference shows that the caches do not go by the text.
    InterpretiveWeight generate(const QString &reference = kIwJohn, const QString &translation = QStringLiteral("BSB"), bool force = false)
    {
        return runTask(service().generate({}, reference, kIwText, translation, force));
    }
    void script(const Json &s) { emulator.scriptFunction(QStringLiteral("ai-generate"), s); }
    // The reply is one JSON body with the result under "output", not a stream, for tests that do
    // not look at previews.
    void scriptPlain(const Json &output) { script(Json{{"times", 1}, {"reply", {{"mode", "json"}, {"body", {{"output", output}}}}}}); }
    // Answers from a cache leave this count alone, which is how the tests tell them from new
    // analyses.
    int generations() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
};

// Runs the task and returns the message of its exception. A task that succeeds gives "<no
// failure>", so a comparison with an expected message fails legibly.
QString interpretiveFailure(Task<InterpretiveWeight> task)
{
    try {
        runTask(std::move(task));
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

} // namespace

TEST_F(InterpretiveWeightServiceTest, SendsThePassageWithItsTranslationAndPassesPreviewsWithSenses)
{
    script(interpretiveStreamScript(interpretiveReplyOutput()));
    QList<InterpretiveWeight> previews;
    bool threw = false;
    const auto onPartial = [&](const InterpretiveWeight &preview) {
        previews.append(preview);
        // The preview is kept before the throw, so the first one is counted as well. Only the
        // first call throws; the later previews show that the stream went on.
        if (!threw) {
            threw = true;
            throw std::runtime_error("a view that went away");
        }
    };
    const InterpretiveWeight weight = runTask(service().generate(onPartial, kIwJohn, kIwText, QStringLiteral("bsb")));
    EXPECT_EQ(weight, InterpretiveWeight::fromJson(interpretiveReplyOutput()));

    // The first delta holds no sense yet; the callback's own failure ends nothing.
    ASSERT_EQ(previews.size(), 3);
    // The delta before the senses gives no preview. The next ends inside the first note, so its
    // sense already counts with the note "God". The third completes that note, but the second
    // sense is still too short to appear.
    EXPECT_EQ(previews[0].senses.size(), 1);
    EXPECT_EQ(previews[0].senses[0].note, QStringLiteral("God"));
    EXPECT_EQ(previews[1].senses.size(), 1);
    EXPECT_EQ(previews[2], weight);

    const auto calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    ASSERT_EQ(calls.size(), 1);
    // The whole body is compared, so an extra field would fail too. The reference is put in front
    // of the passage text as well as sent by itself.
    EXPECT_EQ(calls[0].bodyJson(),
        (Json{{"kind", "interpretive_weight"}, {"passage_ref", "John 3:16"},
            {"passage_text", "John 3:16 — For God so loved the world, that he gave his only begotten Son"}, {"translation", "bsb"},
            {"stream", true}}));
}

TEST_F(InterpretiveWeightServiceTest, KeepsEachResultInMemoryAndOnTheDeviceByTranslationAndReference)
{
    scriptPlain(interpretiveReplyOutput());
    const InterpretiveWeight first = generate(kIwJohn, QStringLiteral("BSB"));
    // The device key has the translation in lower case, "BSB" as "bsb", but the reference as it
    // was written. The value is the output as JSON.
    EXPECT_EQ(prefs.getString(QStringLiteral("iw_cache_v3:bsb:John 3:16")), toJsonString(interpretiveReplyOutput()));

    // Case of the translation does not matter; the spelling of the reference does.
    EXPECT_EQ(generate(kIwJohn, QStringLiteral("bsb")), first);
    // The second call was answered from memory, under the same lower-case translation.
    EXPECT_EQ(generations(), 1);
    scriptPlain(interpretiveReplyOutput(40));
    // A full stop in place of the colon makes another key, so the same verse is analysed again and
    // gives the newly scripted 40.
    EXPECT_EQ(generate(QStringLiteral("John 3.16"), QStringLiteral("bsb")).senses[0].percent, 40);
    EXPECT_EQ(generations(), 2);

    // A seeded result answers without a request.
    InterpretiveWeight seeded = first;
    // The changed reading marks this result, so the check below can tell it from a scripted reply.
    seeded.primaryReading = QStringLiteral("Seeded");
    InterpretiveWeightService::seed(QStringLiteral("Romans 8:28"), seeded, QStringLiteral("KJV"));
    EXPECT_EQ(generate(QStringLiteral("Romans 8:28"), QStringLiteral("kjv")).primaryReading, QStringLiteral("Seeded"));
    EXPECT_EQ(generations(), 2);

    // A new process: the device copy answers, then memory does.
    InterpretiveWeightService::forgetMemoryForTesting();
    // cachedFor looks in memory only and does not fall back to the device, where the copy still
    // is.
    EXPECT_EQ(InterpretiveWeightService::cachedFor(kIwJohn, QStringLiteral("bsb")), std::nullopt);
    // Reading the device's copy also puts it into memory, which is why cachedFor finds it on the
    // next line. The order of these checks matters.
    EXPECT_EQ(InterpretiveWeightService::persistedFor(kIwJohn, QStringLiteral("BSB"), &prefs), first);
    EXPECT_EQ(InterpretiveWeightService::cachedFor(kIwJohn, QStringLiteral("bsb")), first);
    InterpretiveWeightService::forgetMemoryForTesting();
    // With memory empty again, generate() finds the device's copy by itself and sends nothing.
    EXPECT_EQ(generate(kIwJohn, QStringLiteral("bsb")), first);
    EXPECT_EQ(generations(), 2);

    // Forced, it asks again and replaces both copies.
    scriptPlain(interpretiveReplyOutput(10));
    // Forcing passes over both caches, although each of them holds an answer for this key.
    EXPECT_EQ(generate(kIwJohn, QStringLiteral("bsb"), true).senses[0].percent, 10);
    EXPECT_EQ(generations(), 3);
    EXPECT_EQ(InterpretiveWeightService::cachedFor(kIwJohn, QStringLiteral("bsb"))->senses[0].percent, 10);
    EXPECT_EQ(prefs.getString(QStringLiteral("iw_cache_v3:bsb:John 3:16")), toJsonString(interpretiveReplyOutput(10)));
}

TEST_F(InterpretiveWeightServiceTest, AResultWithoutSensesOrADamagedCopyIsNoResult)
{
    scriptPlain(Json{{"primary_reading", "Literal"}, {"senses", Json::array()}});
    // A reply without senses is turned into a failure rather than an empty result, and the checks
    // below show that neither cache keeps it.
    EXPECT_EQ(interpretiveFailure(service().generate({}, kIwJohn, kIwText, QStringLiteral("bsb"))),
        QStringLiteral("Analysis unavailable for this passage."));
    EXPECT_FALSE(prefs.contains(QStringLiteral("iw_cache_v3:bsb:John 3:16")));
    EXPECT_EQ(InterpretiveWeightService::cachedFor(kIwJohn, QStringLiteral("bsb")), std::nullopt);

    // Three kinds of damage: text that is no JSON, JSON that is not an object, and an object with
    // an empty list of senses. Each reads as no copy, without an exception.
    for (const char *stored : {"not json", "[1]", R"({"senses":[]})"}) {
        prefs.setString(QStringLiteral("iw_cache_v3:bsb:John 3:16"), QString::fromUtf8(stored));
        EXPECT_EQ(InterpretiveWeightService::persistedFor(kIwJohn, QStringLiteral("bsb"), &prefs), std::nullopt) << stored;
    }
    scriptPlain(interpretiveReplyOutput());
    // The last damaged copy is still on the device here. It does not count as an answer, so a new
    // analysis is made and written over it.
    EXPECT_TRUE(generate(kIwJohn, QStringLiteral("bsb")).hasSenses());
    EXPECT_EQ(prefs.getString(QStringLiteral("iw_cache_v3:bsb:John 3:16")), toJsonString(interpretiveReplyOutput()));

    // Signed out: the analysis's own sentence, nothing sent.
    runTask(client->signOut());
    const int before = generations();
    // This reference has not been used before in the test, so no cached result can answer in place
    // of the sign-in check.
    EXPECT_EQ(interpretiveFailure(service().generate({}, QStringLiteral("Jude 1:3"), kIwText, QStringLiteral("kjv"))),
        QStringLiteral("Sign in to use AI analysis."));
    EXPECT_EQ(generations(), before);
}

TEST_F(InterpretiveWeightServiceTest, AFailedDeviceWriteStillAnswersTheResult)
{
    RecordingPreferenceStore refusing;
    // Every write is refused, whatever its key.
    refusing.failWrite = [](const QString &) { return true; };
    scriptPlain(interpretiveReplyOutput());
    LogCapture log;
    const InterpretiveWeight weight = runTask(service(&refusing).generate({}, kIwJohn, kIwText, QStringLiteral("bsb")));
    EXPECT_TRUE(weight.hasSenses());
    // The failed write is logged exactly once, and the line does not name the passage.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[InterpretiveWeight]")),
        QStringList{QStringLiteral("[InterpretiveWeight] could not store a result")});
    // Memory is filled even though the device write failed, so the same passage need not be
    // analysed again while the process runs.
    EXPECT_EQ(InterpretiveWeightService::cachedFor(kIwJohn, QStringLiteral("bsb")), weight);
}
