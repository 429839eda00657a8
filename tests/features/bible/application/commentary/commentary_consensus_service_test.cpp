// The commentator consensus of a digest against the local backend: one run per digest
// that every caller shares, previews while the reply streams, the result kept in memory
// and in the preference store, failures that leave nothing behind, and the one retry of
// a stored consensus that quotes nobody.

#include "features/bible/application/commentary/commentary_consensus_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "commentary_fixtures.h"
#include "consensus_replies.h"
#include "test_support.h"

#include <QSignalSpy>

using TestSupport::runTask;
using TestSupport::waitUntilReady;

namespace {

// The expected request bodies and log lines spell this reference out as text, so changing it here
// means changing them too.
const QString kConsensusRef = QStringLiteral("John 3:16");

// Two commentators, which is the 2 handed to fromJson in the tests. Passing another second text
// yields a different digest with its own key, which is how a test gets a digest that nothing has
// been stored for.
ConsensusDigest consensusTestDigest(const QString &secondText = QStringLiteral("Love gave the Son."))
{
    return buildConsensusDigest(kConsensusRef,
        groupCommentaryVoices({commentaryFixtureEntry(QStringLiteral("Matthew Henry"), QStringLiteral("God so loved the world.")),
            commentaryFixtureEntry(QStringLiteral("John Gill"), secondText)}));
}

class ConsensusServiceTest : public BackendTest
{
protected:
    ConsensusServiceTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        // Comes after the client is made, because makeService passes on the raw pointer that ai
        // holds at that moment.
        service = makeService();
    }

    // A second service over the same preferences acts as a restart: what the first one held in
    // memory is gone, what it stored is still there.
    std::unique_ptr<CommentaryConsensusService> makeService()
    {
        return std::make_unique<CommentaryConsensusService>(CommentaryConsensusDeps{&prefs, ai.get()});
    }

    void script(const Json &script) { emulator.scriptFunction(QStringLiteral("ai-generate"), script); }
    void streamConsensus(const Json &output = consensusReplyOutput())
    {
        script(consensusStreamScript(consensusDeltaEvents(output, consensusReplyCuts())));
    }

    // The count runs over the whole test and is not reset between steps, so a later check of 2
    // includes the request made earlier.
    QList<EmuRequestRecord> generations() const
    {
        return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    }

    // For runs that are expected to succeed; the tests read a failing run through
    // consensusRunFailure instead.
    CommentaryConsensus settled(const std::shared_ptr<ConsensusRun> &run)
    {
        EXPECT_TRUE(waitUntilReady(run->result(), std::chrono::seconds(10)));
        return TestSupport::resultOf(run->result());
    }

    // Writes the raw reply output under the key the service itself uses, so a test can begin with
    // a stored value without a run having taken place.
    void storeOutput(const ConsensusDigest &digest, const Json &output)
    {
        prefs.setString(QStringLiteral("cc_cache_v1:") + CommentaryConsensusService::keyOf(digest), toJsonString(output));
    }

    // The order matters on teardown: members are destroyed in reverse, so the service goes before
    // the client and the store it points to.
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<CommentaryConsensusService> service;
};

} // namespace

TEST_F(ConsensusServiceTest, TwoStartsOfOneDigestShareOneRunAndOneRequest)
{
    streamConsensus();
    const ConsensusDigest digest = consensusTestDigest();
    // The spy has to be attached before start, or the signal for the first run could be missed.
    QSignalSpy started(service.get(), &CommentaryConsensusService::runsStartedChanged);
    const auto run = service->start(kConsensusRef, digest);
    QList<std::optional<CommentaryConsensus>> previews;
    // Connected before settled waits for the result, so that the previews are collected while the
    // reply streams in.
    QObject::connect(&run->partial(), &ConsensusPartialNotifier::changed, [&] { previews.append(run->partial().value()); });
    EXPECT_EQ(service->start(kConsensusRef, digest), run);
    EXPECT_EQ(service->runFor(digest), run);
    EXPECT_EQ(service->runsStarted(), 1);
    EXPECT_EQ(started.count(), 1);

    const CommentaryConsensus consensus = settled(run);
    EXPECT_EQ(consensus, CommentaryConsensus::fromJson(consensusReplyOutput(), 2));
    ASSERT_EQ(generations().size(), 1);
    // The whole body is compared, so an extra field, such as the refresh flag of a retry, would
    // fail here.
    EXPECT_EQ(generations()[0].bodyJson(),
        (Json{{"kind", "commentary_consensus"}, {"passage_ref", "John 3:16"}, {"passage_text", ss(digest.text)}, {"stream", true}}));
    // The summary arrives first, and is shown before any reading.
    ASSERT_EQ(previews.size(), 6);
    EXPECT_EQ(previews[0]->summary, QStringLiteral("Both read the shepherd"));
    EXPECT_TRUE(previews[0]->voices.isEmpty());
    EXPECT_EQ(previews.last(), consensus);

    // A finished run is no longer offered to callers; later ones are served from the kept result.
    // The store holds the reply's output as it came, not the parsed consensus written back.
    EXPECT_EQ(service->runFor(digest), nullptr);
    EXPECT_EQ(
        prefs.getString(QStringLiteral("cc_cache_v1:") + CommentaryConsensusService::keyOf(digest)), toJsonString(consensusReplyOutput()));
}

