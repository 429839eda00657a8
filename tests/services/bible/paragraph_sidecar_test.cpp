/*
 * Checks the paragraph sidecar from JSON text to layout answers. The first tests run the parser
 * alone: which documents it refuses, which entries it skips, and how "mixed" lines override
 * "lines". The later ones drive the paragraph service through a fake reader that counts its reads
 * and can hold them open, to pin down that a sidecar is read at most once, that ids work in any
 * case, and that small caps are passed on. The last test records online chapters in the same
 * service, where they take the place of a sidecar.
 */
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/paragraph_sidecar.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;
using TestSupport::runTask;

namespace {

// A braced QSet<int>{1, 6} inside EXPECT_EQ would be split at its comma by the preprocessor; the
// parentheses of this call keep it one argument.
QSet<int> verseSet(std::initializer_list<int> list)
{
    return QSet<int>(list);
}

} // namespace

TEST(ParagraphSidecar, RejectsAnythingButTheExactFormatWithABooksObject)
{
    // The format string must match exactly, so another version, other capitals, a leading blank or
    // a number all fail, and "books" must be present as an object. The last entry has a valid
    // header but a line level that is text, which rejects the whole document instead of one pair.
    const char *rejected[] = {
        R"({"books": {}})",
        R"({"format": "bible-paragraphs-v2", "books": {}})",
        R"({"format": "Bible-Paragraphs-V1", "books": {}})",
        R"({"format": " bible-paragraphs-v1", "books": {}})",
        R"({"format": 1, "books": {}})",
        R"({"format": "bible-paragraphs-v1"})",
        R"({"format": "bible-paragraphs-v1", "books": []})",
        R"(["bible-paragraphs-v1"])",
        R"({"format": "bible-paragraphs-v1", "books": {}, "lines": {"john": {"1": {"3": [[0, "x"]]}}}})",
    };
    for (const char *text : rejected) {
        EXPECT_FALSE(ParagraphSidecar::tryParse(json(text)).has_value()) << text;
    }
    EXPECT_TRUE(ParagraphSidecar::tryParse(json(R"({"format": "bible-paragraphs-v1", "books": {}})")).has_value());
}

TEST(ParagraphSidecar, ParsesBooksPoetryLinesAndSmallCapsSkippingMalformedEntries)
{
    const auto sidecar = ParagraphSidecar::tryParse(json(R"({
        "format": "bible-paragraphs-v1",
        "books": {
            "john": {"1": [1, 6, 2.0, "19"], "x": [3], "2": "no", "3": [1]},
            "jude": {},
            "ruth": [1, 2]
        },
        "poetry": {"psalms": {"23": [1, 2, 3, 4, 5, 6]}},
        "lines": {
            "psalms": {"23": {"1": [[0, 1], [6, 2.9], [2.0, 1], [4]], "2": [], "x": [[0, 1]]}, "24": "no"},
            "john": []
        },
        "mixed": {"psalms": {"23": {"1": [[0, 3]]}}},
        "smallCaps": {
            "psalms": {"23": {"1": [[1, 0, 4]]}, "24": {"1": [[0, 2, 2]]}},
            "jude": {}
        }
    })"));
    ASSERT_TRUE(sidecar.has_value());
    // Only whole JSON numbers count as verses here: 2.0 and "19" are dropped. Online replies are
    // looser and cut 2.5 to 2.
    EXPECT_EQ(sidecar->books.value("john").value(1), verseSet({1, 6}));
    EXPECT_EQ(sidecar->books.value("john").value(3), verseSet({1}));
    // Chapters 1 and 3 remain. The key "x" is no number and the value of "2" is no list.
    EXPECT_EQ(sidecar->books.value("john").size(), 2);
    // An empty book object is kept as a known book without marks, while a book given as a list is
    // dropped.
    EXPECT_TRUE(sidecar->books.contains("jude"));
    EXPECT_TRUE(sidecar->books.value("jude").isEmpty());
    EXPECT_FALSE(sidecar->books.contains("ruth"));
    EXPECT_EQ(sidecar->poetry.value("psalms").value(23), verseSet({1, 2, 3, 4, 5, 6}));

    // Without "complete": true, "mixed" is ignored.
    EXPECT_FALSE(sidecar->complete);
    const VerseLines psalm23 = sidecar->lines.value("psalms").value(23);
    // Pairs are [start, level] and PoeticLine holds the level first. [6, 2.9] gives {2, 6} because
    // the level is cut to a whole number, but [2.0, 1] is dropped because the start must be a
    // whole JSON number. [4] has no level.
    EXPECT_EQ(psalm23.value(1), (QList<PoeticLine>{{1, 0}, {2, 6}}));
    // Verse 2 has an empty list and still keeps its entry; the key "x" gets none, hence the size
    // of 2.
    EXPECT_TRUE(psalm23.contains(2));
    EXPECT_EQ(psalm23.size(), 2);
    EXPECT_FALSE(sidecar->lines.value("psalms").contains(24));

    EXPECT_EQ(sidecar->smallCaps.value("psalms").value(23).value(1), (QList<SmallCapsRun>{{1, 0, 4}}));
    // The run [0, 2, 2] starts and ends at the same place, so it is empty and dropped, and chapter
    // 24 disappears with it.
    EXPECT_FALSE(sidecar->smallCaps.value("psalms").contains(24));
    EXPECT_TRUE(sidecar->smallCaps.contains("jude"));
}

