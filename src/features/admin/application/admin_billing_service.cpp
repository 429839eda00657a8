/*
 * Sends requests to the admin-billing function and turns its replies into snapshots, report
 * sections or typed errors. A request body goes through call(), which handles transport, status
 * and decoding, then through invoke(), which applies the reply's own error rules; fetch() and the
 * section fetches build on invoke(), while isAdmin() uses call() directly because it needs the raw
 * status. Failures travel as exceptions, and the description helpers turn them into text for a
 * view. AdminBillingFamily places fetch() behind members shared by time window.
 */
#include "features/admin/application/admin_billing_service.h"

#include "features/admin/application/admin_json.h"
#include "services/backend/backend_config.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/network/network_errors.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/iso_time.h"

#include <algorithm>
#include <limits>

namespace {

// A reply body as the function's data: JSON for a JSON content type (parameters allowed),
// the empty text for an empty body, text for any other type.
Json adminReplyData(const QString &contentType, const QByteArray &body, bool lenient)
{
    // Parameters and letter case are dropped before comparing, so "Application/JSON;
    // charset=utf-8" counts as JSON. A type such as "application/problem+json" does not, and its
    // body is kept as text.
    const QString mediaType = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (mediaType != QStringLiteral("application/json")) {
        return Json(body.toStdString());
    }
    // Empty input is not valid JSON, so it is answered before the parser sees it.
    if (body.isEmpty()) {
        return Json(std::string());
    }
    // A successful reply must parse, so its FormatError goes on to the caller. The tolerant path
    // serves failed replies, where a parse error would hide the status.
    if (!lenient) {
        return parseJson(body);
    }
    try {
        return parseJson(body);
    } catch (const FormatError &) {
        // A failure's details that do not parse are still worth their text.
        return Json(body.toStdString());
    }
}

} // namespace

AdminFunctionFailure::AdminFunctionFailure(int status, Json details)
    : m_status(status)
    , m_details(std::move(details))
{ }

std::exception_ptr adminBillingFailure(const AdminFunctionFailure &failure)
{
    if (failure.status() == 403) {
        return std::make_exception_ptr(AdminBillingForbidden());
    }
    if (failure.isNoResponse()) {
        return std::make_exception_ptr(
            AdminBillingError(QStringLiteral("No response from the server. ") + AdminJson::textForm(failure.details())));
    }
    // A status 500 with {"error":"quota"} gives "quota"; the same status with a plain text body,
    // or with a null error, falls through to "admin-billing failed (500)".
    const Json &error = JsonRead::memberOrNull(failure.details(), "error");
    if (failure.details().is_object() && !error.is_null()) {
        return std::make_exception_ptr(AdminBillingError(AdminJson::textForm(error)));
    }
    return std::make_exception_ptr(AdminBillingError(QStringLiteral("admin-billing failed (%1)").arg(failure.status())));
}

QString adminForbiddenSentence()
{
    return QStringLiteral("This account is not on the billing allowlist.");
}

bool isAdminForbidden(const std::exception_ptr &error)
{
    if (!error) {
        return false;
    }
    // An exception_ptr does not expose the type it holds, so the error is thrown again here and
    // recognised by the matching handler.
    try {
        std::rethrow_exception(error);
    } catch (const AdminBillingForbidden &) {
        return true;
    } catch (...) {
        return false;
    }
}

QString adminFailureDescription(const std::exception_ptr &error)
{
    if (!error) {
        return QString();
    }
    try {
        std::rethrow_exception(error);
    } catch (const AdminBillingForbidden &) {
        return adminForbiddenSentence();
    } catch (const AdminBillingError &failure) {
        return failure.description();
    } catch (...) {
        return errorMessage(std::current_exception());
    }
}

std::optional<AdminMetrics> AdminMetrics::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    AdminMetrics metrics;
    metrics.users = AdminUserCounts::fromJson(JsonRead::memberOrNull(value, "users"));
    metrics.kinds = AdminJson::listOf<KindUsage>(value, "kinds", &KindUsage::fromJson);
    metrics.platforms = AdminJson::listOf<PlatformShare>(value, "platforms", &PlatformShare::fromJson);
    metrics.topUsers = AdminJson::listOf<TopUserUsage>(value, "topUsers", &TopUserUsage::fromJson);
    metrics.devices = AdminDeviceCounts::fromJson(JsonRead::memberOrNull(value, "devices"));
    metrics.devicePlatforms = AdminJson::listOf<PlatformShare>(value, "devicePlatforms", &PlatformShare::fromJson);
    metrics.health = AdminJson::listOf<KindHealth>(value, "health", &KindHealth::fromJson);
    metrics.features = FeatureUsage::fromJson(JsonRead::memberOrNull(value, "features"));
    metrics.insights = InsightsUsage::fromJson(JsonRead::memberOrNull(value, "insights"));
    metrics.bible = BibleUsage::fromJson(JsonRead::memberOrNull(value, "bible"));
    metrics.themes = ThemeUsage::fromJson(JsonRead::memberOrNull(value, "themes"));
    metrics.onboarding = OnboardingFunnel::fromJson(JsonRead::memberOrNull(value, "onboarding"));
    metrics.devotional = DevotionalUsage::fromJson(JsonRead::memberOrNull(value, "devotional"));
    metrics.paths = PathsUsage::fromJson(JsonRead::memberOrNull(value, "paths"));
    metrics.error = AdminJson::textOrNone(value, "error");
    return metrics;
}

