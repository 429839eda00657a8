#include "utils/json_table.h"

JsonTable parseJsonTable(const QByteArray &utf8)
{
    refuseDeepJson(utf8);
    JsonTable value;
    try {
        value = JsonTable::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const JsonTable::exception &e) {
        throw FormatError(QStringLiteral("malformed JSON: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!value.is_object()) {
        throw FormatError(QStringLiteral("expected a JSON object, got %1").arg(QString::fromUtf8(value.type_name())));
    }
    return value;
}
