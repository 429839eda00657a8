#include "services/telemetry/telemetry_day_counts.h"

#include <algorithm>
#include <exception>
#include <limits>

void addTelemetryCount(Json &map, const std::string &key, qint64 amount)
{
    const auto found = map.find(key);
    const qint64 before = found == map.end() ? 0 : found->get<qint64>();
    map[key] = before + amount;
}

void sumTelemetryCounts(Json &into, const Json &from)
{
    for (const auto &[key, value] : from.items()) {
        addTelemetryCount(into, key, value.get<qint64>());
    }
}

qint64 telemetryWholeNumber(const Json &number)
{
    if (number.is_number_integer()) {
        return number.get<qint64>();
    }
    constexpr double limit = double(std::numeric_limits<qint64>::max() / 2);
    return qint64(std::clamp(number.get<double>(), -limit, limit));
}

Json telemetryCountsFrom(const Json &record, const char *name)
{
    Json counts = Json::object();
    const auto found = record.find(name);
    if (found == record.end() || !found->is_object()) {
        return counts;
    }
    for (const auto &[key, value] : found->items()) {
        if (value.is_number()) {
            counts[key] = telemetryWholeNumber(value);
        }
    }
    return counts;
}

std::optional<std::pair<Json, QString>> telemetryStoredDay(const Json &record)
{
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto day = record.find("day");
    if (day == record.end() || !day->is_string()) {
        return std::nullopt;
    }
    return std::make_pair(record, qs(day->get<std::string>()));
}

std::optional<std::pair<Json, QString>> telemetryStoredDay(const QString &text)
{
    try {
        return telemetryStoredDay(parseJson(text));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

Json telemetryDayPayload(const QString &deviceId, const QString &day)
{
    return Json{{"p_device_id", ss(deviceId)}, {"p_day", ss(day)}, {"p_platform", "linux"}};
}
