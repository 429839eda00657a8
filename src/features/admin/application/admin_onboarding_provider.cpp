#include "features/admin/application/admin_onboarding_provider.h"

#include "features/admin/application/admin_billing_service.h"

QCoro::Task<std::optional<OnboardingFunnel>> fetchOnboardingFunnel(const AdminBillingService &service, int hours)
{
    auto fetching = service.fetchOnboardingFunnel(hours);
    const std::optional<Json> section = co_await fetching;
    if (!section) {
        co_return std::nullopt;
    }
    co_return OnboardingFunnel::fromJson(*section);
}

namespace {

QCoro::Task<std::optional<OnboardingFunnel>> fetchFunnelOf(const AdminBillingService *service, AdminOnboardingFunnelKey key)
{
    // The switch only names the member: every fetch leaves the admin's runs out.
    auto fetching = fetchOnboardingFunnel(*service, key.hours);
    co_return co_await fetching;
}

} // namespace

AdminOnboardingFunnelFamily::AdminOnboardingFunnelFamily(const AdminBillingService *service)
    : AdminAsyncFamily(
        [service](AdminOnboardingFunnelKey key) { return fetchFunnelOf(service ? service : &AdminBillingService::instance(), key); })
{ }

AdminOnboardingFunnelFamily::AdminOnboardingFunnelFamily(Load load)
    : AdminAsyncFamily(std::move(load))
{ }

void AdminIncludeMyRuns::setValue(bool value)
{
    if (value == m_value) {
        return;
    }
    m_value = value;
    Q_EMIT changed(value);
}
