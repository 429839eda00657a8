#include "emu_values.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace {

std::string typeName(EmuColumnType type)
{
    switch (type) {
    case EmuColumnType::Text:
        return "text";
    case EmuColumnType::Int:
        return "bigint";
    case EmuColumnType::Float:
        return "double precision";
    case EmuColumnType::Bool:
        return "boolean";
    case EmuColumnType::Json:
        return "jsonb";
    case EmuColumnType::Timestamptz:
        return "timestamp with time zone";
    }
    return "text";
}

[[noreturn]] void invalidInput(EmuColumnType type, const std::string &text)
{
    const std::string code = type == EmuColumnType::Timestamptz ? "22007" : "22P02";
    throw EmuValueError{code, "invalid input syntax for type " + typeName(type) + ": \"" + text + "\""};
}

} // namespace

std::string scalarText(const Json &value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<qint64> parseTimestampMicros(const std::string &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const auto match = pattern.match(QString::fromStdString(text));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    qint64 micros = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() * 1000;
    const QString fraction = match.captured(7);
    if (!fraction.isEmpty()) {
        micros += (fraction + QStringLiteral("000000")).left(6).toLongLong();
    }
    const QString zone = match.captured(8);
    if (!zone.isEmpty() && zone != QStringLiteral("Z") && zone != QStringLiteral("z")) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
        const qint64 offset = (qint64(hours) * 3600 + minutes * 60) * 1000000;
        micros += zone.startsWith(QLatin1Char('+')) ? -offset : offset;
    }
    return micros;
}

static std::string renderTime(qint64 micros, bool authStyle)
{
    const qint64 seconds = micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
    const qint64 fraction = micros - seconds * 1000000;
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    std::string text = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    if (fraction != 0) {
        std::string digits = QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0')).toStdString();
        if (!authStyle) {
            while (!digits.empty() && digits.back() == '0') {
                digits.pop_back();
            }
        }
        text += "." + digits;
    }
    return text + (authStyle ? "Z" : "+00:00");
}

std::string renderTimestamptz(qint64 micros)
{
    return renderTime(micros, false);
}

std::string renderAuthTime(qint64 micros)
{
    return renderTime(micros, true);
}

Json coerceColumnValue(const EmuColumn &column, const Json &value)
{
    if (value.is_null()) {
        return nullptr;
    }
    switch (column.type) {
    case EmuColumnType::Json:
        return value;
    case EmuColumnType::Text:
        // Postgres turns any JSON scalar sent for a text column into its text.
        return value.is_string() ? value : Json(value.dump());
    case EmuColumnType::Int:
        if (value.is_number_integer()) {
            return value;
        }
        // Like the database, 1.0 is not an integer: only integer literals and digit text.
        if (value.is_string()) {
            bool ok = false;
            const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
            if (ok) {
                return Json(parsed);
            }
        }
        invalidInput(column.type, scalarText(value));
    case EmuColumnType::Float:
        if (value.is_number()) {
            return value;
        }
        if (value.is_string()) {
            bool ok = false;
            const double parsed = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
            if (ok) {
                return Json(parsed);
            }
        }
        invalidInput(column.type, scalarText(value));
    case EmuColumnType::Bool:
        if (value.is_boolean()) {
            return value;
        }
        if (value.is_string() && (value == "true" || value == "false")) {
            return Json(value == "true");
        }
        invalidInput(column.type, scalarText(value));
    case EmuColumnType::Timestamptz:
        if (value.is_string()) {
            if (const auto micros = parseTimestampMicros(value.get<std::string>())) {
                return Json(renderTimestamptz(*micros));
            }
        }
        invalidInput(column.type, scalarText(value));
    }
    return value;
}

Json parseFilterOperand(const EmuColumn &column, const QString &text)
{
    switch (column.type) {
    case EmuColumnType::Text:
        return Json(text.toStdString());
    case EmuColumnType::Json:
        try {
            return parseJson(text);
        } catch (const std::exception &) {
            return Json(text.toStdString());
        }
    default:
        return coerceColumnValue(column, Json(text.toStdString()));
    }
}

int compareColumnValues(EmuColumnType type, const Json &a, const Json &b)
{
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case EmuColumnType::Int:
    case EmuColumnType::Float:
        if (a.is_number_integer() && b.is_number_integer()) {
            return sign(a.get<qint64>(), b.get<qint64>());
        }
        if (a.is_number() && b.is_number()) {
            return sign(a.get<double>(), b.get<double>());
        }
        break;
    case EmuColumnType::Bool:
        if (a.is_boolean() && b.is_boolean()) {
            return sign(a.get<bool>(), b.get<bool>());
        }
        break;
    case EmuColumnType::Timestamptz:
        if (a.is_string() && b.is_string()) {
            const auto x = parseTimestampMicros(a.get<std::string>());
            const auto y = parseTimestampMicros(b.get<std::string>());
            if (x && y) {
                return sign(*x, *y);
            }
        }
        break;
    case EmuColumnType::Text:
        if (a.is_string() && b.is_string()) {
            return sign(a.get<std::string>(), b.get<std::string>());
        }
        break;
    case EmuColumnType::Json:
        if (a.is_number() && b.is_number()) {
            return sign(a.get<double>(), b.get<double>());
        }
        if (a.is_string() && b.is_string()) {
            return sign(a.get<std::string>(), b.get<std::string>());
        }
        break;
    }
    return sign(a.dump(), b.dump());
}
