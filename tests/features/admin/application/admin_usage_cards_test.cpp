/*
 * Covers the models behind the usage tab: the users card, the rows per request kind, the choice
 * and order of the cards, and the dashboard state that decides what the tab area shows. The
 * metrics go through the real snapshot decoder before they reach a model, so a case also depends
 * on how missing keys are read. The window in hours is handed to the users card separately and
 * appears in its labels. The last tests need no metrics: they map a tab and a load status to
 * content and read the chip colors from the shared palette.
 */
#include "features/admin/application/admin_usage_cards.h"

#include "features/admin/application/admin_dashboard_state.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// Wraps the literal in a complete reply, because the metrics are decoded as part of a snapshot.
// The literal must yield metrics, as the result is dereferenced without a check; the 24 hours here
// do not set the window that a test passes to the card.
AdminMetrics adminUsageMetrics(const char *metrics)
{
    const FakeClock clock;
    const Json reply{{"hours", 24}, {"metrics", parseJson(QByteArray(metrics))}};
    return *AdminBillingSnapshot::fromJson(reply, clock).metrics;
}

QList<AdminPlatformChipModel> adminChips(std::initializer_list<std::pair<const char *, qint64>> chips)
{
    QList<AdminPlatformChipModel> list;
    for (const auto &[label, count] : chips) {
        list.append({QString::fromUtf8(label), count});
    }
    return list;
}

TEST(AdminUsageCards, TheUsersCardCountsDevicesWhenTheBackendDoesAndAccountsOtherwise)
{
    // Without a users record there is no card, even though metrics were sent.
    EXPECT_FALSE(AdminUsersCardModel::of(adminUsageMetrics(R"({"kinds":[]})"), 24));

    // A devices record switches the card to counting installs. The window of 168 hours is written
    // as 7d in the labels.
    const std::optional<AdminUsersCardModel> devices
        = AdminUsersCardModel::of(adminUsageMetrics(R"({"users":{"total":10,"new":1,"active":4,"withDevice":7},
            "devices":{"total":14,"new":2,"active":9,"guests":3,"newGuests":1,"activeGuests":2},
            "devicePlatforms":[{"platform":"linux","devices":8,"users":1},{"platform":"web","devices":0}],
            "platforms":[{"platform":"ios","users":5}]})"),
            168);
    ASSERT_TRUE(devices);
    EXPECT_TRUE(devices->deviceMode);
    EXPECT_EQ(devices->figures,
        (QList<AdminStatFigure>{{"14", "devices"}, {"+2", QStringLiteral("new · 7d")}, {"9", QStringLiteral("active · 7d")}}));
    EXPECT_EQ(devices->guestFigures,
        (QList<AdminStatFigure>{
            {"+1", QStringLiteral("new guests · 7d")}, {"3", "guests, all time"}, {"2", QStringLiteral("guests active · 7d")}}));
    // In device mode the account numbers give up the figures and move into this note, so they are
    // not lost.
    EXPECT_EQ(devices->note,
        QStringLiteral("Every install seen, by device id — a guest is one no account has claimed. Accounts: 10 · +1 new · "
                       "4 signed in · 7d"));
    // Per device, in reply order, a 0 still shown, and no "not recorded" chip.
    EXPECT_EQ(devices->platformChips, adminChips({{"Linux", 8}, {"Web", 0}}));
    EXPECT_EQ(devices->platformsLabel, QStringLiteral("DEVICE OS · 7d"));

    // A guest count of 0 hides the guest figures as a group, but the note stays because the card
    // is still in device mode. No platforms were sent, so that part is hidden too.
    const std::optional<AdminUsersCardModel> noGuests
        = AdminUsersCardModel::of(adminUsageMetrics(R"({"users":{"total":1},"devices":{"total":1,"guests":0}})"), 24);
    EXPECT_TRUE(noGuests->guestFigures.isEmpty());
    EXPECT_FALSE(noGuests->note.isEmpty());
    EXPECT_FALSE(noGuests->showsPlatforms());

    // Without a devices record, the accounts with no known platform are total minus withDevice, so
    // 10 - 7 gives a chip of 3. A noDevice that was sent wins over the difference: 5 shows 5, and
    // 0 shows no chip. With a total of 3 and 7 with a device the difference would be -4; it is
    // held at 0 and the chip is left out.
    const struct
    {
        const char *name;
        const char *metrics;
        QList<AdminPlatformChipModel> chips;
    } accounts[] = {
        {"difference",
            R"({"users":{"total":10,"withDevice":7},"platforms":[{"platform":"ios","users":4,"devices":9},{"platform":"","users":3}]})",
            adminChips({{"iOS", 4}, {"Unknown", 3}, {"not recorded", 3}})},
        {"sent as 0", R"({"users":{"total":10,"withDevice":7,"noDevice":0}})", {}},
        {"sent", R"({"users":{"total":10,"withDevice":7,"noDevice":5}})", adminChips({{"not recorded", 5}})},
        {"never below 0", R"({"users":{"total":3,"withDevice":7}})", {}},
    };
    for (const auto &a : accounts) {
        const std::optional<AdminUsersCardModel> card = AdminUsersCardModel::of(adminUsageMetrics(a.metrics), 24);
        ASSERT_TRUE(card) << a.name;
        EXPECT_FALSE(card->deviceMode) << a.name;
        EXPECT_TRUE(card->note.isEmpty()) << a.name;
        // In the first case the iOS chip takes the 4 users and not the 9 devices, since this mode
        // counts accounts. An empty platform name reads "Unknown" and is kept apart from "not
        // recorded".
        EXPECT_EQ(card->platformChips, a.chips) << a.name;
    }
    const std::optional<AdminUsersCardModel> plain
        = AdminUsersCardModel::of(adminUsageMetrics(R"({"users":{"total":10,"new":2,"active":5}})"), 1);
    // The same places as in device mode, but the wording changes to "accounts" and "signed in",
    // and 1 hour is written as 1h.
    EXPECT_EQ(plain->figures,
        (QList<AdminStatFigure>{{"10", "accounts"}, {"+2", QStringLiteral("new · 1h")}, {"5", QStringLiteral("signed in · 1h")}}));
}

