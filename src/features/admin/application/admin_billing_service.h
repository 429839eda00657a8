#pragma once

#include "features/admin/application/admin_async_family.h"
#include "features/admin/application/admin_bible_models.h"
#include "features/admin/application/admin_devotional_models.h"
#include "features/admin/application/admin_feature_models.h"
#include "features/admin/application/admin_health_models.h"
#include "features/admin/application/admin_insights_models.h"
#include "features/admin/application/admin_onboarding_models.h"
#include "features/admin/application/admin_paths_models.h"
#include "features/admin/application/admin_request_models.h"
#include "features/admin/application/admin_theme_models.h"
#include "features/admin/application/admin_vendor_models.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

class Clock;
class SupabaseClient;

// The backend refused this account the admin dashboard (the function's status 403).
// It carries nothing: callers recognise it by its type, and a view that prints it says
// adminForbiddenSentence().
class AdminBillingForbidden : public std::exception
{
public:
    const char *what() const noexcept override { return "AdminBillingForbidden"; }
};

// The admin function's own failure, with the message it gave (or the client's wording
// of what went wrong); printed as description().
class AdminBillingError : public VellumarError
{
public:
    using VellumarError::VellumarError;

    // "Exception: " and the message, as every admin view prints a generic failure.
    QString description() const { return QStringLiteral("Exception: ") + message(); }
};

// The function answered with a status outside 200..299, or not at all (status 0, the
// transport error's text as the details). The details are the reply's data, decoded as a
// successful reply's would be; a body that claims JSON and does not parse is its text.
class AdminFunctionFailure : public std::exception
{
public:
    AdminFunctionFailure(int status, Json details);

    int status() const { return m_status; }
    bool isNoResponse() const { return m_status == 0; }
    const Json &details() const { return m_details; }
    const char *what() const noexcept override { return "admin-billing function failure"; }

private:
    int m_status;
    Json m_details;
};

// What the service raises for a function failure, first match winning: 403 is
// AdminBillingForbidden whatever the body; no response is "No response from the server. "
// and the details; details that are an object with a non-null "error" give that error as
// text; anything else "admin-billing failed (<status>)".
std::exception_ptr adminBillingFailure(const AdminFunctionFailure &failure);

// "This account is not on the billing allowlist."
QString adminForbiddenSentence();
// How an admin view prints a failure: the allowlist sentence for AdminBillingForbidden,
// "Exception: " and the message for AdminBillingError, the message of any other error.
QString adminFailureDescription(const std::exception_ptr &error);
bool isAdminForbidden(const std::exception_ptr &error);

// The "metrics" object of a snapshot: the records the usage tab's own cards show. The
// records other cards show join it with those cards.
struct AdminMetrics
{
    std::optional<AdminUserCounts> users;
    QList<KindUsage> kinds;
    QList<PlatformShare> platforms;
    QList<TopUserUsage> topUsers;
    std::optional<AdminDeviceCounts> devices;
    QList<PlatformShare> devicePlatforms;
    // Outcomes per kind of AI request. "rateLimits" is not kept and never fails the reply.
    QList<KindHealth> health;
    // The usage telemetry's records: screens and feature events, the Bible page, the
    // Insights page, colour themes. None when the reply holds no object there.
    std::optional<FeatureUsage> features;
    std::optional<InsightsUsage> insights;
    std::optional<BibleUsage> bible;
    std::optional<ThemeUsage> themes;
    // The first-run funnel; none when the reply holds no object there.
    std::optional<OnboardingFunnel> onboarding;
    std::optional<DevotionalUsage> devotional;
    std::optional<PathsUsage> paths;
    // The backend's reason the figures are missing; kept only when it is a JSON text.
    std::optional<QString> error;

    // None for anything but an object.
    static std::optional<AdminMetrics> fromJson(const Json &value);

    // The requests of every kind added up.
    qint64 totalRequests() const;
};

// The reply to the snapshot request: the window the backend used and when it counted.
struct AdminBillingSnapshot
{
    // "hours", else "days" × 24, else 720.
    qint64 hours = 720;
    // Local time; the moment of decoding when missing or not a date-time.
    QDateTime generatedAt;
    double totalSpendUsd = 0;
    std::optional<AdminMetrics> metrics;
    // In the reply's order; entries that are not objects are dropped.
    QList<VendorBilling> vendors;

    // The monthly subscriptions of every vendor added up (0 where a vendor has none); it
    // comes on top of totalSpendUsd, which already is the backend's whole figure.
    double subscriptionsUsd() const;

    // `reply` is the function's object; `clock` gives the moment of decoding.
    static AdminBillingSnapshot fromJson(const Json &reply, const Clock &clock);
};

// The one client of the backend function "admin-billing", which serves the whole admin
// dashboard. It holds nothing but the client it was given (the process's when left out)
// and retries nothing. Replies and request headers are never logged.
class AdminBillingService
{
public:
    static constexpr const char *kFunctionName = "admin-billing";

    static AdminBillingService &instance();
    explicit AdminBillingService(SupabaseClient *client = nullptr);

    // True only when the reply object's "isAdmin" is the JSON value true; false for any
    // other reply data and for status 403; none (unknown) for every other failure. Never
    // throws.
    Task<std::optional<bool>> isAdmin() const;
    // The snapshot of the last `hours`.
    Task<AdminBillingSnapshot> fetch(int hours) const;
    // The evaluation report's reply object of the last `hours`.
    Task<Json> fetchEvals(int hours) const;
    // The reply's "devotional", "onboarding" or "paths" value, the admin's own activity
    // left out; none when the reply holds no object there.
    Task<std::optional<Json>> fetchDevotionalUsage(int hours) const;
    Task<std::optional<Json>> fetchOnboardingFunnel(int hours) const;
    Task<std::optional<Json>> fetchPathsUsage(int hours) const;

    // The request bodies, keys in their wire order.
    static Json whoamiBody();
    static Json snapshotBody(int hours);
    static Json evalsBody(int hours);
    static Json sectionBody(const QString &action, int hours);

    // The function's reply data for `body`: JSON for an "application/json" reply (empty
    // text for an empty body), text otherwise. Throws AdminFunctionFailure for a status
    // outside 2xx and for no response; the client's own failures (no backend: StateError)
    // pass through.
    Task<Json> call(Json body) const;
    // call(), then the reply's rules: an object without a non-null "error" is the answer;
    // such an error, or data that is not an object, is an AdminBillingError; a function
    // failure becomes adminBillingFailure.
    Task<Json> invoke(Json body) const;

private:
    SupabaseClient &client() const;
    Task<std::optional<Json>> fetchSection(QString action, int hours) const;

    SupabaseClient *m_client;
};

// The snapshot of each time window a view holds, keyed by hours: fetched when first held,
// shared by every holder, dropped when the last lets go (so reopening fetches anew).
class AdminBillingFamily : public AdminAsyncFamily<int, AdminBillingSnapshot>
{
public:
    // The app's service when left out.
    explicit AdminBillingFamily(const AdminBillingService *service = nullptr);
    // Snapshots from `load` instead (a view measured without a backend).
    explicit AdminBillingFamily(Load load);
};
