#pragma once

#include "utils/json.h"

#include <QByteArray>

// Large keyed tables (lexicons, Strong's aggregates): parsed like parseJson, but objects
// become sorted maps. An ordered Json object searches its keys one by one, on insert too,
// so a document of thousands of keys would parse in quadratic time and answer lookups
// slowly; a table parses in n log n and finds a key in log n. Key order is not kept.
using JsonTable = nlohmann::json;

// Throws FormatError on malformed text, on nesting deeper than kMaxJsonDepth and when the
// text is not an object.
JsonTable parseJsonTable(const QByteArray &utf8);
