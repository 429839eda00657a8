#pragma once

#include "utils/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// The one JSON value type of the project. It keeps object keys in insertion order and
// tells integers (1) from decimals (1.0), both of which record decoding and request
// bodies depend on.
using Json = nlohmann::ordered_json;

// A record failed to decode: a required key is missing, or a value has the wrong type.
// The message names the key ("missing key \"translation\"", "key \"number\": expected integer").
class JsonDecodeError : public FormatError
{
public:
    JsonDecodeError(const QString &key, const QString &problem);

    QString key() const { return m_key; }

private:
    QString m_key;
};

// The deepest nesting of arrays and objects any JSON the system reads may have. Parsing
// copes with more, but copying, printing and comparing values recurse, so deeper input
// from outside could exhaust the stack.
inline constexpr int kMaxJsonDepth = 256;

// Throws FormatError when the text nests arrays and objects deeper than kMaxJsonDepth
// (strings skipped); every parser of outside JSON runs it first.
void refuseDeepJson(const QByteArray &utf8);

// Parsing and printing. parseJson throws FormatError on malformed text and on nesting
// deeper than kMaxJsonDepth.
Json parseJson(const QByteArray &utf8);
Json parseJson(const QString &text);
// Parses text that must hold a JSON object; anything else is a FormatError.
Json parseJsonObject(const QByteArray &utf8);
Json parseJsonObject(const QString &text);
// Compact output, keys in their order, non-ASCII kept as UTF-8.
QByteArray toJsonBytes(const Json &value);
QString toJsonString(const Json &value);

// Conversions between JSON strings and QString.
inline QString qs(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
inline std::string ss(const QString &text)
{
    return text.toStdString();
}
Json jsonStringList(const QStringList &list);
// The text of a value as a caller shows or compares it: a string as it is, null as the
// empty text, anything else as compact JSON ("12", "[1,2]").
QString jsonText(const Json &value);

// What kind of number a value is. nlohmann keeps the difference between
// unsigned, signed and float; "integer" here means an integer literal.
inline bool isJsonInteger(const Json &value)
{
    return value.is_number_integer();
}

// A value, or null when absent: records write every key, null as null.
template<typename T>
Json jsonOrNull(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}
inline Json jsonOrNull(const std::optional<QString> &value)
{
    return value ? Json(ss(*value)) : Json(nullptr);
}

// Strict readers over an object. "required" throws JsonDecodeError when the key is
// missing, null, or of another type; "optional" answers nullopt when the key is missing
// or null and throws when it holds another type; "Or" returns the fallback in the
// nullopt case. Integer readers reject decimals (1.0 is not an integer); truncating
// readers accept any number and cut it toward zero.
namespace JsonRead {

const Json &requireObject(const Json &value, std::string_view context = "value");

bool has(const Json &object, std::string_view key);
// The member, or a null value when `object` lacks it or is no object at all: for wire
// forms whose parts are each checked for their own shape.
const Json &memberOrNull(const Json &object, std::string_view key);
bool isNullOrMissing(const Json &object, std::string_view key);

QString requiredString(const Json &object, std::string_view key);
std::optional<QString> optionalString(const Json &object, std::string_view key);
QString stringOr(const Json &object, std::string_view key, const QString &fallback);
// Lenient: the member's text, or empty when it is missing or holds anything but a string
// (backend rows whose text columns are each optional).
QString textOrEmpty(const Json &object, std::string_view key);
// A string value trimmed, or nullopt when it is no string or blank.
std::optional<QString> nonBlankString(const Json &value);

qint64 requiredInt(const Json &object, std::string_view key);
std::optional<qint64> optionalInt(const Json &object, std::string_view key);
qint64 intOr(const Json &object, std::string_view key, qint64 fallback);

qint64 requiredTruncatedInt(const Json &object, std::string_view key);
std::optional<qint64> optionalTruncatedInt(const Json &object, std::string_view key);
qint64 truncatedIntOr(const Json &object, std::string_view key, qint64 fallback);

double requiredNumber(const Json &object, std::string_view key);
std::optional<double> optionalNumber(const Json &object, std::string_view key);
double numberOr(const Json &object, std::string_view key, double fallback);

bool requiredBool(const Json &object, std::string_view key);
std::optional<bool> optionalBool(const Json &object, std::string_view key);
bool boolOr(const Json &object, std::string_view key, bool fallback);

const Json &requiredList(const Json &object, std::string_view key);
const Json *optionalList(const Json &object, std::string_view key);
const Json &requiredObject(const Json &object, std::string_view key);
const Json *optionalObject(const Json &object, std::string_view key);

// A list of strings; any element that is not a string fails the read.
QStringList requiredStringList(const Json &object, std::string_view key);
std::optional<QStringList> optionalStringList(const Json &object, std::string_view key);
QStringList stringListOr(const Json &object, std::string_view key, const QStringList &fallback);

// Value-level readers, for list elements; `context` names the element in errors.
QString asString(const Json &value, std::string_view context);
qint64 asInt(const Json &value, std::string_view context);
qint64 asTruncatedInt(const Json &value, std::string_view context);
double asNumber(const Json &value, std::string_view context);
bool asBool(const Json &value, std::string_view context);

} // namespace JsonRead
