#pragma once

#include "features/admin/application/admin_async_family.h"
#include "features/admin/application/admin_eval_models.h"

class AdminBillingService;

// The service's "evals" report of the last `hours`, decoded; a reply that does not decode
// fails like a failed request.
Task<AdminEvalsReport> fetchEvals(const AdminBillingService &service, int hours);

// The evaluation reports of each time window the AI quality tab holds, keyed by hours;
// the dashboard's reload loads the current window's again with the snapshot.
class AdminEvalsFamily : public AdminAsyncFamily<int, AdminEvalsReport>
{
public:
    // The app's service when left out.
    explicit AdminEvalsFamily(const AdminBillingService *service = nullptr);
    // Reports from `load` instead (a view measured without a backend).
    explicit AdminEvalsFamily(Load load);
};
