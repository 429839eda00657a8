/*
 * Checks the service that asks the licensed-bible function for summaries, book grants, chapter
 * addresses and opening credits of a recording. A summary is kept for the run and decides which
 * chapters may be asked for, while stream grants and credits are kept only as long as enough of
 * their time is left. The function is scripted and the clock is moved by hand, so the number of
 * logged requests shows whether an answer came from memory or from the server.
 */
#include "services/licensed_bible/licensed_bible_audio_service.h"

#include "features/bible/application/audio/bible_audio_fixture.h"

#include "services/licensed_bible/licensed_book_marks.h"

#include <chrono>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

class LicensedBibleAudioServiceTest : public BibleAudioTest
{
protected:
    // The fixed device id lets tests compare a whole request body.
    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler, [] { return QStringLiteral("device-1"); }}};

    void answer(const Json &match, const Json &body) { answerFunction(QStringLiteral("licensed-bible"), match, body); }
    QList<Json> licensedRequests() const { return functionRequests(QStringLiteral("licensed-bible")); }

    // A granted file with the three members of a complete one: address, digest and size.
    static Json file(const char *url, const char *sha = "ab") { return Json{{"url", url}, {"sha256", sha}, {"bytes", 10}}; }

    // A reply that passes by default, so each case has to spoil only one thing; the size is a
    // fraction on purpose, to show how it is read.
    static Json summaryReply(Json books, Json revision = 6)
    {
        return Json{{"id", "esv-audio"}, {"revision", revision}, {"recording", "ESV Audio"}, {"reader", "R. Reader"}, {"bytes", 12.9},
            {"books", books}};
    }
};

} // namespace

TEST_F(LicensedBibleAudioServiceTest, OnlyTheLicensedTranslationsServedHereHaveARecording)
{
    EXPECT_TRUE(licensed.hasRecording("ESV"));
    EXPECT_TRUE(licensed.hasRecording("esv"));
    EXPECT_FALSE(licensed.hasRecording("kjv"));
    EXPECT_TRUE(translationIdServedHere("KJV"));
    EXPECT_FALSE(translationIdServedHere("zz-unknown"));
    EXPECT_EQ(LicensedBibleAudioService::minimumRevision("ESV"), 6);
    EXPECT_EQ(LicensedBibleAudioService::minimumRevision("kjv"), 0);

    // A translation without a recording is turned down before anything is sent, hence the request
    // count of 0 below.
    EXPECT_FALSE(runTask(licensed.summary("kjv")));
    EXPECT_FALSE(runTask(licensed.bookGrant("kjv", "john", true)));
    EXPECT_FALSE(runTask(licensed.openingCredits("kjv")));
    EXPECT_FALSE(runTask(licensed.chapterUrl("kjv", "john", 3)));
    EXPECT_EQ(licensedRequests().size(), 0);
}

