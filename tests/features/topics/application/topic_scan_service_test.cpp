// The topic scan service: how a scope is cut into requests and what each sends; and runs
// against the local backend's scripted replies: stopping, matches dropped and replaced, the
// recent feed, failed parts, the signed-out refusal and the progress calls.

#include "features/topics/application/topic_scan_service.h"

#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "utils/log.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Checks the scan service from planning to result: a scope and the catalogue counts become a list
// of requests, each request builds its body and later collects its reply, and a run sends them and
// gathers matches, coverage and progress. Planning is tested without a backend, runs with replies
// scripted by kind and passage reference, and collecting by direct calls. The small canon here
// supplies the chapter counts that replies are checked against, and the book names shown in the
// recent finds.
const QByteArray kScanCanonFile = QByteArrayLiteral(R"({"books":[{"id":"genesis","name":"Genesis","chapterCount":50},)"
                                                    R"({"id":"exodus","name":"Exodus","chapterCount":40},)"
                                                    R"({"id":"joshua","name":"Joshua","chapterCount":24},)"
                                                    R"({"id":"job","name":"Job","chapterCount":42},)"
                                                    R"({"id":"john","name":"John","chapterCount":21}]})");

// Both tradition lists stay empty, which leaves the catalogue unnarrowed: a run below sends a
// letters request for a Reformed letter with such a scope.
TopicScanScope scanServiceScope(QStringList books, bool letters = false, bool hymns = false)
{
    return TopicScanScope(std::move(books), letters, {}, hymns, {});
}

QStringList scanServiceRefs(const TopicScanRequestList &requests)
{
    QStringList refs;
    for (const auto &request : requests) {
        refs.append(qs(request->body(QStringLiteral("Grace"), QString())["passage_ref"].get<std::string>()));
    }
    return refs;
}

} // namespace

TEST(TopicScanService, CutsAScopeIntoRequests)
{
    struct Count
    {
        int inScope;
        int letters;
        int hymns;
    };
    // A part holds 150 entries and a started part counts in full, so 151 needs two. Letters stop
    // at three parts, while hymns go on: 451 gives 3 and 4, and 1,000 gives 3 and 7. A negative
    // count gives no part.
    for (const Count &c : {Count{0, 0, 0}, Count{1, 1, 1}, Count{150, 1, 1}, Count{151, 2, 2}, Count{450, 3, 3}, Count{451, 3, 4},
             Count{1000, 3, 7}, Count{-5, 0, 0}}) {
        EXPECT_EQ(TopicScanService::letterChunkCount(c.inScope), c.letters) << c.inScope;
        EXPECT_EQ(TopicScanService::hymnChunkCount(c.inScope), c.hymns) << c.inScope;
    }

    const TopicScanRequestList whole = TopicScanService::buildRequests(scanServiceScope(TopicScanScope::allBookIds()), {});
    EXPECT_EQ(scanServiceRefs(whole),
        QStringList({"scan:bible:pentateuch", "scan:bible:historical", "scan:bible:wisdomPoetry", "scan:bible:majorProphets",
            "scan:bible:minorProphets", "scan:bible:gospelsAndActs", "scan:bible:paulineEpistles", "scan:bible:generalEpistles"}));
    EXPECT_EQ(whole[2]->label(), "Bible · Wisdom & Poetry");

    // The scope asks for Puritan letters and only Reformed ones exist, so the 160 letters lead to
    // no request. The hymns of both traditions are added before they are divided: 151 + 10 = 161
    // makes two parts, and with two Bible divisions that is four requests.
    TopicScanCatalogInfo catalog;
    catalog.letterCounts = {{"Reformed", 160}};
    catalog.hymnCounts = {{"Methodist", 151}, {"Lutheran", 10}};
    const TopicScanScope mixed({"john", "genesis"}, true, {"Puritan"}, true, {"Methodist", "Lutheran"});
    const TopicScanRequestList requests = TopicScanService::buildRequests(mixed, catalog);
    EXPECT_EQ(
        scanServiceRefs(requests), QStringList({"scan:bible:pentateuch", "scan:bible:gospelsAndActs", "scan:Hymns:0", "scan:Hymns:1"}))
        << "no letter of the tradition, no letter request";
    EXPECT_EQ(TopicScanService::estimateRequests(mixed, catalog), 4);
    EXPECT_EQ(requests[3]->label(), "Hymns · part 2");

    // A missing definition is spelled out in the passage text but sent as empty text in its own
    // field. The scope line names only the chosen book, not the whole division.
    EXPECT_EQ(requests[1]->body(QStringLiteral("Grace"), QString()),
        (Json{{"kind", "topic_scan_bible"}, {"passage_ref", "scan:bible:gospelsAndActs"},
            {"passage_text", "TOPIC: Grace — (no definition provided)\nSCOPE (Gospels and Acts): john"}, {"scan_topic_name", "Grace"},
            {"scan_topic_definition", ""}}));
    // Traditions are sent sorted, whatever order the scope gave them in. Parts count from 0 in the
    // body and from 1 in the label.
    EXPECT_EQ(requests[3]->body(QStringLiteral("Grace"), QStringLiteral("Unmerited favour.")),
        (Json{{"kind", "topic_scan_hymns"}, {"passage_ref", "scan:Hymns:1"}, {"passage_text", "TOPIC: Grace — Unmerited favour."},
            {"scan_topic_name", "Grace"}, {"scan_topic_definition", "Unmerited favour."}, {"scan_chunk", 1},
            {"scan_traditions", Json::array({"Lutheran", "Methodist"})}}));
}

