#pragma once

#include "utils/json.h"

#include <string>

// The count maps of the usage reporters' day records: JSON objects of key → whole number.

void addTelemetryCount(Json &map, const std::string &key, qint64 amount);
// Adds every count of `from` into `into`.
void sumTelemetryCounts(Json &into, const Json &from);
// A number of a stored record as a whole number (decimals cut).
qint64 telemetryWholeNumber(const Json &number);
// The map under `name` of a stored record, forgiving as a record of an older build may
// be: only numeric entries are kept; anything but an object gives an empty map.
Json telemetryCountsFrom(const Json &record, const char *name);
