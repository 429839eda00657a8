/*
 * Checks reading and writing of ISO timestamps as microseconds since the epoch, including offsets,
 * fractions and text that must be refused.
 */
#include "utils/iso_time.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// QDateTime counts in milliseconds, hence the factor of 1000.
const qint64 kNoonUs = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch() * 1000;

TEST(IsoTimeTest, ParsesTheBackendsFormsToTheMicrosecond)
{
    struct Case
    {
        const char *text;
        std::optional<qint64> micros;
    };
    // A seventh fraction digit is cut off, not rounded: .1234567 stays 123456. Offsets are taken
    // away, so 07:30 at -0430 is 12:00 UTC. Impossible dates and offsets give no value instead of
    // a shifted one.
    const Case cases[] = {
        {"2026-01-01T12:00:00Z", kNoonUs},
        {"2026-01-01T12:00:00.123456+00:00", kNoonUs + 123456},
        {"2026-01-01 12:00:00.5Z", kNoonUs + 500000},
        {"2026-01-01T12:00:00.1234567Z", kNoonUs + 123456},
        {"2026-01-01T14:00:00+02:00", kNoonUs},
        {"2026-01-01T07:30:00-0430", kNoonUs},
        {"2026-02-30T12:00:00Z", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
        {"2026-01-01T12:00:00+25:00", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsoTime::parseMicros(QString::fromLatin1(c.text)), c.micros) << c.text;
    }
    // No offset: local time.
    EXPECT_EQ(IsoTime::parseLocal(QStringLiteral("2026-01-01T12:00")), QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::LocalTime));
}

TEST(IsoTimeTest, WritesUtcWithMicrosecondsOnlyWhenThereAreAny)
{
    // 5000 µs are whole milliseconds and need three digits; 123456 µs need six.
    EXPECT_EQ(IsoTime::utcFromMicros(kNoonUs + 5000), QStringLiteral("2026-01-01T12:00:00.005Z"));
    EXPECT_EQ(IsoTime::utcFromMicros(kNoonUs + 123456), QStringLiteral("2026-01-01T12:00:00.123456Z"));
    EXPECT_EQ(IsoTime::parseMicros(IsoTime::utcFromMicros(kNoonUs + 7)), kNoonUs + 7);
    // 13:00 at one hour ahead of UTC is 12:00, and the milliseconds are written even when zero.
    EXPECT_EQ(IsoTime::utcMs(QDateTime(QDate(2026, 1, 1), QTime(13, 0), QTimeZone(3600))), QStringLiteral("2026-01-01T12:00:00.000Z"));
}

} // namespace
