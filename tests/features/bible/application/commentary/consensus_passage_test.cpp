// The voices of consensus passages from the installed commentaries and the hosted verse
// index of a test's own backend: the verses asked for, the book resolved by id or name,
// the ten-minute cache, offline loads, and the prefetch of a passage's consensus.

#include "features/bible/application/commentary/consensus_passage.h"

#include "features/bible/application/commentary/commentary_consensus_service.h"
#include "services/ai/ai_generation_client.h"
#include "services/bible/bible_text_source.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/sync/library_sync_service.h"

#include "features/bible/application/commentary/consensus_evidence.h"

#include "backend_test_fixture.h"
#include "commentary_fixtures.h"
#include "consensus_replies.h"
#include "generated_seed.h"
#include "test_support.h"

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The "kjv" book index of Psalms and Romans, loaded.
class ConsensusPassageText final : public BibleTextSource
{
public:
    // The ids are in lower case and the names capitalised, so tests can tell which of the two a
    // lookup was given.
    ConsensusPassageText()
    {
        for (const auto &[id, name] : {std::pair{"psalms", "Psalms"}, std::pair{"romans", "Romans"}}) {
            BibleBookMeta book;
            book.id = QString::fromUtf8(id);
            book.name = QString::fromUtf8(name);
            m_index.books.append(book);
        }
        m_index.id = QStringLiteral("kjv");
    }

    Task<> loadBibleData(QString) override { co_return; }
    // Just "kjv" counts as loaded, although getBibleIndex returns the same index for whatever id
    // it is asked.
    bool isBibleLoaded(const QString &id) const override { return id == QLatin1String("kjv"); }
    const BibleIndex &getBibleIndex(const QString &) const override { return m_index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    // Chapter texts are empty here and absent in the synchronous form: these tests need the book
    // index and no verse text.
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return QList<BibleVerseData>(); }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }

private:
    BibleIndex m_index;
};

// The arguments of one call to the installed commentaries. The defaulted comparison lets a test
// check a whole list of calls at once, order included.
struct LocalLookupCall
{
    QString bookName;
    int chapter;
    int verse;
    bool operator==(const LocalLookupCall &) const = default;
};

// Wires the real storage, catalog, AI client and consensus services to the emulated backend, with
// preferences in memory and a clock the tests move by hand. The constructor signs in first, then
// creates each service after the ones it points to, and last seeds the hosted tables. Tests can
// therefore start from a working set of services and count the requests that reach the emulator.
class ConsensusPassageTest : public BackendTest
{
protected:
    ConsensusPassageTest()
        : connectivity(connectivitySource = new FakeConnectivitySource())
    {
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        // Storage and catalog get their own readers over the same client and scheduler, so their
        // requests all arrive at the one emulator.
        CommentaryStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = sync.get();
        storageDeps.backend = BackendReader{client.get(), &scheduler};
        storage = std::make_unique<CommentaryStorageService>(storageDeps);
        CommentaryCatalogDeps catalogDeps;
        catalogDeps.backend = BackendReader{client.get(), &scheduler};
        catalogDeps.connectivity = &connectivity;
        catalogDeps.storage = storage.get();
        catalogDeps.clock = &clock;
        catalog = std::make_unique<CommentaryCatalogService>(catalogDeps);
        ai = std::make_unique<AiGenerationClient>(client.get());
        // Finished comparisons are kept in prefs. A second service on the same prefs therefore
        // acts like the app after a restart.
        consensus = std::make_unique<CommentaryConsensusService>(CommentaryConsensusDeps{&prefs, ai.get()});
        voices = std::make_unique<ConsensusPassageVoices>(ConsensusPassageDeps{&clock, &text, catalog.get(), consensus.get()});

        // Two hosted commentaries; the verse rows below refer to them by id.
        emulator.seed(QStringLiteral("commentary_catalog"), Json::parse(R"([
            {"id":"mhcc","author":"Matthew Henry","category":"Puritans","data_url":"http://h/m"},
            {"id":"tdavid","author":"C. H. Spurgeon","category":"Western Theology","data_url":"http://h/t"}])"));
        // The tests depend on how these rows are spread: Psalms 23:1 has two voices, Psalms 23:2
        // just Matthew Henry, and Romans 8:1 just C. H. Spurgeon, to whom the local lookup adds
        // John Gill.
        emulator.seed(QStringLiteral("commentary_verse_index"), Json::parse(R"([
            {"commentary_id":"mhcc","text":"The Lord is my shepherd.","segment_index":0,"book_id":"psalms","chapter":23,"verse":1},
            {"commentary_id":"tdavid","text":"David's heavenly pastoral.","segment_index":0,"book_id":"psalms","chapter":23,"verse":1},
            {"commentary_id":"mhcc","text":"Green pastures.","segment_index":0,"book_id":"psalms","chapter":23,"verse":2},
            {"commentary_id":"tdavid","text":"No condemnation.","segment_index":0,"book_id":"romans","chapter":8,"verse":1}])"));
    }

