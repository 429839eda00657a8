#pragma once

#include "features/admin/application/admin_async_family.h"
#include "features/admin/application/admin_billing_service.h"

#include <QHashFunctions>
#include <QObject>

#include <optional>

// One member of a usage section's own report family: the window and whether the admin's
// own activity counts. The switch only tells members apart; every fetch leaves it out.
struct AdminSectionKey
{
    int hours = 0;
    bool includeMyRuns = false;

    friend bool operator==(const AdminSectionKey &, const AdminSectionKey &) = default;
};

inline size_t qHash(const AdminSectionKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.hours, key.includeMyRuns);
}

// A usage section's reports fetched apart from the snapshot, keyed by window and switch,
// each through `Fetch` of the service. A member's value is none when the reply holds no
// object for the section.
template<typename T, Task<std::optional<T>> (*Fetch)(const AdminBillingService &, int)>
class AdminSectionFamily : public AdminAsyncFamily<AdminSectionKey, std::optional<T>>
{
    using Base = AdminAsyncFamily<AdminSectionKey, std::optional<T>>;

public:
    // The app's service when left out.
    explicit AdminSectionFamily(const AdminBillingService *service = nullptr)
        : Base([service](AdminSectionKey key) { return fetchOf(service ? service : &AdminBillingService::instance(), key); })
    { }
    explicit AdminSectionFamily(typename Base::Load load)
        : Base(std::move(load))
    { }

private:
    static Task<std::optional<T>> fetchOf(const AdminBillingService *service, AdminSectionKey key)
    {
        // The switch only names the member: every fetch leaves the admin's activity out.
        auto fetching = Fetch(*service, key.hours);
        co_return co_await fetching;
    }
};

// The section's object of a reply, decoded by `T::fromJson`; none when the reply holds none.
template<typename T>
Task<std::optional<T>> decodeAdminSection(Task<std::optional<Json>> fetching)
{
    const std::optional<Json> section = co_await fetching;
    if (!section) {
        co_return std::nullopt;
    }
    co_return T::fromJson(*section);
}

// A process-wide switch ("Include my test runs", "Include my activity"): on at start, kept
// in memory for the life of the process and never stored.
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
