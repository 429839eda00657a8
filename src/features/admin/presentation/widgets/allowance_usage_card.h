#pragma once

#include "features/admin/application/admin_vendor_models.h"

#include <QList>
#include <QWidget>

class AdminFractionBar;

// One allowance meter: its label with "used / limit" at the right, the bar, and the
// backend's detail below.
class AdminGaugeRow : public QWidget
{
    Q_OBJECT

public:
    explicit AdminGaugeRow(const UsageGauge &gauge, QWidget *parent = nullptr);

    AdminFractionBar *bar() const { return m_bar; }

private:
    AdminFractionBar *m_bar;
};

// The card of a vendor measured by allowances (the hosted backend, the e-mail vendor): its
// name with the plan and monthly price, a gauge per allowance and the reason the usage
// could not be read. With neither gauges nor a reason it is an empty box of no size.
class AllowanceUsageCard : public QWidget
{
    Q_OBJECT

public:
    explicit AllowanceUsageCard(const VendorBilling &vendor, QWidget *parent = nullptr);

    bool showsNothing() const { return m_empty; }
    QList<AdminGaugeRow *> gaugeRows() const { return m_rows; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QList<AdminGaugeRow *> m_rows;
    bool m_empty;
};
