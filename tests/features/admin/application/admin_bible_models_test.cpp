/*
 * Checks how reported Bible page usage is decoded from JSON and then worded as a dashboard card.
 * Small JSON texts go through BibleUsage::fromJson, and the resulting record feeds
 * bibleUsageSummary or bibleUsageCard, whose strings and rows are compared literally. The cases
 * fix which malformed elements are dropped, how figures are rounded and pluralised, and how long
 * lists are cut.
 */
#include "features/admin/application/admin_bible_models.h"

#include <gtest/gtest.h>

namespace {

// Dereferences the decoded result unchecked, so the text must be a JSON object that fromJson
// accepts. A refused input has to be tested on fromJson itself.
BibleUsage bibleUsageOf(const char *json)
{
    return *BibleUsage::fromJson(parseJson(QByteArray(json)));
}

// Taps fall from 50 by one per entry, so the first entry has the most and sets the scale for the
// others.
Json bibleActionsList(int count)
{
    Json actions = Json::array();
    for (int i = 0; i < count; ++i) {
        actions.push_back(Json{{"action", "share"}, {"taps", 50 - i}, {"people", 1}});
    }
    return actions;
}

} // namespace

TEST(AdminBibleModels, ElementsNeedATextKeyAndTheEmptyTextIsOne)
{
    EXPECT_FALSE(BibleUsage::fromJson(Json("bible")));
    // Of the five sheets, "verse" and the empty text stay; the number 5, the missing source and
    // the list are dropped. The top-level opens is the text "9", which is not read as a number and
    // gives 0.
    const BibleUsage usage = bibleUsageOf(R"({"people":4,"opens":"9","sheets":[{"source":"verse","people":2,"opens":3},
        {"source":""},{"source":5},{"opens":1},[]],"panels":[{"panel":"notes","seconds":400,"avg_seconds":12}],
        "actions":[{"action":null}],"daily":[{"day":"2026-12-01","people":1},{"day":3}]})");
    EXPECT_EQ(usage.opens, 0);
    ASSERT_EQ(usage.sheets.size(), 2);
    EXPECT_EQ(usage.sheets[1].source, "");
    EXPECT_EQ(usage.panels[0].avgSeconds, 12);
    // A null action and a day of 3 are dropped like the bad sources, without failing the whole
    // record.
    EXPECT_TRUE(usage.actions.isEmpty());
    EXPECT_EQ(usage.daily.size(), 1);
    EXPECT_FALSE(usage.isEmpty());
    // People and days alone do not count as usage, so this record is still empty.
    EXPECT_TRUE(bibleUsageOf(R"({"people":3,"daily":[{"day":"2026-12-01"}]})").isEmpty());
}

TEST(AdminBibleModels, TheSummaryCountsPeopleOpensDrawersAndDays)
{
    // 45 of 120 is 37.5%, which rounds up to 38.
    EXPECT_EQ(bibleUsageSummary(bibleUsageOf(R"({"people":120,"opens":900,"sheetPeople":45,"days":7})")),
        QStringLiteral("120 people · 900 page opens · 45 opened a drawer (38%) · 7 days with activity"));
    // Opens 0 with a drawer source: not empty, the summary and the footnote are shown.
    const BibleUsage drawerOnly
        = bibleUsageOf(R"({"people":1,"sheetPeople":1,"days":1,"sheets":[{"source":"word","people":1,"opens":1}]})");
    const AdminUsageCardModel card = bibleUsageCard(drawerOnly, "24h");
    EXPECT_EQ(card.summary, QStringLiteral("1 person · 0 page opens · 1 opened a drawer (100%) · 1 day with activity"));
    EXPECT_FALSE(card.footnote.isEmpty());
    EXPECT_EQ(card.blocks[0].label, "DRAWER OPENED FROM");
    EXPECT_EQ(card.blocks[0].rows[0], AdminUsageRow("Word (lexicon)", 1, 1, false, "1 open"));
    // Nobody opened the page: no percentage.
    EXPECT_EQ(bibleUsageSummary(bibleUsageOf(R"({"opens":2,"sheetPeople":3})")),
        QStringLiteral("0 people · 2 page opens · 3 opened a drawer · 0 days with activity"));

    const AdminUsageCardModel empty = bibleUsageCard(bibleUsageOf("{}"), "24h");
    EXPECT_EQ(
        empty.summary, QStringLiteral("No Bible page activity recorded yet — rows appear once readers are on a build that reports it."));
    EXPECT_TRUE(empty.footnote.isEmpty());
}