TEST(ParagraphSidecar, MixedLinesReplaceLinesVerseByVerseOnlyWhenCompleteIsTrue)
{
    // The %1 takes the "complete" entry with its trailing comma, or nothing, so both branches
    // below parse otherwise identical text.
    const char *base = R"({"format": "bible-paragraphs-v1", "books": {}, %1
        "lines": {"psalms": {"23": {"1": [[0, 1]], "2": [[0, 1]]}}},
        "mixed": {"psalms": {"23": {"1": [[0, 3], [4, 2]]}, "24": {"1": [[0, 1]]}}, "job": {"3": {"3": []}}}})";
    // The flag must be the JSON value true. Left out, false, the string "true" and the number 1
    // all leave "mixed" unused.
    for (const char *flag : {"", R"("complete": false,)", R"("complete": "true",)", R"("complete": 1,)"}) {
        const auto sidecar = ParagraphSidecar::tryParse(parseJson(QString::fromUtf8(base).arg(QString::fromUtf8(flag))));
        ASSERT_TRUE(sidecar.has_value()) << flag;
        EXPECT_FALSE(sidecar->complete) << flag;
        EXPECT_EQ(sidecar->lines.value("psalms").value(23).value(1), (QList<PoeticLine>{{1, 0}})) << flag;
        EXPECT_FALSE(sidecar->lines.contains("job")) << flag;
    }
    const auto complete = ParagraphSidecar::tryParse(parseJson(QString::fromUtf8(base).arg(R"("complete": true,)")));
    ASSERT_TRUE(complete.has_value());
    EXPECT_TRUE(complete->complete);
    const auto psalms = complete->lines.value("psalms");
    // Verse 1 takes its lines from "mixed", with [0, 3] and [4, 2] read as {3, 0} and {2, 4}.
    // Verse 2 is not in "mixed" and keeps its own line.
    EXPECT_EQ(psalms.value(23).value(1), (QList<PoeticLine>{{3, 0}, {2, 4}}));
    EXPECT_EQ(psalms.value(23).value(2), (QList<PoeticLine>{{1, 0}}));
    // Chapters and books found only in "mixed" are added, and the empty list for Job 3:3 is kept
    // as an entry.
    EXPECT_EQ(psalms.value(24).value(1), (QList<PoeticLine>{{1, 0}}));
    EXPECT_TRUE(complete->lines.value("job").value(3).contains(3));
}

namespace {

// A sidecar reader whose reads are counted and can be held open.
struct FakeSidecars
{
    QHash<QString, QString> files;
    QHash<QString, int> reads;
    // While a promise is set here, each read waits for it, which lets a test look at the service
    // in the middle of a load.
    std::optional<Promise<bool>> gate;

    // The returned reader points back at this object, so the object must outlive the service that
    // holds it.
    BibleParagraphService::SidecarReader reader()
    {
        return [this](QString id) { return read(this, std::move(id)); };
    }

