/*
 * Decodes what the backend reports about a vendor's billing and works out the bar fractions and
 * gauge texts from it. VendorBilling::fromJson is the root: it reads its own fields and passes the
 * nested members to the decoders of points, breakdown lines, plan, health and gauges. Money and
 * counts go through the strict readers, while optional texts and dates may be missing. Dates share
 * one path, which tries the quick day reader first and the general parser second.
 */
#include "features/admin/application/admin_vendor_models.h"

#include "features/admin/application/admin_json.h"
#include "utils/iso_time.h"
#include "utils/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// "2026-02-27": the day, else an invalid date. Read by hand: a vendor sends hundreds of
// daily points, and the general date-time parser costs several microseconds each.
QDate vendorBareDay(const QString &text)
{
    // The length is tested first, so the fixed positions read here and in the loop exist.
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-')) {
        return {};
    }
    int digits[8];
    int n = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            continue;
        }
        const QChar c = text[i];
        // Compares with the ASCII digits because the subtraction below works only for them;
        // QChar::isDigit would also accept digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return {};
        }
        digits[n++] = c.unicode() - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    // The loop has stored exactly eight digits by now. An impossible day such as "2026-02-30"
    // passes the checks above but gives an invalid QDate, which the caller detects with isValid().
    return QDate(year, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
}

// A date key: its text form read as a bare date (midnight UTC) or as an ISO-8601
// date-time; none when absent or unparsable.
std::optional<QDateTime> vendorRecordDate(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    const QString text = AdminJson::textForm(value);
    // A bare day is fixed to midnight UTC, so the same text gives the same instant in every time
    // zone. Other text, including a day found invalid, goes on to the general parser.
    if (const QDate day = vendorBareDay(text); day.isValid()) {
        return QDateTime(day, QTime(0, 0), Qt::UTC);
    }
    return IsoTime::parseLocal(text);
}

double vendorClampedFraction(double used, double limit)
{
    const double share = used / limit;
    // NaN has to be caught before the clamp, which would pass it through; infinity divided by
    // infinity gives one. Otherwise 150 of 100 becomes 1 and a negative use becomes 0.
    return std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
}

} // namespace

std::optional<BillingPoint> BillingPoint::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    BillingPoint point;
    // The numbers are read before the date, so they are checked even in a point that is then given
    // up for lack of a readable day.
    point.usd = AdminJson::strictDouble(value, "usd");
    point.units = AdminJson::strictInt(value, "units");
    const std::optional<QDateTime> day = vendorRecordDate(value, "day");
    if (!day) {
        return std::nullopt;
    }
    point.day = *day;
    return point;
}

std::optional<BillingBreakdown> BillingBreakdown::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    BillingBreakdown line;
    line.label = AdminJson::textFormOf(value, "label");
    line.usd = AdminJson::strictDouble(value, "usd");
    // Checked like every number of the reply, though no view shows it.
    AdminJson::strictInt(value, "units");
    return line;
}

std::optional<BillingPlan> BillingPlan::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    BillingPlan plan;
    plan.name = AdminJson::textFormOf(value, "name");
    plan.used = AdminJson::strictInt(value, "used");
    plan.limit = AdminJson::strictInt(value, "limit");
    plan.periodStart = vendorRecordDate(value, "periodStart");
    plan.periodEnd = vendorRecordDate(value, "periodEnd");
    // "usedIsSelfMetered" is the backend's own flag; nothing here reads it.
    return plan;
}

double BillingPlan::fraction() const
{
    // Covers a limit of 0 or below, which would make the division meaningless; the bar is then
    // empty.
    if (limit < 1) {
        return 0;
    }
    return vendorClampedFraction(double(used), double(limit));
}

std::optional<UsageGauge> UsageGauge::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    UsageGauge gauge;
    gauge.label = AdminJson::textFormOf(value, "label");
    gauge.used = AdminJson::strictDouble(value, "used");
    gauge.limit = AdminJson::strictDouble(value, "limit");
    const Json &unit = JsonRead::memberOrNull(value, "unit");
    // A missing unit becomes the empty text, which format() takes as the sign for a plain whole
    // number.
    gauge.unit = unit.is_null() ? QString() : AdminJson::textForm(unit);
    gauge.detail = AdminJson::textOrNone(value, "detail");
    return gauge;
}

double UsageGauge::fraction() const
{
    // Written as a negation so that a NaN limit also ends here; `limit <= 0` would be false for
    // NaN and let it through.
    if (!(limit > 0)) {
        return 0;
    }
    return vendorClampedFraction(used, limit);
}

QString UsageGauge::format(double amount) const
{
    if (unit.isEmpty()) {
        return fixedAway(amount, 0);
    }
    // With a unit, amounts below 100 get one decimal and larger ones none. The test sees the
    // amount before rounding, so 99.96 still counts as below 100. The unit is appended directly,
    // so any blank between them must be part of the unit itself.
    return fixedAway(amount, amount < 100 ? 1 : 0) + unit;
}

QString UsageGauge::usedLabel() const
{
    return format(used);
}

QString UsageGauge::limitLabel() const
{
    return format(limit);
}

std::optional<VendorBilling> VendorBilling::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    VendorBilling vendor;
    vendor.id = AdminJson::textFormOf(value, "id");
    vendor.label = AdminJson::textFormOf(value, "label");
    vendor.source = AdminJson::textFormOf(value, "source");
    // The fallback applies only when the member is absent or null; a text that is present but
    // empty is kept as it is.
    const auto textOr = [&value](std::string_view key, const QString &fallback) {
        const Json &member = JsonRead::memberOrNull(value, key);
        return member.is_null() ? fallback : AdminJson::textForm(member);
    };
    vendor.sourceNote = textOr("sourceNote", QString());
    vendor.dashboardUrl = textOr("dashboardUrl", QString());
    vendor.spendUsd = AdminJson::strictDouble(value, "spendUsd");
    // Read only when present, so that an unreported saving stays distinct from a saving of 0.
    // `monthlyUsd` below follows the same rule.
    if (!JsonRead::memberOrNull(value, "savedUsd").is_null()) {
        vendor.savedUsd = AdminJson::strictDouble(value, "savedUsd");
    }
    vendor.units = AdminJson::strictInt(value, "units");
    vendor.unitLabel = textOr("unitLabel", QStringLiteral("calls"));
    vendor.series = AdminJson::listOf<BillingPoint>(value, "series", &BillingPoint::fromJson);
    vendor.breakdown = AdminJson::listOf<BillingBreakdown>(value, "breakdown", &BillingBreakdown::fromJson);
    // Accepted and not kept.
    vendorRecordDate(value, "meteredSince");
    // An absent plan arrives as null, which is not an object, so the decoder returns none and no
    // separate check is needed.
    vendor.plan = BillingPlan::fromJson(JsonRead::memberOrNull(value, "plan"));
    vendor.periodSeries = AdminJson::listOf<BillingPoint>(value, "periodSeries", &BillingPoint::fromJson);
    vendor.health = VendorHealth::fromJson(JsonRead::memberOrNull(value, "health"));
    vendor.gauges = AdminJson::listOf<UsageGauge>(value, "gauges", &UsageGauge::fromJson);
    if (!JsonRead::memberOrNull(value, "monthlyUsd").is_null()) {
        vendor.monthlyUsd = AdminJson::strictDouble(value, "monthlyUsd");
    }
    vendor.warning = AdminJson::textOrNone(value, "warning");
    return vendor;
}
