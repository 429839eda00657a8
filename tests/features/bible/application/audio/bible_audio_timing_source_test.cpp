/*
 * Runs BibleAudioTimingSource::fetchRaw against the emulator and the disk, through a fixture
 * helper that waits for each fetch to finish. The tests go through the places an answer can come
 * from: a downloaded file, a catalogue edition's file in the bucket, and the book timing named by
 * a licensed grant. A timing that does not exist comes back as nullopt, while a file that exists
 * on disk but cannot be read fails the task. Request counts show which places were asked.
 */
#include "features/bible/application/audio/bible_audio_timing_source.h"

#include "bible_audio_fixture.h"

#include "services/licensed_bible/licensed_audio_timings.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"

using TestSupport::runTask;

namespace {

class BibleAudioTimingSourceTest : public BibleAudioTest
{
protected:
    std::optional<QString> fetch(const QString &translation, const QString &book, int chapter)
    {
        return runTask(BibleAudioTimingSource::fetchRaw(translation, book, chapter, deps));
    }

    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    // Takes the address of the service above, and the deps below take both, so the declaration
    // order matters.
    LicensedAudioTimings licensedTimings{&licensed};
    BibleAudioTimingSource::Deps deps{nullptr, &licensed, &licensedTimings};
};

} // namespace

TEST_F(BibleAudioTimingSourceTest, TheDownloadedFileWinsEvenWhileTheCatalogueIsDown)
{
    seedEdition("kjv-public", "kjv");
    emulator.putObject("bible-audio", "kjv-public/john/3.timing.json", "served");
    placeFile("kjv", "john", "3.timing.json", "on disk");
    makeCatalogUnreachable();

    EXPECT_EQ(fetch("kjv", "john", 3), QStringLiteral("on disk"));
    // Chapter 4 is not on disk, so the catalogue is needed, and its 503 ends as no timing instead
    // of a failed task.
    EXPECT_EQ(fetch("kjv", "john", 4), std::nullopt);
}

TEST_F(BibleAudioTimingSourceTest, TheCatalogueEditionServesItsTimingBesideTheChapter)
{
    seedEdition("kjv-public", "kjv");
    // The text after the closing brace makes this invalid JSON, so the match below shows that the
    // body is decoded as UTF-8 but neither parsed nor checked.
    emulator.putObject("bible-audio", "kjv-public/john/3.timing.json", "{\"format\": \"bible-verse-timing-v1\"} — ✓");

    EXPECT_EQ(fetch("kjv", "john", 3), QStringLiteral("{\"format\": \"bible-verse-timing-v1\"} — ✓"));
    EXPECT_EQ(emulator.requests("GET", "/storage/v1/object/public/bible-audio/kjv-public/john/3.timing.json").size(), 1);
    // No file (404), no edition, and a body that is not UTF-8 all mean no timing.
    EXPECT_EQ(fetch("kjv", "john", 4), std::nullopt);
    EXPECT_EQ(fetch("web", "john", 3), std::nullopt);
    emulator.putObject("bible-audio", "kjv-public/john/5.timing.json", QByteArray("\xff\xfe bad"));
    EXPECT_EQ(fetch("kjv", "john", 5), std::nullopt);
}

TEST_F(BibleAudioTimingSourceTest, IdsFromOutsideNeverReachAPathOrAnAddress)
{
    seedEdition("kjv-public", "kjv");
    emulator.clearRequestLog();
    // The edition exists, so each nullopt comes from the ids themselves: a parent folder,
    // capitals, or an empty book.
    for (const auto &[translation, book] : {std::pair{"kjv", "../john"}, {"KJV/..", "john"}, {"kjv", "John"}, {"kjv", ""}}) {
        EXPECT_EQ(fetch(translation, book, 3), std::nullopt) << translation << " " << book;
    }
    EXPECT_EQ(emulator.requestLog().size(), 0);
}

TEST_F(BibleAudioTimingSourceTest, ALicensedRecordingAnswersFromItsBookTimingAlone)
{
    // Without a grant there is no timing, and the catalogue is never asked.
    EXPECT_EQ(fetch("esv", "john", 3), std::nullopt);
    EXPECT_EQ(emulator.requestCount("GET", "/rest/v1/bible_audio_catalog"), 0);

    const QByteArray bookTiming
        = R"({"format": "licensed-audio-timing-v1", "chapters": {"3": {"verses": [[1, 0, 5200], [2, 5200, 9800.5]]}}})";
    emulator.putObject("bible-audio", "licensed/john.timing", bookTiming);
    const Json file = {{"url", ss(bucketBase("licensed") + "/john.timing")}, {"sha256", "x"}, {"bytes", bookTiming.size()}};
    Json grant = {{"book", "john"}, {"chapters", {{"3", file}}}, {"timing", file}};
    emulator.scriptFunction(
        "licensed-bible", Json{{"match", {{"body", {{"book", "john"}}}}}, {"reply", {{"mode", "json"}, {"body", grant}}}});
    const auto raw = fetch("esv", "john", 3);
    ASSERT_TRUE(raw);
    // Verse 2 ends at 9800.5, not a whole number, and is left out, so the duration is 5200, the
    // end of the last verse kept. Comparing parsed JSON ignores key order and spacing.
    EXPECT_EQ(
        parseJson(*raw), parseJson(QByteArray(R"({"format": "bible-verse-timing-v1", "translation": "esv", "book": "john", "chapter": 3,
            "durationMs": 5200, "verses": [{"v": 1, "startMs": 0, "endMs": 5200}]})")));
    // The book's timing is read once per run.
    EXPECT_EQ(fetch("esv", "john", 4), std::nullopt);
    EXPECT_EQ(emulator.requestCount("GET", "/storage/v1/object/public/bible-audio/licensed/john.timing"), 1);
}

TEST_F(BibleAudioTimingSourceTest, AnExistingFileThatCannotBeReadFailsTheFetch)
{
    // A folder where the file should be, and a file that is not UTF-8.
    QDir().mkpath(*BibleAudioStorageService::localPathForTiming("kjv", "john", 3));
    // 0xC3 opens a two-byte sequence that 0x28 cannot continue. On disk this is a failure; a
    // served body that is not UTF-8 gives nullopt.
    placeFile("kjv", "john", "4.timing.json", QByteArray("\xc3\x28"));

    for (int chapter : {3, 4}) {
        EXPECT_NE(TestSupport::failureOf(BibleAudioTimingSource::fetchRaw("kjv", "john", chapter, deps)), QStringLiteral("<no failure>"))
            << chapter;
    }
}
