/*
 * Exercises how a chapter's headings, paragraph starts, poetry lines, quotations and small
 * capitals are stored per translation and looked up again. Marks come in by two routes:
 * recordOnlineChapterMarks takes one online chapter, while parseLicensedBook reads a whole
 * licensed book whose marks recordLicensedBookMarks then hands on. Both write through the pointers
 * of a BibleMarkServices, and the tests read the result back from the single services. Translation
 * ids are recorded in one letter case and asked for in another, because lookups must not depend on
 * case. The last test covers the sidecar file from which paragraph marks of a built-in translation
 * are read.
 */
#include "services/assets/asset_source.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/chapter_marks.h"
#include "services/licensed_bible/licensed_book_marks.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;
using TestSupport::noSidecar;
using TestSupport::runTask;

namespace {

BibleVerseData verse(int number, const char *text)
{
    return BibleVerseData{number, QString::fromUtf8(text), std::nullopt};
}

// Fresh mark services for one test, so nothing leaks through the shared instances.
struct MarkServices
{
    // Stands before paragraphs, which is given its address: members are destroyed in reverse
    // order, so this service outlives the one that points to it.
    BibleSmallCapsService smallCaps;
    BibleQuotationService quotations;
    BibleHeadingService headings;
    BibleParagraphService paragraphs{BibleParagraphService::Deps{&noSidecar, &smallCaps}};

    // The pointers lead to this object's own members, so the result must not be used after the
    // MarkServices is gone.
    BibleMarkServices sinks() { return {&paragraphs, &quotations, &smallCaps, &headings}; }
};

} // namespace

TEST(BibleHeadingService, OnlineAndLicensedTextsAnswerRecordedLinesOthersTheSuperscription)
{
    BibleHeadingService headings;
    // Recorded as "NKJV" and "esv", asked for below as "nkjv" and "ESV". The two editions of John
    // 1 are kept apart.
    headings.setOnlineChapter("john", 1, {{1, {"The Word Became Flesh", "Prologue"}}}, "NKJV");
    headings.setOnlineChapter("john", 1, {{14, {"The Word Made Flesh"}}}, "esv");

    // The leading space and the bracket are both bait: a text that stays whole must keep them,
    // while a split one loses both.
    const QString text = QStringLiteral(" [Bracketed] In the beginning");
    // Online (nkjv) and licensed (esv): the text stays whole, headings come from the record.
    auto online = headings.splitTitle("john", 1, text, "nkjv", 1);
    EXPECT_EQ(online.text, text);
    // Two recorded lines come back as one heading, joined by a line break.
    EXPECT_EQ(online.heading, QStringLiteral("The Word Became Flesh\nPrologue"));
    // A verse without recorded lines has no heading at all, which is not the same as an empty
    // string.
    auto none = headings.splitTitle("john", 1, text, "nkjv", 2);
    EXPECT_EQ(none.text, text);
    EXPECT_FALSE(none.heading.has_value());
    EXPECT_EQ(headings.splitTitle("john", 1, text, "ESV", 14).heading, QStringLiteral("The Word Made Flesh"));
    // Built-in, pack and unknown ids: the bracketed superscription.
    for (const char *id : {"kjv", "asv", "xyz"}) {
        auto split = headings.splitTitle("john", 1, text, id, 1);
        EXPECT_EQ(split.text, QStringLiteral("In the beginning")) << id;
        EXPECT_EQ(split.heading, QStringLiteral("Bracketed")) << id;
    }
    // Recording a chapter again replaces it; other chapters stay.
    headings.setOnlineChapter("john", 1, {}, "nkjv");
    // The empty record wiped verse 1 of the nkjv chapter, although the record itself was first
    // made under "NKJV".
    EXPECT_TRUE(headings.linesFor("john", 1, "nkjv", 1).isEmpty());
    EXPECT_EQ(headings.linesFor("john", 1, "esv", 14), QStringList{"The Word Made Flesh"});
}

