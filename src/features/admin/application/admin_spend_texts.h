#pragma once

#include "features/admin/application/admin_vendor_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class Clock;

// What the spend tab and its vendor cards write, worked out from their records so that the
// rules are tested without painting.

// A time of day as the user's settings write it (12- or 24-hour).
using AdminTimeOfDayFormat = std::function<QString(const QTime &)>;
// The platform's short time-of-day format of the system locale.
AdminTimeOfDayFormat adminSystemTimeOfDayFormat();

// "Today so far (UTC) · updated 14:05" for 24 hours, the hour's caption for 1, else
// "Last <hours ÷ 24> days · updated …"; the time is `generatedAt`'s local hour and minute.
QString adminSpendCaption(qint64 hours, const QDateTime &generatedAt, const AdminTimeOfDayFormat &format);
// "+ $35/mo subscriptions"; none unless the amount is above 0.
std::optional<QString> adminSubscriptionsLine(double subscriptionsUsd);
// The closing footnote on self-metered vendors.
QString adminSpendFootnote();

// Which card shows a vendor, by its id compared exactly.
enum class AdminVendorCardKind { transcript, allowance, generic };
AdminVendorCardKind adminVendorCardKind(const QString &id);

// Bars of used allowance turn to the warning colour past 85 %.
bool adminBarWarns(double fraction);

// The generic card: the spend ("—" unless above 0), the metered units ("1.2M tokens"), the
// cache's savings (none unless above 0), a breakdown amount (2 decimals from $1 up, else 4),
// the plan bar's text and the health line.
QString adminVendorSpendText(double spendUsd);
QString adminVendorUnitsText(const VendorBilling &vendor);
std::optional<QString> adminVendorSavingsText(const VendorBilling &vendor);
QString adminBreakdownUsd(double usd);
QString adminPlanBarText(const BillingPlan &plan);
QString adminVendorHealthLine(const VendorHealth &health);
// The sparkline's values: each point's spend, 0 where it is not above 0.
QList<double> adminVendorSparkValues(const VendorBilling &vendor);

// The allowance card: the header's plan text ("Pro · $25/mo"), none without a plan; the
// line for a usage the backend could not read.
std::optional<QString> adminAllowancePlanLabel(const VendorBilling &vendor);
QString adminAllowanceWarningLine(const QString &warning);
// Whether the allowance card shows anything at all.
bool adminAllowanceShown(const VendorBilling &vendor);

// The transcript vendor's card.
struct SupadataCardTexts
{
    // The billing period's days, else the window's.
    QList<BillingPoint> cycle;
    bool hasMeteredUsage = false;
    QString subtitle;
    QString footnote;
    // "Resets Mar 4 · 3 days left"; none without a plan or its end.
    std::optional<QString> reset;
};
SupadataCardTexts supadataCardTexts(const VendorBilling &vendor, const Clock &clock);
// "12.30% of your limit used".
QString supadataShareText(double fraction);
// The transcript vendor's web dashboard from the build's settings; empty opens nothing.
QString supadataDashboardAddress();
