/*
 * Pairs two report requests of the billing service with the record types they decode into, as free
 * functions that the section families take as template arguments.
 */
#include "features/admin/application/admin_usage_providers.h"

#include "features/admin/application/admin_billing_service.h"

Task<std::optional<DevotionalUsage>> fetchDevotionalUsage(const AdminBillingService &service, int hours)
{
    return decodeAdminSection<DevotionalUsage>(service.fetchDevotionalUsage(hours));
}

Task<std::optional<PathsUsage>> fetchPathsUsage(const AdminBillingService &service, int hours)
{
    return decodeAdminSection<PathsUsage>(service.fetchPathsUsage(hours));
}
