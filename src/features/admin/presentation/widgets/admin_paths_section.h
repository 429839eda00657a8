#pragma once

#include "features/admin/application/admin_usage_providers.h"
#include "features/admin/presentation/widgets/admin_paths_card.h"
#include "features/admin/presentation/widgets/admin_switched_section.h"

struct AdminPathsSectionDeps
{
    AdminUsageViewDeps view = {};
    // The app's family (AppStores) when left out.
    AdminPathsUsageFamily *usage = nullptr;
};

// The usage tab's Paths block. With its own "Include my activity" on it shows the
// snapshot's record and asks for nothing; off, the family's record for the window without
// the admin's activity (faded to 0.55 while it reloads), else "Paths usage unavailable: …"
// after a failure, else a small spinner, the last two in the frame "Paths" that keeps the
// switch.
class AdminPathsSection : public AdminSwitchedSectionOf<AdminPathsUsageFamily, PathsUsage>
{
    Q_OBJECT

public:
    AdminPathsSection(const PathsUsage &snapshotUsage, qint64 hours, AdminPathsSectionDeps deps = {}, QWidget *parent = nullptr);

    AdminPathsCard *card() const { return static_cast<AdminPathsCard *>(shownCard()); }

protected:
    QWidget *makeSwitch(QWidget *parent) override;
    QWidget *makeCard(const PathsUsage &usage, const QString &windowLabel) override;

private:
    AdminUsageViewDeps m_view;
};