TEST_F(ConsensusServiceTest, AStoredDigestIsAnsweredWithoutARequestYetCountsAsARun)
{
    const ConsensusDigest digest = consensusTestDigest();
    storeOutput(digest, consensusReplyOutput());
    // Must exist before start, because the first expected line is logged when the run begins.
    LogCapture log;
    const auto run = service->start(kConsensusRef, digest);
    EXPECT_EQ(settled(run), CommentaryConsensus::fromJson(consensusReplyOutput(), 2));
    EXPECT_EQ(service->runsStarted(), 1);
    // No reply is streamed for a stored consensus, so a listener waiting for previews gets none
    // and has to use the result.
    EXPECT_EQ(run->partial().value(), std::nullopt);
    EXPECT_TRUE(generations().isEmpty());
    EXPECT_EQ(service->runFor(digest), nullptr);
    const QString key = CommentaryConsensusService::keyOf(digest).left(10);
    // The list is compared as a whole, so one more line with this prefix, for instance about a
    // request, would fail the test. Only the first ten characters of the key are logged.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[CommentaryConsensus]")),
        (QStringList{QStringLiteral("[CommentaryConsensus] John 3:16 (%1): run started").arg(key),
            QStringLiteral("[CommentaryConsensus] John 3:16 (%1): stored consensus found").arg(key)}));

    // One changed character of a commentary is another digest: the stored consensus is not its.
    const ConsensusDigest changed = consensusTestDigest(QStringLiteral("Love gave the Son!"));
    EXPECT_NE(CommentaryConsensusService::keyOf(changed), CommentaryConsensusService::keyOf(digest));
    EXPECT_EQ(runTask(service->cachedFor(changed)), std::nullopt);
    streamConsensus();
    settled(service->start(kConsensusRef, changed));
    EXPECT_EQ(generations().size(), 1);
    EXPECT_EQ(service->runsStarted(), 2);
}

TEST_F(ConsensusServiceTest, AFailedRunLeavesNothingAndTheNextStartAsksAgain)
{
    const ConsensusDigest digest = consensusTestDigest();
    // An output without readings.
    script(Json{{"times", 1}, {"reply", {{"mode", "json"}, {"body", {{"output", {{"summary", "Nothing to compare."}}}}}}}});
    const auto failed = service->start(kConsensusRef, digest);
    EXPECT_EQ(consensusRunFailure(failed), QStringLiteral("Couldn't compare the commentators — try again."));
    EXPECT_EQ(service->runFor(digest), nullptr);
    EXPECT_EQ(runTask(service->cachedFor(digest)), std::nullopt);
    // Not even a mark of the failure is stored, unlike a failed refresh, which does leave one.
    EXPECT_TRUE(prefs.keys().isEmpty());

    streamConsensus();
    const auto retried = service->start(kConsensusRef, digest);
    EXPECT_NE(retried, failed);
    settled(retried);
    EXPECT_EQ(generations().size(), 2);

    // Signed out, the run fails with the comparison's own sentence.
    runTask(client->signOut());
    // A new text is needed, because the first digest is stored by now and a stored digest is
    // answered without a request.
    const auto signedOut = service->start(kConsensusRef, consensusTestDigest(QStringLiteral("Another text.")));
    EXPECT_EQ(consensusRunFailure(signedOut), QStringLiteral("Sign in to compare the commentators."));
    // Still the two earlier requests: the signed-out run failed without reaching the function.
    EXPECT_EQ(generations().size(), 2);
}

TEST_F(ConsensusServiceTest, AStoredValueThatIsNoConsensusCountsAsAbsent)
{
    const ConsensusDigest digest = consensusTestDigest();
    const QString key = QStringLiteral("cc_cache_v1:") + CommentaryConsensusService::keyOf(digest);
    // In turn: no JSON at all, JSON that is not an object, an object without readings, and a
    // reading whose id 9 fits neither of the two commentators.
    for (const char *stored :
        {"not json {", "[1,2]", "{\"summary\":\"No readings.\"}", "{\"voices\":[{\"id\":9,\"reading\":\"Out of range.\"}]}"}) {
        prefs.setString(key, QString::fromUtf8(stored));
        EXPECT_EQ(runTask(service->cachedFor(digest)), std::nullopt) << stored;
    }
    // A value of another type under the key also counts as absent instead of raising an error, and
    // the string written below replaces it.
    prefs.setInt(key, 3);
    EXPECT_EQ(runTask(service->cachedFor(digest)), std::nullopt);
    // The next generation writes over the bad value.
    streamConsensus();
    settled(service->start(kConsensusRef, digest));
    EXPECT_EQ(prefs.getString(key), toJsonString(consensusReplyOutput()));
}

