#pragma once

#include "features/admin/application/admin_onboarding_models.h"
#include "features/admin/application/admin_section_family.h"

#include <optional>

class AdminBillingService;

using AdminOnboardingFunnelKey = AdminSectionKey;

// The service's "onboarding" report of the last `hours`, decoded; none without a funnel.
Task<std::optional<OnboardingFunnel>> fetchOnboardingFunnel(const AdminBillingService &service, int hours);

// The funnels fetched apart from the snapshot, keyed by window and switch.
class AdminOnboardingFunnelFamily : public AdminSectionFamily<OnboardingFunnel, &fetchOnboardingFunnel>
{
public:
    using AdminSectionFamily::AdminSectionFamily;
};
