/*
 * Pins how a billing reply is decoded into vendor records and a snapshot, and the values computed
 * from them. The decoder treats bad input in two ways, and the tests keep them apart: list entries
 * of the wrong shape are skipped or given defaults, but a wrong type where a number or a list
 * belongs throws and fails the whole snapshot. Fractional counts are cut to whole numbers, not
 * rounded. The computed parts are the fractions and labels of plans and gauges and the sum of the
 * subscriptions.
 */
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_vendor_models.h"

#include "utils/clock.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// Uses an expectation and a default record because googletest's fatal assertions need a function
// that returns void; the caller goes on with the defaults after a reported failure.
VendorBilling decodeVendor(const char *entry)
{
    const std::optional<VendorBilling> vendor = VendorBilling::fromJson(parseJson(QByteArray(entry)));
    EXPECT_TRUE(vendor.has_value()) << entry;
    return vendor.value_or(VendorBilling{});
}

AdminBillingSnapshot decodeVendorSnapshot(const char *reply)
{
    // A fixed clock keeps the decoding independent of the time at which the test runs.
    const FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC));
    return AdminBillingSnapshot::fromJson(parseJson(QByteArray(reply)), clock);
}

TEST(AdminVendorModels, AnEmptyEntryTakesTheDefaultsOfEveryKey)
{
    const VendorBilling vendor = decodeVendor("{}");
    // A missing id, label or source becomes the text "null" and not an empty one, so code that
    // looks for a vendor without an id has to compare with that word. The note and the dashboard
    // address do default to empty.
    EXPECT_EQ(vendor.id, "null");
    EXPECT_EQ(vendor.label, "null");
    EXPECT_EQ(vendor.source, "null");
    EXPECT_FALSE(vendor.isLive());
    EXPECT_EQ(vendor.sourceNote, "");
    EXPECT_EQ(vendor.dashboardUrl, "");
    EXPECT_EQ(vendor.unitLabel, "calls");
    EXPECT_DOUBLE_EQ(vendor.spendUsd, 0);
    EXPECT_EQ(vendor.units, 0);
    // The optional amounts stay unset when their key is missing, unlike the spend and the units,
    // which become 0.
    EXPECT_FALSE(vendor.savedUsd);
    EXPECT_FALSE(vendor.monthlyUsd);
    EXPECT_FALSE(vendor.plan);
    EXPECT_FALSE(vendor.health);
    EXPECT_FALSE(vendor.warning);
    EXPECT_TRUE(vendor.series.isEmpty());
    EXPECT_TRUE(vendor.gauges.isEmpty());
}

TEST(AdminVendorModels, TextKeysGiveTheirTextFormAndTheWarningOnlyAText)
{
    // A number is accepted as an id and turned into text, but a warning of 7 is dropped because
    // only a text counts there. The source is compared exactly, so "LIVE" is not live, and 12.9
    // units are cut to 12.
    const VendorBilling vendor = decodeVendor(
        R"({"id":42,"label":"OpenAI","source":"LIVE","unitLabel":"tokens","sourceNote":null,"warning":7,"units":12.9,"spendUsd":1.25})");
    EXPECT_EQ(vendor.id, "42");
    EXPECT_EQ(vendor.unitLabel, "tokens");
    EXPECT_EQ(vendor.sourceNote, "");
    EXPECT_FALSE(vendor.isLive());
    EXPECT_FALSE(vendor.warning);
    EXPECT_EQ(vendor.units, 12);
    EXPECT_DOUBLE_EQ(vendor.spendUsd, 1.25);
    EXPECT_TRUE(decodeVendor(R"({"source":"live","warning":"quota read failed"})").isLive());
    EXPECT_EQ(decodeVendor(R"({"warning":"quota read failed"})").warning, QStringLiteral("quota read failed"));
    // An entry that is not an object gives no record at all, which is how a list can skip it.
    EXPECT_FALSE(VendorBilling::fromJson(Json("supadata")));
}

