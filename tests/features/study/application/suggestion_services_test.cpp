// The AI suggestions of a reference's type and of a passage's topics against the local
// backend: what each reply becomes, the sentences of failed calls, what is sent, and what
// the caches keep.

#include "features/study/application/reference_type_suggestion_service.h"
#include "features/study/application/topic_suggestion_service.h"

#include "backend_test_fixture.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

const QString kAiGenerate = QStringLiteral("ai-generate");

// Runs both suggestion services against the emulated backend with a signed-in client. Tests script
// a reply, call a service, then look at the result, the recorded requests or the cache.
class SuggestionServicesTest : public BackendTest
{
protected:
    // Signing in first makes the client's calls carry a user's credentials; the signed-out test
    // therefore builds a client of its own.
    void SetUp() override { signInAsServiceClient(); }

    // One reply to the next request of the kind.
    void scriptReply(const char *kind, Json reply)
    {
        // Both services post to the same function, so the script is matched on the kind in the
        // body; otherwise a topic request could use up a reply meant for a type request.
        emulator.scriptFunction(kAiGenerate, Json{{"match", {{"body", {{"kind", kind}}}}}, {"reply", std::move(reply)}});
    }

    // Wraps a value where the services look for the model's answer, under "output" in the body.
    // Rows that test a missing output write their reply without it.
    static Json output(Json value) { return Json{{"body", {{"output", std::move(value)}}}}; }

    // Counts requests of both services, since they share this endpoint; the tests use the count to
    // tell a cached answer from a new call.
    QList<EmuRequestRecord> calls() const { return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    // "type <wire name or none> / reason <text or none>", "state: <sentence>" or "other: ...".
    static QString described(const std::function<ReferenceTypeSuggestion()> &call)
    {
        try {
            const ReferenceTypeSuggestion got = call();
            return QStringLiteral("type %1 / reason %2")
                .arg(got.type ? referenceTypeName(*got.type) : QStringLiteral("none"), got.reason.value_or(QStringLiteral("none")));
        } catch (const StateError &error) {
            return QStringLiteral("state: ") + error.message();
        } catch (const VellumarError &error) {
            return QStringLiteral("other: ") + error.message();
        }
    }
};

} // namespace

