#include "utils/json_table.h"

#include <algorithm>

namespace {

// The deepest nesting of arrays and objects in the text, strings skipped. A parser
// callback could refuse deep input as parseJson does, but with a callback the parser
// walks the parent object on every closing brace: quadratic for tables of thousands of
// keys.
int nestingDepth(const QByteArray &utf8)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : utf8) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

JsonTable parseJsonTable(const QByteArray &utf8)
{
    if (nestingDepth(utf8) > kMaxJsonDepth) {
        throw FormatError(QStringLiteral("malformed JSON: nested deeper than %1 levels").arg(kMaxJsonDepth));
    }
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
