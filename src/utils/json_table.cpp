#include "utils/json_table.h"

JsonTable parseJsonTable(const QByteArray &utf8)
{
    // The callback sees each container open with the number of containers around it.
    const JsonTable::parser_callback_t limitDepth = [](int depth, JsonTable::parse_event_t event, JsonTable &) {
        if (depth >= kMaxJsonDepth && (event == JsonTable::parse_event_t::object_start || event == JsonTable::parse_event_t::array_start)) {
            throw FormatError(QStringLiteral("malformed JSON: nested deeper than %1 levels").arg(kMaxJsonDepth));
        }
        return true;
    };
    JsonTable value;
    try {
        value = JsonTable::parse(utf8.constBegin(), utf8.constEnd(), limitDepth);
    } catch (const JsonTable::exception &e) {
        throw FormatError(QStringLiteral("malformed JSON: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!value.is_object()) {
        throw FormatError(QStringLiteral("expected a JSON object, got %1").arg(QString::fromUtf8(value.type_name())));
    }
    return value;
}