TEST(AdminUsageCards, EveryKindRowIsMeasuredAgainstTheFirstEntry)
{
    // The first kind has 4 requests and sets the scale: 2 / 4 gives 0.5, and 9 / 4 would be 2.25
    // but is held at 1.
    const AdminMetrics metrics = adminUsageMetrics(R"({"kinds":[
        {"kind":"interpretive_weight","requests":4,"accounts":1,"devices":2,"tokens":1200,"usd":0.0312},
        {"kind":"chat","requests":2,"users":3,"tokens":999,"usd":1.5},
        {"kind":"topic_scan","requests":9,"tokens":2500000}]})");
    const QList<AdminKindRowModel> rows = adminKindRows(metrics);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].label, QStringLiteral("Interpretive weight"));
    // With account and device counts in the entry both are named; the other two entries have
    // neither and fall back to the users count, which is 0 when it was not sent.
    EXPECT_EQ(rows[0].detail, QStringLiteral("1 account · 2 devices · 1.2k tokens · $0.0312"));
    EXPECT_DOUBLE_EQ(rows[0].fraction, 1.0);
    EXPECT_DOUBLE_EQ(rows[1].fraction, 0.5);
    EXPECT_EQ(rows[1].detail, QStringLiteral("3 users · 999 tokens · $1.50"));
    // A later kind larger than the first shows a full bar.
    EXPECT_DOUBLE_EQ(rows[2].fraction, 1.0);
    // A missing cost counts as 0 and is printed with four decimals, like the other small amounts.
    EXPECT_EQ(rows[2].detail, QStringLiteral("0 users · 2.5M tokens · $0.0000"));
    // The sum of the requests of all three kinds: 4 + 2 + 9.
    EXPECT_EQ(adminKindsTotal(metrics), QStringLiteral("15 total"));

    // With a first entry of 0 requests there is no scale to divide by, so the later row gets 0 and
    // not a full bar.
    EXPECT_DOUBLE_EQ(adminKindRows(adminUsageMetrics(R"({"kinds":[{"requests":0},{"requests":3}]})"))[1].fraction, 0.0);
}