    static Task<std::optional<QString>> read(FakeSidecars *self, QString id)
    {
        // Counted before the gate, so a read that is held open already shows. The key is the id
        // exactly as the service passed it, which exposes a missing conversion to lower case.
        self->reads[id] += 1;
        if (self->gate) {
            auto future = self->gate->future();
            co_await future;
        }
        if (!self->files.contains(id)) {
            co_return std::nullopt;
        }
        co_return self->files.value(id);
    }
};

// Psalm 23 has lines on levels 1 to 3 and small caps, while John has paragraph starts but no line
// data. That contrast is what the completeness checks rely on.
const char *kSidecar = R"({"format": "bible-paragraphs-v1", "complete": true,
    "books": {"psalms": {"23": [1]}, "john": {"3": [1, 16]}},
    "poetry": {"psalms": {"23": [1, 2, 3, 4, 5, 6]}},
    "lines": {"psalms": {"23": {"1": [[0, 1], [6, 2]], "2": [[0, 1], [5, 3]]}}},
    "smallCaps": {"psalms": {"23": {"1": [[1, 0, 4]]}}}})";

} // namespace

TEST(BibleParagraphService, LoadsASidecarOnceAndAnswersLayoutQueries)
{
    FakeSidecars sidecars;
    sidecars.files.insert("web", QString::fromUtf8(kSidecar));
    BibleSmallCapsService smallCaps;
    BibleParagraphService service({sidecars.reader(), &smallCaps});

    EXPECT_FALSE(service.isLoaded("WEB"));
    EXPECT_EQ(service.deepestLineLevel("psalms", 23, "web"), 0); // cached before the sidecar arrives
    // Two spellings of one id; the read count of 1 under "web" shows that they share a single
    // load.
    runTask(service.ensureLoaded("WEB"));
    runTask(service.ensureLoaded("web"));
    EXPECT_EQ(sidecars.reads.value("web"), 1);
    EXPECT_TRUE(service.isLoaded("web"));

    EXPECT_TRUE(service.isParagraphStart("john", 3, "web", 16));
    EXPECT_FALSE(service.isParagraphStart("john", 3, "web", 17));
    EXPECT_FALSE(service.isParagraphStart("john", 4, "web", 1));
    EXPECT_TRUE(service.isPoetry("psalms", 23, "Web", 6));
    EXPECT_FALSE(service.isPoetry("john", 3, "web", 16));
    EXPECT_EQ(service.poeticLines("psalms", 23, "web", 2), (QList<PoeticLine>{{1, 0}, {3, 5}}));
    // Verse 3 is marked as poetry but has no line entry, so the two questions are answered
    // independently.
    EXPECT_TRUE(service.poeticLines("psalms", 23, "web", 3).isEmpty());
    // The sidecar load dropped the level cached while nothing was loaded.
    EXPECT_EQ(service.deepestLineLevel("psalms", 23, "web"), 3);
    EXPECT_EQ(service.deepestLineLevel("john", 3, "web"), 0);
    // Complete translation: only books that have line data count as laid out in lines.
    EXPECT_TRUE(service.hasCompleteLines("psalms", 90, "web"));
    EXPECT_FALSE(service.hasCompleteLines("john", 3, "web"));
    // Its small caps went to the small-caps service.
    EXPECT_EQ(smallCaps.runsFor("psalms", 23, "web", 1), (QList<SmallCapsRun>{{1, 0, 4}}));
    // Ids in any case, one after another, each read as its own lower-case id.
    for (const char *id : {"WEB", "Kjv", "WEB", "wEb", "KJV", "web"}) {
        const bool web = QString::fromLatin1(id).toLower() == QLatin1String("web");
        EXPECT_EQ(service.isParagraphStart("john", 3, id, 16), web) << id;
        EXPECT_EQ(service.poeticLines("psalms", 23, id, 2).size(), web ? 2 : 0) << id;
        EXPECT_EQ(smallCaps.runsFor("psalms", 23, id, 1).size(), web ? 1 : 0) << id;
    }
}

TEST(BibleParagraphService, MissingOrInvalidSidecarsAreNeverRetriedAndAnswerNothing)
{
    FakeSidecars sidecars;
    sidecars.files.insert("bad-json", QStringLiteral("{not json"));
    sidecars.files.insert("bad-format", QStringLiteral(R"({"format": "bible-paragraphs-v0", "books": {}})"));
    sidecars.files.insert("not-object", QStringLiteral("[1, 2]"));
    BibleSmallCapsService smallCaps;
    BibleParagraphService service({sidecars.reader(), &smallCaps});
    // One id has no file, one has broken JSON, one the wrong format and one a list at the top.
    for (const char *id : {"absent", "bad-json", "bad-format", "not-object"}) {
        runTask(service.ensureLoaded(id));
        runTask(service.ensureLoaded(id));
        EXPECT_EQ(sidecars.reads.value(id), 1) << id;
        // Loaded means that the attempt is over, not that marks were found. This is what keeps the
        // second ensureLoaded from reading again.
        EXPECT_TRUE(service.isLoaded(id)) << id;
        EXPECT_FALSE(service.isParagraphStart("john", 3, id, 16)) << id;
        EXPECT_FALSE(service.hasCompleteLines("john", 3, id)) << id;
        EXPECT_EQ(service.deepestLineLevel("john", 3, id), 0) << id;
    }
}

