/*
 * Follows the Insights usage record from JSON to the finished admin card. Decoding drops list
 * entries without a usable key, the label functions turn the remaining keys into words, and the
 * card builder combines both with the counts of the reply. The cases feed small JSON literals
 * through one helper, so a failure in decoding also shows in the card cases.
 */
#include "features/admin/application/admin_insights_models.h"

#include <gtest/gtest.h>

namespace {

// The optional is dereferenced unchecked, so the literal has to be a JSON object; a bare value
// such as 3 decodes to nothing.
InsightsUsage insightsUsageOf(const char *json)
{
    return *InsightsUsage::fromJson(parseJson(QByteArray(json)));
}

} // namespace

TEST(AdminInsightsModels, SectionsScopesAndBooksNeedANonEmptyTextKey)
{
    EXPECT_FALSE(InsightsUsage::fromJson(Json(3)));
    // In each list one entry survives: an empty string, a number, a null and a missing key all
    // drop the entry without failing the record.
    const InsightsUsage usage = insightsUsageOf(R"({"sections":[{"section":"terms","people":3},{"section":""},{"section":1}],
        "scopes":[{"scope":"book","opens":2},{"scope":""},{"book":"b_ruth"}],"books":[{"book":"b_ruth","opens":1},{"book":null}]})");
    EXPECT_EQ(usage.sections.size(), 1);
    EXPECT_EQ(usage.scopes.size(), 1);
    EXPECT_EQ(usage.books.size(), 1);
    // People and books do not make a record non-empty, whereas a single page open does.
    EXPECT_TRUE(insightsUsageOf(R"({"people":4,"books":[{"book":"b_ruth","opens":1}]})").isEmpty());
    EXPECT_FALSE(insightsUsageOf(R"({"opens":1})").isEmpty());
}

TEST(AdminInsightsModels, OpenedAtLabelsDropTheBookMarkAndCapitaliseEachPiece)
{
    // The mark is exactly "b_" at the start, so "book_scope" keeps its first word. Doubled or
    // trailing underscores leave empty pieces, which are skipped.
    const struct
    {
        const char *key;
        const char *label;
    } cases[] = {
        {"b_1_john", "1 John"}, {"chapter", "Chapter"}, {"b_", ""}, {"b_song__of_songs_", "Song Of Songs"}, {"book_scope", "Book Scope"}};
    for (const auto &c : cases) {
        EXPECT_EQ((InsightsOpens{QString::fromUtf8(c.key), 0}.label()), QString::fromUtf8(c.label)) << c.key;
    }
    EXPECT_EQ(insightsSectionLabel("frequency"), "Term frequency");
    // Unlike the labels above, a section label capitalises just its first word. A key made of
    // underscores has no words and comes back unchanged.
    EXPECT_EQ(insightsSectionLabel("witness_map"), "Witness map");
    EXPECT_EQ(insightsSectionLabel("family_tree"), "Family tree");
    EXPECT_EQ(insightsSectionLabel("__"), "__");
}

TEST(AdminInsightsModels, TheOpenedAtLineJoinsScopesAndBooksWithTheDashOnlyBetweenBoth)
{
    // The scope "b_" has an empty label, so its part of the line begins with the space before
    // "scope".
    const struct
    {
        const char *json;
        const char *line;
    } cases[] = {
        {R"({"scopes":[{"scope":"book","opens":40},{"scope":"chapter","opens":3}],"books":[{"book":"b_genesis","opens":12},{"book":"b_romans","opens":9}]})",
            "Book scope 40 · Chapter scope 3 — Genesis 12, Romans 9"},
        {R"({"books":[{"book":"b_genesis","opens":12},{"book":"b_1_john","opens":1}]})", "Genesis 12, 1 John 1"},
        {R"({"scopes":[{"scope":"chapter","opens":3}]})", "Chapter scope 3"},
        {R"({"scopes":[{"scope":"b_","opens":4}]})", " scope 4"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(insightsOpensLine(insightsUsageOf(c.json)), QString::fromUtf8(c.line)) << c.json;
    }
}

TEST(AdminInsightsModels, TheCardCountsEverySectionAndKeepsItsPluralWords)
{
    // The summary prints the reply's own sectionCount, not the length of the list: two sections
    // are sent here and it still says 1. Its nouns stay plural at 1, while the notes in the rows
    // do change.
    const AdminUsageCardModel card = insightsUsageCard(insightsUsageOf(R"({"people":1,"opens":1,"sectionCount":1,"days":1,
        "sections":[{"section":"terms","people":2,"views":1,"touched_people":0,"avg_seconds":0},
        {"section":"family_tree","people":5,"views":7,"touched_people":2,"avg_seconds":95}],
        "books":[{"book":"b_ruth","opens":1}]})"),
        "30d");
    EXPECT_EQ(card.title, "Insights sections");
    EXPECT_EQ(card.summary, QStringLiteral("1 people · 1 page opens · 1 sections · 1 days with activity"));
    ASSERT_EQ(card.blocks.size(), 2);
    EXPECT_EQ(card.blocks[0].label, "SECTIONS BY PEOPLE");
    // Both rows carry 2 as their scale, the people of the first section, although the second has
    // 5. Zero touches and zero seconds are left out of the note, and 95 seconds round to 2m.
    EXPECT_EQ(card.blocks[0].rows,
        (QList<AdminUsageRow>{
            {"Top terms", 2, 2, false, "1 view"}, {"Family tree", 5, 2, false, QStringLiteral("7 views · 2 touched · 2m")}}));
    EXPECT_EQ(card.blocks[1].label, "OPENED AT");
    EXPECT_EQ(card.blocks[1].line, "Ruth 1");
    EXPECT_TRUE(card.footnote.startsWith("Bar = people who scrolled the card at least half into view"));

    // Opens 0 with a section: still the summary and the footnote.
    const AdminUsageCardModel noOpens
        = insightsUsageCard(insightsUsageOf(R"({"sections":[{"section":"terms","people":2,"views":3}]})"), "24h");
    EXPECT_EQ(noOpens.summary, QStringLiteral("0 people · 0 page opens · 0 sections · 0 days with activity"));
    EXPECT_FALSE(noOpens.footnote.isEmpty());

    // With nothing recorded the card is one sentence, with no blocks and no footnote to explain
    // bars that are not there.
    const AdminUsageCardModel empty = insightsUsageCard(insightsUsageOf("{}"), "24h");
    EXPECT_EQ(
        empty.summary, QStringLiteral("No Insights activity recorded yet — rows appear once readers are on a build that reports it."));
    EXPECT_TRUE(empty.blocks.isEmpty());
    EXPECT_TRUE(empty.footnote.isEmpty());
}