TEST(BibleHeadingService, HeadingFreeChaptersKeepThePsalmSuperscriptionInVerseOne)
{
    BibleHeadingService headings;
    const QList<BibleVerseData> psalm{
        verse(1, " [A Psalm of David.] The LORD is my shepherd"), verse(2, "[Heading] He maketh me to lie down"), verse(3, "[]")};
    const VerseTexts psalms = headings.withoutHeadings("psalms", 23, "kjv", psalm);
    // Verse 1 of a psalm keeps its bracket and even its leading space, verse 2 loses its heading,
    // and "[]" stays as it is.
    const VerseTexts expected{{1, QStringLiteral(" [A Psalm of David.] The LORD is my shepherd")},
        {2, QStringLiteral("He maketh me to lie down")}, {3, QStringLiteral("[]")}};
    EXPECT_EQ(psalms, expected);

    // The same verses and chapter number under another book: verse 1 now loses its bracket too, so
    // the exception hangs on the book and not on the number 23.
    const VerseTexts elsewhere = headings.withoutHeadings("proverbs", 23, "kjv", psalm);
    EXPECT_EQ(elsewhere.at(0).second, QStringLiteral("The LORD is my shepherd"));

    // Online text keeps every verse whole.
    const VerseTexts online = headings.withoutHeadings("proverbs", 23, "csb", psalm);
    EXPECT_EQ(online.at(1).second, QStringLiteral("[Heading] He maketh me to lie down"));
}

TEST(BibleSmallCapsService, ChaptersAndEditionsReplaceWhatTheyCover)
{
    BibleSmallCapsService service;
    // A run is a word index, a first letter and an end letter, counted from 0 with the end left
    // out. {1, 0, 4} covers all of LORD in "The LORD is my shepherd".
    service.setOnlineChapter("psalms", 23, {{1, {{1, 0, 4}}}}, "KJV");
    service.setOnlineChapter("psalms", 24, {{1, {{2, 0, 4}}}}, "kjv");
    service.setOnlineChapter("psalms", 23, {{6, {{3, 0, 4}}}}, "kjv");
    // The second recording of Psalm 23 held only verse 6. Chapters are replaced whole, not merged
    // verse by verse, so the run of verse 1 is gone.
    EXPECT_TRUE(service.runsFor("psalms", 23, "kjv", 1).isEmpty());
    EXPECT_EQ(service.runsFor("psalms", 23, "Kjv", 6), (QList<SmallCapsRun>{{3, 0, 4}}));
    EXPECT_EQ(service.runsFor("psalms", 24, "kjv", 1), (QList<SmallCapsRun>{{2, 0, 4}}));
    EXPECT_TRUE(service.runsFor("psalms", 24, "web", 1).isEmpty());

    // An edition is nested by book, chapter and verse, and replaces everything held for its
    // translation. Psalm 24 disappears although the edition names only Exodus.
    service.setEdition("kjv", {{"exodus", {{3, {{15, {{4, 0, 4}}}}}}}});
    EXPECT_TRUE(service.runsFor("psalms", 24, "kjv", 1).isEmpty());
    EXPECT_EQ(service.runsFor("exodus", 3, "kjv", 15), (QList<SmallCapsRun>{{4, 0, 4}}));
}

