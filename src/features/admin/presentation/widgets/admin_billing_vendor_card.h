#pragma once

#include "features/admin/application/admin_vendor_models.h"

#include <QWidget>

class AdminFractionBar;
class QAbstractButton;

// The card of a vendor without a card of its own: its name with a "live" or
// "self-metered" pill, the spend and metered units, the shared cache's savings, the daily
// spend sparkline, the plan bar, the cost parts, the backend's warning, the health of the
// app's own calls, the source note and the link to the vendor's dashboard.
class AdminBillingVendorCard : public QWidget
{
    Q_OBJECT

public:
    explicit AdminBillingVendorCard(const VendorBilling &vendor, QWidget *parent = nullptr);

    // The plan's bar; null without a plan.
    AdminFractionBar *planBar() const { return m_planBar; }
    // The cost parts, one painted row each (its accessible name reads them all); null
    // without parts.
    QWidget *breakdownList() const { return m_breakdown; }
    // "Open vendor dashboard"; null without an address.
    QAbstractButton *dashboardLink() const { return m_link; }

private:
    AdminFractionBar *m_planBar = nullptr;
    QWidget *m_breakdown = nullptr;
    QAbstractButton *m_link = nullptr;
};