    // The installed commentaries: one entry by John Gill on Romans 8:1, every call kept.
    ConsensusLocalLookup localLookup()
    {
        // The function holds a pointer to the fixture and writes to localCalls, so it must not be
        // called after the fixture is gone.
        return [this](const QString &bookName, int chapter, int verse) {
            localCalls.append(LocalLookupCall{bookName, chapter, verse});
            QList<CommentaryEntry> entries;
            // Compares with the book's name, not its id, so Gill is found only if the passage's
            // book was resolved to "Romans" before the call.
            if (bookName == QLatin1String("Romans") && chapter == 8 && verse == 1) {
                CommentaryEntry gill = commentaryFixtureEntry(QStringLiteral("John Gill"), QStringLiteral("Freed from the law."), 1);
                // Book and chapter are set to match the verse asked for, in place of what the
                // fixture entry came with.
                gill.book = bookName;
                gill.chapter = 8;
                entries.append(gill);
            }
            return entries;
        };
    }

    // Every read of the hosted verse table so far. The cache and offline tests compare the size of
    // this list to see whether a load went to the network.
    QList<EmuRequestRecord> verseReads() const
    {
        return emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/commentary_verse_index"));
    }

    static QStringList authorsOf(const QList<CommentaryVoice> &found)
    {
        QStringList authors;
        for (const CommentaryVoice &voice : found) {
            authors.append(voice.author);
        }
        return authors;
    }

    // Must stay declared before connectivity. The constructor assigns this pointer while it
    // initialises connectivity, and members are initialised in order of declaration; if this one
    // came later, its nullptr would overwrite the assignment. Tests use it to go offline.
    FakeConnectivitySource *connectivitySource = nullptr;
    ConnectivityService connectivity;
    MemoryPreferenceStore prefs;
    ConsensusPassageText text;
    // Each service holds plain pointers to earlier ones. Members are destroyed in reverse order,
    // so voices goes first and none of them outlives what it points to.
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<CommentaryStorageService> storage;
    std::unique_ptr<CommentaryCatalogService> catalog;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<CommentaryConsensusService> consensus;
    std::unique_ptr<ConsensusPassageVoices> voices;
    QList<LocalLookupCall> localCalls;
};

} // namespace

