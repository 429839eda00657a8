/*
 * Requests the service's funnel report for the window and passes it to the shared section decoder.
 */
#include "features/admin/application/admin_onboarding_provider.h"

#include "features/admin/application/admin_billing_service.h"

Task<std::optional<OnboardingFunnel>> fetchOnboardingFunnel(const AdminBillingService &service, int hours)
{
    return decodeAdminSection<OnboardingFunnel>(service.fetchOnboardingFunnel(hours));
}
