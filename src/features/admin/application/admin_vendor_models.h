#pragma once

#include "features/admin/application/admin_health_models.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The vendors of the snapshot's "vendors" list and the records nested in them. Every
// decoder takes any JSON value and answers none for anything but an object; numbers are
// strict (a text where a number belongs fails the whole snapshot), texts give the value's
// text form, and lists skip what is not an object.

// One day of a vendor's spend.
struct BillingPoint
{
    QDateTime day;
    double usd = 0;
    qint64 units = 0;

    // None also when "day" is absent or does not parse.
    static std::optional<BillingPoint> fromJson(const Json &value);
};

// One labelled part of a vendor's spend (for an AI model vendor, one model).
struct BillingBreakdown
{
    QString label;
    double usd = 0;

    static std::optional<BillingBreakdown> fromJson(const Json &value);
};

// The operator's plan with a vendor, counted in whole credits.
struct BillingPlan
{
    QString name;
    qint64 used = 0;
    qint64 limit = 0;
    std::optional<QDateTime> periodStart;
    std::optional<QDateTime> periodEnd;

    static std::optional<BillingPlan> fromJson(const Json &value);

    // used ÷ limit held between 0 and 1; 0 for a limit below 1.
    double fraction() const;
};

// One allowance meter of a vendor ("3.5GB / 8.0GB").
struct UsageGauge
{
    QString label;
    double used = 0;
    double limit = 0;
    // Written straight after the amount; empty for a plain count.
    QString unit;
    std::optional<QString> detail;

    static std::optional<UsageGauge> fromJson(const Json &value);

    // used ÷ limit held between 0 and 1; 0 for a limit of 0 or less.
    double fraction() const;
    // Without a unit the amount rounded to a whole number; with one, one decimal below
    // 100 and none from 100 up, then the unit.
    QString usedLabel() const;
    QString limitLabel() const;

private:
    QString format(double amount) const;
};

// One outside vendor whose cost the operator tracks.
struct VendorBilling
{
    QString id;
    QString label;
    QString source;
    QString sourceNote;
    QString dashboardUrl;
    double spendUsd = 0;
    std::optional<double> savedUsd;
    qint64 units = 0;
    QString unitLabel;
    QList<BillingPoint> series;
    QList<BillingBreakdown> breakdown;
    std::optional<BillingPlan> plan;
    QList<BillingPoint> periodSeries;
    std::optional<VendorHealth> health;
    QList<UsageGauge> gauges;
    std::optional<double> monthlyUsd;
    std::optional<QString> warning;

    static std::optional<VendorBilling> fromJson(const Json &value);

    // The vendor's own usage interface reported the figures ("live", exactly).
    bool isLive() const { return source == QStringLiteral("live"); }
};
