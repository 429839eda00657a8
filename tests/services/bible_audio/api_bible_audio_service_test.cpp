/*
 * Checks how chapter stream addresses are obtained from the "bible-audio" backend function. A
 * text's Bible id is first turned into an audio Bible id, and that is then used to ask for single
 * chapters. The tests script the replies and count the requests, because the result of the first
 * step, found or not, has to be kept by the service.
 */
#include "services/bible_audio/api_bible_audio_service.h"

#include "features/bible/application/audio/bible_audio_fixture.h"

using TestSupport::runTask;

namespace {

class ApiBibleAudioServiceTest : public BibleAudioTest
{
protected:
    ApiBibleAudioService online;

    // The match is compared with the request body, so different actions or ids can get different
    // replies.
    void answer(const Json &match, const Json &body) { answerFunction(QStringLiteral("bible-audio"), match, body); }
    QList<Json> onlineRequests() const { return functionRequests(QStringLiteral("bible-audio")); }
};

} // namespace

TEST_F(ApiBibleAudioServiceTest, ChaptersAreAskedByTheirUsfmIdOfTheAudioBibleLookedUpOnce)
{
    // Two recordings are offered; the chapter requests below carry the first one's id.
    answer(Json{{"action", "audio-bibles"}, {"bibleId", "text-1"}}, Json{{"audioBibles", {{{"id", "audio-1"}}, {{"id", "audio-2"}}}}});
    answer(Json{{"action", "chapter"}, {"chapterId", "PSA.119"}}, Json{{"resourceUrl", "https://stream.example/psa119.mp3"}});
    // An empty address counts as no stream.
    answer(Json{{"action", "chapter"}, {"chapterId", "2KI.5"}}, Json{{"resourceUrl", ""}});

    EXPECT_EQ(runTask(online.chapterStreamUrl("psalms", 119, "text-1")), "https://stream.example/psa119.mp3");
    EXPECT_EQ(runTask(online.chapterStreamUrl("2-kings", 5, "text-1")), std::nullopt);
    const QList<Json> requests = onlineRequests();
    // One lookup plus two chapters: the second chapter reuses the audio Bible id.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0], (Json{{"action", "audio-bibles"}, {"bibleId", "text-1"}}));
    EXPECT_EQ(requests[1], (Json{{"action", "chapter"}, {"audioBibleId", "audio-1"}, {"chapterId", "PSA.119"}}));
    EXPECT_EQ(requests[2]["chapterId"], "2KI.5");
    EXPECT_TRUE(runTask(online.hasAudio("text-1")));
    // hasAudio() is answered from the kept lookup, so the count stays at three.
    EXPECT_EQ(onlineRequests().size(), 3);

    // A book without a USFM code asks nothing.
    EXPECT_EQ(runTask(online.chapterStreamUrl("tobit", 1, "text-1")), std::nullopt);
    EXPECT_EQ(onlineRequests().size(), 3);
}

TEST_F(ApiBibleAudioServiceTest, LookupsThatFindNoTextIdStayNoneForTheRun)
{
    // The first entry's id is a number, not text. The usable id after it is not taken instead, and
    // the result is none.
    answer(Json{{"bibleId", "numeric"}}, Json{{"audioBibles", {{{"id", 7}}, {{"id", "later"}}}}});
    emulator.scriptFunction(QStringLiteral("bible-audio"),
        Json{{"match", {{"body", {{"bibleId", "offline"}}}}}, {"times", 0}, {"reply", {{"status", 503}, {"body", {{"error", "down"}}}}}});

    EXPECT_FALSE(runTask(online.hasAudio("numeric")));
    EXPECT_EQ(runTask(online.chapterStreamUrl("john", 3, "numeric")), std::nullopt);
    EXPECT_FALSE(runTask(online.hasAudio("offline")));
    EXPECT_FALSE(runTask(online.hasAudio("offline")));
    // Four calls, two requests: one for each Bible id. The failed lookup is kept like the one
    // without a usable id.
    EXPECT_EQ(onlineRequests().size(), 2);

    // Without a backend no chapter is asked for.
    ApiBibleAudioService unconfigured{ApiBibleAudioService::Deps{{}, [] { return false; }}};
    EXPECT_EQ(runTask(unconfigured.chapterStreamUrl("john", 3, "numeric")), std::nullopt);
    EXPECT_EQ(onlineRequests().size(), 2);
}
