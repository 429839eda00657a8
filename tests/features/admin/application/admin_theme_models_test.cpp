/*
 * Checks how theme usage reported by the backend becomes the theme card of the admin page. Theme
 * keys are first resolved to palettes, labels and families; the families, summary and row details
 * are then tested by themselves, and last the whole card is built from them. Unknown keys have to
 * survive each step with their own text. A share is given only when some device has reported.
 */
#include "features/admin/application/admin_theme_models.h"

#include "constants/bible_theme_palettes.h"

#include <gtest/gtest.h>

namespace {

// The literal must decode to a usage record, because the optional is dereferenced without a check.
ThemeUsage themeUsageOf(const char *json)
{
    return *ThemeUsage::fromJson(parseJson(QByteArray(json)));
}

// `count` in-use entries: the first two light, the rest dark, one device each.
Json themeInUseList(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        // Two light entries are enough for a "Light 2" total however long the list grows, which
        // leaves count - 2 dark ones.
        list.push_back(Json{{"theme", i < 2 ? "sepia" : "midnight"}, {"devices", 1}, {"chosen", 1}});
    }
    return list;
}

} // namespace

TEST(AdminThemeModels, KeysFindTheirPaletteWithUnderscoresForHyphensAndAFamily)
{
    // Asserted, not expected: the next line dereferences the palette, so the test has to stop here
    // if the key is not found.
    ASSERT_TRUE(themeForKey("hc_light"));
    EXPECT_EQ(themeForKey("hc_light")->id, "hc-light");
    EXPECT_EQ(themeLabel("hc_light"), "HC Light");
    // The replacement works in one direction. A key that already has the hyphen finds no palette,
    // and its label falls back to the key as it was sent.
    EXPECT_FALSE(themeForKey("hc-light"));
    EXPECT_EQ(themeLabel("hc-light"), "hc-light");
    // Compared by address: the lookup returns a pointer into the shared palette table and not to a
    // copy, which lets the card tests below compare rows by their palette pointer.
    EXPECT_EQ(themeForKey("sepia"), &BibleThemePalette::all()[2]);

    const struct
    {
        const char *key;
        // A key without a palette, the empty one included, belongs to "Other", so its devices
        // still count in the family totals.
        const char *family;
    } cases[] = {
        {"sepia", "Light"}, {"midnight", "Dark"}, {"aurora", "Gradient"}, {"cathedral", "Stained glass"}, {"neon", "Other"}, {"", "Other"}};
    for (const auto &c : cases) {
        EXPECT_EQ(themeFamily(QString::fromUtf8(c.key)), QString::fromUtf8(c.family)) << c.key;
    }
    ASSERT_TRUE(themeForKey("aurora")->hasGradient());
}

TEST(AdminThemeModels, FamiliesAddUpTheWholeListMostDevicesFirstTiesInFirstAppearance)
{
    const ThemeUsage usage = themeUsageOf(R"({"inUse":[{"theme":"midnight","devices":4},{"theme":"neon","devices":6},
        {"theme":"sepia","devices":20},{"theme":"cream","devices":10},{"theme":"oled","devices":2}]})");
    // Light is 20 + 10 and Dark is 4 + 2, which ties with the 6 of Other. Dark comes first because
    // midnight stands before neon in the list.
    EXPECT_EQ(usage.families(), (QList<QPair<QString, qint64>>{{"Light", 30}, {"Dark", 6}, {"Other", 6}}));
    EXPECT_EQ(themeFamiliesLine(usage), QStringLiteral("Light 30 · Dark 6 · Other 6"));
    // Both themes are light, and a split into a single family says nothing, so the line stays
    // empty.
    EXPECT_TRUE(themeFamiliesLine(themeUsageOf(R"({"inUse":[{"theme":"sepia","devices":3},{"theme":"cream","devices":1}]})")).isEmpty());
}

TEST(AdminThemeModels, TheSummaryAndTheInUseDetailShowSharesOnlyOfSomeDevices)
{
    // The share is 12 of 40, which is 30%.
    EXPECT_EQ(themeUsageSummary(themeUsageOf(R"({"devices":40,"chosen":12,"pickers":5,"taps":9})")),
        QStringLiteral("40 devices · 12 chose their theme (30%) · 5 switched in the window (9 taps)"));
    // With no devices there is nothing to divide by, so the percentage is left out. The pick keeps
    // the record from counting as empty, which would give the sentence for missing reports.
    EXPECT_EQ(themeUsageSummary(themeUsageOf(R"({"devices":0,"chosen":2,"pickers":1,"taps":1,"picks":[{"theme":"sepia"}]})")),
        QStringLiteral("0 devices · 2 chose their theme · 1 switched in the window (1 tap)"));
    EXPECT_EQ(themeUsageSummary(themeUsageOf(R"({"devices":1,"chosen":1})")),
        QStringLiteral("1 device · 1 chose their theme (100%) · 0 switched in the window (0 taps)"));

    const struct
    {
        qint64 devices;
        qint64 chosen;
        qint64 total;
        // The share is devices of total and the default part is devices minus chosen: 5 of 10 with
        // 2 chosen gives "50% · 3 default". A total of 0 drops the share, no device on the default
        // drops the other part, and both together leave an empty text. 1 of 8 is 12.5% and rounds
        // to 13%.
        const char *detail;
    } cases[] = {{5, 5, 10, "50%"}, {5, 2, 10, "50% · 3 default"}, {5, 2, 0, "3 default"}, {3, 3, 0, ""}, {1, 0, 8, "13% · 1 default"}};
    for (const auto &c : cases) {
        EXPECT_EQ(themeInUseDetail(ThemeInUse{"sepia", c.devices, c.chosen}, c.total), QString::fromUtf8(c.detail));
    }
}

