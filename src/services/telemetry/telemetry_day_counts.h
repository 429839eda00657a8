#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>

// The count maps of the usage reporters' day records: JSON objects of key → whole number.

void addTelemetryCount(Json &map, const std::string &key, qint64 amount);
// Adds every count of `from` into `into`.
void sumTelemetryCounts(Json &into, const Json &from);
// A number of a stored record as a whole number (decimals cut).
qint64 telemetryWholeNumber(const Json &number);
// A day record as stored: the JSON object and its "day" text; none for text that is not
// JSON, a value that is not an object, or a "day" that is missing or not text.
std::optional<std::pair<Json, QString>> telemetryStoredDay(const Json &record);
std::optional<std::pair<Json, QString>> telemetryStoredDay(const QString &text);
// The parameters every day payload opens with: "p_device_id", "p_day", "p_platform".
Json telemetryDayPayload(const QString &deviceId, const QString &day);
// The map under `name` of a stored record, forgiving as a record of an older build may
// be: only numeric entries are kept; anything but an object gives an empty map.
Json telemetryCountsFrom(const Json &record, const char *name);
