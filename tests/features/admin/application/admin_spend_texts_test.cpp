/*
 * Pins the wording of the admin spend tab: the window caption, the subscriptions line and the
 * texts of the generic, allowance and transcript vendor cards. Most cases decode a small JSON
 * entry into a vendor record and compare the text made from it, so they also rely on the decoder's
 * defaults for missing keys. Optional results stand for lines that are left out, and the tests
 * keep that apart from an empty text. The time format and the clock are passed in, so that neither
 * the locale nor the current date can change an expected string.
 */
#include "features/admin/application/admin_spend_texts.h"

#include "utils/clock.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// Injected in place of the platform's format, so that the caption reads 14:05 under every locale.
QString spendTextsClock24(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

// An entry that does not decode gives a default record, not a failure here, so a broken literal
// shows up as a wrong text in the calling test.
VendorBilling spendTextsVendor(const char *entry)
{
    return VendorBilling::fromJson(parseJson(QByteArray(entry))).value_or(VendorBilling{});
}

TEST(AdminSpendTexts, TheCaptionNamesTheWindowAndTheLocalTimeOfTheSnapshot)
{
    // Built in local time because the caption prints local time: 14:05 is then expected in
    // whatever zone the test runs. The 42 seconds must not reach the caption.
    const QDateTime generated(QDate(2026, 3, 1), QTime(14, 5, 42), Qt::LocalTime);
    const struct
    {
        // Windows of 1 and 24 hours have wordings of their own; the others are given in whole
        // days, so 168 / 24 gives 7 and 2160 / 24 gives 90. The remainder is dropped and the
        // plural is fixed, so 47 hours reads "Last 1 days".
        qint64 hours;
        const char *caption;
    } captions[] = {
        {168, "Last 7 days · updated 14:05"},
        {24, "Today so far (UTC) · updated 14:05"},
        {1, "Last 60 min · day-metered vendors show today (UTC) · updated 14:05"},
        {720, "Last 30 days · updated 14:05"},
        {2160, "Last 90 days · updated 14:05"},
        {47, "Last 1 days · updated 14:05"},
    };
    for (const auto &c : captions) {
        EXPECT_EQ(adminSpendCaption(c.hours, generated, &spendTextsClock24), QString::fromUtf8(c.caption)) << c.hours;
    }
    // The platform's own format is used when none is injected, without the seconds that
    // some locales' short format carries.
    const QString systemTime = adminSystemTimeOfDayFormat()(QTime(14, 5));
    // The time has 0 seconds, so a seconds field would show as ":00", while "05" proves that the
    // minutes are still there. The hour is left unchecked because a 12-hour locale writes it
    // differently.
    EXPECT_TRUE(systemTime.contains(QStringLiteral("05"))) << systemTime.toStdString();
    EXPECT_FALSE(systemTime.contains(QStringLiteral(":00"))) << systemTime.toStdString();
}

TEST(AdminSpendTexts, SubscriptionsShowRoundedOnlyAboveNothing)
{
    // Rounded to whole dollars with the half going up: 12.5 gives 13, where rounding to even would
    // give 12.
    EXPECT_EQ(adminSubscriptionsLine(34.99), QStringLiteral("+ $35/mo subscriptions"));
    EXPECT_EQ(adminSubscriptionsLine(12.5), QStringLiteral("+ $13/mo subscriptions"));
    // Zero and negative sums give no line at all, so a caller has to test the optional before
    // showing it.
    EXPECT_FALSE(adminSubscriptionsLine(0));
    EXPECT_FALSE(adminSubscriptionsLine(-3));
}

TEST(AdminSpendTexts, TheCardIsChosenByTheExactId)
{
    const struct
    {
        // The match is case-sensitive, so "Supadata" gets the generic card. "null" is the id that
        // the decoder gives an entry without one, and it has to land on the generic card too, as
        // does an empty id.
        const char *id;
        AdminVendorCardKind kind;
    } ids[] = {{"supadata", AdminVendorCardKind::transcript}, {"supabase", AdminVendorCardKind::allowance},
        {"resend", AdminVendorCardKind::allowance}, {"Supadata", AdminVendorCardKind::generic}, {"null", AdminVendorCardKind::generic},
        {"openai", AdminVendorCardKind::generic}, {"", AdminVendorCardKind::generic}};
    for (const auto &i : ids) {
        EXPECT_EQ(adminVendorCardKind(QString::fromUtf8(i.id)), i.kind) << i.id;
    }
}

TEST(AdminSpendTexts, TheGenericCardWritesItsFiguresAsTheVendorSendsThem)
{
    // An empty entry decodes to no spend, 0 units and the unit label "calls". Zero spend reads as
    // a dash, but zero units are still written out.
    const VendorBilling idle = spendTextsVendor("{}");
    EXPECT_EQ(adminVendorSpendText(idle.spendUsd), "—");
    EXPECT_EQ(adminVendorUnitsText(idle), "0 calls");
    EXPECT_FALSE(adminVendorSavingsText(idle));
    // A saving that was sent as 0 is treated like one that was not sent: no line.
    EXPECT_FALSE(adminVendorSavingsText(spendTextsVendor(R"({"savedUsd":0})")));
    EXPECT_EQ(adminVendorSavingsText(spendTextsVendor(R"({"savedUsd":3.2})")), QStringLiteral("$3.20 saved by the shared cache"));
    EXPECT_EQ(adminVendorSpendText(12.3), "$12.30");
    EXPECT_EQ(adminVendorSpendText(-1), "—");

    const struct
    {
        // Shortened to one decimal: 1234567 gives 1.2M and 1500 gives 1.5k, while 999 stays below
        // the first step and is printed whole.
        qint64 units;
        const char *text;
    } units[] = {{1234567, "1.2M tokens"}, {1500, "1.5k tokens"}, {999, "999 tokens"}};
    for (const auto &u : units) {
        VendorBilling vendor;
        vendor.units = u.units;
        vendor.unitLabel = QStringLiteral("tokens");
        EXPECT_EQ(adminVendorUnitsText(vendor), QString::fromUtf8(u.text));
    }
    // Small amounts keep four decimals, because 0.0042 would read $0.00 with two. A full dollar is
    // already on the two-decimal side.
    EXPECT_EQ(adminBreakdownUsd(0.0042), "$0.0042");
    EXPECT_EQ(adminBreakdownUsd(1.5), "$1.50");
    EXPECT_EQ(adminBreakdownUsd(1), "$1.00");

    EXPECT_EQ(adminPlanBarText(BillingPlan{QStringLiteral("Pro"), 940, 1000, {}, {}}), "Pro · 940 of 1000 credits used");
    // A limit of 0 is printed as it is; the text holds no share, so nothing is divided by it.
    EXPECT_EQ(adminPlanBarText(BillingPlan{QStringLiteral("Free"), 0, 0, {}, {}}), "Free · 0 of 0 credits used");
    // The bar warns somewhere above 0.85, and 0.85 itself does not warn yet.
    EXPECT_TRUE(adminBarWarns(0.94));
    EXPECT_FALSE(adminBarWarns(0.85));

    // The rate arrives as a fraction, so 0.015 is printed as 1.5%. The latency part drops out when
    // there is no average, as in the next two cases.
    EXPECT_EQ(adminVendorHealthLine(VendorHealth{200, 3, 0.015, 840}), "200 calls · 840ms avg · 3 failed (1.5%)");
    // The backend's rate is printed, not errors ÷ requests.
    EXPECT_EQ(adminVendorHealthLine(VendorHealth{200, 3, 0.5, std::nullopt}), "200 calls · 3 failed (50.0%)");
    EXPECT_EQ(adminVendorHealthLine(VendorHealth{200, 0, 0, std::nullopt}), "200 calls · no errors");

    // One value per day is kept, so the line's length matches the series: the negative day and the
    // day without an amount both become 0 and are not skipped.
    const VendorBilling spent
        = spendTextsVendor(R"({"series":[{"day":"2026-02-26","usd":0.5},{"day":"2026-02-27","usd":-2},{"day":"2026-02-28"}]})");
    EXPECT_EQ(adminVendorSparkValues(spent), (QList<double>{0.5, 0, 0}));
}

TEST(AdminSpendTexts, TheAllowanceHeaderNamesThePlanAndItsMonthlyPrice)
{
    // The plan's name carries the label and the price is an extra. A price of 0 is left out like a
    // missing one, and a price without a plan gives no label.
    EXPECT_EQ(adminAllowancePlanLabel(spendTextsVendor(R"({"plan":{"name":"Pro"},"monthlyUsd":25})")), QStringLiteral("Pro · $25/mo"));
    EXPECT_EQ(adminAllowancePlanLabel(spendTextsVendor(R"({"plan":{"name":"Pro"},"monthlyUsd":0})")), QStringLiteral("Pro"));
    EXPECT_EQ(adminAllowancePlanLabel(spendTextsVendor(R"({"plan":{"name":"Pro"}})")), QStringLiteral("Pro"));
    EXPECT_FALSE(adminAllowancePlanLabel(spendTextsVendor(R"({"monthlyUsd":25})")));
    EXPECT_EQ(adminAllowanceWarningLine(QStringLiteral("quota endpoint timed out")), "Usage unavailable: quota endpoint timed out");
    // Either a warning or a gauge is enough to show the allowance; an entry with neither has
    // nothing to show.
    EXPECT_FALSE(adminAllowanceShown(spendTextsVendor("{}")));
    EXPECT_TRUE(adminAllowanceShown(spendTextsVendor(R"({"warning":"x"})")));
    EXPECT_TRUE(adminAllowanceShown(spendTextsVendor(R"({"gauges":[{"label":"Egress"}]})")));
}

TEST(AdminSpendTexts, TheTranscriptCardTakesTheBillingCycleAndCountsTheAppsOwnCalls)
{
    // Fixed at noon UTC on March 1. A period ending on March 4 at 00:00 is then 2.5 days away and
    // reads "3 days left".
    const FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    const struct
    {
        const char *entry;
        // The period series wins over the plain series when it is sent: the third case has 1 plain
        // day and 3 period days and expects 3. Without one the plain series is used, and with
        // neither the cycle is empty.
        int cycleDays;
        // True once some day of the cycle has units above 0. Two days of 0 units do not count as
        // metered, and a single unit on one of three days does.
        bool metered;
        // The dates are named when the plan has both ends of its period; with just the end, the
        // sentence speaks of the current cycle without them.
        const char *subtitle;
        // Taken from the health record and not from the series: the second case has 4 units in its
        // series but no health, so it still says that nothing was metered.
        const char *footnote;
        const char *reset;
    } cases[] = {
        {R"({"series":[{"day":"2026-02-27","units":0},{"day":"2026-02-28","units":0}]})", 2, false,
            "Supadata publishes no per-day history, so this is our own count.", "No transcript calls metered yet", nullptr},
        {R"({"series":[{"day":"2026-02-27","units":3},{"day":"2026-02-28","units":1}],"plan":{"name":"Basic","periodEnd":"2026-03-04T00:00:00Z"}})",
            2, true, "Credits used in the current billing cycle, metered at our call sites.", "No transcript calls metered yet",
            "Resets Mar 4 · 3 days left"},
        {R"({"series":[{"day":"2026-02-27","units":3}],"periodSeries":[{"day":"2026-02-04","units":1},{"day":"2026-02-05"},{"day":"2026-02-06"}],
            "plan":{"name":"Basic","periodStart":"2026-02-04T00:00:00Z","periodEnd":"2026-03-04T00:00:00Z"},
            "unitLabel":"transcripts","health":{"requests":12,"errors":1,"avgLatencyMs":2300}})",
            3, true, "Credits used in this billing cycle (Feb 4 – Mar 4), metered at our call sites.",
            "12 transcripts metered · 2300ms avg · 1 failed", "Resets Mar 4 · 3 days left"},
        {R"({"unitLabel":"transcripts","health":{"requests":12}})", 0, false,
            "Supadata publishes no per-day history, so this is our own count.", "12 transcripts metered", nullptr},
    };
    for (const auto &c : cases) {
        const SupadataCardTexts texts = supadataCardTexts(spendTextsVendor(c.entry), clock);
        EXPECT_EQ(texts.cycle.size(), c.cycleDays) << c.entry;
        EXPECT_EQ(texts.hasMeteredUsage, c.metered) << c.entry;
        EXPECT_EQ(texts.subtitle, QString::fromUtf8(c.subtitle)) << c.entry;
        EXPECT_EQ(texts.footnote, QString::fromUtf8(c.footnote)) << c.entry;
        // A null in the table stands for no reset line, which must differ from an empty one, so it
        // is turned into an empty optional before the comparison.
        EXPECT_EQ(texts.reset, c.reset ? std::optional<QString>(QString::fromUtf8(c.reset)) : std::nullopt) << c.entry;
    }
    // Two decimals are kept even for round shares, so 0.9 reads 90.00% and 0 reads 0.00%.
    EXPECT_EQ(supadataShareText(0.123), "12.30% of your limit used");
    EXPECT_EQ(supadataShareText(0.9), "90.00% of your limit used");
    EXPECT_EQ(supadataShareText(0), "0.00% of your limit used");
}

} // namespace
