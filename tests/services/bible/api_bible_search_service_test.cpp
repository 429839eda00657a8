// The online Bible search through the real backend client against the local emulator's
// "bible-text" function.

#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/bible/api_bible_search_service.h"

#include "backend_emulator.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

const char *const kApiSearchBibleId = "63097d2a0a2f7db3-01";

// The name and body are taken by value so that they live in the coroutine's own frame while the
// call is under way. The client is only pointed to and has to outlive the task.
Task<Json> apiSearchInvoke(SupabaseClient *client, QString name, Json body)
{
    auto call = client->invokeFunction(std::move(name), std::move(body));
    co_return co_await call;
}

// Kept apart from the lambda that uses it, so that lambda is no coroutine and counts a call the
// moment it is made, even if the returned task were never run.
Task<Json> apiSearchEmptyReply()
{
    co_return Json::object();
}

// Started before the members below read its address.
struct ApiSearchEmulator : BackendEmulator
{
    // Starting in the constructor matters because the fixture's client asks for the base URL while
    // it is being constructed, before any test body or SetUp could start the server.
    ApiSearchEmulator() { start(); }
};

class ApiBibleSearchServiceTest : public ::testing::Test
{
protected:
    // Books are stored under the three-letter codes the function speaks, such as "JHN". The
    // service translates them, so the tests expect "john" in its results.
    void seedVerse(const char *book, int chapter, int verse, const QString &text)
    {
        emu.seed("emu_bible_verses",
            Json{{"bible_id", kApiSearchBibleId}, {"book", book}, {"chapter", chapter}, {"verse", verse}, {"text", ss(text)}});
    }
    int searchRequests() const { return emu.requestCount("POST", "/functions/v1/bible-text"); }
    // Needs at least one earlier search request, since it takes the last element of the recorded
    // list.
    Json lastBody() const { return emu.requests("POST", "/functions/v1/bible-text").back().bodyJson(); }

    // The order of these members is a rule: the client reads the emulator's address and points to
    // the secret store, and the service's callback uses the client. Destruction runs the other way
    // round, so nothing is left pointing to a member that has gone.
    ApiSearchEmulator emu;
    MemorySecretStore secrets;
    SupabaseClient client{SupabaseClient::Deps{BackendConfig{emu.baseUrl(), emu.publishableKey()}, nullptr, nullptr, nullptr, &secrets}};
    // The second callback says whether a backend is configured. It is fixed to true here; the last
    // test passes false to show that nothing is sent then.
    ApiBibleSearchService service{
        ApiBibleSearchService::Deps{[this](QString name, Json body) { return apiSearchInvoke(&client, name, body); }, [] { return true; }}};
};

} // namespace