TEST(AdminBibleModels, LabelsComeFromTheirTableElseFromTheKey)
{
    // The same key can read differently by table: word_actions is a drawer source in one and a
    // panel in another. For chapter_jump the label is the key with a space for the underscore and
    // a capital first letter. A key of only underscores and a space stays as it is, and markup is
    // passed through as plain characters.
    const struct
    {
        const AdminLabelTable &table;
        const char *key;
        const char *label;
    } cases[] = {
        {bibleSheetSourceLabels(), "word_actions", "Word (no lexicon entry)"},
        {biblePanelLabels(), "word_actions", "Word actions"},
        {biblePanelLabels(), "range_notes", "Range · Notes"},
        {bibleActionLabels(), "word_to_verse", "Word → Verse"},
        {bibleActionLabels(), "chapter_jump", "Chapter jump"},
        {bibleActionLabels(), "_ _", "_ _"},
        {bibleActionLabels(), "<b>bold</b>", "<b>bold</b>"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bibleLabel(c.table, QString::fromUtf8(c.key)), QString::fromUtf8(c.label)) << c.key;
    }
}

TEST(AdminBibleModels, TwelveActionsAreListedAndPanelsShowTheirTime)
{
    // Rows stop at 12 and the rest are only counted: 13 leaves "1 more action", 20 leaves "8 more
    // actions".
    const AdminUsageCardModel thirteen = bibleUsageCard(*BibleUsage::fromJson(Json{{"actions", bibleActionsList(13)}}), "24h");
    ASSERT_EQ(thirteen.blocks.size(), 1);
    EXPECT_EQ(thirteen.blocks[0].label, "ACTIONS BY TAPS");
    EXPECT_EQ(thirteen.blocks[0].rows.size(), 12);
    EXPECT_EQ(thirteen.blocks[0].rows[0], AdminUsageRow("Share", 50, 50, false, "1 person"));
    EXPECT_EQ(thirteen.blocks[0].more, "+ 1 more action");
    const AdminUsageCardModel twenty = bibleUsageCard(*BibleUsage::fromJson(Json{{"actions", bibleActionsList(20)}}), "24h");
    EXPECT_EQ(twenty.blocks[0].rows.size(), 12);
    EXPECT_EQ(twenty.blocks[0].more, "+ 8 more actions");

    // The rows keep the order sent, and all are measured against 4, the people of the first panel,
    // even hymns with 9. An average of 89 stays in seconds; from 90 it is rounded to minutes, so
    // 90 gives 2m and 150 gives 3m. An average of 0 shows no time.
    const AdminUsageCardModel panels = bibleUsageCard(bibleUsageOf(R"({"panels":[
        {"panel":"notes","people":4,"opens":2,"avg_seconds":89},{"panel":"hymns","people":9,"opens":1,"avg_seconds":90},
        {"panel":"creeds","people":2,"opens":5,"avg_seconds":150},{"panel":"new_panel","people":1,"opens":1,"avg_seconds":0}]})"),
        "24h");
    EXPECT_EQ(panels.blocks[0].label, "INSIDE THE DRAWER");
    EXPECT_EQ(panels.blocks[0].rows,
        (QList<AdminUsageRow>{{"Notes", 4, 4, false, QStringLiteral("2 opens · 89s")},
            {"Hymns", 9, 4, false, QStringLiteral("1 open · 2m")}, {"Creeds", 2, 4, false, QStringLiteral("5 opens · 3m")},
            {"New panel", 1, 4, false, "1 open"}}));
}
