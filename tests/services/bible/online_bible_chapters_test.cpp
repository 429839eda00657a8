/*
 * Checks how a "bible-text" reply turns into verses and layout marks, and when a chapter is
 * cached. The first test feeds raw JSON to the parser; the others run the whole path: the chapter
 * store asks the API service, which calls back into the fixture for a scripted reply, and a usable
 * chapter is then cached while its marks go to the four mark services. The fixture records the
 * calls, so a test can tell a cached answer from a fetched one. Replies are used up in order, so
 * the order of reads in a test matters.
 */
#include "services/bible/online_bible_chapters.h"

#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;
using TestSupport::noSidecar;
using TestSupport::runTask;

namespace {

// Online chapters over a scripted "bible-text" function and fresh mark services.
struct OnlineFixture
{
    QList<Json> replies; // answered in turn; the last one repeats
    QList<std::pair<QString, Json>> calls;
    BibleSmallCapsService smallCaps;
    BibleQuotationService quotations;
    BibleHeadingService headings;
    BibleParagraphService paragraphs{BibleParagraphService::Deps{&noSidecar, &smallCaps}};
    // Nothing contacts this address, because call answers by itself. It just has to count as a
    // configured backend, unlike the address used at the end of the last test.
    ApiBibleService api{
        ApiBibleService::Deps{[this](QString name, Json body) { return call(this, name, body); }, QStringLiteral("http://127.0.0.1:9")}};
    OnlineBibleChapters chapters{OnlineBibleChapters::Deps{&api, {&paragraphs, &quotations, &smallCaps, &headings}}};

    // A static coroutine copies self, name and body into its own frame. A capturing lambda written
    // as a coroutine would reach its captures through the lambda object, which may be gone when it
    // resumes.
    static Task<Json> call(OnlineFixture *self, QString name, Json body)
    {
        // Recorded before the reply is chosen, so a call that fails below is counted too.
        self->calls.append({name, body});
        // With three replies, calls one and two each take one off the list and the third stays for
        // call three and later. An empty list gives a default Json, which is null.
        const Json reply = self->replies.size() > 1 ? self->replies.takeFirst() : self->replies.value(0);
        // The plain string "fail" scripts a failing function; the exception reaches whoever awaits
        // the task.
        if (reply.is_string() && reply.get<std::string>() == "fail") {
            throw StateError("function failed (500)");
        }
        co_return reply;
    }

    static const BibleTranslation &nkjv() { return *translationById("nkjv"); }
};

} // namespace

