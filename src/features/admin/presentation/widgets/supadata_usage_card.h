#pragma once

#include "features/admin/application/admin_vendor_models.h"

#include <QString>
#include <QWidget>

#include <optional>

class AdminFractionBar;
class AdminUsageBarChart;
class Clock;
class QAbstractButton;

// The plan block of the transcript vendor's card: the share of the limit used with the
// reset, its bar, the used and maximum credits, the app's own call counts and the button
// to the vendor's dashboard where the plan is changed.
class SupadataUsageDetails : public QWidget
{
    Q_OBJECT

public:
    SupadataUsageDetails(const QString &planName, qint64 used, qint64 limit, double fraction, const QString &footnote,
        const std::optional<QString> &reset, QWidget *parent = nullptr);

    AdminFractionBar *bar() const { return m_bar; }
    QAbstractButton *changePlanButton() const { return m_changePlan; }

private:
    AdminFractionBar *m_bar;
    QAbstractButton *m_changePlan;
};

// The transcript vendor's card: the credits it used per day over the billing cycle as the
// app metered them, the plan's details and the backend's warning. `clock` (the system's
// when left out) says how many days the cycle has left.
class SupadataUsageCard : public QWidget
{
    Q_OBJECT

public:
    explicit SupadataUsageCard(const VendorBilling &vendor, const Clock *clock = nullptr, QWidget *parent = nullptr);

    // Null when no day of the cycle has metered credits.
    AdminUsageBarChart *chart() const { return m_chart; }
    // Null without a plan.
    SupadataUsageDetails *details() const { return m_details; }

private:
    AdminUsageBarChart *m_chart = nullptr;
    SupadataUsageDetails *m_details = nullptr;
};
