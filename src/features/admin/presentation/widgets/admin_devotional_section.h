#pragma once

#include "features/admin/application/admin_usage_providers.h"
#include "features/admin/presentation/widgets/admin_devotional_card.h"
#include "features/admin/presentation/widgets/admin_switched_section.h"

// The muted caption "Include my activity" and a small switch bound to one section's
// process-wide switch (the devotional's or the Paths').
class AdminIncludeMyActivityToggle : public AdminSwitchRow
{
    Q_OBJECT

public:
    explicit AdminIncludeMyActivityToggle(AdminIncludeMyRuns &state, QWidget *parent = nullptr);
};

struct AdminDevotionalSectionDeps
{
    AdminUsageViewDeps view = {};
    // The app's family (AppStores) when left out.
    AdminDevotionalUsageFamily *usage = nullptr;
};

// The usage tab's devotional block. With "Include my activity" on it shows the
// snapshot's record and asks for nothing; off, the family's record for the window without
// the admin's activity (faded to 0.55 while it reloads), else "Devotional usage
// unavailable: …" after a failure, else a small spinner, the last two in the frame
// "Devotional" that keeps the switch.
class AdminDevotionalSection : public AdminSwitchedSectionOf<AdminDevotionalUsageFamily, DevotionalUsage>
{
    Q_OBJECT

public:
    AdminDevotionalSection(
        const DevotionalUsage &snapshotUsage, qint64 hours, AdminDevotionalSectionDeps deps = {}, QWidget *parent = nullptr);

    AdminDevotionalCard *card() const { return static_cast<AdminDevotionalCard *>(shownCard()); }

protected:
    QWidget *makeSwitch(QWidget *parent) override;
    QWidget *makeCard(const DevotionalUsage &usage, const QString &windowLabel) override;

private:
    AdminUsageViewDeps m_view;
};
