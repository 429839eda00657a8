// How the full-text view heads and opens each block, by document kind and chapter shape.

#include "features/confessions/domain/confession_full_text_plan.h"

#include <gtest/gtest.h>

namespace {

using Heading = ConfessionFullTextHeadingKind;

// Builds small documents and compares the plan for their full text row by row: heading, labels,
// drop capital and gap of each block. The plan takes the document, the sections to show, a switch
// for modern wording and the id of the section being narrated. The sections are passed apart from
// the document, so a test can show some of them, repeat one or add a stray. Heading choice depends
// on the document's kind and on how many sections the chapter has.
ConfessionSection planSection(const QString &id, int chapter, const QString &title = {}, const QString &text = QStringLiteral("Words."))
{
    ConfessionSection section;
    section.id = id;
    section.chapter = chapter;
    section.label = id.toUpper();
    section.title = title;
    section.text = text;
    return section;
}

// An empty title is replaced by "Title N", so a chapter made here always has one; pass a title
// where the test has to tell chapters apart.
ConfessionChapter planChapter(int number, QList<ConfessionSection> sections, const QString &title = {})
{
    ConfessionChapter chapter;
    chapter.number = number;
    chapter.label = QStringLiteral("Chapter %1").arg(number);
    chapter.title = title.isEmpty() ? QStringLiteral("Title %1").arg(number) : title;
    chapter.sections = std::move(sections);
    return chapter;
}

// The kind is the input that selects the heading rules; the id is the same for every document, as
// no test here depends on it.
ConfessionDocument planDocument(const QString &kind, QList<ConfessionChapter> chapters)
{
    ConfessionDocument document;
    document.meta.id = QStringLiteral("doc");
    document.meta.kind = kind;
    document.chapters = std::move(chapters);
    return document;
}

// Flattens a block to the fields that whole plans are compared by. Text, chapter title and the
// audio flag are left out, so the tests that need them read them from the blocks.
struct PlanRow
{
    QString id;
    Heading heading;
    QString label;
    QString title;
    QString chapterLabel;
    std::optional<QString> service;
    bool dropCapital;
    int gap;