TEST(ConsensusPassageShape, AtMostSixVersesAndEqualityWithoutTheReference)
{
    const auto versesOf = [](int from, int to) { return ConsensusPassage{QString(), QStringLiteral("romans"), 8, from, to}.verses(); };
    // Ten verses asked for, the first six given; the rest of the range is ignored.
    EXPECT_EQ(versesOf(1, 10), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(versesOf(3, 4), (QList<int>{3, 4}));
    // A range whose end lies before its start still stands for its first verse, so the list is not
    // empty.
    EXPECT_EQ(versesOf(4, 2), (QList<int>{4}));
    const ConsensusPassage a{QStringLiteral("Romans 8:1"), QStringLiteral("romans"), 8, 1, 1};
    const ConsensusPassage b{QStringLiteral("Rom 8:1"), QStringLiteral("romans"), 8, 1, 1};
    EXPECT_EQ(a, b);
    // The reference is display text and is left out of both equality and hash. The two must agree,
    // or equal passages could miss each other in a hash table.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(a == (ConsensusPassage{QStringLiteral("Romans 8:1"), QStringLiteral("romans"), 8, 1, 2}));

    ConsensusPassageText text;
    EXPECT_EQ(consensusBookName(QStringLiteral("romans"), &text), QStringLiteral("Romans"));
    // An id missing from the index comes back unchanged, so there is still a name to look up.
    EXPECT_EQ(consensusBookName(QStringLiteral("tobit"), &text), QStringLiteral("tobit"));
}

TEST_F(ConsensusPassageTest, VoicesComeFromInstalledThenOnlineEntriesOfUpToSixVerses)
{
    // The book is given as "ROMANS", which is neither the id nor the name as the index writes
    // them, so it has to be resolved without regard to case.
    const QList<CommentaryVoice> found = runTask(
        voices->loadConsensusVoices(ConsensusPassage{QStringLiteral("Romans 8:1–10"), QStringLiteral("ROMANS"), 8, 1, 10}, localLookup()));
    // Gill is the installed entry and comes before the hosted one. Matthew Henry has no row on
    // Romans and so gives no voice.
    EXPECT_EQ(authorsOf(found), (QStringList{QStringLiteral("John Gill"), QStringLiteral("C. H. Spurgeon")}));
    // The hosted row has the id "romans"; the entry carries the book's name, like an installed
    // one.
    EXPECT_EQ(found[1].entries[0].book, QStringLiteral("Romans"));
    QList<LocalLookupCall> expectedCalls;
    for (int verse = 1; verse <= 6; ++verse) {
        expectedCalls.append(LocalLookupCall{QStringLiteral("Romans"), 8, verse});
    }
    // The installed commentaries are asked verse by verse, in ascending order and by the book's
    // name.
    EXPECT_EQ(localCalls, expectedCalls);
    const QList<EmuRequestRecord> reads = verseReads();
    // One read for each of the six verses, though just verse 1 has any rows. These reads use the
    // book's id, where the local lookup used its name.
    ASSERT_EQ(reads.size(), 6);
    for (const EmuRequestRecord &read : reads) {
        EXPECT_TRUE(read.query.contains(QStringLiteral("book_id=eq.romans"))) << read.query.toStdString();
    }

    // A book no index knows keeps the caller's text, as id and as name.
    localCalls.clear();
    EXPECT_TRUE(
        runTask(voices->loadConsensusVoices(ConsensusPassage{QStringLiteral("Tobit 1:1"), QStringLiteral("Tobit"), 1, 1, 1}, localLookup()))
            .isEmpty());
    EXPECT_EQ(localCalls, (QList<LocalLookupCall>{{QStringLiteral("Tobit"), 1, 1}}));
    EXPECT_TRUE(verseReads().last().query.contains(QStringLiteral("book_id=eq.Tobit")));

    // A failed online read counts as no entries; offline, only installed entries are asked.
    emulator.injectFault(
        Json::parse(R"({"match":{"method":"GET","path_re":"commentary_verse_index"},"times":1,"action":{"type":"status","status":500}})"));
    // The fault hits the single read this passage needs. Spurgeon is missing from the result, but
    // the installed voice is still returned and no error reaches the caller.
    EXPECT_EQ(
        authorsOf(runTask(voices->loadConsensusVoices(ConsensusPassage{QString(), QStringLiteral("romans"), 8, 1, 1}, localLookup()))),
        QStringList{QStringLiteral("John Gill")});
    connectivitySource->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    // Online, the two verses of the next passage would add two reads; an unchanged count shows
    // that none was sent.
    const int readsBefore = int(verseReads().size());
    EXPECT_EQ(
        authorsOf(runTask(voices->loadConsensusVoices(ConsensusPassage{QString(), QStringLiteral("Romans"), 8, 1, 2}, localLookup()))),
        QStringList{QStringLiteral("John Gill")});
    EXPECT_EQ(int(verseReads().size()), readsBefore);
}

TEST_F(ConsensusPassageTest, APassageIsLoadedOnceInTenMinutes)
{
    const ConsensusPassage psalm{QStringLiteral("Psalms 23:1"), QStringLiteral("psalms"), 23, 1, 1};
    // The second request comes before the first has been waited for, and with a differently
    // written reference. Both must share one load, because the reference is not part of a
    // passage's identity.
    const auto first = voices->cachedConsensusVoices(psalm, localLookup());
    const auto second
        = voices->cachedConsensusVoices(ConsensusPassage{QStringLiteral("Psalm 23:1"), QStringLiteral("psalms"), 23, 1, 1}, localLookup());
    // Waiting for the second is enough to read the first as well, as they are the same load.
    ASSERT_TRUE(TestSupport::waitUntilReady(second, 10s));
    EXPECT_EQ(authorsOf(TestSupport::resultOf(first)), (QStringList{QStringLiteral("C. H. Spurgeon"), QStringLiteral("Matthew Henry")}));
    EXPECT_EQ(localCalls.size(), 1);
    EXPECT_EQ(verseReads().size(), 1);

    // At 599 seconds the entry is still used. One second later it is exactly ten minutes old and
    // counts as expired, so both the installed and the hosted entries are read again.
    clock.advance(599s);
    ASSERT_TRUE(TestSupport::waitUntilReady(voices->cachedConsensusVoices(psalm, localLookup()), 10s));
    EXPECT_EQ(localCalls.size(), 1);
    clock.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(voices->cachedConsensusVoices(psalm, localLookup()), 10s));
    EXPECT_EQ(localCalls.size(), 2);
    EXPECT_EQ(verseReads().size(), 2);
}