TEST(ChapterMarks, OnlineChapterMarksReachEveryMarkService)
{
    MarkServices marks;
    recordOnlineChapterMarks("john", 3, false, {{16, {"For God So Loved"}}}, {{16, {{0, 0}, {1, 6}}}}, {16}, {17}, {{16, {{0, 4}}}},
        {{16, {{1, 0, 3}}}}, "NKJV", marks.sinks());
    // Nothing called ensureLoaded: recording a chapter is enough to make the translation count as
    // loaded.
    EXPECT_TRUE(marks.paragraphs.isLoaded("nkjv"));
    EXPECT_TRUE(marks.paragraphs.isParagraphStart("john", 3, "nkjv", 16));
    EXPECT_TRUE(marks.paragraphs.isPoetry("john", 3, "nkjv", 17));
    EXPECT_FALSE(marks.paragraphs.hasCompleteLines("john", 3, "nkjv"));
    // A line is its level followed by the position where it starts, so {1, 6} gives the depth 1,
    // not 6.
    EXPECT_EQ(marks.paragraphs.deepestLineLevel("john", 3, "nkjv"), 1);
    EXPECT_EQ(marks.quotations.quotedWords("john", 3, "nkjv", 16), (QList<QuotationSpan>{{0, 4}}));
    EXPECT_EQ(marks.smallCaps.runsFor("john", 3, "nkjv", 16), (QList<SmallCapsRun>{{1, 0, 3}}));
    EXPECT_EQ(marks.headings.linesFor("john", 3, "nkjv", 16), QStringList{"For God So Loved"});
}

TEST(LicensedBookMarks, ParsesTheBookAndItsChapterMarks)
{
    const Json document = json(R"({
        "id": "psalms", "name": "Psalms", "translation": "ESV",
        "chapters": [
            {"number": 23, "verses": [{"number": 1, "text": "The LORD is my shepherd"}, {"number": 4, "text": "Even though"}],
             "paragraphs": [1, 2.0, "4", 4], "poetry": [1, 4],
             "lines": {"4": [[0, 1], [7, 2.9], ["x", 1], [5]], "1a": [[0, 1]]},
             "smallCaps": {"14": [[2, 0, 4], [3, 4, 4]], "1a": [[0, 0, 1]]},
             "headings": {"1": ["  The LORD My Shepherd  ", "   "], "4": [" "], "1a": ["no"]}},
            {"number": 24, "verses": []}
        ]
    })");
    const LicensedBook parsed = parseLicensedBook(document);
    EXPECT_EQ(parsed.book.id, QStringLiteral("psalms"));
    ASSERT_EQ(parsed.book.chapters.size(), 2);
    EXPECT_EQ(parsed.book.chapters.at(0).verses.at(0).text, QStringLiteral("The LORD is my shepherd"));

    ASSERT_EQ(parsed.marks.size(), 2);
    const LicensedChapterMarks &marks = parsed.marks.at(0);
    EXPECT_EQ(marks.number, 23);
    // Only whole numbers count: 2.0 is a floating-point value in JSON and "4" is a string, so both
    // are dropped.
    EXPECT_EQ(marks.paragraphs, (QList<int>{1, 4}));
    EXPECT_EQ(marks.poetry, (QList<int>{1, 4}));
    // The document writes position, then level; the parsed line holds level, then position. [7,
    // 2.9] therefore becomes {2, 7}, with the level cut to a whole number. ["x", 1] has no numeric
    // position and [5] has no level, so both are skipped, as is the verse key "1a".
    EXPECT_EQ(marks.lines, (VerseLines{{4, {{1, 0}, {2, 7}}}}));
    // [3, 4, 4] starts where it ends and covers no letter, so it is dropped. Verse 14 is kept
    // although the chapter's verse list does not contain it.
    EXPECT_EQ(marks.smallCaps, (VerseSmallCaps{{14, {{2, 0, 4}}}}));
    // Lines are trimmed and blank ones dropped. Verse 4 had nothing but a blank line and so gets
    // no entry.
    EXPECT_EQ(marks.headings, (VerseHeadings{{1, {"The LORD My Shepherd"}}}));
    // A chapter without marks still gets its entry, which lets the recording step cover that
    // chapter as well.
    EXPECT_EQ(parsed.marks.at(1).number, 24);
    EXPECT_TRUE(parsed.marks.at(1).lines.isEmpty());
}