TEST_F(ConsensusServiceTest, AStoredConsensusQuotingNobodyIsAskedForOnceMorePerDevice)
{
    Json uncited = consensusReplyOutput();
    for (Json &agreement : uncited["agreements"]) {
        agreement.erase("quotes");
    }
    const ConsensusDigest digest = consensusTestDigest();
    storeOutput(digest, uncited);
    const CommentaryConsensus shown = *runTask(service->cachedFor(digest));
    // Without agreements refreshUncited would decline, and the checks that follow would say
    // nothing about the retry.
    ASSERT_FALSE(shown.agreements.isEmpty());

    Json cited = consensusReplyOutput();
    // A new summary tells the second answer apart from the stored one.
    cited["summary"] = "Asked again.";
    script(consensusJsonScript(200, Json{{"output", cited}}, Json{{"body", {{"refresh", true}}}}));
    const std::optional<CommentaryConsensus> refreshed = runTask(service->refreshUncited(kConsensusRef, digest, shown));
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->summary, QStringLiteral("Asked again."));
    ASSERT_EQ(generations().size(), 1);
    EXPECT_EQ(generations()[0].bodyJson(),
        (Json{{"kind", "commentary_consensus"}, {"passage_ref", "John 3:16"}, {"passage_text", ss(digest.text)}, {"stream", true},
            {"refresh", true}}));
    // The new answer replaces the old one both in what cachedFor returns and in the store. The
    // mark that a retry was made sits under a key of its own for this digest.
    EXPECT_EQ(runTask(service->cachedFor(digest)), refreshed);
    EXPECT_EQ(prefs.getString(QStringLiteral("cc_cache_v1:") + CommentaryConsensusService::keyOf(digest)), toJsonString(cited));
    EXPECT_EQ(prefs.getBool(QStringLiteral("cc_cache_v1:refresh-tried:") + CommentaryConsensusService::keyOf(digest)), true);

    // Never again: not in this process, not after a restart.
    EXPECT_EQ(runTask(service->refreshUncited(kConsensusRef, digest, shown)), std::nullopt);
    // This service starts with nothing in memory, so the stored mark is what stops it. The
    // consensus passed in is still the uncited one, so its content cannot be the reason.
    auto restarted = makeService();
    EXPECT_EQ(runTask(restarted->refreshUncited(kConsensusRef, digest, shown)), std::nullopt);
    EXPECT_EQ(generations().size(), 1);

    // A consensus without agreements, or with one quote anywhere, is never asked again.
    CommentaryConsensus noAgreements = shown;
    noAgreements.agreements.clear();
    CommentaryConsensus sideQuoted = shown;
    sideQuoted.disagreements[0].sides[1].quotes.insert(2, QStringLiteral("the good shepherd"));
    // A digest that has no mark yet, so these two refusals must come from the consensus itself. No
    // mark is written for them either, which leaves the one attempt unused.
    const ConsensusDigest other = consensusTestDigest(QStringLiteral("Another text."));
    EXPECT_EQ(runTask(restarted->refreshUncited(kConsensusRef, other, noAgreements)), std::nullopt);
    EXPECT_EQ(runTask(restarted->refreshUncited(kConsensusRef, other, sideQuoted)), std::nullopt);
    EXPECT_EQ(generations().size(), 1);
    EXPECT_FALSE(prefs.contains(QStringLiteral("cc_cache_v1:refresh-tried:") + CommentaryConsensusService::keyOf(other)));
}

TEST_F(ConsensusServiceTest, AFailedRetryIsNotTriedAgain)
{
    Json uncited = consensusReplyOutput();
    uncited["agreements"][0].erase("quotes");
    const ConsensusDigest digest = consensusTestDigest();
    const CommentaryConsensus shown = CommentaryConsensus::fromJson(uncited, 2);
    script(consensusJsonScript(500, Json{{"error", "Overloaded."}}));
    EXPECT_EQ(runTask(service->refreshUncited(kConsensusRef, digest, shown)), std::nullopt);
    // The mark is set even though the request failed, so an overloaded backend uses up the attempt
    // for this digest.
    EXPECT_EQ(prefs.getBool(QStringLiteral("cc_cache_v1:refresh-tried:") + CommentaryConsensusService::keyOf(digest)), true);
    EXPECT_EQ(runTask(makeService()->refreshUncited(kConsensusRef, digest, shown)), std::nullopt);
    // One request over both calls: the error was not repeated within the first, and the second
    // service, which shares only the store, sent none.
    EXPECT_EQ(generations().size(), 1);
}
