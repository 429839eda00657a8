#pragma once

#include "features/admin/application/admin_devotional_models.h"
#include "features/admin/application/admin_paths_models.h"
#include "features/admin/application/admin_section_family.h"

#include <optional>

class AdminBillingService;

// The service's "devotional" report of the last `hours` without the admin's activity,
// decoded; none when the reply holds no devotional object. Throws on a strict count or a
// list of another kind.
Task<std::optional<DevotionalUsage>> fetchDevotionalUsage(const AdminBillingService &service, int hours);
// The same for the "paths" report.
Task<std::optional<PathsUsage>> fetchPathsUsage(const AdminBillingService &service, int hours);

// The devotional section's reports fetched apart from the snapshot, keyed by window and switch.
class AdminDevotionalUsageFamily : public AdminSectionFamily<DevotionalUsage, &fetchDevotionalUsage>
{
public:
    using AdminSectionFamily::AdminSectionFamily;
};

// The Paths section's reports fetched apart from the snapshot, keyed by window and switch.
class AdminPathsUsageFamily : public AdminSectionFamily<PathsUsage, &fetchPathsUsage>
{
public:
    using AdminSectionFamily::AdminSectionFamily;
};