TEST_F(SuggestionServicesTest, TypeRepliesBecomeASuggestionOrTheSentenceToShow)
{
    struct Case
    {
        const char *name;
        Json reply;
        QString expected;
    };
    // Shared by the four rows whose reply arrives but holds no usable type.
    const QString wrongShape = QStringLiteral("state: Couldn't suggest a type \u2014 try again.");
    // The type is trimmed, then matched exactly against the wire names. "Unrelated" and " NONE "
    // mean no type, while an unknown name such as "cause_effect" or "Quotation" becomes parallel.
    // A blank or null reason counts as none, but a number there is an error. A failed status shows
    // the body's "error" text if there is one; a "message" is ignored in favour of the general
    // sentence.
    const std::vector<Case> cases = {
        {"unrelated", output({{"reference_type", "Unrelated"}, {"reason", " Different subjects. "}}),
            "type none / reason Different subjects."},
        {"none with blanks", output({{"reference_type", " NONE "}}), "type none / reason none"},
        {"exact wire name", output({{"reference_type", "causeEffect"}, {"reason", "Because"}}), "type causeEffect / reason Because"},
        {"trimmed wire name", output({{"reference_type", " typology "}, {"reason", "   "}}), "type typology / reason none"},
        {"snake case", output({{"reference_type", "cause_effect"}}), "type parallel / reason none"},
        {"capitalised", output({{"reference_type", "Quotation"}, {"reason", nullptr}}), "type parallel / reason none"},
        {"blank type", output({{"reference_type", "  "}}), wrongShape},
        {"type not text", output({{"reference_type", 3}}), wrongShape},
        {"no output", Json{{"body", {{"reference_type", "parallel"}}}}, wrongShape},
        {"reply not an object", Json{{"body", Json::array({1})}}, wrongShape},
        {"reason not text", output({{"reference_type", "echo"}, {"reason", 4}}), "other: key \"reason\": expected string"},
        {"error text", Json{{"status", 429}, {"body", {{"error", "Daily limit reached"}}}}, "state: Daily limit reached"},
        {"other status", Json{{"status", 500}, {"body", {{"message", "boom"}}}}, "state: Couldn't get a suggestion \u2014 try again."},
        {"status with an empty body", Json{{"status", 502}, {"body", Json::object()}},
            "state: Couldn't get a suggestion \u2014 try again."},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Names the row in any failure inside this pass of the loop.
        SCOPED_TRACE(c.name);
        ReferenceTypeSuggestionService service(ReferenceTypeSuggestionDeps{client.get()});
        scriptReply("suggest_reference_type", c.reply);
        // A pair of its own each time, so no answer comes from another case's cache.
        const QString source = QStringLiteral("John 1:%1").arg(++n);
        const QString got = described(
            [&] { return runTask(service.suggest(source, QStringLiteral("a"), QStringLiteral("Genesis 1:1"), QStringLiteral("b"))); });
        // For these rows only the prefix is compared, so the wording of a parse error may change
        // without failing the test.
        if (c.expected.startsWith(QStringLiteral("other: "))) {
            EXPECT_TRUE(got.startsWith(QStringLiteral("other: "))) << qPrintable(got);
        } else {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST_F(SuggestionServicesTest, ATypeSuggestionSendsThePairOnceAndSwappedLabelsAskAgain)
{
    // A times value of 0 keeps the script in place after its first use; this test makes two
    // requests that it has to answer.
    emulator.scriptFunction(kAiGenerate,
        Json{{"match", {{"body", {{"kind", "suggest_reference_type"}}}}}, {"times", 0},
            {"reply", output({{"reference_type", "Unrelated"}})}});
    ReferenceTypeSuggestionService service(ReferenceTypeSuggestionDeps{client.get()});
    const ReferenceTypeSuggestion first = runTask(service.suggest(QStringLiteral("John 1:1"),
        QStringLiteral("In the beginning was the Word"), QStringLiteral("Genesis 1:1"), QStringLiteral("In the beginning God created")));
    EXPECT_EQ(first.type, std::nullopt);
    ASSERT_EQ(calls().size(), 1);
    // The direction of the pair is part of the request: the arrow joins source to target, and the
    // texts are marked SOURCE and TARGET.
    EXPECT_EQ(calls()[0].bodyJson(),
        (Json{{"kind", "suggest_reference_type"}, {"passage_ref", "John 1:1\u2192Genesis 1:1"},
            {"passage_text",
                "SOURCE: John 1:1 \u2014 In the beginning was the Word\nTARGET: Genesis 1:1 \u2014 In the beginning God created"}}));
    EXPECT_EQ(calls()[0].authKind, "user");

    // An answer without a type is kept like any other.
    EXPECT_EQ(runTask(service.suggest(QStringLiteral("John 1:1"), QStringLiteral("x"), QStringLiteral("Genesis 1:1"), QStringLiteral("y"))),
        first);
    EXPECT_EQ(calls().size(), 1);
    EXPECT_EQ(service.cached(QStringLiteral("John 1:1"), QStringLiteral("Genesis 1:1")), first);

    // The order of the labels counts, because a type reads from source to target; the swapped pair
    // is a new question and makes a second request.
    runTask(service.suggest(QStringLiteral("Genesis 1:1"), QStringLiteral("y"), QStringLiteral("John 1:1"), QStringLiteral("x")));
    EXPECT_EQ(calls().size(), 2);
}

TEST_F(SuggestionServicesTest, AFailedSuggestionIsNotKeptAndTheNextCallAsksAgain)
{
    ReferenceTypeSuggestionService service(ReferenceTypeSuggestionDeps{client.get()});
    // Even with a status of 500, the function's own "error" text is what the caller gets.
    scriptReply("suggest_reference_type", Json{{"status", 500}, {"body", {{"error", "Model overloaded"}}}});
    EXPECT_EQ(TestSupport::failureOf(service.suggest(QStringLiteral("A 1:1"), QString(), QStringLiteral("B 1:1"), QString())),
        "Model overloaded");
    scriptReply("suggest_reference_type", output({{"reference_type", "echo"}}));
    EXPECT_EQ(runTask(service.suggest(QStringLiteral("A 1:1"), QString(), QStringLiteral("B 1:1"), QString())).type, ReferenceType::echo);
    // Two requests show that the failure was not served again from the cache.
    EXPECT_EQ(calls().size(), 2);
}

TEST_F(SuggestionServicesTest, SignedOutA401AsksTheReaderToSignIn)
{
    // A separate, empty secret store gives a client without a session, leaving the fixture's
    // signed-in client untouched. It is declared before that client, so it is destroyed after it.
    MemorySecretStore signedOutSecrets;
    std::unique_ptr<SupabaseClient> signedOut = makeClient(signedOutSecrets);
    // Matched on the key and not on the kind, and not used up by the first call, so one script
    // answers both services.
    emulator.scriptFunction(kAiGenerate,
        Json{{"match", {{"auth", "anon-key"}}}, {"times", 0}, {"reply", {{"status", 401}, {"body", {{"error", "Unauthorized"}}}}}});
    ReferenceTypeSuggestionService types(ReferenceTypeSuggestionDeps{signedOut.get()});
    TopicSuggestionService topics(TopicSuggestionDeps{signedOut.get()});
    // Without a session, a 401 becomes a request to sign in, worded for each service, and the
    // function's "Unauthorized" is not shown.
    EXPECT_EQ(TestSupport::failureOf(types.suggest(QStringLiteral("A 1:1"), QString(), QStringLiteral("B 1:1"), QString())),
        "Sign in to get AI suggestions.");
    EXPECT_EQ(TestSupport::failureOf(topics.generate(QStringLiteral("A 1:1"), QString())), "Sign in to get AI topic suggestions.");
    // The request went out with the publishable key, not a user's token.
    ASSERT_EQ(calls().size(), 2);
    EXPECT_EQ(calls()[0].authKind, "publishable");

    // Signed in, a 401 carries the function's own sentence.
    emulator.clearFunctionScripts();
    scriptReply("generate_topics", Json{{"status", 401}, {"body", {{"error", "Session expired"}}}});
    TopicSuggestionService signedIn(TopicSuggestionDeps{client.get()});
    EXPECT_EQ(TestSupport::failureOf(signedIn.generate(QStringLiteral("A 1:1"), QString())), "Session expired");
}

TEST_F(SuggestionServicesTest, TopicRepliesKeepNamedObjectsTrimmedAndCacheByLabel)
{
    TopicSuggestionService service(TopicSuggestionDeps{client.get()});
    // Two of the five entries survive. " Grace " is trimmed and Hope's blank description becomes
    // empty, while the empty name, the bare number and the object without a name are dropped
    // without failing the reply.
    scriptReply("generate_topics",
        output({{"topics",
            Json::array({Json{{"name", " Grace "}, {"description", " Unearned favour "}}, Json{{"name", ""}, {"description", "x"}}, 5,
                Json{{"name", "Hope"}, {"description", "  "}}, Json{{"description", "nameless"}}})}}));
    const QList<TopicSuggestion> got
        = runTask(service.generate(QStringLiteral("Romans 5:1-2"), QStringLiteral("Therefore being justified")));
    EXPECT_EQ(got, (QList<TopicSuggestion>{{"Grace", "Unearned favour"}, {"Hope", ""}}));
    ASSERT_EQ(calls().size(), 1);
    EXPECT_EQ(calls()[0].bodyJson(),
        (Json{{"kind", "generate_topics"}, {"passage_ref", "Romans 5:1-2"},
            {"passage_text", "Romans 5:1-2 \u2014 Therefore being justified"}}));

    // The passage text is empty this time, but the label is the same, so the kept list is returned
    // and no request is made.
    EXPECT_EQ(runTask(service.generate(QStringLiteral("Romans 5:1-2"), QString())), got);
    EXPECT_EQ(calls().size(), 1);
    EXPECT_EQ(service.cached(QStringLiteral("Romans 5:1-2")), got);
    // A label that was not asked about gives no value at all, which callers can tell apart from a
    // kept empty list.
    EXPECT_EQ(service.cached(QStringLiteral("Romans 5:3")), std::nullopt);

    // An empty list is an answer like any other, and is kept.
    scriptReply("generate_topics", output({{"topics", Json::array()}}));
    EXPECT_TRUE(runTask(service.generate(QStringLiteral("Romans 5:3"), QString())).isEmpty());
    EXPECT_TRUE(runTask(service.generate(QStringLiteral("Romans 5:3"), QString())).isEmpty());
    // One request for Romans 5:1-2 and one for Romans 5:3; the second call for 5:3 was answered by
    // the kept empty list.
    EXPECT_EQ(calls().size(), 2);
}

TEST_F(SuggestionServicesTest, TopicFailuresGiveTheirSentencesAndAreNotKept)
{
    struct Case
    {
        const char *name;
        Json reply;
        QString expected;
    };
    // A list of topics outside "output" does not count, and an "error" that is not text falls back
    // to the general sentence. A name of the wrong type fails the whole reply, whereas a missing
    // name only drops its entry.
    const std::vector<Case> cases = {
        {"topics not a list", output({{"topics", "Grace"}}), "No suggestions available for this passage."},
        {"no output", Json{{"body", {{"topics", Json::array()}}}}, "No suggestions available for this passage."},
        {"error text", Json{{"status", 400}, {"body", {{"error", "Passage too long"}}}}, "Passage too long"},
        {"other status", Json{{"status", 503}, {"body", {{"error", 7}}}}, "Couldn't get suggestions \u2014 try again."},
        {"name not text", output({{"topics", Json::array({Json{{"name", 3}}})}}), "key \"name\": expected string"},
    };
    // One service and one label serve all rows, so each row reaches its own reply only because the
    // failure before it was not kept.
    TopicSuggestionService service(TopicSuggestionDeps{client.get()});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptReply("generate_topics", c.reply);
        const QString got = TestSupport::failureOf(service.generate(QStringLiteral("John 3:16"), QString()));
        // Looks for the sentence within the message, since a parse error may carry more text
        // around the part given in the table.
        EXPECT_TRUE(got.contains(c.expected)) << qPrintable(got);
        EXPECT_EQ(service.cached(QStringLiteral("John 3:16")), std::nullopt);
    }
}
