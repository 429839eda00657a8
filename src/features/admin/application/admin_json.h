#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// How every record of the "admin-billing" replies reads its keys. The dashboard's
// replies come from the operator's own function, so a value of the wrong kind where a
// number or a list is required fails the whole reply (JsonDecodeError naming the key),
// while a missing key, or a nested value that is not an object, only gives the default.
namespace AdminJson {

// Strict number: absent or null gives `fallback`; a number loses its fraction toward
// zero, and one beyond the 64-bit range is held at its end; any other kind (text,
// boolean, list, object) throws JsonDecodeError for `key`.
qint64 strictInt(const Json &object, std::string_view key, qint64 fallback = 0);
// The same with absent or null kept apart from every number.
std::optional<qint64> optionalStrictInt(const Json &object, std::string_view key);
// Strict number as a double, unchanged.
double strictDouble(const Json &object, std::string_view key, double fallback = 0);

// Lenient number: a number loses its fraction toward zero (held in the 64-bit range);
// anything else, absent included, is 0. Never throws.
qint64 lenientInt(const Json &value);
qint64 lenientInt(const Json &object, std::string_view key);

// The value's text form: a text as it is, a number as JSON prints it ("42", "41.9"),
// "true"/"false", "null" for null, compact JSON for a list or an object.
QString textForm(const Json &value);
// The member's text form; the text "null" when the key is absent.
QString textFormOf(const Json &object, std::string_view key);
// The member when it is a JSON text; none for anything else.
std::optional<QString> textOrNone(const Json &object, std::string_view key);

// Strict text: absent or null gives none, a text is kept, any other kind throws
// JsonDecodeError for `key`.
std::optional<QString> strictTextOrNone(const Json &object, std::string_view key);
// Strict decimal: absent or null gives none, a number is kept as a double, any other kind
// throws JsonDecodeError for `key`.
std::optional<double> optionalStrictDouble(const Json &object, std::string_view key);
// The member's text form, with absent or null giving the empty text.
QString textFormOrEmpty(const Json &object, std::string_view key);

// The plain word for the kind of a JSON value: "text", "number", "boolean", "list",
// "object" or "nothing".
QString kindName(const Json &value);

// A list of records: absent or null gives an empty list; any other non-list throws
// JsonDecodeError for `key`. Each element goes through `decode` (given the element,
// answering none for anything but an object); what answers none is skipped. Reply order
// is kept.
template<typename T, typename Decode>
QList<T> listOf(const Json &object, std::string_view key, Decode decode)
{
    QList<T> items;
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return items;
    }
    if (!value.is_array()) {
        throw JsonDecodeError(QString::fromUtf8(key.data(), qsizetype(key.size())),
            QStringLiteral("expected list, got %1").arg(QString::fromUtf8(value.type_name())));
    }
    items.reserve(qsizetype(value.size()));
    for (const Json &element : value) {
        if (std::optional<T> item = decode(element)) {
            items.append(std::move(*item));
        }
    }
    return items;
}

} // namespace AdminJson
