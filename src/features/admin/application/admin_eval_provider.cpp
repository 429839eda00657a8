/*
 * Awaits the billing service's reply, decodes it into a report, and makes that the default loader
 * of the family keyed by hours.
 */
#include "features/admin/application/admin_eval_provider.h"

#include "features/admin/application/admin_billing_service.h"

Task<AdminEvalsReport> fetchEvals(const AdminBillingService &service, int hours)
{
    auto fetching = service.fetchEvals(hours);
    const Json reply = co_await fetching;
    co_return AdminEvalsReport::fromJson(reply);
}

// The null check runs at each load, and a given service is held by bare pointer, so it must
// outlive the loads.
AdminEvalsFamily::AdminEvalsFamily(const AdminBillingService *service)
    : AdminAsyncFamily([service](int hours) { return fetchEvals(service ? *service : AdminBillingService::instance(), hours); })
{ }

AdminEvalsFamily::AdminEvalsFamily(Load load)
    : AdminAsyncFamily(std::move(load))
{ }
