/*
 * Decodes call outcomes per vendor and per kind of request, each record through its own factory
 * that answers none for a non-object. A number of the wrong kind throws inside the AdminJson
 * readers and passes straight through here, so a half-read record is never returned.
 */
#include "features/admin/application/admin_health_models.h"

#include "features/admin/application/admin_json.h"

std::optional<VendorHealth> VendorHealth::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    VendorHealth health;
    health.requests = AdminJson::strictInt(value, "requests");
    // A vendor nobody called has nothing else worth reading.
    if (health.requests <= 0) {
        return std::nullopt;
    }
    health.errors = AdminJson::strictInt(value, "errors");
    health.errorRate = AdminJson::strictDouble(value, "errorRate");
    // Kept optional so that a missing average stays distinct from an average of 0.
    health.avgLatencyMs = AdminJson::optionalStrictInt(value, "avgLatencyMs");
    return health;
}

std::optional<KindHealth> KindHealth::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    KindHealth health;
    health.kind = AdminJson::textFormOf(value, "kind");
    health.ok = AdminJson::strictInt(value, "ok");
    health.failed = AdminJson::strictInt(value, "failed");
    health.cached = AdminJson::strictInt(value, "cached");
    health.abandoned = AdminJson::strictInt(value, "abandoned");
    return health;
}
