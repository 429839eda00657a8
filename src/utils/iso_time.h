#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// ISO-8601 date-times as the backend writes and reads them. The backend keeps
// microseconds, QDateTime only milliseconds, so instants that must compare to the
// microsecond travel as microseconds since the epoch.
namespace IsoTime {

// "2026-01-01T12:00:00.123Z": UTC, always with milliseconds.
QString utcMs(const QDateTime &moment);
// "2026-01-01T12:00:00.123Z", or "…12:00:00.123456Z" when the microseconds are not zero.
QString utcFromMicros(qint64 micros);

// Microseconds since the epoch of an ISO-8601 date-time ("2026-01-01T12:00:00.5+00:00",
// "2026-01-01 12:00:00Z", "2026-01-01T12:00"); a value without an offset is local time.
// Digits past the sixth of the fraction are cut. Anything else answers nullopt.
std::optional<qint64> parseMicros(const QString &text);
// The same as a local QDateTime (milliseconds kept, microseconds cut).
std::optional<QDateTime> parseLocal(const QString &text);

QDateTime localFromMicros(qint64 micros);

} // namespace IsoTime