namespace {

class TopicScanRunTest : public BackendTest
{
protected:
    // The canon is given the asset source while that is still empty. This works because it reads
    // the file only when its books are first needed, after the body below has added it.
    TopicScanRunTest()
        : canon(BibleCanon::Deps{&assets})
    {
        assets.add(QString::fromLatin1(BibleCanon::kAssetPath), kScanCanonFile);
        signInAsServiceClient();
    }

    // Matching on both kind and passage reference lets each part of a run get its own reply or
    // failure status.
    void script(const char *kind, const char *passageRef, Json reply, int status = 200)
    {
        emulator.scriptFunction(QStringLiteral("ai-generate"),
            Json{{"match", {{"body", {{"kind", kind}, {"passage_ref", passageRef}}}}}, {"times", 0},
                {"reply", {{"mode", "json"}, {"status", status}, {"body", std::move(reply)}}}});
    }

    static Json matches(Json list) { return Json{{"output", {{"matches", std::move(list)}}}}; }

    // Without a token the run gets a new one that is not cancelled. Progress is appended to what
    // earlier runs left, so a test with two runs clears the list between them.
    TopicScanRun run(const TopicScanScope &scope, TopicScanCatalogInfo catalog = {}, std::shared_ptr<TopicScanCancelToken> token = {})
    {
        TopicScanService service({client.get(), &canon});
        std::function<void(const TopicScanProgress &)> onProgress
            = [this](const TopicScanProgress &progress) { progressSeen.append(progress); };
        return runTask(service.runScan(token ? token : std::make_shared<TopicScanCancelToken>(), std::move(catalog),
            QStringLiteral("Unmerited favour."), QStringLiteral("Grace"), onProgress, scope));
    }

    QStringList labelsSeen() const
    {
        QStringList labels;
        for (const TopicScanProgress &progress : progressSeen) {
            labels.append(QStringLiteral("%1 %2/%3").arg(progress.stepLabel).arg(progress.completed).arg(progress.total));
        }
        return labels;
    }

    // Must stay declared before the canon, which takes its address while the fixture is being
    // constructed.
    FakeAssetSource assets;
    BibleCanon canon;
    QList<TopicScanProgress> progressSeen;
};

} // namespace

TEST_F(TopicScanRunTest, CancelledOrWithoutRequestsItEndsAtOnce)
{
    auto token = std::make_shared<TopicScanCancelToken>();
    token->cancel();
    // The request is planned but not sent, hence "Done 0/1" and an incomplete run. A scope with
    // nothing to ask, tried next, ends as complete instead.
    const TopicScanRun cancelled = run(scanServiceScope({"genesis"}), {}, token);
    EXPECT_FALSE(cancelled.complete);
    EXPECT_TRUE(cancelled.result.isEmpty());
    EXPECT_EQ(labelsSeen(), QStringList({"Done 0/1"}));
    EXPECT_EQ(emulator.requestCount("POST", "/functions/v1/ai-generate"), 0);

    progressSeen.clear();
    const TopicScanRun none = run(scanServiceScope({}));
    EXPECT_TRUE(none.complete);
    EXPECT_TRUE(none.result.isEmpty());
    EXPECT_EQ(none.result.topicName, "Grace");
    EXPECT_EQ(labelsSeen(), QStringList({"Done 0/0"}));
}