TEST(AdminVendorModels, NestedRecordsSkipWhatTheyCannotReadAndKeepTheReplyOrder)
{
    const VendorBilling vendor = decodeVendor(R"({
        "series":[{"day":"2026-02-27","usd":0.5,"units":3},{"usd":9},{"day":"someday"},7,{"day":"2026-02-28T00:00:00Z","units":2}],
        "breakdown":[{"label":"gpt-4o","usd":1.5,"units":100},{"usd":0.0042},"x"],
        "plan":{"name":"Pro","used":940.7,"limit":1000,"periodStart":"2026-02-04","periodEnd":"nope","usedIsSelfMetered":true},
        "health":{"requests":200,"errors":3,"errorRate":0.015,"avgLatencyMs":840.6},
        "gauges":[{"label":"Database","used":3.46,"limit":8,"unit":"GB","detail":"of the plan's disk"},{"label":"Rows","unit":null}],
        "savedUsd":0,"monthlyUsd":25,"meteredSince":"whenever"})");
    // Two of the five entries remain: one has no day, one has a day that cannot be read and one is
    // not an object.
    ASSERT_EQ(vendor.series.size(), 2);
    // A date without a time means midnight UTC and not local midnight, so the day does not shift
    // with the zone of the machine.
    EXPECT_EQ(vendor.series[0].day.toUTC(), QDateTime(QDate(2026, 2, 27), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(vendor.series[1].units, 2);
    ASSERT_EQ(vendor.breakdown.size(), 2);
    // A missing label is no reason to drop a breakdown entry; it is kept under "null", and just
    // the bare text "x" is skipped.
    EXPECT_EQ(vendor.breakdown[1].label, "null");
    ASSERT_TRUE(vendor.plan);
    // Cut from 940.7. Rounding would give 941 and show more use than there was.
    EXPECT_EQ(vendor.plan->used, 940);
    EXPECT_TRUE(vendor.plan->periodStart);
    // A date that cannot be read leaves just its own field unset; the rest of the plan is kept.
    EXPECT_FALSE(vendor.plan->periodEnd);
    ASSERT_TRUE(vendor.health);
    EXPECT_EQ(vendor.health->avgLatencyMs, 840);
    ASSERT_EQ(vendor.gauges.size(), 2);
    EXPECT_EQ(vendor.gauges[0].detail, QStringLiteral("of the plan's disk"));
    EXPECT_EQ(vendor.gauges[1].unit, "");
    // A saving sent as 0 stays a present value here, distinct from a missing one. Whether to show
    // it is left to the card texts.
    EXPECT_EQ(vendor.savedUsd, 0.0);
    EXPECT_EQ(vendor.monthlyUsd, 25.0);

    // Nobody called the vendor: no health at all.
    EXPECT_FALSE(decodeVendor(R"({"health":{"requests":0,"errors":2}})").health);
    EXPECT_FALSE(decodeVendor(R"({"health":{"errors":2}})").health);
    // A health or plan of the wrong shape is read as absent and does not throw, unlike a wrong
    // type in a number inside them.
    EXPECT_FALSE(decodeVendor(R"({"health":"ok","plan":[1]})").plan);
}

TEST(AdminVendorModels, ThePlanAndGaugeFractionsHoldBetweenNoneAndAll)
{
    const struct
    {
        // The fraction is held between 0 and 1: 2000 of 1000 gives 1 and -5 of 10 gives 0. A limit
        // of 0 gives 0 and not a division by zero.
        qint64 used;
        qint64 limit;
        double fraction;
    } plans[] = {{940, 1000, 0.94}, {850, 1000, 0.85}, {5, 0, 0}, {2000, 1000, 1}, {-5, 10, 0}};
    for (const auto &p : plans) {
        EXPECT_DOUBLE_EQ((BillingPlan{QStringLiteral("Pro"), p.used, p.limit, {}, {}}.fraction()), p.fraction) << p.used;
    }
    const struct
    {
        // With a unit, values below 100 get one decimal and larger ones none; the choice falls
        // before rounding, so 99.96 reads "100.0 emails" while 100 reads "100GB". Without a unit
        // the number is whole, so 2.5 reads 3.
        double used;
        double limit;
        const char *unit;
        const char *usedLabel;
        const char *limitLabel;
        // Taken from the unrounded values: 3.46 / 8 is 0.4325, not 3.5 / 8. A limit of 0 or below
        // gives 0.
        double fraction;
    } gauges[] = {
        {3.46, 8, "GB", "3.5GB", "8.0GB", 0.4325},
        {250, 100, "GB", "250GB", "100GB", 1},
        {1234.6, 3000, "", "1235", "3000", 1234.6 / 3000},
        {2.5, 10, "", "3", "10", 0.25},
        {86, 100, "", "86", "100", 0.86},
        {99.96, 0, " emails", "100.0 emails", "0.0 emails", 0},
        {4, -1, "", "4", "-1", 0},
    };
    for (const auto &g : gauges) {
        const UsageGauge gauge{QStringLiteral("x"), g.used, g.limit, QString::fromUtf8(g.unit), {}};
        EXPECT_EQ(gauge.usedLabel(), g.usedLabel) << g.used;
        EXPECT_EQ(gauge.limitLabel(), g.limitLabel) << g.limit;
        EXPECT_DOUBLE_EQ(gauge.fraction(), g.fraction) << g.used << "/" << g.limit;
    }
}

TEST(AdminVendorModels, TheSnapshotKeepsItsVendorsInOrderAndAddsUpTheSubscriptions)
{
    const AdminBillingSnapshot snapshot = decodeVendorSnapshot(
        R"({"totalSpendUsd":0.5,"vendors":[{"id":"openai","monthlyUsd":9.99},"junk",{"id":"supabase","monthlyUsd":25},{"id":"resend"}],
            "metrics":{"health":[{"kind":"chat","ok":9,"failed":1.8,"cached":2},3],"rateLimits":{"chat":"busy","x":[true]}}})");
    // The bare text between the vendors is skipped without leaving a gap, so the second vendor
    // moves up to index 1.
    ASSERT_EQ(snapshot.vendors.size(), 3);
    EXPECT_EQ(snapshot.vendors[1].id, "supabase");
    // 9.99 + 25; the vendor without a monthly price adds nothing.
    EXPECT_DOUBLE_EQ(snapshot.subscriptionsUsd(), 34.99);
    EXPECT_DOUBLE_EQ(snapshot.totalSpendUsd, 0.5);
    ASSERT_TRUE(snapshot.metrics);
    ASSERT_EQ(snapshot.metrics->health.size(), 1);
    EXPECT_EQ(snapshot.metrics->health[0].kind, "chat");
    // Cut from 1.8, like the other counts, and a count that was not sent is 0. The odd rate limit
    // values beside it do not fail the decoding.
    EXPECT_EQ(snapshot.metrics->health[0].failed, 1);
    EXPECT_EQ(snapshot.metrics->health[0].abandoned, 0);
    EXPECT_DOUBLE_EQ(decodeVendorSnapshot("{}").subscriptionsUsd(), 0);
}