TEST(AdminUsageCards, TheSectionShowsOnlyTheCardsWithEntries)
{
    // Being sent at all is enough for the onboarding and devotional records: further down, their
    // empty objects still show a card. One features record yields two cards, features and quizzes.
    EXPECT_TRUE(adminMetricsCards(adminUsageMetrics("{}")).isEmpty());
    EXPECT_EQ(adminMetricsCards(adminUsageMetrics(R"({"kinds":[{"kind":"a"}],"topUsers":[{"ref":"x"}]})")),
        (QList<AdminMetricsCard>{AdminMetricsCard::kinds, AdminMetricsCard::topUsers}));
    // The kinds card is no condition for the top users, so either list can appear without the
    // other.
    EXPECT_EQ(adminMetricsCards(adminUsageMetrics(R"({"topUsers":[{"ref":"x"}]})")), (QList<AdminMetricsCard>{AdminMetricsCard::topUsers}));

    // Every usage record in its place, each only when there and not empty.
    EXPECT_EQ(adminMetricsCards(adminUsageMetrics(R"({"topUsers":[{"ref":"x"}],"themes":{"picks":[{"theme":"sepia"}]},
        "insights":{"opens":1},"bible":{"actions":[{"action":"copy"}]},"features":{"screens":[{"screen":"bible"}]},
        "kinds":[{"kind":"a"}],"onboarding":{},"devotional":{},"paths":{"opens":1}})")),
        (QList<AdminMetricsCard>{AdminMetricsCard::kinds, AdminMetricsCard::onboarding, AdminMetricsCard::devotional,
            AdminMetricsCard::paths, AdminMetricsCard::features, AdminMetricsCard::quizzes, AdminMetricsCard::bible,
            AdminMetricsCard::insights, AdminMetricsCard::themes, AdminMetricsCard::topUsers}));
    // A Paths record that counts neither people nor opens is not shown, whatever else it holds.
    EXPECT_EQ(adminMetricsCards(adminUsageMetrics(R"({"paths":{"pathsStarted":3,"modes":[{"mode":"trivia","opens":2}]}})")),
        QList<AdminMetricsCard>{});
    // A single person is enough for the Paths card, without any opens.
    EXPECT_EQ(adminMetricsCards(adminUsageMetrics(R"({"paths":{"users":1}})")), QList<AdminMetricsCard>{AdminMetricsCard::paths});
    // Feature events alone, a Bible record of nothing but days, an Insights record of books
    // only and themes of no device and no pick show no card.
    EXPECT_TRUE(
        adminMetricsCards(adminUsageMetrics(R"({"features":{"screens":[{"screen":"welcome"},{"screen":"topic_quiz_tap","people":3}]},
        "bible":{"people":4,"days":2},"insights":{"people":1,"books":[{"book":"b_ruth","opens":3}]},
        "themes":{"devices":0,"inUse":[{"theme":"sepia","devices":1}]}})"))
            .isEmpty());
}

TEST(AdminDashboardState, TheTabAreaFollowsTheTabAndTheSnapshotState)
{
    // The three flags stand for a load in progress, a snapshot at hand and a failed load, in that
    // order. They are independent, so a retry after a failure has the first and the third set.
    const AdminSnapshotStatus firstLoad{true, false, false};
    const AdminSnapshotStatus shown{false, true, false};
    const AdminSnapshotStatus refreshing{true, true, false};
    const AdminSnapshotStatus failed{false, false, true};
    const AdminSnapshotStatus retrying{true, false, true};
    // A snapshot at hand outranks the error, so the tab keeps showing its last values after a
    // failed refresh.
    const AdminSnapshotStatus failedOverValue{false, true, true};
    // Without a snapshot, a load in progress comes before an error, so a retry shows loading. The
    // AI quality tab does not follow the snapshot at all and shows its own content even while that
    // is loading or has failed.
    const struct
    {
        AdminTab tab;
        AdminSnapshotStatus status;
        AdminTabContent content;
        bool strip;
    } cases[] = {
        {AdminTab::usage, firstLoad, AdminTabContent::loading, false},
        {AdminTab::usage, shown, AdminTabContent::usage, false},
        {AdminTab::spend, shown, AdminTabContent::spend, false},
        {AdminTab::usage, refreshing, AdminTabContent::usage, true},
        {AdminTab::usage, failed, AdminTabContent::error, false},
        {AdminTab::spend, failed, AdminTabContent::error, false},
        {AdminTab::usage, retrying, AdminTabContent::loading, false},
        {AdminTab::usage, failedOverValue, AdminTabContent::usage, false},
        {AdminTab::aiQuality, firstLoad, AdminTabContent::aiQuality, false},
        {AdminTab::aiQuality, failed, AdminTabContent::aiQuality, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(adminTabContent(c.tab, c.status), c.content) << adminTabLabel(c.tab).toStdString() << " " << int(c.content);
        // The strip needs both a running load and a snapshot to show beneath it. The first load
        // and a retry without values have the loading content instead.
        EXPECT_EQ(adminShowsRefreshStrip(c.status), c.strip) << int(c.content);
    }
    EXPECT_EQ(adminTabBarOrder(), (QList<AdminTab>{AdminTab::aiQuality, AdminTab::usage, AdminTab::spend}));
    // Hours, from 1 hour to 90 days, in the order in which they are offered.
    EXPECT_EQ(adminWindowChoices(), (QList<int>{1, 24, 168, 720, 2160}));
}

TEST(AdminDashboardState, ChipTonesComeFromThePalette)
{
    // The palette is state shared by the whole process, so it is reset before the tones are
    // resolved; otherwise colors left by an earlier test could slip in.
    AppColors::resetToInitial();
    const AdminWindowChipTones tones = AdminWindowChipTones::resolve();
    EXPECT_EQ(tones.selectedFill, AppColors::primary());
    // The foreground is derived from the fill and not a palette entry of its own, so it has to
    // follow when the primary color changes.
    EXPECT_EQ(tones.selectedForeground, legibleOn(AppColors::primary()));
    EXPECT_EQ(tones.unselectedFill, AppColors::surface());
    EXPECT_EQ(tones.unselectedText, AppColors::text());
    EXPECT_EQ(tones.outline, AppColors::border());
}

} // namespace