TEST(AdminThemeModels, TheCardListsTwelveThemesPerBlockWithTheirDotsAndEverySource)
{
    // One and two entries past the limit of 12 rows, to cover both the singular and the plural of
    // the line for the rest.
    for (const auto &[count, more] : {std::pair{13, "+ 1 more theme"}, std::pair{14, "+ 2 more themes"}}) {
        const ThemeUsage usage = *ThemeUsage::fromJson(Json{{"devices", count}, {"inUse", themeInUseList(count)}});
        const AdminUsageCardModel card = themeUsageCard(usage, "24h");
        ASSERT_EQ(card.blocks.size(), 1);
        EXPECT_EQ(card.blocks[0].label, "IN USE");
        EXPECT_EQ(card.blocks[0].rows.size(), 12);
        EXPECT_EQ(card.blocks[0].more, QString::fromUtf8(more));
        // The family line adds up the whole list and not just the 12 rows shown: 13 entries give
        // Dark 11, although one dark row is cut off.
        EXPECT_EQ(card.blocks[0].line, QStringLiteral("Dark %1 · Light 2").arg(count - 2));
    }

    // The entry with no theme key and the one whose source is not a text are dropped, while a
    // theme sent as an empty text keeps its row with 0 devices.
    const AdminUsageCardModel card = themeUsageCard(themeUsageOf(R"({"devices":10,"chosen":4,"pickers":2,"taps":3,
        "inUse":[{"theme":"sepia","devices":5,"chosen":2},{"theme":"neon","devices":6,"chosen":6},{"chosen":1},{"theme":""}],
        "picks":[{"theme":"hc_light","devices":2,"taps":3}],
        "sources":[{"source":"onboarding","devices":1,"taps":1},{"source":"settings","devices":3,"taps":2},{"source":"reader","devices":1,"taps":1},{"source":false}]})"),
        "7d");
    EXPECT_EQ(card.title, "Color themes");
    ASSERT_EQ(card.blocks.size(), 3);
    const BibleThemePalette *sepia = themeForKey("sepia");
    // The third value repeats the first row's 5 devices in each row, even beside neon's 6: the
    // rows are measured against the first entry, not the largest. Neon has no palette, so its key
    // serves as the label, and with 6 of 6 chosen it has no default part.
    EXPECT_EQ(card.blocks[0].rows,
        (QList<AdminUsageRow>{
            {"Sepia", 5, 5, false, QStringLiteral("50% · 3 default"), sepia}, {"neon", 6, 5, false, "60%"}, {"", 0, 5, false, "0%"}}));
    EXPECT_EQ(card.blocks[1].label, "SWITCHED TO");
    EXPECT_EQ(card.blocks[1].rows, (QList<AdminUsageRow>{{"HC Light", 2, 2, false, "3 taps", themeForKey("hc_light")}}));
    EXPECT_EQ(card.blocks[2].label, "SWITCHED IN");
    // Onboarding is shown as "Setup", whereas a source without a label of its own, here "reader",
    // appears as it was sent.
    EXPECT_EQ(card.blocks[2].rows,
        (QList<AdminUsageRow>{{"Setup", 1, 1, false, "1 tap"}, {"Settings", 3, 1, false, "2 taps"}, {"reader", 1, 1, false, "1 tap"}}));
    EXPECT_TRUE(card.footnote.contains(QStringLiteral("\"default\" means it has never chosen a theme.")));
}

TEST(AdminThemeModels, AnEmptyRecordStillShowsItsInUseAndSwitchedInBlocksWhenBuilt)
{
    // Devices in use and sources do not make a record non-empty: with 0 devices and no picks it
    // still counts as empty, yet its lists are there to be shown.
    const ThemeUsage usage
        = themeUsageOf(R"({"devices":0,"inUse":[{"theme":"sepia","devices":2}],"sources":[{"source":"settings","devices":1}]})");
    EXPECT_TRUE(usage.isEmpty());
    EXPECT_FALSE(usage.chosenPercent());
    const AdminUsageCardModel card = themeUsageCard(usage, "24h");
    EXPECT_EQ(card.summary, QStringLiteral("No theme reports yet — rows appear once readers are on a build that sends them."));
    EXPECT_TRUE(card.footnote.isEmpty());
    // No picks were sent, so the "SWITCHED TO" block is missing and "SWITCHED IN" moves up to
    // index 1.
    ASSERT_EQ(card.blocks.size(), 2);
    // No device reported, so no share: only the devices on the default.
    EXPECT_EQ(card.blocks[0].rows[0].note, "2 default");
    EXPECT_EQ(card.blocks[1].label, "SWITCHED IN");
}