TEST_F(ConsensusPassageTest, ThePrefetchStartsARunOnlyForTwoVoicesWithoutAStoredConsensus)
{
    // The emulator answers the AI function with a scripted stream, so a run that starts can finish
    // and be stored.
    emulator.scriptFunction(QStringLiteral("ai-generate"), consensusStreamScript(consensusDeltaEvents(consensusReplyOutput(), {})));
    // This verse has one voice in the seeded rows. There is nothing to compare, so it must not
    // start a run.
    const ConsensusPassage one{QStringLiteral("Psalms 23:2"), QStringLiteral("psalms"), 23, 2, 2};
    // The book is given by name here and by id above; both forms have to find the same rows.
    const ConsensusPassage two{QStringLiteral("Psalms 23:1"), QStringLiteral("Psalms"), 23, 1, 1};
    runTask(voices->prefetchCommentaryConsensus({one, two}, localLookup()));
    EXPECT_EQ(consensus->runsStarted(), 1);
    // Builds the digest again from the cached voices and the same reference, which gives the same
    // digest the prefetch used and so leads to its run.
    const ConsensusDigest digest
        = buildConsensusDigest(two.reference, TestSupport::resultOf(voices->cachedConsensusVoices(two, localLookup())));
    // The scripted reply is short: the run may already have ended by now, and then only
    // what it stored shows that it ran.
    if (const std::shared_ptr<ConsensusRun> run = consensus->runFor(digest)) {
        ASSERT_TRUE(TestSupport::waitUntilReady(run->result(), 10s));
    }
    // This is the check that holds in either case: whether or not the run was still listed, its
    // result must be stored by now.
    ASSERT_TRUE(runTask(consensus->cachedFor(digest)).has_value());
    EXPECT_EQ(
        emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))[0].bodyJson()["passage_ref"], "Psalms 23:1");
    // After an analysis the comparison is part of it.
    EXPECT_EQ(emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))[0].bodyJson()["bundled"], true);

    // Stored now: the next prefetch, in this process or another, starts nothing.
    runTask(voices->prefetchCommentaryConsensus({two}, localLookup()));
    // Stands for a new start of the app: the service has no runs in memory, and its voices cache
    // is empty too. All it shares with the first one is the preferences and the clients, so only
    // the stored consensus can keep it from starting a run.
    CommentaryConsensusService restarted(CommentaryConsensusDeps{&prefs, ai.get()});
    ConsensusPassageVoices restartedVoices(ConsensusPassageDeps{&clock, &text, catalog.get(), &restarted});
    runTask(restartedVoices.prefetchCommentaryConsensus({two}, localLookup()));
    EXPECT_EQ(consensus->runsStarted(), 1);
    EXPECT_EQ(restarted.runsStarted(), 0);
    // Over three prefetches and two services, one request in total reached the AI function.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")), 1);
}