TEST_F(ApiBibleSearchServiceTest, PagesAreRequestedOnceAndKeptFirstInFirstOut)
{
    seedVerse("GEN", 6, 8, "But Noah found grace in the eyes of the LORD.");
    seedVerse("JHN", 1, 16, "And of his fulness have all we received, and grace for grace.");
    seedVerse("ROM", 5, 2, "By whom also we have access by faith into this grace.");
    seedVerse("ROM", 5, 3, "And not only so, but we glory in tribulations also.");

    // The trailing star makes this a prefix search, so "grac*" finds "grace" in three of the four
    // seeded verses. Romans 5:3 is there to be left out.
    const auto page = runTask(service.search(kApiSearchBibleId, 0, QStringLiteral("grac*"), std::nullopt));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->total, 3);
    EXPECT_EQ(page->verses,
        (QList<ApiBibleSearchVerse>{{"genesis", 6, "But Noah found grace in the eyes of the LORD.", 8},
            {"john", 1, "And of his fulness have all we received, and grace for grace.", 16},
            {"romans", 5, "By whom also we have access by faith into this grace.", 2}}));
    EXPECT_EQ(lastBody(), Json::parse(R"({"bibleId": "63097d2a0a2f7db3-01", "search": {"query": "grac*", "offset": 0, "limit": 15}})"));
    // Comparing the whole page and then the request count shows that the upper-case query was
    // answered from the stored page.
    EXPECT_EQ(runTask(service.search(kApiSearchBibleId, 0, QStringLiteral("GRAC*"), std::nullopt)), page) << "the query's case aside";
    EXPECT_EQ(searchRequests(), 1);

    // A range and an offset.
    const auto newTestament = runTask(service.search(kApiSearchBibleId, 1, QStringLiteral("grac*"), QStringLiteral("MAT-REV")));
    EXPECT_EQ(lastBody()["search"], Json::parse(R"({"query": "grac*", "offset": 1, "limit": 15, "range": "MAT-REV"})"));
    ASSERT_TRUE(newTestament);
    // The total counts all matches in the range and not just those returned: John 1:16 and Romans
    // 5:2 match, and offset 1 skips the first, leaving one verse.
    EXPECT_EQ(newTestament->total, 2);
    EXPECT_EQ(newTestament->verses.size(), 1);
    EXPECT_EQ(runTask(service.search(kApiSearchBibleId, 0, QStringLiteral("grac*"), QStringLiteral("ROM")))->verses.size(), 1);

    // The first page stored goes first, even though it was read again meanwhile.
    const int before = searchRequests();
    // Three pages are stored by now: the whole Bible at offset 0, MAT-REV at offset 1, and ROM.
    // The loop adds 77 with distinct offsets, which fills the capacity of 80 exactly without
    // pushing anything out.
    for (int offset = 100; offset < 100 + ApiBibleSearchService::kPageCapacity - 3; ++offset) {
        runTask(service.search(kApiSearchBibleId, offset, QStringLiteral("grac*"), std::nullopt));
    }
    // A hit, so the request count stays put. It must not move the page to the back of the queue
    // either, or the next step would push out a different one.
    runTask(service.search(kApiSearchBibleId, 0, QStringLiteral("grac*"), std::nullopt));
    EXPECT_EQ(searchRequests(), before + ApiBibleSearchService::kPageCapacity - 3) << "80 stored, the first among them";
    runTask(service.search(kApiSearchBibleId, 500, QStringLiteral("grac*"), std::nullopt));
    // The page for offset 500 took the place of this one, so it is fetched again. Storing it
    // pushes out the MAT-REV page, now the oldest, which is why the last search also costs a
    // request.
    runTask(service.search(kApiSearchBibleId, 0, QStringLiteral("grac*"), std::nullopt));
    EXPECT_EQ(searchRequests(), before + ApiBibleSearchService::kPageCapacity - 1) << "the 81st pushed out the first";
    runTask(service.search(kApiSearchBibleId, 1, QStringLiteral("grac*"), QStringLiteral("MAT-REV")));
    EXPECT_EQ(searchRequests(), before + ApiBibleSearchService::kPageCapacity) << "and that the next oldest";
}

TEST_F(ApiBibleSearchServiceTest, CountsReuseTheTotalOfAWholeBibleSearch)
{
    seedVerse("GEN", 15, 6, "And he believed in the LORD; and he counted it to him for righteousness.");
    seedVerse("HAB", 2, 4, "but the just shall live by his faith.");
    seedVerse("HEB", 11, 1, "Now faith is the substance of things hoped for.");
    seedVerse("JAS", 2, 17, "Even so faith, if it hath not works, is dead.");

    EXPECT_EQ(runTask(service.search(kApiSearchBibleId, 0, QStringLiteral("faith"), std::nullopt))->total, 3);
    // Answered from the total of the search just made, with the case of the query ignored, so no
    // second request goes out.
    EXPECT_EQ(runTask(service.count(kApiSearchBibleId, QStringLiteral("Faith"))), 3);
    EXPECT_EQ(searchRequests(), 1);

    EXPECT_EQ(runTask(service.search(kApiSearchBibleId, 0, QStringLiteral("fait*"), QStringLiteral("MAT-REV")))->total, 2);
    // The stored total of 2 covers MAT-REV only and would miss Habakkuk, so the count has to ask
    // for the whole Bible and gets 3.
    EXPECT_EQ(runTask(service.count(kApiSearchBibleId, QStringLiteral("fait*"))), 3);
    EXPECT_EQ(lastBody(), Json::parse(R"({"bibleId": "63097d2a0a2f7db3-01", "search": {"query": "fait*", "countOnly": true}})"));
    EXPECT_EQ(runTask(service.count(kApiSearchBibleId, QStringLiteral("fait*"))), 3);
    EXPECT_EQ(searchRequests(), 3) << "a count is kept too";
}