TEST(LicensedBookMarks, DocumentsTheBookReaderRefusesOrLevelsThatAreNotNumbersFail)
{
    // One fault per document: a chapter number given as a string, no translation, and a line level
    // that is a string. A bad position merely drops its line, but a bad level refuses the whole
    // book.
    const char *failing[] = {
        R"({"id": "jude", "name": "Jude", "translation": "ESV", "chapters": [{"number": "1", "verses": []}]})",
        R"({"id": "jude", "name": "Jude", "chapters": []})",
        R"({"id": "jude", "name": "Jude", "translation": "ESV",
            "chapters": [{"number": 1, "verses": [], "lines": {"3": [[0, "x"]]}}]})",
    };
    for (const char *text : failing) {
        EXPECT_THROW(parseLicensedBook(json(text)), FormatError) << text;
    }
}

TEST(LicensedBookMarks, RecordingHandsEveryChapterOverAsCompleteLinesWithoutQuotations)
{
    MarkServices marks;
    // Recorded first so that the empty answer further down proves that the recording clears older
    // quotations, not just that none were ever there.
    marks.quotations.setOnlineChapter("psalms", 23, {{1, {{0, 2}}}}, "esv");
    const LicensedBook parsed = parseLicensedBook(json(R"({
        "id": "psalms", "name": "Psalms", "translation": "ESV",
        "chapters": [
            {"number": 23, "verses": [], "paragraphs": [1], "poetry": [1, 2], "lines": {"1": [[0, 1], [4, 2]]},
             "smallCaps": {"1": [[1, 0, 4]]}, "headings": {"1": ["The LORD My Shepherd"]}},
            {"number": 24, "verses": []}
        ]
    })"));
    recordLicensedBookMarks("psalms", parsed.marks, "ESV", marks.sinks());
    EXPECT_TRUE(marks.paragraphs.hasCompleteLines("psalms", 23, "esv"));
    // Chapter 24 brings no lines, yet counts as complete.
    EXPECT_TRUE(marks.paragraphs.hasCompleteLines("psalms", 24, "esv"));
    EXPECT_TRUE(marks.paragraphs.isParagraphStart("psalms", 23, "esv", 1));
    EXPECT_TRUE(marks.paragraphs.isPoetry("psalms", 23, "esv", 2));
    EXPECT_EQ(marks.paragraphs.deepestLineLevel("psalms", 23, "esv"), 2);
    EXPECT_TRUE(marks.quotations.quotedWords("psalms", 23, "esv", 1).isEmpty());
    EXPECT_EQ(marks.smallCaps.runsFor("psalms", 23, "esv", 1), (QList<SmallCapsRun>{{1, 0, 4}}));
    EXPECT_EQ(marks.headings.splitTitle("psalms", 23, "The LORD is my shepherd", "esv", 1).heading, QStringLiteral("The LORD My Shepherd"));
}

TEST(ParagraphSidecarFile, ReadsTheBuiltInAssetAndNeverBuildsPathsFromUnsafeIds)
{
    FakeAssetSource assets;
    assets.add("assets/bible/translations/kjv/paragraphs.json", "{\"format\": \"bible-paragraphs-v1\", \"books\": {}}");
    // The id is lowered to find the kjv folder, and the file's text comes back unparsed.
    EXPECT_EQ(runTask(readParagraphSidecar("KJV", &assets)), QStringLiteral("{\"format\": \"bible-paragraphs-v1\", \"books\": {}}"));
    // Not built in and not a pack: none, without any network.
    EXPECT_FALSE(runTask(readParagraphSidecar("web", &assets)).has_value());
    EXPECT_FALSE(runTask(readParagraphSidecar("xyz", &assets)).has_value());
    // Taken after the lookups above, so the loop is measured alone: ids with path steps, a leading
    // hyphen or a line break must be turned away before the asset source is asked.
    const int reads = assets.totalReads();
    for (const char *id : {"../kjv", "kjv/../../etc", "", "-kjv", "a\nb"}) {
        EXPECT_FALSE(runTask(readParagraphSidecar(QString::fromUtf8(id), &assets)).has_value()) << id;
    }
    EXPECT_EQ(assets.totalReads(), reads);
}
