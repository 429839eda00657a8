// The text service and the paragraph service over the built-in KJV and WEB assets as the
// build generates them.

#include "services/assets/asset_source.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/online_bible_chapters.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Built on the first call and kept until the program ends, so the services may hold its address
// for as long as they live.
const FileAssetSource &generated()
{
    static FileAssetSource source({TestSupport::generatedAssetRoot()});
    return source;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in. Inside a
// helper it would leave only the helper, and the test would carry on without its assets.
#define REQUIRE_GENERATED_TRANSLATION(id)                                                                                                  \
    if (!generated().exists(QStringLiteral("assets/bible/translations/%1/index.json").arg(id))) {                                          \
        GTEST_SKIP() << id << " was not generated";                                                                                        \
    }

// Has the shape the paragraph service expects of its loader, which passes an id and no asset
// source. The id is taken by value so that the coroutine owns its copy while suspended.
Task<std::optional<QString>> readGeneratedSidecar(QString translationId)
{
    auto read = readParagraphSidecar(std::move(translationId), &generated());
    co_return co_await read;
}

// The order of the members matters, since they are initialised from top to bottom. The four mark
// services come first, marks collects their addresses, online is built from api and marks, and
// text from online and marks. Moving marks below its users would hand them pointers that are not
// yet set.
struct GeneratedText
{
    BibleSmallCapsService smallCaps;
    BibleQuotationService quotations;
    BibleHeadingService headings;
    BibleParagraphService paragraphs{BibleParagraphService::Deps{&readGeneratedSidecar, &smallCaps}};
    ApiBibleService api{ApiBibleService::Deps{{}, QStringLiteral("https://YOUR_PROJECT.supabase.co")}};
    BibleMarkServices marks{&paragraphs, &quotations, &smallCaps, &headings};
    OnlineBibleChapters online{OnlineBibleChapters::Deps{&api, marks}};
    BibleJsonService text{BibleJsonService::Deps{&generated(), nullptr, &online, {}, marks}};
};

} // namespace

TEST(GeneratedBibleText, KjvServesIndexChaptersRangesAndPsalmTitles)
{
    REQUIRE_GENERATED_TRANSLATION("kjv");
    GeneratedText g;
    // Awaited before the index is read, because getBibleIndex and getBookMeta answer directly and
    // have no task in which to load anything.
    runTask(g.text.loadBibleData("KJV"));
    EXPECT_EQ(g.text.getBibleIndex("kjv").books.size(), 66);
    EXPECT_EQ(g.text.getBookMeta("psalms", "kjv")->chapterCount, 150);

    const QString range = runTask(g.text.getVerseRange("john", 3, 16, 17, "kjv"));
    EXPECT_TRUE(range.startsWith(QStringLiteral("16 For God so loved the world, that he gave his only begotten Son")))
        << range.toStdString();
    EXPECT_TRUE(range.contains(QStringLiteral(" 17 For God sent not his Son into the world to condemn the world"))) << range.toStdString();
    // A passage id is made of book, chapter and verse joined by underscores.
    EXPECT_EQ(runTask(g.text.getPassageById("john_3_16", "kjv")), runTask(g.text.getVerse("john", 3, 16, "kjv")));

    const VerseTexts psalm = runTask(g.text.getChapterScripture("psalms", 23, "kjv"));
    ASSERT_EQ(psalm.size(), 6);
    // Scripture of a psalm keeps the superscription as part of verse 1.
    EXPECT_EQ(psalm.at(0).second, QStringLiteral("[A Psalm of David.] The LORD is my shepherd; I shall not want."));

    const QList<int> counts = runTask(g.text.getChapterVerseCounts("psalms", "kjv"));
    ASSERT_EQ(counts.size(), 150);
    // The list starts at 0, so index 118 is Psalm 119.
    EXPECT_EQ(counts.at(118), 176);
    EXPECT_EQ(g.text.getChapterVersesSync("psalms", 119, "kjv")->size(), 176);

    // An online translation borrows the KJV index and verse counts without reading its own files.
    runTask(g.text.loadBibleData("csb"));
    // Compares addresses, not contents: both ids must return the very same index object.
    EXPECT_EQ(&g.text.getBibleIndex("csb"), &g.text.getBibleIndex("kjv"));
    EXPECT_EQ(runTask(g.text.getChapterVerseCounts("psalms", "csb")), counts);
}

TEST(GeneratedBibleText, WebServesItsOwnText)
{
    REQUIRE_GENERATED_TRANSLATION("web");
    GeneratedText g;
    runTask(g.text.loadBibleData("web"));
    EXPECT_EQ(g.text.getBibleIndex("web").books.size(), 66);
    const QString verse = runTask(g.text.getVerse("john", 3, 16, "WEB"));
    EXPECT_TRUE(verse.startsWith(QStringLiteral("For God so loved the world, that he gave his only born Son"))) << verse.toStdString();
    // Guards against WEB quietly answering with KJV text; the two differ here in "only born" and
    // "only begotten".
    EXPECT_NE(verse, runTask(g.text.getVerse("john", 3, 16, "kjv")));
}

TEST(GeneratedBibleText, SidecarsLoadAndMarkPsalmTwentyThreeAsPoetry)
{
    for (const char *id : {"kjv", "web"}) {
        // Looks for the sidecar, not for index.json as the macro does. A skip ends the whole test,
        // so a missing kjv sidecar leaves web unchecked too.
        if (!generated().exists(QStringLiteral("assets/bible/translations/%1/paragraphs.json").arg(id))) {
            GTEST_SKIP() << id << " has no generated sidecar";
        }
        GeneratedText g;
        runTask(g.paragraphs.ensureLoaded(id));
        EXPECT_TRUE(g.paragraphs.isLoaded(id)) << id;
        for (int verse = 1; verse <= 6; ++verse) {
            EXPECT_TRUE(g.paragraphs.isPoetry("psalms", 23, id, verse)) << id << " verse " << verse;
            EXPECT_FALSE(g.paragraphs.poeticLines("psalms", 23, id, verse).isEmpty()) << id << " verse " << verse;
        }
        EXPECT_FALSE(g.paragraphs.isPoetry("john", 3, id, 16)) << id;
        // Prose has paragraphs: Genesis 1 opens a new one somewhere after its first verse.
        bool anyParagraph = false;
        // Starts at verse 2 because a break at verse 1 would say nothing about paragraphs inside
        // the chapter, which has 31 verses.
        for (int verse = 2; verse <= 31; ++verse) {
            anyParagraph = anyParagraph || g.paragraphs.isParagraphStart("genesis", 1, id, verse);
        }
        EXPECT_TRUE(anyParagraph) << id;
        EXPECT_GE(g.paragraphs.deepestLineLevel("psalms", 23, id), 0) << id;
    }
}

TEST(GeneratedBibleText, KjvSidecarHandsItsSmallCapsOver)
{
    REQUIRE_GENERATED_TRANSLATION("kjv");
    GeneratedText g;
    // The small capitals are never set directly. Loading the sidecar makes the paragraph service
    // pass them to the smallCaps member whose address it was given.
    runTask(g.paragraphs.ensureLoaded("kjv"));
    // "The LORD is my shepherd": word 1 is set in small capitals after its first letter.
    EXPECT_EQ(g.smallCaps.runsFor("psalms", 23, "kjv", 1), (QList<SmallCapsRun>{{1, 1, 4}}));
}
