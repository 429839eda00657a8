/*
 * Converts JSON values and filter text into the form a column of a given type stores, and orders
 * stored values by that type. A value that does not fit its type ends in one throwing helper, so
 * coercion returns either a usable value or nothing. Filter operands for types other than text and
 * json take the same coercion path, which gives an operand the same spelling as a stored value.
 * Timestamps pass through a count of microseconds: parsing produces it, rendering spells it out in
 * UTC, and comparison skips the parsing when both texts already have the rendered form. Nothing is
 * remembered between calls.
 */
#include "emu_values.h"

#include <QDateTime>

#include <cctype>

// The names also end up in the error text that invalidInput builds, so changing one changes the
// messages clients receive.
std::string emuColumnTypeName(EmuColumnType type)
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
    case EmuColumnType::Uuid:
        return "uuid";
    }
    return "text";
}

namespace {

// Being noreturn, it lets the switch in coerceColumnValue end a case with this call and no break;
// if it could return, control would run on into the next type's case.
[[noreturn]] void invalidInput(EmuColumnType type, const std::string &text)
{
    const std::string code = type == EmuColumnType::Timestamptz ? "22007" : "22P02";
    throw EmuValueError{code, "invalid input syntax for type " + emuColumnTypeName(type) + ": \"" + text + "\""};
}

// The database's reading of a uuid: 32 hex digits, in groups of 8-4-4-4-12 or not, in
// braces or not, in either case; written back lower case with hyphens.
std::optional<std::string> canonicalUuid(const std::string &text)
{
    std::string digits;
    std::string inner = text;
    // Braces count only as a pair: with just one of them the text stays as it is, and the loop
    // below rejects the brace as a non-digit.
    if (inner.size() >= 2 && inner.front() == '{' && inner.back() == '}') {
        inner = inner.substr(1, inner.size() - 2);
    }
    // A hyphen is accepted after any full group of four digits, not just at the 8-4-4-4-12 places.
    // A leading, doubled or trailing hyphen fails. Digits are collected without hyphens, so every
    // accepted spelling gives the same result.
    for (size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += char(std::tolower(static_cast<unsigned char>(c)));
        } else if (c == '-' && (digits.size() % 4 == 0) && !digits.empty() && i + 1 < inner.size() && inner[i + 1] != '-') {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (digits.size() != 32) {
        return std::nullopt;
    }
    return digits.substr(0, 8) + '-' + digits.substr(8, 4) + '-' + digits.substr(12, 4) + '-' + digits.substr(16, 4) + '-'
        + digits.substr(20);
}

} // namespace

std::string scalarText(const Json &value)
{
    // Dumping a string would add quotes and escapes: the string abc stays abc here, while the
    // number 5 becomes 5 and an object its JSON text.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

namespace {

// Reads `count` digits at `at`, moving past them.
bool timestampDigits(const std::string &text, size_t &at, size_t count, int &value)
{
    // On failure `at` stays where it was, though `value` may already hold part of a number, so
    // callers must not use it then.
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

// Moves on only when the character matches, so it serves both for required separators and for
// optional parts such as the seconds.
bool timestampTake(const std::string &text, size_t &at, char wanted)
{
    if (at < text.size() && text[at] == wanted) {
        ++at;
        return true;
    }
    return false;
}

// Days from 1970-01-01 to the proleptic Gregorian date.
qint64 daysFromCivil(int year, int month, int day)
{
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it shifts no other month.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are moved down first. January of year 0
    // becomes year -1 above, and (-1 - 399) / 400 gives era -1, leaving year 399 of that era.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    // Days since 1 March: 1 March gives 2 / 5 = 0, 1 April gives 155 / 5 = 31.
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year is 1969, era 4, year of era 369 and day of year 306, so the day of
    // era is 135080; 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

// The shape renderTimestamptz writes for the years 1000 to 9999: "2025-01-01T12:00:00",
// a fraction or none, "+00:00". Two such texts compare as their times do: the fields are
// of fixed width, and where one fraction is longer, the other's end ('+') sorts before
// any digit, as does the missing fraction's '+' before the '.'.
bool isRenderedTimestamptz(const std::string &text)
{
    const size_t n = text.size();
    return n >= 25 && text[0] >= '1' && text[0] <= '9' && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':'
        && text[16] == ':' && (text[19] == '.' || text[19] == '+') && text.compare(n - 6, 6, "+00:00") == 0;
}

// Read by hand rather than by a pattern: every filter and every ordering on a timestamp
// column reads each row's value again.
std::optional<qint64> parseTimestampMicros(const std::string &text)
{
    size_t at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!timestampDigits(text, at, 4, year) || !timestampTake(text, at, '-') || !timestampDigits(text, at, 2, month)
        || !timestampTake(text, at, '-') || !timestampDigits(text, at, 2, day)) {
        return std::nullopt;
    }
    // The month is tested before daysInMonth is called; the short circuit keeps a month such as 13
    // from reading outside its table.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    qint64 fraction = 0;
    // A blank before a zone is no time separator.
    const bool timeFollows = at + 1 < text.size() && (text[at] == 'T' || text[at] == ' ') && text[at + 1] >= '0' && text[at + 1] <= '9';
    if (timeFollows) {
        ++at;
        if (!timestampDigits(text, at, 2, hour) || !timestampTake(text, at, ':') || !timestampDigits(text, at, 2, minute)) {
            return std::nullopt;
        }
        if (timestampTake(text, at, ':')) {
            if (!timestampDigits(text, at, 2, second)) {
                return std::nullopt;
            }
            if (timestampTake(text, at, '.')) {
                size_t digits = 0;
                // Up to nine digits are taken, but those after the sixth are dropped without
                // rounding. A tenth digit is left unread and makes the check for leftover text
                // fail.
                while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 9) {
                    if (digits < 6) {
                        fraction = fraction * 10 + (text[at] - '0');
                    }
                    ++digits;
                    ++at;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
                // Scales a short fraction to microseconds: ".5" is read as 5 and multiplied by ten
                // five times, giving 500000.
                for (size_t i = digits; i < 6; ++i) {
                    fraction *= 10;
                }
            }
        }
        if (hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
    }
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    // Stays zero when the text names no zone, so such a time is read as UTC.
    qint64 offsetSeconds = 0;
    if (timestampTake(text, at, 'Z') || timestampTake(text, at, 'z')) {
        // UTC
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool ahead = text[at++] == '+';
        int hours = 0;
        int minutes = 0;
        if (!timestampDigits(text, at, 2, hours)) {
            return std::nullopt;
        }
        const size_t beforeColon = at;
        const bool colon = timestampTake(text, at, ':');
        // The minutes may be left out, but not after a colon: "+02", "+0230" and "+02:30" are
        // read, "+02:" is refused.
        if (!timestampDigits(text, at, 2, minutes)) {
            if (colon) {
                return std::nullopt;
            }
            at = beforeColon;
            minutes = 0;
        }
        offsetSeconds = (qint64(hours) * 3600 + minutes * 60) * (ahead ? 1 : -1);
    }
    // Anything left over, even a blank after the zone, makes the whole text invalid.
    if (at != text.size()) {
        return std::nullopt;
    }
    // Local time minus its offset is UTC: 12:00 at +02:00 becomes 10:00. The day count is 64-bit,
    // which keeps the sum from overflowing an int.
    const qint64 seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return seconds * 1000000 + fraction;
}

static std::string renderTime(qint64 micros, bool authStyle)
{
    // Rounds down, not toward zero, so that the fraction is never negative. For -1 the seconds are
    // -1 and the fraction 999999, which renders as 1969-12-31T23:59:59.999999.
    const qint64 seconds = micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
    const qint64 fraction = micros - seconds * 1000000;
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    std::string text = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    if (fraction != 0) {
        // The padding to six places carries the value: 5000 microseconds become "005000", then
        // ".005" in the database style and ".005000" in the auth style. A zero fraction is left
        // out in both.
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
    // Null fits every type here; whether the column allows it is not checked.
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
            // Blanks around the digits are ignored, so " 42 " is stored as the number 42. Text
            // such as "1.0", or a number beyond 64 bits, leaves ok false and is refused.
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
        // Only these two exact spellings are read; "TRUE", "t" or the number 1 end in the error.
        if (value.is_string() && (value == "true" || value == "false")) {
            return Json(value == "true");
        }
        invalidInput(column.type, scalarText(value));
    case EmuColumnType::Timestamptz:
        if (value.is_string()) {
            if (const auto micros = parseTimestampMicros(value.get_ref<const std::string &>())) {
                // Storing the rendered form brings different offsets to one spelling and lets
                // compareColumnValues compare the texts directly.
                return Json(renderTimestamptz(*micros));
            }
        }
        invalidInput(column.type, scalarText(value));
    case EmuColumnType::Uuid:
        if (value.is_string()) {
            if (const auto uuid = canonicalUuid(value.get_ref<const std::string &>())) {
                return Json(*uuid);
            }
        }
        invalidInput(column.type, scalarText(value));
    }
    return value;
}

// The operand always arrives as text, so for numbers, booleans, timestamps and uuids it relies on
// the string branches of coerceColumnValue.
Json parseFilterOperand(const EmuColumn &column, const QString &text)
{
    switch (column.type) {
    case EmuColumnType::Text:
        return Json(text.toStdString());
    case EmuColumnType::Json:
        try {
            return parseJson(text);
        } catch (const std::exception &) {
            // Text that is not JSON is taken as a string: 5 becomes a number, while a bare abc
            // becomes the string "abc".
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
        // Two integers are compared as integers because a double cannot tell neighbours apart
        // beyond 2^53: 9007199254740992 and 9007199254740993 would come out equal.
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
            const std::string &left = a.get_ref<const std::string &>();
            const std::string &right = b.get_ref<const std::string &>();
            // Two values in the database's own rendering order as their text does.
            if (isRenderedTimestamptz(left) && isRenderedTimestamptz(right)) {
                return sign(left, right);
            }
            const auto x = parseTimestampMicros(left);
            const auto y = parseTimestampMicros(right);
            if (x && y) {
                return sign(*x, *y);
            }
        }
        break;
    case EmuColumnType::Text:
    case EmuColumnType::Uuid:
        if (a.is_string() && b.is_string()) {
            // Strings order by bytes, without a locale, so "B" comes before "a". Uuids in
            // canonical form share case and hyphen places, so this is also their order by value.
            return sign(a.get_ref<const std::string &>(), b.get_ref<const std::string &>());
        }
        break;
    case EmuColumnType::Json:
        if (a.is_number() && b.is_number()) {
            return sign(a.get<double>(), b.get<double>());
        }
        if (a.is_string() && b.is_string()) {
            return sign(a.get_ref<const std::string &>(), b.get_ref<const std::string &>());
        }
        break;
    }
    // Values whose kinds do not match the column type, or each other, still get a repeatable order
    // from their JSON text, so a sort does not fail on them.
    return sign(a.dump(), b.dump());
}