qint64 AdminMetrics::totalRequests() const
{
    qint64 total = 0;
    for (const KindUsage &kind : kinds) {
        total += kind.requests;
    }
    return total;
}

AdminBillingSnapshot AdminBillingSnapshot::fromJson(const Json &reply, const Clock &clock)
{
    AdminBillingSnapshot snapshot;
    // Hours win when both keys are present. A reply with only days 7 gives 168, and one with
    // neither keeps the default of 720.
    if (const std::optional<qint64> hours = AdminJson::optionalStrictInt(reply, "hours")) {
        snapshot.hours = *hours;
    } else if (const std::optional<qint64> days = AdminJson::optionalStrictInt(reply, "days")) {
        // Held in range, like every other count of the reply.
        constexpr qint64 limit = std::numeric_limits<qint64>::max() / 24;
        // The clamp must come before the multiplication, because signed overflow is undefined
        // behaviour.
        snapshot.hours = std::clamp(*days, -limit, limit) * 24;
    }
    const Json &generated = JsonRead::memberOrNull(reply, "generatedAt");
    std::optional<QDateTime> parsed;
    if (!generated.is_null()) {
        parsed = IsoTime::parseLocal(AdminJson::textForm(generated));
    }
    // Both branches end in local time, so readers of the snapshot need not know whether the reply
    // or the clock supplied the moment.
    snapshot.generatedAt = parsed ? parsed->toLocalTime() : clock.now().toLocalTime();
    snapshot.totalSpendUsd = AdminJson::strictDouble(reply, "totalSpendUsd");
    snapshot.metrics = AdminMetrics::fromJson(JsonRead::memberOrNull(reply, "metrics"));
    snapshot.vendors = AdminJson::listOf<VendorBilling>(reply, "vendors", &VendorBilling::fromJson);
    return snapshot;
}

double AdminBillingSnapshot::subscriptionsUsd() const
{
    double total = 0;
    for (const VendorBilling &vendor : vendors) {
        total += vendor.monthlyUsd.value_or(0);
    }
    return total;
}

AdminBillingService &AdminBillingService::instance()
{
    static AdminBillingService service;
    return service;
}

AdminBillingService::AdminBillingService(SupabaseClient *client)
    : m_client(client)
{ }

SupabaseClient &AdminBillingService::client() const
{
    if (m_client) {
        return *m_client;
    }
    // The shared backend is looked up on each call and not stored, so the service can be
    // constructed before the backend is initialised. Calls made before then throw StateError.
    SupabaseService &backend = SupabaseService::instance();
    if (!backend.isInitialized()) {
        throw StateError(BackendConfig::kNotConfiguredMessage);
    }
    return backend.client();
}

Json AdminBillingService::whoamiBody()
{
    return Json{{"action", "whoami"}};
}

Json AdminBillingService::snapshotBody(int hours)
{
    return Json{{"hours", hours}};
}

Json AdminBillingService::evalsBody(int hours)
{
    return Json{{"action", "evals"}, {"hours", hours}};
}

Json AdminBillingService::sectionBody(const QString &action, int hours)
{
    return Json{{"action", ss(action)}, {"hours", hours}, {"includeAdminRuns", false}};
}

