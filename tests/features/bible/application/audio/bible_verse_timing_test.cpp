/*
 * Checks how verse timing documents turn into spans and how those spans answer questions about a
 * position or a verse. JSON text goes in through tryParse, which yields nothing when the document
 * is malformed, while spans built by hand go in through fromSpans. The same queries follow on
 * either result: verseAt for a playback position, startOf and clipOf for a verse number.
 */
#include "features/bible/application/audio/bible_verse_timing.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The extra text is spliced in between the format key and the verses, so it must be empty or hold
// complete keys and end with a comma, as `"durationMs": 9100, ` does.
QByteArray twoSpans(const char *extra = "")
{
    return QByteArray(R"({"format": "bible-verse-timing-v1", )") + extra
        + R"("verses": [{"v": 1, "startMs": 0, "endMs": 4000}, {"v": 2, "startMs": 4100, "endMs": 9000}]})";
}

} // namespace

TEST(BibleVerseTimingTest, DocumentsParseOnlyWhenWellFormed)
{
    struct Case
    {
        const char *what;
        QByteArray document;
        // No value means that the parse must fail; the duration is then not compared.
        std::optional<std::vector<VerseSpan>> spans;
        qint64 duration = 0;
    };
    const std::vector<VerseSpan> both{{1, 0, 4000}, {2, 4100, 9000}};
    // Without durationMs the duration is the end of the last span, here 9000. A wrong type in a
    // top-level key rejects the whole document, while a malformed entry in verses is only skipped;
    // if no entry remains, the document is rejected too.
    const Case cases[] = {
        {"two spans, no duration", twoSpans(), both, 9000},
        {"duration given", twoSpans(R"("durationMs": 9100, )"), both, 9100},
        {"informational keys of the right types", twoSpans(R"("translation": "kjv", "book": "john", "chapter": null, )"), both, 9000},
        {"another format", R"({"format": "bible-verse-timing-v2", "verses": [{"v": 1, "startMs": 0, "endMs": 1}]})", std::nullopt},
        {"verses as an object", R"({"format": "bible-verse-timing-v1", "verses": {"v": 1, "startMs": 0, "endMs": 1}})", std::nullopt},
        {"chapter as a string", twoSpans(R"("chapter": "3", )"), std::nullopt},
        {"durationMs as a decimal", twoSpans(R"("durationMs": 9000.0, )"), std::nullopt},
        {"book as a number", twoSpans(R"("book": 43, )"), std::nullopt},
        {"decimal start skipped",
            R"({"format": "bible-verse-timing-v1", "verses": [{"v": 1, "startMs": 1200.0, "endMs": 4000}, 7,
               {"v": "2", "startMs": 0, "endMs": 1}, {"v": 3, "startMs": 4100, "endMs": 9000}]})",
            std::vector<VerseSpan>{{3, 4100, 9000}}, 9000},
        {"every span malformed", R"({"format": "bible-verse-timing-v1", "verses": [{"v": 1, "startMs": 0}]})", std::nullopt},
        {"not an object", R"([1, 2])", std::nullopt},
        {"not JSON", "{\"format\": ", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto timing = BibleVerseTiming::tryParse(c.document);
        // This has to stop the test on a mismatch, because the lines below dereference the
        // expected spans whenever a timing was parsed.
        ASSERT_EQ(timing.has_value(), c.spans.has_value());
        if (timing) {
            EXPECT_EQ(timing->spans(), *c.spans);
            EXPECT_EQ(timing->durationMs(), c.duration);
        }
    }
}

TEST(BibleVerseTimingTest, VerseAtKeepsThePreviousVerseInGapsAndAfterTheEnd)
{
    // The spans leave a gap from 4000 to 4100 and meet exactly at 9000, so 4050 still belongs to
    // verse 1 while 9000 already belongs to verse 3.
    const auto timing = BibleVerseTiming::fromSpans({{1, 1500, 4000}, {2, 4100, 9000}, {3, 9000, 12000}}, 13000);
    ASSERT_TRUE(timing);
    const std::pair<qint64, std::optional<int>> cases[]
        = {{0, std::nullopt}, {1499, std::nullopt}, {1500, 1}, {4050, 1}, {4100, 2}, {8999, 2}, {9000, 3}, {50000, 3}};
    for (const auto &[position, verse] : cases) {
        EXPECT_EQ(timing->verseAt(position), verse) << position;
    }
}

TEST(BibleVerseTimingTest, ClipsEndBeforeTheRecordingsTailAndRepeatedVersesUseTheirFirstSpan)
{
    const auto shortRecording = BibleVerseTiming::tryParse(twoSpans(R"("durationMs": 9100, )"));
    const auto longRecording = BibleVerseTiming::tryParse(twoSpans(R"("durationMs": 10000, )"));
    ASSERT_TRUE(shortRecording && longRecording);
    // The limit is 250 ms before the end of the recording: 9100 − 250 = 8850 cuts the span that
    // ends at 9000, whereas 10000 − 250 = 9750 leaves it whole.
    EXPECT_EQ(shortRecording->clipOf(2), (VerseClip{4100ms, 8850ms}));
    EXPECT_EQ(longRecording->clipOf(2), (VerseClip{4100ms, 9000ms}));
    // Only the last span is cut to the recording.
    EXPECT_EQ(shortRecording->clipOf(1), (VerseClip{0ms, 4000ms}));
    EXPECT_EQ(shortRecording->clipOf(3), std::nullopt);

    // A last span starting 250 ms or less before the end has no clip.
    const auto tail = BibleVerseTiming::fromSpans({{1, 0, 4000}, {2, 8750, 9000}}, 9000);
    // Here 9000 − 250 = 8750 equals the start of the span, so nothing would be left to play.
    EXPECT_EQ(tail->clipOf(2), std::nullopt);

    const auto repeated = BibleVerseTiming::fromSpans({{1, 0, 1000}, {2, 1000, 2000}, {2, 2000, 3000}}, 3000);
    EXPECT_EQ(repeated->startOf(2), 1000ms);
    EXPECT_EQ(repeated->clipOf(2), (VerseClip{1000ms, 2000ms}));
    EXPECT_EQ(repeated->startOf(9), std::nullopt);
}
