/*
 * Reads JSON values of uncertain type and answers a default or nothing for a wrong one, so that a
 * parser can skip a single entry and keep the rest of the document.
 */
#include "features/lexicon/data/lexicon_asset_loader.h"

#include "utils/errors.h"

#include <cmath>

namespace LexiconJson {

std::optional<JsonTable> parseDocument(const QByteArray &utf8)
{
    try {
        return parseJsonTable(utf8);
    } catch (const FormatError &) {
        // Valid JSON that is not an object is the wrong shape, not a failed read.
        if (!JsonTable::accept(utf8.toStdString())) {
            throw;
        }
        return std::nullopt;
    }
}

QString text(const JsonTable &value)
{
    if (value.is_string()) {
        return qs(value.get_ref<const std::string &>());
    }
    return value.is_null() ? QString() : qs(value.dump());
}

// 2.9 gives 2 and -2.9 gives -2; a number stored as a string, such as "12", gives none.
std::optional<int> truncated(const JsonTable &value)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        return int(value.get<qint64>());
    }
    return int(std::trunc(value.get<double>()));
}

// The pointer leads into the document, so it is valid only while that table lives unchanged.
const JsonTable *objectAt(const JsonTable &document, const char *key)
{
    const auto it = document.find(key);
    return it != document.end() && it->is_object() ? &*it : nullptr;
}

const JsonTable *arrayAt(const JsonTable &document, const char *key)
{
    const auto it = document.find(key);
    return it != document.end() && it->is_array() ? &*it : nullptr;
}

} // namespace LexiconJson
