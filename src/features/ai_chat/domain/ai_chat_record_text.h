#pragma once

#include "utils/json.h"

#include <QString>

// How the assistant's records read their texts, from reply blocks and stored messages
// alike: a member must be a string or absent (null counts as absent), a member of another
// type throws JsonDecodeError naming the key, and the text is trimmed.
inline QString aiChatText(const Json &object, std::string_view key)
{
    return JsonRead::optionalString(object, key).value_or(QString()).trimmed();
}

// A text cut to its first `limit` UTF-16 units when longer, then trimmed again.
inline QString aiChatLimited(const QString &text, qsizetype limit)
{
    return text.size() > limit ? text.left(limit).trimmed() : text;
}

// A list element in its text form: a string as it is, anything else as its JSON text
// (a number 3 reads "3").
inline QString aiChatElementText(const Json &element)
{
    return element.is_string() ? qs(element.get_ref<const std::string &>()) : qs(element.dump());
}
