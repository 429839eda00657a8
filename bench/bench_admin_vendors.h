/*
 * Builds one fixed Json reply holding a list of vendors, each with its daily series, billing
 * period, cost parts and gauges. Every varying figure comes from the vendor, day or part index, so
 * vendors differ from one another while runs stay equal. The window is stated twice, as 90 days in
 * the inner loop and as 2160 hours in the reply, and the two must change together.
 */
#pragma once

// Ten vendors as a busy 90-day window reports them: 90 daily points, 90 points of the
// billing period, 20 cost parts and 6 allowance gauges each, with the hosted backend,
// the e-mail vendor and the transcript vendor among them.

#include "utils/json.h"

#include <QDate>
#include <QString>

inline Json benchAdminVendors()
{
    // The vendor loop indexes this array up to 9, so a removed id must lower that bound too.
    const char *ids[] = {"openai", "supabase", "resend", "supadata", "anthropic", "google", "elevenlabs", "cloudflare", "sentry", "x"};
    Json vendors = Json::array();
    for (int v = 0; v < 10; ++v) {
        Json series = Json::array();
        Json period = Json::array();
        for (int d = 0; d < 90; ++d) {
            const QString day = QDate(2026, 1, 1).addDays(d).toString(Qt::ISODate);
            // The remainders keep spend between 0 and 0.49 and units below 400, in a sawtooth
            // rather than a line. Vendor 1 on day 10 gets 71 % 50 = 21, so 0.21, and 131 units.
            series.push_back({{"day", ss(day)}, {"usd", 0.01 * ((d * 7 + v) % 50)}, {"units", (d * 13 + v) % 400}});
            period.push_back({{"day", ss(day)}, {"usd", 0}, {"units", (d * 5 + v) % 90}});
        }
        Json breakdown = Json::array();
        for (int b = 0; b < 20; ++b) {
            breakdown.push_back({{"label", ss(QStringLiteral("model-%1-%2").arg(v).arg(b))}, {"usd", 0.37 * b}, {"units", 1000 * b}});
        }
        Json gauges = Json::array();
        for (int g = 0; g < 6; ++g) {
            // Use grows faster than the limit, so the set holds gauges on both sides of it: vendor
            // 0 ends at 8.5 of 15, vendor 9 at 17.5 of 15.
            gauges.push_back({{"label", ss(QStringLiteral("Allowance %1").arg(g))}, {"used", 1.7 * g + v}, {"limit", 10 + g},
                {"unit", "GB"}, {"detail", "of the plan"}});
        }
        // Odd vendors are live and even ones metered. The health figures agree with each other: 3
        // errors in 200 requests is 0.015.
        vendors.push_back({{"id", ids[v]}, {"label", ss(QStringLiteral("Vendor %1").arg(v))}, {"source", v % 2 ? "live" : "metered"},
            {"sourceNote", "Counted at our call sites"}, {"dashboardUrl", "https://vendor.example.com/billing"}, {"spendUsd", 12.5 + v},
            {"savedUsd", 1.25}, {"units", 1234567 + v}, {"unitLabel", "tokens"}, {"series", series}, {"breakdown", breakdown},
            {"plan",
                {{"name", "Pro"}, {"used", 900 + v}, {"limit", 1000}, {"periodStart", "2026-02-04T00:00:00Z"},
                    {"periodEnd", "2026-03-04T00:00:00Z"}}},
            {"periodSeries", period}, {"health", {{"requests", 200}, {"errors", 3}, {"errorRate", 0.015}, {"avgLatencyMs", 840}}},
            {"gauges", gauges}, {"monthlyUsd", 25}, {"warning", "slow usage API"}});
    }
    return Json{{"hours", 2160}, {"generatedAt", "2026-03-01T08:00:00.123Z"}, {"totalSpendUsd", 412.75}, {"vendors", vendors}};
}
