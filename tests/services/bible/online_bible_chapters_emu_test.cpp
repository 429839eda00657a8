// Online chapters through the real backend client against the local emulator's
// "bible-text" function.

#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/bible_text_fixture.h"
#include "services/bible/online_bible_chapters.h"

#include "backend_emulator.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::noSidecar;
using TestSupport::runTask;

namespace {

// Adapts the client's function call to the Task<Json> shape that ApiBibleService takes as its call
// dependency. Name and body come in by value so the coroutine frame owns them while it is
// suspended; client is only borrowed and must outlive the task.
Task<Json> invoke(SupabaseClient *client, QString name, Json body)
{
    auto call = client->invokeFunction(std::move(name), std::move(body));
    co_return co_await call;
}

// Started before the members below read its address.
struct StartedEmulator : BackendEmulator
{
    StartedEmulator() { start(); }
};

// The members depend on their declaration order: the emulator has to run before client and api
// read its address, and the mark services must exist before marks and online take pointers to
// them. Destruction runs backwards, so the borrowers go first.
class OnlineChaptersEmuTest : public ::testing::Test
{
protected:
    void seedChapter(const char *chapterId, const Json &content)
    {
        // The bible_id is the one that a request for nkjv carries in its body, so a row seeded
        // here answers nkjv reads.
        emu.seed("emu_bible_chapters", Json{{"bible_id", "63097d2a0a2f7db3-01"}, {"chapter_id", chapterId}, {"content", content}});
    }

    StartedEmulator emu;
    MemorySecretStore secrets;
    SupabaseClient client{SupabaseClient::Deps{BackendConfig{emu.baseUrl(), emu.publishableKey()}, nullptr, nullptr, nullptr, &secrets}};
    BibleSmallCapsService smallCaps;
    BibleQuotationService quotations;
    BibleHeadingService headings;
    BibleParagraphService paragraphs{BibleParagraphService::Deps{&noSidecar, &smallCaps}};
    // The lambda goes through this to reach client, which is declared earlier and therefore
    // already built.
    ApiBibleService api{ApiBibleService::Deps{[this](QString name, Json body) { return invoke(&client, name, body); }, emu.baseUrl()}};
    BibleMarkServices marks{&paragraphs, &quotations, &smallCaps, &headings};
    OnlineBibleChapters online{OnlineBibleChapters::Deps{&api, marks}};
};

} // namespace

TEST_F(OnlineChaptersEmuTest, SongOfSolomonTwoIsRequestedAsSngTwoAndServedWithItsMarks)
{
    ASSERT_TRUE(emu.baseUrl().startsWith("http://127.0.0.1:"));
    // A line pair is [start, level]: the second line starts at 7 on level 2, which is why the
    // deepest level below is 2. The blanks around the heading are there to be trimmed, while the
    // trailing blank of the verse text must survive.
    seedChapter("SNG.2", Json::parse(R"({"verses": [{"number": 1, "text": "I am the rose of Sharon, and the lily of the valleys. "}],
        "poetry": [1], "lines": {"1": [[0, 1], [7, 2]]}, "headings": {"1": ["  The Beloved  "]}, "format": 3})"));
    const BibleTranslation &nkjv = *translationById("nkjv");

    const QList<BibleVerseData> verses = runTask(online.verses(nkjv, "song-of-solomon", 2));
    ASSERT_EQ(verses.size(), 1);
    EXPECT_EQ(verses.at(0).text, QStringLiteral("I am the rose of Sharon, and the lily of the valleys. "));
    const auto calls = emu.requests("POST", "/functions/v1/bible-text");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).bodyJson(), Json::parse(R"({"bibleId": "63097d2a0a2f7db3-01", "chapterId": "SNG.2", "format": 3})"));
    EXPECT_TRUE(paragraphs.hasCompleteLines("song-of-solomon", 2, "nkjv"));
    EXPECT_EQ(paragraphs.deepestLineLevel("song-of-solomon", 2, "nkjv"), 2);
    EXPECT_EQ(headings.linesFor("song-of-solomon", 2, "nkjv", 1), QStringList{"The Beloved"});

    // A chapter the function does not have (404) is an empty list, asked for again next time.
    EXPECT_TRUE(runTask(online.verses(nkjv, "song-of-solomon", 3)).isEmpty());
    EXPECT_TRUE(runTask(online.verses(nkjv, "song-of-solomon", 3)).isEmpty());
    // One request for chapter 2 and two for chapter 3, since an empty answer is not remembered.
    EXPECT_EQ(emu.requestCount("POST", "/functions/v1/bible-text"), 3);
}

TEST_F(OnlineChaptersEmuTest, AReplyOfBlankVersesIsFetchedAgainOnTheNextRead)
{
    // Both verses are blank and get dropped, which leaves a reply without a verse, handled like a
    // missing chapter.
    seedChapter("JHN.3", Json::parse(R"({"verses": [{"number": 16, "text": "  "}, {"number": 17, "text": ""}], "format": 3})"));
    FakeAssetSource assets;
    BibleTextFixture::addKjv(assets);
    BibleJsonService text(BibleJsonService::Deps{&assets, nullptr, &online, {}, marks});

    EXPECT_TRUE(runTask(text.getChapterVerses("john", 3, "nkjv")).isEmpty());
    EXPECT_FALSE(text.getChapterVersesSync("john", 3, "nkjv").has_value());
    // No marks were handed over either; otherwise the translation would count as loaded.
    EXPECT_FALSE(paragraphs.isLoaded("nkjv"));

    emu.clearTable("emu_bible_chapters");
    seedChapter("JHN.3", Json::parse(R"({"verses": [{"number": 16, "text": "For God so loved the world"}], "format": 3})"));
    // The range asks for 16 to 17 but the chapter now has verse 16 alone, so just that one is
    // printed, with its number in front. The upper-case id reaches the same translation.
    EXPECT_EQ(runTask(text.getVerseRange("john", 3, 16, 17, "NKJV")), QStringLiteral("16 For God so loved the world"));
    // The blank reply and this second fetch; the synchronous read in between sent nothing.
    EXPECT_EQ(emu.requestCount("POST", "/functions/v1/bible-text"), 2);
    EXPECT_TRUE(text.getChapterVersesSync("john", 3, "nkjv").has_value());
}