TEST_F(TopicScanRunTest, KeepsTheMatchesThatFitAndFeedsTheRecentFinds)
{
    // Genesis has 50 chapters, so 51 is dropped, as are verse 0, the entry that is no object and
    // Joshua, which this request did not ask for. Chapter 3.9 is cut to 3. The second Genesis 1:1
    // replaces the first altogether: its unknown attestation leaves none, although the first had
    // "word".
    script("topic_scan_bible", "scan:bible:pentateuch",
        matches(Json::array({Json{{"book_id", "genesis"}, {"chapter", 51}, {"verse", 1}},
            Json{{"book_id", "joshua"}, {"chapter", 1}, {"verse", 1}}, Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 0}},
            Json{{"book_id", "exodus"}, {"chapter", 3.9}, {"verse", 14}},
            Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}, {"attestation", "word"}, {"note", "first"}}, "not an object",
            Json{{"book_id", "genesis"}, {"chapter", 2}, {"verse", 1}}, Json{{"book_id", "genesis"}, {"chapter", 6}, {"verse", 8}},
            Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}, {"attestation", "other"}, {"note", "second"}, {"strength", 0.4}}})));
    script("topic_scan_letters", "scan:Letters:0",
        matches(Json::array({Json{{"id", "calvin-1"}, {"attestation", "definition"}}, Json{{"id", ""}}})));
    TopicScanCatalogInfo catalog;
    catalog.letterCounts = {{"Reformed", 1}};
    const TopicScanRun scan = run(scanServiceScope({"genesis", "exodus"}, true), catalog);

    EXPECT_TRUE(scan.complete);
    QStringList keys;
    for (const TopicScanVerse &verse : scan.result.verses) {
        keys.append(verse.key());
    }
    // Exodus 3:14 arrived first but is listed last, because the result is in Bible order.
    EXPECT_EQ(keys, QStringList({"genesis|1|1", "genesis|2|1", "genesis|6|8", "exodus|3|14"}));
    EXPECT_EQ(scan.result.verses[0].note, "second");
    EXPECT_EQ(scan.result.verses[0].attestation, std::nullopt);
    EXPECT_EQ(scan.result.verses[0].strength, 0.4);
    ASSERT_EQ(scan.result.letters.size(), 1);
    EXPECT_EQ(scan.result.letters[0].attestation, TopicScanAttestation::definition);
    EXPECT_EQ(scan.result.scopeLabel, "2 Bible books · Letters");
    EXPECT_EQ(scan.coverage.bookIds, QSet<QString>({"genesis", "exodus"}));
    EXPECT_TRUE(scan.coverage.lettersComplete);
    EXPECT_FALSE(scan.coverage.hymnsComplete) << "no hymn request";
    // Four new verses in the first reply (exodus 3:14 arrives before the repeated 1:1).
    EXPECT_EQ(progressSeen.last().recent, QStringList({"+1 letter match", "Exodus 3:14", "Genesis 1:1", "Genesis 2:1", "+1 more verses"}));
    // A part reports once before it is sent and once after its reply, and the run adds a final
    // call: 2 × 2 + 1 = 5.
    EXPECT_EQ(labelsSeen(),
        QStringList({"Bible · Pentateuch 0/2", "Bible · Pentateuch 1/2", "Letters · part 1 1/2", "Letters · part 1 2/2", "Done 2/2"}));
    EXPECT_EQ(progressSeen[1].verseCount, 4);
}

TEST_F(TopicScanRunTest, AFailedPartIsCountedAndTheRunGoesOn)
{
    script("topic_scan_bible", "scan:bible:pentateuch", matches(Json::array({Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}}})));
    script("topic_scan_bible", "scan:bible:historical", Json{{"output", "no object"}});
    script("topic_scan_bible", "scan:bible:wisdomPoetry", Json{{"error", "boom"}}, 500);
    // Collecting stops at the chapter that is text: John 3:16 is already gathered, John 5:1 is not
    // reached. An entry that is no object is merely skipped, but a field of the wrong type fails
    // the part.
    script("topic_scan_bible", "scan:bible:gospelsAndActs",
        matches(Json::array({Json{{"book_id", "john"}, {"chapter", 3}, {"verse", 16}},
            Json{{"book_id", "john"}, {"chapter", "four"}, {"verse", 1}}, Json{{"book_id", "john"}, {"chapter", 5}, {"verse", 1}}})));
    LogCapture log;
    const TopicScanRun scan = run(scanServiceScope({"genesis", "joshua", "job", "john"}));
    EXPECT_FALSE(scan.complete);
    EXPECT_EQ(scan.failedCount, 3);
    // John is not covered although one of its verses was kept. Coverage lets a save drop earlier
    // verses, so a part that broke off must not claim its book.
    EXPECT_EQ(scan.coverage.bookIds, QSet<QString>({"genesis"}));
    QStringList keys;
    for (const TopicScanVerse &verse : scan.result.verses) {
        keys.append(verse.key());
    }
    EXPECT_EQ(keys, QStringList({"genesis|1|1", "john|3|16"})) << "the match before the bad one stays";
    EXPECT_TRUE(log.contains(QStringLiteral("TopicScanService: request failed: Scan chunk returned no output.")));
    EXPECT_FALSE(log.contains(QStringLiteral("Unmerited favour."))) << "the user's definition is never logged";
    // Failed parts report before and after like the others: 4 × 2 + 1 = 9.
    EXPECT_EQ(progressSeen.size(), 9);
}