TEST_F(ConsensusPassageTest, TheLocalRunComparesPsalm23OneWithItsCannedReply)
{
    // A new user of the local run: nothing installed, the generated commentaries hosted and
    // the canned reply scripted, as scripts/run-local.sh seeds them.
    emulator.clearTable(QStringLiteral("commentary_catalog"));
    emulator.clearTable(QStringLiteral("commentary_verse_index"));
    // Either file missing skips the test, since the canned reply fits only a digest made from the
    // generated commentaries.
    if (!TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("commentaries"))
        || !TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("canned_ai_replies"))) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    const ConsensusLocalLookup nothingInstalled = [](const QString &, int, int) { return QList<CommentaryEntry>(); };
    const ConsensusPassage psalm{QStringLiteral("Psalms 23:1"), QStringLiteral("psalms"), 23, 1, 1};
    // Has to exist before the prefetch, so that the line about the first run is captured too.
    LogCapture log;
    runTask(voices->prefetchCommentaryConsensus({psalm}, nothingInstalled));
    EXPECT_EQ(consensus->runsStarted(), 1);
    // Served from the cache the prefetch filled. The voices are therefore the ones the run was
    // started with, and the digest built from them finds that run.
    const QList<CommentaryVoice> found = TestSupport::resultOf(voices->cachedConsensusVoices(psalm, nothingInstalled));
    const ConsensusDigest digest = buildConsensusDigest(psalm.reference, found);
    ASSERT_EQ(digest.voices.size(), 2);
    const std::shared_ptr<ConsensusRun> run = consensus->runFor(digest);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(TestSupport::waitUntilReady(run->result(), 10s));
    const CommentaryConsensus compared = TestSupport::resultOf(run->result());

    // Reading k is the digest's voice k, and each quote is found in its voice's words.
    ASSERT_EQ(compared.voices.size(), 2);
    ASSERT_EQ(compared.agreements.size(), 1);
    // k counts from 1 like the headings of the digest, so lists are read at k - 1, while quotes
    // are keyed by the voice's number itself.
    for (int k = 1; k <= 2; ++k) {
        const CommentaryVoice &voice = digest.voices[k - 1];
        // The canned reading begins with the author's name, so readings attached to the wrong
        // voice would be noticed.
        EXPECT_TRUE(compared.voices[k - 1].reading.startsWith(voice.author + QStringLiteral(" opens with: "))) << k;
        const std::optional<ConsensusEvidence> evidence
            = consensusEvidenceFor(voice, compared.agreements[0].point, compared.agreements[0].quotes.value(k));
        ASSERT_TRUE(evidence) << k;
        // Without this check a closest sentence found through the point would pass as well; exact
        // means the quote itself was located.
        EXPECT_TRUE(evidence->exact) << k;
    }

    // The next start of the app finds it stored.
    CommentaryConsensusService restarted(CommentaryConsensusDeps{&prefs, ai.get()});
    // Compares the stored result with the one from the live run, so nothing may be lost when it is
    // written and read back.
    EXPECT_EQ(runTask(restarted.cachedFor(digest)), compared);
    // Starting a run for a digest that is already stored is allowed. It ends with the stored
    // result, and the request count below stays at 1.
    const std::shared_ptr<ConsensusRun> again = restarted.start(psalm.reference, digest);
    ASSERT_TRUE(TestSupport::waitUntilReady(again->result(), 10s));
    EXPECT_EQ(TestSupport::resultOf(again->result()), compared);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")), 1);
    // Log lines name a passage by its reference and the first ten characters of the digest's key.
    const QString named = QStringLiteral("[CommentaryConsensus] Psalms 23:1 (%1)").arg(CommentaryConsensusService::keyOf(digest).left(10));
    // The first "run started" is the prefetch, the second the restarted service. That second run
    // logs its start before it reports the stored consensus, so the line alone doesn't mean that a
    // request was sent.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[CommentaryConsensus]")),
        (QStringList{named + QStringLiteral(": run started"), named + QStringLiteral(": run started"),
            named + QStringLiteral(": stored consensus found")}));
}
