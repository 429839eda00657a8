#pragma once

#include "emu_schema.h"

#include "utils/json.h"

#include <QString>

#include <optional>
#include <string>

// A value a client sent does not fit its column; carries the PostgREST error parts.
struct EmuValueError
{
    std::string code;
    std::string message;
};

// The type's name as the database knows it ("bigint", "timestamp with time zone", ...).
std::string emuColumnTypeName(EmuColumnType type);

// Microseconds since the epoch from ISO-8601 text ("2025-01-01T12:00:00.123456Z",
// "+02:00" offsets, a space instead of 'T', no fraction, date only).
std::optional<qint64> parseTimestampMicros(const std::string &text);
// Whether the text is in renderTimestamptz's form (years 1000 to 9999).
bool isRenderedTimestamptz(const std::string &text);
// The database rendering of a timestamptz: "2025-01-01T12:00:00.123456+00:00", with the
// fraction's trailing zeros dropped (and the dot when none is left).
std::string renderTimestamptz(qint64 micros);
// The auth service rendering: "2025-01-01T12:00:00.123456Z".
std::string renderAuthTime(qint64 micros);

// The stored form of a value sent for `column`; throws EmuValueError when it does not fit.
Json coerceColumnValue(const EmuColumn &column, const Json &value);
// A filter operand ("eq.5") read as a value of the column's type; throws EmuValueError.
Json parseFilterOperand(const EmuColumn &column, const QString &text);
// A value as text: strings as they are, anything else in its JSON form (error messages,
// pattern matches, conflict keys).
std::string scalarText(const Json &value);
// Orders two non-null values of one column: negative, zero or positive.
int compareColumnValues(EmuColumnType type, const Json &a, const Json &b);