TEST_F(TopicScanRunTest, A401FailsOnePartWhenSignedInAndEndsTheRunWhenSignedOut)
{
    script("topic_scan_bible", "scan:bible:pentateuch", Json{{"error", "unauthorised"}}, 401);
    script("topic_scan_bible", "scan:bible:gospelsAndActs", matches(Json::array()));
    const TopicScanRun signedIn = run(scanServiceScope({"genesis", "john"}));
    EXPECT_EQ(signedIn.failedCount, 1);
    // A reply with no matches still covers its book, as "nothing found" is an answer; the part
    // refused with 401 covers nothing.
    EXPECT_EQ(signedIn.coverage.bookIds, QSet<QString>({"john"}));

    runTask(client->signOut(SignOutScope::local));
    TopicScanService service({client.get(), &canon});
    std::function<void(const TopicScanProgress &)> onProgress = [](const TopicScanProgress &) {};
    // Signed out, the task itself fails with this message for the user, and no result with failed
    // parts comes back.
    EXPECT_EQ(TestSupport::failureOf(service.runScan(std::make_shared<TopicScanCancelToken>(), {}, QString(), QStringLiteral("Grace"),
                  onProgress, scanServiceScope({"genesis", "john"}))),
        "Sign in to scan topics with AI.");
}

TEST(TopicScanRequests, CollectTheirRepliesByTheirOwnRules)
{
    FakeAssetSource assets;
    assets.add(QString::fromLatin1(BibleCanon::kAssetPath), kScanCanonFile);
    BibleCanon canon({&assets});
    // Collecting is a plain call that cannot wait for the canon, so the books have to be loaded
    // before it.
    runTask(canon.books());

    const TopicBibleScanRequest bible(BibleCanonDivision::pentateuch, {"genesis"});
    TopicScanGathered gathered;
    bible.collect(Json{{"matches",
                      Json::array({Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}, {"attestation", "word"}},
                          Json{{"book_id", "genesis"}, {"chapter", 0}, {"verse", 1}},
                          Json{{"book_id", "genesis"}, {"chapter", 2}, {"verse", 99}, {"attestation", "Word"}},
                          Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}, {"attestation", "definition"}, {"note", "idea"}}})}},
        gathered, canon);
    // The repeated verse keeps its one place in the key list while its entry is overwritten, so
    // the keys stay free of duplicates.
    EXPECT_EQ(gathered.verseKeys, QStringList({"genesis|1|1", "genesis|2|99"})) << "the verse is not checked against the chapter";
    EXPECT_EQ(gathered.verses["genesis|1|1"].attestation, TopicScanAttestation::definition);
    EXPECT_EQ(gathered.verses["genesis|1|1"].note, "idea");
    EXPECT_EQ(gathered.verses["genesis|2|99"].attestation, std::nullopt) << "attestations are case-sensitive";
    // A `matches` value that is no list reads as no matches and does not fail.
    EXPECT_TRUE(TopicScanRequest::matchesOf(Json{{"matches", "none"}}).isEmpty());

    // An empty id and a numeric one are both passed over without failing the part, which leaves
    // L1.
    const Json catalogReply{{"matches", Json::array({Json{{"id", ""}}, Json{{"id", 7}}, Json{{"id", "L1"}, {"note", "named"}}})}};
    for (const QString &kind : {TopicCatalogScanRequest::kLettersKind, TopicCatalogScanRequest::kHymnsKind}) {
        const TopicCatalogScanRequest catalog(kind, 0, {});
        TopicScanGathered found;
        catalog.collect(catalogReply, found, canon);
        const QStringList &ids = kind == TopicCatalogScanRequest::kLettersKind ? found.letterIds : found.hymnIds;
        EXPECT_EQ(ids, QStringList({"L1"})) << ss(kind);
        // With one id found in the list of its own kind, a sum of one shows that the other list
        // stayed empty.
        EXPECT_EQ(found.letterIds.size() + found.hymnIds.size(), 1);
        TopicScanCoverageTally tally;
        catalog.markCovered(tally);
        EXPECT_EQ(tally.letterPartsDone + tally.hymnPartsDone, 1);
    }
    EXPECT_EQ(TopicCatalogScanRequest(TopicCatalogScanRequest::kLettersKind, 0, {}).label(), "Letters · part 1");
    EXPECT_EQ(TopicBibleScanRequest(BibleCanonDivision::wisdomPoetry, {"job"}).label(), "Bible · Wisdom & Poetry");
}
