#pragma once

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_spend_texts.h"

#include <QWidget>

class AdminColumns;
class Clock;

struct AdminSpendTabDeps
{
    // The system locale's short time format when left out.
    AdminTimeOfDayFormat timeOfDay = {};
    // The system's when left out.
    const Clock *clock = nullptr;
};

// The dashboard's spend tab for a loaded snapshot: the backend's total with the monthly
// subscriptions beside it, the window's caption, a card per vendor in the reply's order
// (two columns on a desktop-wide window) and the footnote on self-metered figures.
class AdminSpendTab : public QWidget
{
    Q_OBJECT

public:
    explicit AdminSpendTab(const AdminBillingSnapshot &snapshot, AdminSpendTabDeps deps = {}, QWidget *parent = nullptr);

    AdminColumns *columns() const { return m_columns; }

private:
    AdminColumns *m_columns;
};
