/*
 * Words the spend tab and its vendor cards from records that are already decoded. The functions
 * keep no state between calls: the caller first picks a card by the vendor's id, then asks for
 * that card's texts one by one, or for all of them at once with the transcript card. An optional
 * result of none means the line is left out. The time format and the clock are passed in, so the
 * texts that depend on them can be reproduced with fixed ones.
 */
#include "features/admin/application/admin_spend_texts.h"

#include "config/build_config.h"
#include "features/admin/application/admin_format.h"
#include "utils/number_text.h"
#include "utils/time_of_day_format.h"

#include <QLocale>

AdminTimeOfDayFormat adminSystemTimeOfDayFormat()
{
    // The caption names the hour and the minute only.
    const QLocale locale = QLocale::system();
    const QString format = hourMinuteFormat(locale);
    // Both are captured by value because the returned function outlives these locals. The pattern
    // is settled here, once, and not at each call.
    return [locale, format](const QTime &time) { return locale.toString(time, format); };
}

QString adminSpendCaption(qint64 hours, const QDateTime &generatedAt, const AdminTimeOfDayFormat &format)
{
    const QTime local = generatedAt.toLocalTime().time();
    // Rebuilt from the hour and the minute, so a format that also writes seconds would show 0 for
    // them.
    const QString time = format(QTime(local.hour(), local.minute()));
    if (hours == 1) {
        return QStringLiteral("Last 60 min · day-metered vendors show today (UTC) · updated ") + time;
    }
    if (hours == 24) {
        return QStringLiteral("Today so far (UTC) · updated ") + time;
    }
    // Whole-number division: 168 hours read "Last 7 days" and 720 read "Last 30 days". The windows
    // of 1 and 24 hours must be dealt with before this point, as 1 / 24 would give 0 days.
    return QStringLiteral("Last ") + QString::number(hours / 24) + QStringLiteral(" days · updated ") + time;
}

std::optional<QString> adminSubscriptionsLine(double subscriptionsUsd)
{
    // Written as a negated comparison so that a NaN also gives none; testing for `<= 0` would let
    // it through.
    if (!(subscriptionsUsd > 0)) {
        return std::nullopt;
    }
    return QStringLiteral("+ $") + fixedAway(subscriptionsUsd, 0) + QStringLiteral("/mo subscriptions");
}

QString adminSpendFootnote()
{
    return QStringLiteral("Vendors marked self-metered publish no usage API — those figures are counted at our own call sites and priced "
                          "from published rates, so treat them as an estimate to reconcile against the invoice.");
}

AdminVendorCardKind adminVendorCardKind(const QString &id)
{
    if (id == QStringLiteral("supadata")) {
        return AdminVendorCardKind::transcript;
    }
    if (id == QStringLiteral("supabase") || id == QStringLiteral("resend")) {
        return AdminVendorCardKind::allowance;
    }
    // An id not listed above still gets a card, so a new vendor shows up without a change here.
    return AdminVendorCardKind::generic;
}

bool adminBarWarns(double fraction)
{
    // Strictly above: exactly 0.85 does not warn yet, 0.86 does.
    return fraction > 0.85;
}

QString adminVendorSpendText(double spendUsd)
{
    return spendUsd > 0 ? formatUsd(spendUsd) : QStringLiteral("—");
}

QString adminVendorUnitsText(const VendorBilling &vendor)
{
    return formatUnits(vendor.units) + QLatin1Char(' ') + vendor.unitLabel;
}

std::optional<QString> adminVendorSavingsText(const VendorBilling &vendor)
{
    // The first test guards the look inside the optional in the second; savings of 0 are treated
    // like savings not sent.
    if (!vendor.savedUsd || !(*vendor.savedUsd > 0)) {
        return std::nullopt;
    }
    return formatUsd(*vendor.savedUsd) + QStringLiteral(" saved by the shared cache");
}

QString adminBreakdownUsd(double usd)
{
    // Small amounts need the extra places to be told apart: 1.5 reads "$1.50", 0.0123 reads
    // "$0.0123". The choice is made on the amount before rounding.
    return QLatin1Char('$') + fixedAway(usd, usd >= 1 ? 2 : 4);
}

QString adminPlanBarText(const BillingPlan &plan)
{
    return plan.name + QStringLiteral(" · ") + QString::number(plan.used) + QStringLiteral(" of ") + QString::number(plan.limit)
        + QStringLiteral(" credits used");
}