Task<Json> AdminBillingService::call(Json body) const
{
    // Fetched outside the try block, whose handlers cover just network and timeout errors; a
    // missing backend keeps its own StateError.
    SupabaseClient &backend = client();
    std::shared_ptr<FunctionResponse> response;
    std::optional<QString> transportFailure;
    try {
        auto opening = backend.openFunction(QString::fromLatin1(kFunctionName), std::move(body));
        response = co_await opening;
    } catch (const NetworkError &error) {
        transportFailure = error.message();
    } catch (const TimeoutError &error) {
        transportFailure = error.message();
    }
    // Status 0 marks that opening the request failed. Errors raised later, while the body is read,
    // are not converted: they pass through invoke() unchanged, and isAdmin() answers them with
    // none.
    if (transportFailure) {
        throw AdminFunctionFailure(0, Json(ss(*transportFailure)));
    }
    response->setIdleLimit(SupabaseClient::kRequestTimeout);
    auto reading = response->readAll();
    // The body is read before the status is judged, since a refused request carries its reason
    // there.
    const QByteArray bytes = co_await reading;
    const int status = response->status();
    if (status >= 200 && status <= 299) {
        co_return adminReplyData(response->contentType(), bytes, false);
    }
    throw AdminFunctionFailure(status, adminReplyData(response->contentType(), bytes, true));
}

Task<Json> AdminBillingService::invoke(Json body) const
{
    Json data;
    std::optional<AdminFunctionFailure> failure;
    try {
        auto calling = call(std::move(body));
        data = co_await calling;
    } catch (const AdminFunctionFailure &refused) {
        failure = refused;
    }
    if (failure) {
        std::rethrow_exception(adminBillingFailure(*failure));
    }
    // A success status is not enough: a text or array body is refused here, and an object such as
    // {"error":"busy"} is refused below, while {"error":null} passes as data.
    if (!data.is_object()) {
        throw AdminBillingError(QStringLiteral("admin-billing returned ") + AdminJson::kindName(data));
    }
    const Json &error = JsonRead::memberOrNull(data, "error");
    if (!error.is_null()) {
        throw AdminBillingError(AdminJson::textForm(error));
    }
    co_return data;
}

Task<std::optional<bool>> AdminBillingService::isAdmin() const
{
    Json data;
    try {
        auto calling = call(whoamiBody());
        data = co_await calling;
    } catch (const AdminFunctionFailure &refused) {
        // Only 403 is a definite no. A 500, or status 0 for no response, leaves the answer
        // unknown, so callers must tell none from false.
        co_return refused.status() == 403 ? std::optional<bool>(false) : std::nullopt;
    } catch (...) {
        co_return std::nullopt;
    }
    const Json &answer = JsonRead::memberOrNull(data, "isAdmin");
    // The type is tested before get<bool>(), which throws on other types. The text "true"
    // therefore gives false.
    co_return data.is_object() && answer.is_boolean() && answer.get<bool>();
}

Task<AdminBillingSnapshot> AdminBillingService::fetch(int hours) const
{
    auto invoking = invoke(snapshotBody(hours));
    const Json reply = co_await invoking;
    const Clock &clock = client().clock();
    co_return AdminBillingSnapshot::fromJson(reply, clock);
}

Task<Json> AdminBillingService::fetchEvals(int hours) const
{
    auto invoking = invoke(evalsBody(hours));
    co_return co_await invoking;
}

// The action is taken by value because the coroutine still needs it after suspending, when the
// caller's temporary is gone. It names both the requested section and the key read from the reply.
Task<std::optional<Json>> AdminBillingService::fetchSection(QString action, int hours) const
{
    auto invoking = invoke(sectionBody(action, hours));
    const Json reply = co_await invoking;
    const Json &section = JsonRead::memberOrNull(reply, ss(action));
    if (!section.is_object()) {
        co_return std::nullopt;
    }
    // The section is a reference into the local reply, so a copy is returned.
    co_return Json(section);
}

Task<std::optional<Json>> AdminBillingService::fetchDevotionalUsage(int hours) const
{
    return fetchSection(QStringLiteral("devotional"), hours);
}

Task<std::optional<Json>> AdminBillingService::fetchOnboardingFunnel(int hours) const
{
    return fetchSection(QStringLiteral("onboarding"), hours);
}

Task<std::optional<Json>> AdminBillingService::fetchPathsUsage(int hours) const
{
    return fetchSection(QStringLiteral("paths"), hours);
}

namespace {

Task<AdminBillingSnapshot> fetchAdminSnapshot(const AdminBillingService *service, int hours)
{
    auto fetching = service->fetch(hours);
    co_return co_await fetching;
}

} // namespace

// A null service is replaced by the shared instance when a load runs, not at construction. A
// service passed in is kept as a bare pointer and must outlive the loads that use it.
AdminBillingFamily::AdminBillingFamily(const AdminBillingService *service)
    : AdminAsyncFamily([service](int hours) { return fetchAdminSnapshot(service ? service : &AdminBillingService::instance(), hours); })
{ }

AdminBillingFamily::AdminBillingFamily(Load load)
    : AdminAsyncFamily(std::move(load))
{ }