TEST(BibleParagraphService, ASecondCallerDuringLoadingReturnsAtOnce)
{
    FakeSidecars sidecars;
    sidecars.files.insert("web", QString::fromUtf8(kSidecar));
    // The gate has to be in place before the first load starts, or the read would run straight
    // through.
    sidecars.gate.emplace();
    BibleSmallCapsService smallCaps;
    BibleParagraphService service({sidecars.reader(), &smallCaps});

    auto first = TestSupport::start(service.ensureLoaded("web"));
    auto second = TestSupport::start(service.ensureLoaded("web"));
    EXPECT_FALSE(first.isReady());
    // The second caller sees a load under way and finishes without waiting for it. A finished
    // ensureLoaded is therefore no proof that the marks are there; isLoaded is.
    EXPECT_TRUE(second.isReady());
    EXPECT_FALSE(service.isLoaded("web"));
    sidecars.gate->setValue(true);
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    EXPECT_TRUE(service.isLoaded("web"));
    EXPECT_EQ(sidecars.reads.value("web"), 1);
}

TEST(BibleParagraphService, OnlineChaptersMarkTheTranslationLoadedAndCarryTheirOwnCompleteness)
{
    FakeSidecars sidecars;
    sidecars.files.insert("nkjv", QString::fromUtf8(kSidecar));
    BibleSmallCapsService smallCaps;
    BibleParagraphService service({sidecars.reader(), &smallCaps});

    // A missing sidecar first, then an online chapter: the translation counts as loaded.
    runTask(service.ensureLoaded("csb"));
    // The arguments after the chapter are the completeness flag, the paragraph starts, the lines
    // and the poetry verses. Lines are written level first here, so {0, 0} and {1, 5} give a
    // deepest level of 1.
    service.setOnlineChapter("john", 3, false, {1, 16}, {{16, {{0, 0}, {1, 5}}}}, {}, "CSB");
    EXPECT_TRUE(service.isLoaded("csb"));
    EXPECT_TRUE(service.isParagraphStart("john", 3, "csb", 16));
    EXPECT_FALSE(service.hasCompleteLines("john", 3, "csb"));
    EXPECT_EQ(service.deepestLineLevel("john", 3, "csb"), 1);

    // Recording the chapter again replaces its marks and drops its cached level.
    service.setOnlineChapter("john", 3, true, {1}, {{16, {{4, 0}}}}, {2}, "csb");
    // Verse 16 was a paragraph start in the first recording and is missing from the second, so the
    // marks are replaced, not merged.
    EXPECT_FALSE(service.isParagraphStart("john", 3, "csb", 16));
    EXPECT_TRUE(service.isPoetry("john", 3, "csb", 2));
    EXPECT_TRUE(service.hasCompleteLines("john", 3, "csb"));
    // Completeness belongs to the single online chapter. With a sidecar it holds for a whole book,
    // as Psalm 90 showed above.
    EXPECT_FALSE(service.hasCompleteLines("john", 4, "csb"));
    EXPECT_EQ(service.deepestLineLevel("john", 3, "csb"), 4);

    // Other chapters keep theirs.
    service.setOnlineChapter("john", 4, false, {7}, {}, {}, "csb");
    EXPECT_TRUE(service.isPoetry("john", 3, "csb", 2));

    // Once a chapter is recorded, the sidecar is never read.
    service.setOnlineChapter("psalms", 1, true, {}, {}, {}, "nkjv");
    runTask(service.ensureLoaded("nkjv"));
    // The reader does have a file for nkjv that marks Psalm 23 as poetry, so the zero count and
    // the false answer below both show that it was left alone.
    EXPECT_EQ(sidecars.reads.value("nkjv"), 0);
    EXPECT_FALSE(service.isPoetry("psalms", 23, "nkjv", 1));
}