QString adminVendorHealthLine(const VendorHealth &health)
{
    QStringList parts{QString::number(health.requests) + QStringLiteral(" calls")};
    // Tests for presence, not for size: an average of 0 is written as "0ms avg", a missing one is
    // left out.
    if (health.avgLatencyMs) {
        parts.append(QString::number(*health.avgLatencyMs) + QStringLiteral("ms avg"));
    }
    if (health.errors != 0) {
        // The backend's own rate, not errors ÷ requests: it may count retries apart.
        parts.append(
            QString::number(health.errors) + QStringLiteral(" failed (") + fixedAway(health.errorRate * 100, 1) + QStringLiteral("%)"));
    } else {
        parts.append(QStringLiteral("no errors"));
    }
    return parts.join(QStringLiteral(" · "));
}

QList<double> adminVendorSparkValues(const VendorBilling &vendor)
{
    QList<double> values;
    values.reserve(vendor.series.size());
    for (const BillingPoint &point : vendor.series) {
        // Negative amounts and NaN become 0 instead of being skipped, so the values keep one place
        // per point and stay in step with the series.
        values.append(point.usd > 0 ? point.usd : 0.0);
    }
    return values;
}

std::optional<QString> adminAllowancePlanLabel(const VendorBilling &vendor)
{
    // The plan's name leads the text, so a monthly price without a plan gives none. With a plan
    // and no price above 0, the name stands alone.
    if (!vendor.plan) {
        return std::nullopt;
    }
    QString text = vendor.plan->name;
    if (vendor.monthlyUsd && *vendor.monthlyUsd > 0) {
        text += QStringLiteral(" · $") + fixedAway(*vendor.monthlyUsd, 0) + QStringLiteral("/mo");
    }
    return text;
}

QString adminAllowanceWarningLine(const QString &warning)
{
    return QStringLiteral("Usage unavailable: ") + warning;
}

bool adminAllowanceShown(const VendorBilling &vendor)
{
    // A warning is enough by itself, so a vendor whose usage could not be read still shows its
    // card with the reason.
    return !vendor.gauges.isEmpty() || vendor.warning.has_value();
}

SupadataCardTexts supadataCardTexts(const VendorBilling &vendor, const Clock &clock)
{
    SupadataCardTexts texts;
    // Chosen first because the metered test below and the card both work on this list, not on the
    // vendor's own two.
    texts.cycle = vendor.periodSeries.isEmpty() ? vendor.series : vendor.periodSeries;
    texts.hasMeteredUsage
        = std::any_of(texts.cycle.cbegin(), texts.cycle.cend(), [](const BillingPoint &point) { return point.units > 0; });
    // Comes before the plan's dates: while no point has units above 0, the subtitle explains the
    // count and names no cycle. After that the dates are written only when both ends are known.
    if (!texts.hasMeteredUsage) {
        texts.subtitle = QStringLiteral("Supadata publishes no per-day history, so this is our own count.");
    } else if (vendor.plan && vendor.plan->periodStart && vendor.plan->periodEnd) {
        texts.subtitle = QStringLiteral("Credits used in this billing cycle (")
            + formatCycleRange(*vendor.plan->periodStart, *vendor.plan->periodEnd) + QStringLiteral("), metered at our call sites.");
    } else {
        texts.subtitle = QStringLiteral("Credits used in the current billing cycle, metered at our call sites.");
    }
    // No health record and a record with 0 requests read the same, and the other branch can then
    // use the record freely.
    if (!vendor.health || vendor.health->requests == 0) {
        texts.footnote = QStringLiteral("No transcript calls metered yet");
    } else {
        QStringList parts{QString::number(vendor.health->requests) + QLatin1Char(' ') + vendor.unitLabel + QStringLiteral(" metered")};
        if (vendor.health->avgLatencyMs) {
            parts.append(QString::number(*vendor.health->avgLatencyMs) + QStringLiteral("ms avg"));
        }
        // Errors are named only when there are some, without a rate or a "no errors" part. With
        // the unit label "transcripts", 120 requests, an average of 800 and 2 errors give "120
        // transcripts metered · 800ms avg · 2 failed".
        if (vendor.health->errors > 0) {
            parts.append(QString::number(vendor.health->errors) + QStringLiteral(" failed"));
        }
        texts.footnote = parts.join(QStringLiteral(" · "));
    }
    // Needs only the end of the period, and does not depend on metered usage, so the reset can
    // show beside either subtitle.
    if (vendor.plan && vendor.plan->periodEnd) {
        texts.reset = formatCycleReset(*vendor.plan->periodEnd, clock);
    }
    return texts;
}

QString supadataShareText(double fraction)
{
    // Takes a fraction of the limit, not a percentage: 0.123 reads "12.30%".
    return fixedAway(fraction * 100, 2) + QStringLiteral("% of your limit used");
}

QString supadataDashboardAddress()
{
    return BuildConfig::supadataDashboardUrl();
}
