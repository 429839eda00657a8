/*
 * Converts between ISO-8601 text, QDateTime and microseconds since the epoch. Microseconds are
 * split by rounding down, so instants before 1970 come out right, and parseLocal goes through
 * parseMicros, so both accept the same texts.
 */
#include "utils/iso_time.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace IsoTime {

QString utcMs(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

QString utcFromMicros(qint64 micros)
{
    qint64 ms = micros / 1000;
    qint64 rest = micros % 1000;
    // Division rounds toward zero, so -1 µs splits into 0 ms and -1; the shift makes that -1 ms
    // and 999, written as 23:59:59.999999Z.
    if (rest < 0) {
        rest += 1000;
        ms -= 1;
    }
    QString text = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
    if (rest != 0) {
        // The three extra digits go in before the closing Z, padded with zeros: 5 becomes 005.
        text.insert(text.size() - 1, QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0')));
    }
    return text;
}

std::optional<qint64> parseMicros(const QString &text)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const auto match = shape.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Groups that took no part in the match read as 0, so a date alone means midnight.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // Padded to six digits so that it reads as microseconds: .5 becomes 500000, .1234567 becomes
    // 123456.
    QString fraction = match.captured(7).left(6);
    while (fraction.size() < 6) {
        fraction.append(QLatin1Char('0'));
    }
    const qint64 fractionUs = fraction.toLongLong();
    const QString zone = match.captured(8);
    QDateTime moment;
    if (zone.isEmpty()) {
        moment = QDateTime(date, time, Qt::LocalTime);
    } else if (zone.compare(QStringLiteral("z"), Qt::CaseInsensitive) == 0) {
        moment = QDateTime(date, time, Qt::UTC);
    } else {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        // Without the colon, +05:30 and +0530 both give 19800 seconds; +05 has no minutes and
        // gives 18000.
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 23 || minutes > 59) {
            return std::nullopt;
        }
        moment = QDateTime(date, time, QTimeZone(sign * (hours * 3600 + minutes * 60)));
    }
    // Refuses what the earlier checks let through, such as an offset outside the range QTimeZone
    // takes.
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return moment.toMSecsSinceEpoch() * 1000 + fractionUs;
}

std::optional<QDateTime> parseLocal(const QString &text)
{
    const auto micros = parseMicros(text);
    if (!micros) {
        return std::nullopt;
    }
    return localFromMicros(*micros);
}

QDateTime localFromMicros(qint64 micros)
{
    qint64 ms = micros / 1000;
    if (micros % 1000 < 0) {
        ms -= 1;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

} // namespace IsoTime
