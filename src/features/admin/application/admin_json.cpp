/*
 * Reads typed values out of JSON objects in two manners: strict readers throw a JsonDecodeError
 * naming the key when the kind is wrong, lenient ones settle for 0 or none. Lookups by key go
 * through JsonRead::memberOrNull, so an absent key and a null arrive as the same value and need
 * one test. The integer readers, strict and lenient, share one saturating conversion and so agree
 * on fractions and on range.
 */
#include "features/admin/application/admin_json.h"

#include <cmath>
#include <limits>

namespace {

QString adminKeyName(std::string_view key)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// Marked as never returning, so callers go straight on to the conversion after their check.
[[noreturn]] void refuseAdminNumber(std::string_view key, const Json &value)
{
    throw JsonDecodeError(adminKeyName(key), QStringLiteral("expected number, got %1").arg(QString::fromUtf8(value.type_name())));
}

// A JSON number cut toward zero and held in the 64-bit range: nlohmann keeps integers
// above the signed range as unsigned, and a double past it must not reach the cast.
qint64 adminTruncatedSaturated(const Json &value)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();
    // This test has to come first: nlohmann also answers true to is_number_integer for unsigned
    // values, and reading 2^63 as signed would turn it negative.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u > std::uint64_t(top) ? top : qint64(u);
    }
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    const double d = std::trunc(value.get<double>());
    // NaN fails both range comparisons below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(d)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or past it is held at the end.
    if (d >= 9223372036854775808.0) {
        return top;
    }
    if (d <= -9223372036854775808.0) {
        return bottom;
    }
    return qint64(d);
}

} // namespace

namespace AdminJson {

std::optional<qint64> optionalStrictInt(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number()) {
        refuseAdminNumber(key, value);
    }
    return adminTruncatedSaturated(value);
}

qint64 strictInt(const Json &object, std::string_view key, qint64 fallback)
{
    // The fallback covers only absent and null; a value of the wrong kind has already thrown by
    // then.
    return optionalStrictInt(object, key).value_or(fallback);
}

double strictDouble(const Json &object, std::string_view key, double fallback)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_number()) {
        refuseAdminNumber(key, value);
    }
    return value.get<double>();
}

qint64 lenientInt(const Json &value)
{
    // Texts are not parsed: "42" in quotes gives 0, as does true.
    return value.is_number() ? adminTruncatedSaturated(value) : 0;
}

qint64 lenientInt(const Json &object, std::string_view key)
{
    return lenientInt(JsonRead::memberOrNull(object, key));
}

QString textForm(const Json &value)
{
    if (value.is_string()) {
        // get_ref borrows the stored string without copying it, and throws for any other kind, so
        // the kind is tested first.
        return qs(value.get_ref<const std::string &>());
    }
    // A text must not come this far, since as JSON it would carry its quotes.
    return toJsonString(value);
}

QString textFormOf(const Json &object, std::string_view key)
{
    return textForm(JsonRead::memberOrNull(object, key));
}

std::optional<QString> textOrNone(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (!value.is_string()) {
        return std::nullopt;
    }
    return qs(value.get_ref<const std::string &>());
}

std::optional<QString> strictTextOrNone(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw JsonDecodeError(adminKeyName(key), QStringLiteral("expected text, got %1").arg(QString::fromUtf8(value.type_name())));
    }
    return qs(value.get_ref<const std::string &>());
}

std::optional<double> optionalStrictDouble(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number()) {
        refuseAdminNumber(key, value);
    }
    return value.get<double>();
}

QString textFormOrEmpty(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    // Null is caught before textForm, which would write it as "null". A JSON text that happens to
    // say "null" is kept.
    return value.is_null() ? QString() : textForm(value);
}

QString kindName(const Json &value)
{
    if (value.is_string()) {
        return QStringLiteral("text");
    }
    if (value.is_number()) {
        return QStringLiteral("number");
    }
    if (value.is_boolean()) {
        return QStringLiteral("boolean");
    }
    if (value.is_array()) {
        return QStringLiteral("list");
    }
    if (value.is_object()) {
        return QStringLiteral("object");
    }
    return QStringLiteral("nothing");
}

} // namespace AdminJson