TEST(OnlineBibleChapters, RepliesAreReadStrictlyWhereTheyMustBe)
{
    // Bad entries are dropped one at a time here and the rest of the reply is kept. Of six verses
    // two remain: the third is blank, and the others have a number given as text, a text given as
    // a number, or are no object at all.
    const auto chapter = ApiBibleService::parseReply(json(R"({
        "verses": [{"number": 1, "text": "  In the beginning  "}, {"number": 2.7, "text": "Second"}, {"number": 3, "text": "   "},
                   {"number": "4", "text": "x"}, {"number": 5, "text": 5}, "junk"],
        "paragraphs": [1, 2.5, "3"], "poetry": "none",
        "lines": {"1": [[0, 1], [2.0, 2], ["x", 3], [4]], "2": [], "z": [[0, 1]]},
        "headings": {"1": ["  The Word  ", " "], "2": ["", "  "]},
        "quotes": {"2": [[0, 3]]},
        "smallCaps": {"1": [[0, 0, 3]]},
        "format": 3
    })"));
    ASSERT_TRUE(chapter.has_value());
    ASSERT_EQ(chapter->verses.size(), 2);
    EXPECT_EQ(chapter->verses.at(0).text, QStringLiteral("  In the beginning  "));
    // 2.7 is cut to 2, not rounded to 3. Paragraph 2.5 below becomes 2 the same way, while the
    // string "3" is dropped.
    EXPECT_EQ(chapter->verses.at(1).number, 2);
    EXPECT_EQ(chapter->paragraphs, (QList<int>{1, 2}));
    EXPECT_TRUE(chapter->poetry.isEmpty());
    // The reply writes [start, level] but PoeticLine holds the level first, so [2.0, 2] gives {2,
    // 2} and [0, 1] gives {1, 0}. The pair with a text start and the pair with one number are
    // skipped.
    EXPECT_EQ(chapter->lines.value(1), (QList<PoeticLine>{{1, 0}, {2, 2}}));
    // An empty line list is kept as an entry, so a verse listed without lines differs from a verse
    // that is not listed.
    EXPECT_TRUE(chapter->lines.contains(2));
    // Heading lines are trimmed and blank ones dropped; verse 2 has nothing left and loses its
    // entry altogether.
    EXPECT_EQ(chapter->headings, (VerseHeadings{{1, {"The Word"}}}));
    EXPECT_EQ(chapter->quotes, (VerseQuotations{{2, {{0, 3}}}}));
    EXPECT_EQ(chapter->smallCaps, (VerseSmallCaps{{1, {{0, 0, 3}}}}));
    EXPECT_TRUE(chapter->completeLines);

    // Lines count as complete for the number 3 alone, neither for the string "3" nor for 2.
    EXPECT_FALSE(ApiBibleService::parseReply(json(R"({"verses": [{"number": 1, "text": "x"}], "format": "3"})"))->completeLines);
    EXPECT_FALSE(ApiBibleService::parseReply(json(R"({"verses": [{"number": 1, "text": "x"}], "format": 2})"))->completeLines);

    // These replies are refused as a whole: a list at the top, verses that are no list, verses
    // that are all blank, a line level that is no number, and an empty object. A bad level is thus
    // stricter than a bad start, which merely loses its own pair in the test above.
    const char *none[] = {
        R"([{"number": 1, "text": "x"}])",
        R"({"verses": {"1": "x"}})",
        R"({"verses": [{"number": 1, "text": " "}, {"number": 2, "text": ""}]})",
        R"({"verses": [{"number": 1, "text": "x"}], "lines": {"1": [[0, "deep"]]}})",
        R"({})",
    };
    for (const char *reply : none) {
        EXPECT_FALSE(ApiBibleService::parseReply(json(reply)).has_value()) << reply;
    }
}