    // Compares every field, so a new field in the row counts in all the plan comparisons at once.
    bool operator==(const PlanRow &) const = default;
};

// Keeps the plan's order and fills the row by position, so the values must stay in the order of
// PlanRow's fields.
QList<PlanRow> rowsOf(const QList<ConfessionFullTextBlock> &blocks)
{
    QList<PlanRow> rows;
    for (const ConfessionFullTextBlock &b : blocks)
        rows.append({b.section.id, b.headingKind, b.label, b.title, b.chapterLabel, b.serviceHeading, b.dropCapital, b.gapAbove});
    return rows;
}

TEST(ConfessionFullTextPlan, BlankSectionsLeaveNoBlocks)
{
    // One text is blanks and the other empty; both are dropped, and no heading is left behind for
    // the chapter.
    const ConfessionDocument document
        = planDocument("confession", {planChapter(1, {planSection("a", 1, {}, "  "), planSection("b", 1, {}, "")})});
    EXPECT_TRUE(confessionFullTextPlan(document, document.sections(), false, std::nullopt).isEmpty());
}

TEST(ConfessionFullTextPlan, ACreedOpensItsFirstKeptSectionWithADropCapital)
{
    const ConfessionDocument creed = planDocument(
        "creed", {planChapter(1, {planSection("a", 1), planSection("b", 1), planSection("c", 1), planSection("d", 1, "Of the Son")})});
    const QList<ConfessionSection> all = creed.sections();
    // mid(2) leaves "c" and "d". The drop capital goes to "c", the first section shown, although
    // "a" opens the document. "c" has no title and so no heading, while "d" has one and gets its
    // label too. The first block has no gap above it, the headed one after it 22.
    const QList<PlanRow> rows = rowsOf(confessionFullTextPlan(creed, all.mid(2), false, std::nullopt));
    EXPECT_EQ(rows,
        (QList<PlanRow>{{"c", Heading::none, {}, {}, {}, std::nullopt, true, 0},
            {"d", Heading::heading, "D", "Of the Son", {}, std::nullopt, false, 22}}));
}

TEST(ConfessionFullTextPlan, ChaptersOfOneSectionShowTheChapterHeadingOnce)
{
    const ConfessionDocument document
        = planDocument("confession", {planChapter(1, {planSection("a", 1)}), planChapter(2, {planSection("b", 2)})});
    // "b" is passed as the narrated section, so its block alone is marked active below.
    const QList<ConfessionFullTextBlock> blocks = confessionFullTextPlan(document, document.sections(), false, "b");
    EXPECT_EQ(rowsOf(blocks),
        (QList<PlanRow>{{"a", Heading::heading, "Chapter 1", "Title 1", {}, std::nullopt, false, 0},
            {"b", Heading::heading, "Chapter 2", "Title 2", {}, std::nullopt, false, 22}}));
    // The heading is bound to its section, which the narration moves to on a tap.
    EXPECT_EQ(blocks.at(1).section.id, QStringLiteral("b"));
    EXPECT_FALSE(blocks.at(0).audioActive);
    EXPECT_TRUE(blocks.at(1).audioActive);

    // A section repeated in the same chapter (or of an unknown chapter) gets no heading.
    const ConfessionSection stray = planSection("z", 9);
    // The second "a" is in the chapter just headed, and chapter 9 is not in the document, so
    // neither block gets a heading. Their gap is 14, against 22 above a headed block.
    EXPECT_EQ(
        rowsOf(confessionFullTextPlan(document, {document.sections().first(), document.sections().first(), stray}, false, std::nullopt)),
        (QList<PlanRow>{{"a", Heading::heading, "Chapter 1", "Title 1", {}, std::nullopt, false, 0},
            {"a", Heading::none, {}, {}, {}, std::nullopt, false, 14}, {"z", Heading::none, {}, {}, {}, std::nullopt, false, 14}}));
}

// With two sections in a chapter each block is headed by its own section label, and the chapter
// moves to a separate label on the first one. "a" and "c" carry "Chapter 1" and "Chapter 2"; "b"
// and "d" leave it empty.
TEST(ConfessionFullTextPlan, ChaptersOfSeveralSectionsCarryTheChapterOnTheirFirst)
{
    const ConfessionDocument document = planDocument("confession",
        {planChapter(1, {planSection("a", 1), planSection("b", 1)}), planChapter(2, {planSection("c", 2), planSection("d", 2)})});
    const QList<ConfessionFullTextBlock> blocks = confessionFullTextPlan(document, document.sections(), false, std::nullopt);
    EXPECT_EQ(rowsOf(blocks),
        (QList<PlanRow>{{"a", Heading::sectionHeading, "A", {}, "Chapter 1", std::nullopt, false, 0},
            {"b", Heading::sectionHeading, "B", {}, {}, std::nullopt, false, 22},
            {"c", Heading::sectionHeading, "C", {}, "Chapter 2", std::nullopt, false, 22},
            {"d", Heading::sectionHeading, "D", {}, {}, std::nullopt, false, 22}}));
    // The chapter title is not part of PlanRow, so it is checked here: it comes with the chapter
    // label on "c" and is absent on "d".
    EXPECT_EQ(blocks.at(2).chapterTitle, QStringLiteral("Title 2"));
    EXPECT_TRUE(blocks.at(3).chapterTitle.isEmpty());
}

// The chapter title goes to the service heading of the chapter's first block, and the block
// heading stays the section's own. That holds for "c" too, though it is alone in its chapter,
// where a confession would show the chapter's label and title.
TEST(ConfessionFullTextPlan, ALiturgyHeadsEachChapterWithItsServiceTitle)
{
    const ConfessionDocument document = planDocument("liturgy",
        {planChapter(1, {planSection("a", 1, "Collect"), planSection("b", 1)}, "Advent"),
            planChapter(2, {planSection("c", 2)}, "Christmas")});
    EXPECT_EQ(rowsOf(confessionFullTextPlan(document, document.sections(), false, std::nullopt)),
        (QList<PlanRow>{{"a", Heading::heading, "A", "Collect", {}, QStringLiteral("Advent"), false, 0},
            {"b", Heading::heading, "B", {}, {}, std::nullopt, false, 22},
            {"c", Heading::heading, "C", {}, {}, QStringLiteral("Christmas"), false, 22}}));
}

TEST(ConfessionFullTextPlan, ALaterChapterOfTheSameNumberReplacesTheEarlierAndModernWordingIsShown)
{
    // The blanks around "Old" show that the original wording is trimmed when it is shown.
    ConfessionSection modern = planSection("a", 1, {}, "  Old  ");
    modern.modernText = QStringLiteral("New");
    // Both chapters have number 1, and "a" is in the earlier one, which has two sections. The
    // lookup by number finds the later one, which has a single section, so "a" gets a chapter
    // heading titled "Later" and not a section heading.
    const ConfessionDocument document
        = planDocument("confession", {planChapter(1, {modern, planSection("b", 1)}), planChapter(1, {planSection("c", 1)}, "Later")});
    const QList<ConfessionFullTextBlock> blocks = confessionFullTextPlan(document, {modern}, true, std::nullopt);
    // Asserted because first() needs a list that is not empty.
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.first().text, QStringLiteral("New"));
    EXPECT_EQ(blocks.first().headingKind, Heading::heading);
    EXPECT_EQ(blocks.first().title, QStringLiteral("Later"));
    // The same section with the switch off shows the original text, even though a modern one
    // exists.
    EXPECT_EQ(confessionFullTextPlan(document, {modern}, false, std::nullopt).first().text, QStringLiteral("Old"));
}

} // namespace