TEST_F(ApiBibleSearchServiceTest, RepliesAreCheckedVerseByVerse)
{
    // Each verse tests one rule. The book code may be in lower case, a fraction is cut off (total
    // 3.9 gives 3, verse 1.5 gives 1), and a chapter given as a string or a null text drops that
    // verse alone. The page as a whole survives its bad entries.
    emu.scriptFunction("bible-text", Json::parse(R"({"match": {"body": {"bibleId": "odd-bible"}}, "times": 0, "reply": {"body":
        {"total": 3.9, "verses": [
            {"book": "gen", "chapter": 1, "verse": 1, "text": "  In the beginning  "},
            {"book": "XYZ", "chapter": 1, "verse": 2, "text": "unknown book"},
            {"book": "JHN", "chapter": 1.0, "verse": 1, "text": "In the beginning was the Word"},
            {"book": "REV", "chapter": 22, "verse": 21, "text": "   "},
            {"book": "ROM", "chapter": "1", "verse": 1, "text": "a chapter as text"},
            {"book": "ACT", "chapter": 1, "verse": 1, "text": null},
            "not an object",
            {"book": "PSA", "chapter": 23, "verse": 1.5, "text": "The LORD is my shepherd"}]}}})"));
    const auto page = runTask(service.search(QStringLiteral("odd-bible"), 0, QStringLiteral("odd"), std::nullopt));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->total, 3);
    EXPECT_EQ(page->verses,
        (QList<ApiBibleSearchVerse>{{"genesis", 1, "  In the beginning  ", 1}, {"john", 1, "In the beginning was the Word", 1},
            {"psalms", 23, "The LORD is my shepherd", 1}}))
        << "known books, numbers truncated, blank and malformed verses dropped, spacing kept";

    // No total, an error status, a reply that is no object: nothing is kept. Asked again,
    // the emulator's own search answers: it holds these Bibles, and neither matches.
    emu.seed("emu_bible_verses", Json::parse(R"([
        {"bible_id":"none-bible","book":"GEN","chapter":1,"verse":1,"text":"In the beginning"},
        {"bible_id":"list-bible","book":"GEN","chapter":1,"verse":1,"text":"In the beginning"}])"));
    emu.scriptFunction("bible-text", Json::parse(R"({"match": {"body": {"bibleId": "none-bible"}}, "times": 1,
        "reply": {"body": {"verses": []}}})"));
    // A reply without a total gives nullopt, meaning no answer. The second search gives a real
    // total of 0, which it could not do if the failed reply had been stored.
    EXPECT_EQ(runTask(service.search(QStringLiteral("none-bible"), 0, QStringLiteral("none"), std::nullopt)), std::nullopt);
    EXPECT_EQ(runTask(service.search(QStringLiteral("none-bible"), 0, QStringLiteral("none"), std::nullopt))->total, 0) << "asked again";
    emu.scriptFunction("bible-text", Json::parse(R"({"match": {"body": {"bibleId": "down-bible"}}, "times": 1,
        "reply": {"status": 500, "body": {"error": "upstream"}}})"));
    EXPECT_EQ(runTask(service.count(QStringLiteral("down-bible"), QStringLiteral("down"))), std::nullopt);
    emu.scriptFunction("bible-text", Json::parse(R"({"match": {"body": {"bibleId": "list-bible"}}, "times": 1,
        "reply": {"body": [1, 2]}})"));
    // An array is valid JSON but not an object, so it counts as no answer. The scripted reply
    // serves once, and the repeated count then reaches the emulator's own search and gets 0.
    EXPECT_EQ(runTask(service.count(QStringLiteral("list-bible"), QStringLiteral("list"))), std::nullopt);
    EXPECT_EQ(runTask(service.count(QStringLiteral("list-bible"), QStringLiteral("list"))), 0);
}

TEST(ApiBibleSearchServiceUnconfiguredTest, SendsNothing)
{
    int calls = 0;
    ApiBibleSearchService service(ApiBibleSearchService::Deps{[&calls](QString, Json) {
                                                                  ++calls;
                                                                  return apiSearchEmptyReply();
                                                              },
        [] { return false; }});
    EXPECT_EQ(runTask(service.search(kApiSearchBibleId, 0, QStringLiteral("grace"), std::nullopt)), std::nullopt);
    EXPECT_EQ(runTask(service.count(kApiSearchBibleId, QStringLiteral("grace"))), std::nullopt);
    // The count proves that both methods ask the configured callback first. Their nullopt alone
    // would not, since an empty reply has no total either.
    EXPECT_EQ(calls, 0);
}
