#pragma once

#include "features/admin/application/admin_async_family.h"
#include "features/admin/application/admin_onboarding_models.h"

#include <QHashFunctions>
#include <QObject>

#include <optional>

class AdminBillingService;

// One member of the onboarding funnel family: the window and whether the admin's own
// test runs count. The switch only tells members apart; every fetch leaves them out.
struct AdminOnboardingFunnelKey
{
    int hours = 0;
    bool includeMyRuns = false;

    friend bool operator==(const AdminOnboardingFunnelKey &, const AdminOnboardingFunnelKey &) = default;
};

inline size_t qHash(const AdminOnboardingFunnelKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.hours, key.includeMyRuns);
}

// The funnels fetched apart from the snapshot, keyed by window and switch. A member's value
// is none when the reply holds no "onboarding" object.
class AdminOnboardingFunnelFamily : public AdminAsyncFamily<AdminOnboardingFunnelKey, std::optional<OnboardingFunnel>>
{
public:
    // The app's service when left out.
    explicit AdminOnboardingFunnelFamily(const AdminBillingService *service = nullptr);
    explicit AdminOnboardingFunnelFamily(Load load);
};

// The service's "onboarding" report of the last `hours`, decoded; none without a funnel.
QCoro::Task<std::optional<OnboardingFunnel>> fetchOnboardingFunnel(const AdminBillingService &service, int hours);

// "Include my test runs": one switch for the whole process, on at start and never stored.
class AdminIncludeMyRuns : public QObject
{
    Q_OBJECT

public:
    bool value() const { return m_value; }
    void setValue(bool value);

Q_SIGNALS:
    void changed(bool value);

private:
    bool m_value = true;
};