TEST(AdminVendorModels, ANonNumberWhereANumberBelongsFailsTheWholeSnapshot)
{
    const struct
    {
        const char *reply;
        // The key reported is the innermost one that failed, not its path, so "units" can come
        // from a vendor, a series or a breakdown. The series entry with no day still throws on its
        // units, although an entry without a day is otherwise skipped.
        const char *key;
    } cases[] = {
        {R"({"vendors":{}})", "vendors"},
        {R"({"vendors":[{"spendUsd":"3"}]})", "spendUsd"},
        {R"({"vendors":[{"units":true}]})", "units"},
        {R"({"vendors":[{"savedUsd":"1"}]})", "savedUsd"},
        {R"({"vendors":[{"monthlyUsd":[25]}]})", "monthlyUsd"},
        {R"({"vendors":[{"series":[{"day":"2026-02-27","usd":"0.5"}]}]})", "usd"},
        {R"({"vendors":[{"series":[{"units":"x"}]}]})", "units"},
        {R"({"vendors":[{"breakdown":[{"label":"a","units":"12"}]}]})", "units"},
        {R"({"vendors":[{"plan":{"limit":"1000"}}]})", "limit"},
        {R"({"vendors":[{"health":{"requests":5,"errorRate":"2%"}}]})", "errorRate"},
        {R"({"vendors":[{"health":{"requests":"5"}}]})", "requests"},
        {R"({"vendors":[{"gauges":[{"used":"3"}]}]})", "used"},
        {R"({"vendors":[{"periodSeries":"none"}]})", "periodSeries"},
        {R"({"metrics":{"health":[{"ok":"9"}]}})", "ok"},
    };
    for (const auto &c : cases) {
        // Caught inside the loop so that one failing reply does not keep the rest of the table
        // from being checked.
        try {
            decodeVendorSnapshot(c.reply);
            // Reached when the decoder did not throw; without it, a reply that decodes by mistake
            // would pass unnoticed.
            ADD_FAILURE() << c.reply << " decoded";
        } catch (const JsonDecodeError &error) {
            EXPECT_EQ(error.key(), QString::fromUtf8(c.key)) << c.reply;
        }
    }
}

} // namespace