TEST_F(LicensedBibleAudioServiceTest, SummariesAreParsedStrictlyAndKeptOncePerRun)
{
    // Each case changes one aspect of the reply. In the first, 3, 1.0, "2" and 2 become 1, 2, 3: a
    // whole number written as 1.0 counts, text does not, and the result is sorted. Revision 5 lies
    // below the minimum of 6 and is refused, while 6 itself passes.
    const struct
    {
        const char *what;
        Json reply;
        std::optional<QList<int>> johnChapters; // none: the reply is refused
    } cases[] = {
        {"chapters sorted, text items left out", summaryReply(Json{{"john", {{"chapters", Json::array({3, 1.0, "2", 2})}}}}), {{1, 2, 3}}},
        {"a grant, not a summary",
            [] {
                Json reply = summaryReply(Json{{"john", {{"chapters", {1}}}}});
                // The book member alone turns an otherwise valid summary into a refused reply.
                reply["book"] = "john";
                return reply;
            }(),
            std::nullopt},
        {"every book without numeric chapters", summaryReply(Json{{"john", {{"chapters", {"1"}}}}, {"mark", Json::object()}}),
            std::nullopt},
        {"a text size", summaryReply(Json{{"john", {{"chapters", {1}}, {"bytes", "10"}}}}), std::nullopt},
        {"no revision", Json{{"books", {{"john", {{"chapters", {1}}}}}}}, std::nullopt},
        {"withdrawn revision 5", summaryReply(Json{{"john", {{"chapters", {1}}}}}, 5), std::nullopt},
        {"revision 6", summaryReply(Json{{"john", {{"chapters", {1}}}}}, 6), {{1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new service for each case, because a summary kept from an earlier one would be
        // returned without reading the reply.
        LicensedBibleAudioService fresh{LicensedBibleAudioService::Deps{{}, &clock, &scheduler, [] { return QString(); }}};
        emulator.clearFunctionScripts();
        // The empty match fits any request to the function.
        answer(Json::object(), c.reply);
        const auto summary = runTask(fresh.summary("ESV"));
        ASSERT_EQ(summary.has_value(), c.johnChapters.has_value());
        if (summary) {
            EXPECT_EQ(summary->books.at("john").chapters, *c.johnChapters);
            EXPECT_EQ(summary->revision, 6);
            // 12.9 bytes are cut to 12, not rounded to 13.
            EXPECT_EQ(summary->bytes, 12);
            EXPECT_EQ(summary->reader, "R. Reader");
            EXPECT_EQ(fresh.loadedSummary("esv")->id, "esv-audio");
        } else {
            // A refused reply leaves nothing in memory.
            EXPECT_FALSE(fresh.loadedSummary("esv"));
        }
    }

    // The summary request names the translation, the purpose and the device; concurrent
    // callers share it and later ones are answered from memory.
    emulator.clearFunctionScripts();
    emulator.clearRequestLog();
    answer(Json::object(), summaryReply(Json{{"mark", {{"chapters", {1}}}}, {"john", {{"chapters", {1, 3}}}}}));
    // Both calls are made before either result is awaited, and with the id in different case, yet
    // they must end in one request.
    auto first = licensed.summary("esv");
    auto second = licensed.summary("ESV");
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_TRUE(runTask(std::move(second)));
    EXPECT_TRUE(runTask(licensed.summary("esv")));
    ASSERT_EQ(licensedRequests().size(), 1);
    EXPECT_EQ(licensedRequests().first(), (Json{{"translation", "esv"}, {"purpose", "audio"}, {"device", "device-1"}}));
    // The book order is that of the reply, mark before john, whereas recordedAudioBooks keeps the
    // order of the list it is given and drops genesis, which has no recording.
    EXPECT_EQ(licensed.loadedSummary("esv")->bookOrder, (QStringList{"mark", "john"}));

    const QList<BibleBookMeta> books = {BibleBookMeta{.id = "genesis"}, BibleBookMeta{.id = "john"}, BibleBookMeta{.id = "mark"}};
    EXPECT_EQ(licensed.recordedAudioBooks("esv", books).size(), 2);
    EXPECT_EQ(licensed.recordedAudioBooks("esv", books).first().id, "john");
}

TEST_F(LicensedBibleAudioServiceTest, AFailedSummaryIsNotKeptAndBooksStayUnfilteredUntilOneLoads)
{
    const QList<BibleBookMeta> books = {BibleBookMeta{.id = "genesis"}, BibleBookMeta{.id = "john"}};
    // Before a summary is loaded the list comes back whole, so an unknown state does not hide
    // books.
    EXPECT_EQ(licensed.recordedAudioBooks("esv", books).size(), 2);
    // The error is answered once only, so the next request reaches the good reply scripted below.
    emulator.scriptFunction(
        QStringLiteral("licensed-bible"), Json{{"times", 1}, {"reply", {{"status", 500}, {"body", {{"error", "down"}}}}}});
    EXPECT_FALSE(runTask(licensed.summary("esv")));
    answer(Json::object(), summaryReply(Json{{"john", {{"chapters", {1}}}}}));
    EXPECT_TRUE(runTask(licensed.summary("esv")));
    // One request for the failure and one for the success: the failure is neither repeated within
    // the call nor remembered afterwards.
    EXPECT_EQ(licensedRequests().size(), 2);
    EXPECT_EQ(licensed.recordedAudioBooks("esv", books).size(), 1);
}

TEST_F(LicensedBibleAudioServiceTest, GrantsKeepTheirValidChaptersAndStreamGrantsAreReusedOnlyWellBeforeTheyExpire)
{
    // Of four chapters two are valid: the key x is no number, and chapter 3 comes without digest
    // and size. One bad chapter does not spoil the grant.
    answer(Json{{"book", "john"}},
        Json{{"book", "john"}, {"revision", 6},
            {"chapters",
                {{"1", file("https://files.example/1.mp3")}, {"2", file("https://files.example/2.mp3")}, {"x", file("https://x")},
                    {"3", Json{{"url", "https://files.example/3.mp3"}}}}},
            {"timing", file("https://files.example/john.timing")}});
    // This grant has no revision and is accepted, unlike a summary without one.
    answer(
        Json{{"book", "mark"}}, Json{{"book", "mark"}, {"expiresIn", 3600}, {"chapters", {{"1", file("https://files.example/m1.mp3")}}}});
    answer(Json{{"book", "ruth"}}, Json{{"book", "ruth"}, {"chapters", {{"x", file("https://x")}}}});

    const auto grant = runTask(licensed.bookGrant("esv", "john", false));
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->chapters.size(), 2u);
    EXPECT_EQ(grant->chapters.at(2).url, "https://files.example/2.mp3");
    EXPECT_EQ(grant->chapters.at(1).bytes, 10);
    EXPECT_EQ(grant->timing->url, "https://files.example/john.timing");
    EXPECT_FALSE(grant->title);
    // 900 seconds when the reply gives none: less than the 20-minute margin.
    EXPECT_EQ(clock.now().secsTo(grant->expiresAt), 900);
    EXPECT_EQ(licensedRequests().last(),
        (Json{{"translation", "esv"}, {"purpose", "audio"}, {"book", "john"}, {"intent", "stream"}, {"device", "device-1"}}));
    // The same request goes out again, since 15 minutes of validity never reach the margin for
    // reuse.
    EXPECT_TRUE(runTask(licensed.bookGrant("esv", "john", false)));
    EXPECT_EQ(licensedRequests().size(), 2);

    // An hour's grant serves streams until 20 minutes are left; downloads always ask.
    EXPECT_TRUE(runTask(licensed.bookGrant("esv", "mark", false)));
    EXPECT_TRUE(runTask(licensed.bookGrant("esv", "mark", false)));
    EXPECT_EQ(licensedRequests().size(), 3);
    EXPECT_TRUE(runTask(licensed.bookGrant("esv", "mark", true)));
    EXPECT_EQ(licensedRequests().size(), 4);
    EXPECT_EQ(licensedRequests().last()["intent"], "download");
    // 60 minutes less 40 leave exactly 20, which is already too little for reuse, so the next
    // stream call sends the fifth request.
    clock.advance(40min);
    EXPECT_TRUE(runTask(licensed.bookGrant("esv", "mark", false)));
    EXPECT_EQ(licensedRequests().size(), 5);

    // A grant of no valid chapter is none.
    EXPECT_FALSE(runTask(licensed.bookGrant("esv", "ruth", false)));
}

TEST_F(LicensedBibleAudioServiceTest, ChapterUrlsAskForAGrantOnlyForChaptersTheSummaryLists)
{
    // The stream reply is scripted before the summary because the empty match of the latter would
    // fit a stream request too.
    answer(Json{{"intent", "stream"}},
        Json{{"book", "john"}, {"expiresIn", 3600}, {"chapters", {{"3", file("https://files.example/3.mp3")}}}});
    answer(Json::object(), summaryReply(Json{{"john", {{"chapters", {3, 4}}}}}));
    EXPECT_FALSE(runTask(licensed.chapterUrl("esv", "john", 1)));
    EXPECT_FALSE(runTask(licensed.chapterUrl("esv", "mark", 1)));
    // The one request is the summary; neither the unlisted chapter nor the unlisted book led to a
    // request for a grant.
    EXPECT_EQ(licensedRequests().size(), 1);
    EXPECT_EQ(runTask(licensed.chapterUrl("ESV", "john", 3)), "https://files.example/3.mp3");
    // Listed, but missing from the grant.
    EXPECT_FALSE(runTask(licensed.chapterUrl("esv", "john", 4)));
    // One summary and one grant: chapter 4 was looked up in the grant kept from chapter 3.
    EXPECT_EQ(licensedRequests().size(), 2);
}

TEST_F(LicensedBibleAudioServiceTest, OpeningCreditsAreKeptWhileTheyHaveMoreThanTwentyMinutesToRun)
{
    // 1800 seconds are 30 minutes, so the credits are reused at first; after the 11 minutes below
    // 19 are left and a new request is needed.
    answer(Json{{"part", "credits"}}, Json{{"credits", file("https://files.example/credits.mp3")}, {"expiresIn", 1800}});
    const auto credits = runTask(licensed.openingCredits("ESV"));
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->url, "https://files.example/credits.mp3");
    EXPECT_EQ(licensedRequests().last(), (Json{{"translation", "esv"}, {"purpose", "audio"}, {"part", "credits"}, {"device", "device-1"}}));
    EXPECT_TRUE(runTask(licensed.openingCredits("esv")));
    EXPECT_EQ(licensedRequests().size(), 1);
    clock.advance(11min);
    EXPECT_TRUE(runTask(licensed.openingCredits("esv")));
    EXPECT_EQ(licensedRequests().size(), 2);

    emulator.clearFunctionScripts();
    answer(Json{{"part", "credits"}}, Json{{"credits", Json{{"url", ""}, {"sha256", "ab"}}}});
    // Lets the kept credits run out; otherwise they would be returned and the reply with the empty
    // address would not be read.
    clock.advance(30min);
    EXPECT_FALSE(runTask(licensed.openingCredits("esv")));
}
