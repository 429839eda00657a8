/*
 * Checks what BibleListenSources::resolve returns for a chapter: downloaded files first, then the
 * catalogue edition's address if a HEAD request finds the file, then an address from the online
 * audio service. The result is a play queue in chapter order, and it is empty when no source has
 * the chapter or an id fails its check.
 */
#include "features/bible/application/audio/bible_listen_sources.h"

#include "bible_audio_fixture.h"

#include "services/bible_audio/api_bible_audio_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"

using TestSupport::runTask;

namespace {

class BibleListenSourcesTest : public BibleAudioTest
{
protected:
    QStringList resolve(const QString &book, int chapter, const QString &translation, bool advance)
    {
        return runTask(BibleListenSources::resolve(book, chapter, translation, advance, deps));
    }

    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    ApiBibleAudioService online;
    BibleListenSources::Deps deps{nullptr, &licensed, &online};
};

} // namespace

TEST_F(BibleListenSourcesTest, DownloadedChaptersComeFirstAndOnlyConsecutiveOnesAreQueued)
{
    const QString three = placeFile("web", "john", "3.mp3");
    const QString four = placeFile("web", "john", "4.mp3");
    // Chapter 5 is missing on disk, so a queue from 3 ends at 4: it neither skips to 6 nor goes on
    // with the stream of 5.
    placeFile("web", "john", "6.mp3");
    seedEdition("web-public", "web");
    emulator.putObject("bible-audio", "web-public/john/5.mp3", "stream");

    EXPECT_EQ(resolve("john", 3, "web", true), (QStringList{three, four}));
    EXPECT_EQ(resolve("john", 3, "web", false), (QStringList{three}));
    // A streamed chapter is queued alone even when advancing, and the downloaded chapter 6 is not
    // added to it.
    EXPECT_EQ(resolve("john", 5, "web", true), (QStringList{bucketBase("web-public") + "/john/5.mp3"}));
    EXPECT_EQ(emulator.requestCount("HEAD", "/storage/v1/object/public/bible-audio/web-public/john/5.mp3"), 1);
}

TEST_F(BibleListenSourcesTest, AChapterFileThatIsNotThereFallsBackToTheOnlineAudioService)
{
    seedEdition("kjv-public", "kjv");
    emulator.putObject("bible-audio", "kjv-public/john/3.mp3", "stream");
    // The object is in the bucket, so it is the 404 to HEAD alone that rules the stream out.
    emulator.injectFault(
        Json{{"match", {{"method", "HEAD"}, {"path_re", "john/3\\.mp3$"}}}, {"action", {{"type", "status"}, {"status", 404}}}});
    emulator.scriptFunction("bible-audio",
        Json{{"match", {{"body", {{"action", "audio-bibles"}, {"bibleId", "de4e12af7f28f599-02"}}}}},
            {"reply", {{"mode", "json"}, {"body", {{"audioBibles", Json::array({Json{{"id", "ENGKJV"}}})}}}}}});
    // Matches only if the id from the first reply is passed on and John 3 is written as JHN.3.
    emulator.scriptFunction("bible-audio",
        Json{{"match", {{"body", {{"action", "chapter"}, {"audioBibleId", "ENGKJV"}, {"chapterId", "JHN.3"}}}}},
            {"reply", {{"mode", "json"}, {"body", {{"resourceUrl", "https://audio.example/jhn3.mp3"}}}}}});

    EXPECT_EQ(resolve("john", 3, "kjv", true), (QStringList{"https://audio.example/jhn3.mp3"}));
    // A translation marked as never narrated online has nothing then.
    EXPECT_EQ(resolve("john", 3, "nasb", true), QStringList());
}

TEST_F(BibleListenSourcesTest, IdsThatFailTheChecksHaveNoSources)
{
    // John 3 is on disk and in the catalogue, so the empty lists come from the checks on the ids
    // and the chapter number.
    placeFile("web", "john", "3.mp3");
    seedEdition("web-public", "web");
    emulator.clearRequestLog();
    EXPECT_EQ(resolve("../john", 3, "web", true), QStringList());
    EXPECT_EQ(resolve("john", 3, "web/..", true), QStringList());
    EXPECT_EQ(resolve("john", 0, "web", true), QStringList());
    EXPECT_EQ(emulator.requestLog().size(), 0);
}