TEST(OnlineBibleChapters, FetchesCachesAndHandsOverMarks)
{
    OnlineFixture f;
    // The reply says format 2 although the request asks for 3, so the marks have to arrive without
    // the chapter being called complete.
    f.replies = {json(R"({"verses": [{"number": 1, "text": " I am the rose of Sharon "}, {"number": 2, "text": "As the lily"}],
                          "paragraphs": [1], "poetry": [1, 2], "lines": {"1": [[0, 1], [5, 2]]},
                          "headings": {"1": ["The Bride", "Her Beloved"]}, "quotes": {"1": [[0, 6]]},
                          "smallCaps": {"2": [[1, 0, 2]]}, "format": 2})")};
    EXPECT_FALSE(f.chapters.cached("nkjv", "song-of-solomon", 2).has_value());
    const QList<BibleVerseData> verses = runTask(f.chapters.verses(OnlineFixture::nkjv(), "song-of-solomon", 2));
    ASSERT_EQ(verses.size(), 2);
    EXPECT_EQ(verses.at(0).text, QStringLiteral(" I am the rose of Sharon "));
    EXPECT_FALSE(verses.at(0).note.has_value());

    ASSERT_EQ(f.calls.size(), 1);
    EXPECT_EQ(f.calls.at(0).first, QStringLiteral("bible-text"));
    EXPECT_EQ(f.calls.at(0).second, json(R"({"bibleId": "63097d2a0a2f7db3-01", "chapterId": "SNG.2", "format": 3})"));

    // Cached: no second call, and the sync view answers the same list.
    EXPECT_EQ(runTask(f.chapters.verses(OnlineFixture::nkjv(), "song-of-solomon", 2)), verses);
    EXPECT_EQ(f.calls.size(), 1);
    // The synchronous view finds the chapter under an upper-case id as well.
    EXPECT_EQ(f.chapters.cached("NKJV", "song-of-solomon", 2), verses);

    // Marks: a reply format other than 3 is not complete, yet its marks are all recorded.
    EXPECT_FALSE(f.paragraphs.hasCompleteLines("song-of-solomon", 2, "nkjv"));
    EXPECT_TRUE(f.paragraphs.isParagraphStart("song-of-solomon", 2, "nkjv", 1));
    EXPECT_TRUE(f.paragraphs.isPoetry("song-of-solomon", 2, "nkjv", 2));
    // The level is the second number of a pair: [0, 1] and [5, 2] give 2 as the deepest.
    EXPECT_EQ(f.paragraphs.deepestLineLevel("song-of-solomon", 2, "nkjv"), 2);
    EXPECT_EQ(f.quotations.quotedWords("song-of-solomon", 2, "nkjv", 1), (QList<QuotationSpan>{{0, 6}}));
    EXPECT_EQ(f.smallCaps.runsFor("song-of-solomon", 2, "nkjv", 2), (QList<SmallCapsRun>{{1, 0, 2}}));
    // The two heading lines recorded for verse 1 come back joined by a line break.
    EXPECT_EQ(f.headings.splitTitle("song-of-solomon", 2, verses.at(0).text, "nkjv", 1).heading, QStringLiteral("The Bride\nHer Beloved"));
}

TEST(OnlineBibleChapters, EmptyOrFailedChaptersAreNotCachedAndFetchedAgain)
{
    OnlineFixture f;
    // One read per reply: a chapter of blank verses, a failing function, then a real verse. A
    // cached empty result would stop the third read from seeing "Now".
    f.replies = {json(R"({"verses": [{"number": 1, "text": "  "}, {"number": 2, "text": ""}]})"), Json("fail"),
        json(R"({"verses": [{"number": 1, "text": "Now"}], "format": 3})")};
    EXPECT_TRUE(runTask(f.chapters.verses(OnlineFixture::nkjv(), "john", 3)).isEmpty());
    EXPECT_FALSE(f.chapters.cached("nkjv", "john", 3).has_value());
    EXPECT_FALSE(f.paragraphs.isLoaded("nkjv"));
    {
        // The capture covers just the failing read. The error does not reach the caller: it
        // becomes an empty list and a single log line.
        LogCapture logs;
        EXPECT_TRUE(runTask(f.chapters.verses(OnlineFixture::nkjv(), "john", 3)).isEmpty());
        EXPECT_EQ(logs.linesStartingWith("[ApiBibleService]").size(), 1);
    }
    EXPECT_EQ(runTask(f.chapters.verses(OnlineFixture::nkjv(), "john", 3)).size(), 1);
    EXPECT_EQ(f.calls.size(), 3);
    EXPECT_TRUE(f.paragraphs.hasCompleteLines("john", 3, "nkjv"));

    // Books without a code, and builds without a backend, never call.
    EXPECT_TRUE(runTask(f.chapters.verses(OnlineFixture::nkjv(), "tobit", 1)).isEmpty());
    // It shares the scripted call with the fixture, so a request from it would show in f.calls.
    // The count stays at 3, which shows that the address alone made fetchChapter give up.
    ApiBibleService unconfigured{ApiBibleService::Deps{
        [&f](QString name, Json body) { return OnlineFixture::call(&f, name, body); }, QStringLiteral("https://YOUR_PROJECT.supabase.co")}};
    EXPECT_FALSE(runTask(unconfigured.fetchChapter("63097d2a0a2f7db3-01", "john", 4)).has_value());
    EXPECT_EQ(f.calls.size(), 3);
}
