#include "features/ai_chat/domain/ai_chat_conversation.h"

#include "utils/iso_time.h"

#include <limits>

namespace {

// A stored time in microseconds, or none when it is no integer.
std::optional<qint64> aiChatConversationMicros(const Json &json, const char *key)
{
    const Json &value = JsonRead::memberOrNull(json, key);
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
        throw JsonDecodeError(QString::fromLatin1(key), QStringLiteral("time out of range"));
    }
    return AiChatMessage::storedTime(value.get<qint64>(), key).toMSecsSinceEpoch() * 1000;
}

} // namespace

AiChatConversation AiChatConversation::copyWith(qint64 updatedAtUs, std::optional<QString> title,
    std::optional<QList<AiChatMessagePtr>> messages, std::optional<qint64> deletedAtUs) const
{
    AiChatConversation copy = *this;
    copy.updatedAtUs = updatedAtUs;
    if (title) {
        copy.title = std::move(*title);
    }
    if (messages) {
        copy.messages = std::move(*messages);
    }
    if (deletedAtUs) {
        copy.deletedAtUs = deletedAtUs;
    }
    return copy;
}

Json AiChatConversation::toJson() const
{
    Json json = {{"id", ss(id)}, {"title", ss(title)}, {"createdAt", createdAtUs / 1000}, {"updatedAt", updatedAtUs / 1000}};
    if (deletedAtUs) {
        json["deletedAt"] = *deletedAtUs / 1000;
    }
    json["messages"] = storedMessagesJson(messages);
    return json;
}

AiChatConversation AiChatConversation::fromJson(const Json &json, qint64 nowUs)
{
    JsonRead::requireObject(json, "conversation");
    AiChatConversation conversation;
    conversation.id = JsonRead::stringOr(json, "id", QString());
    conversation.title = JsonRead::stringOr(json, "title", kNewChatTitle);
    conversation.createdAtUs = aiChatConversationMicros(json, "createdAt").value_or(nowUs);
    conversation.updatedAtUs = aiChatConversationMicros(json, "updatedAt").value_or(nowUs);
    conversation.deletedAtUs = aiChatConversationMicros(json, "deletedAt");
    conversation.messages = storedMessages(JsonRead::memberOrNull(json, "messages"), nowUs);
    return conversation;
}

QList<AiChatMessagePtr> AiChatConversation::storedMessages(const Json &value, qint64 nowUs)
{
    QList<AiChatMessagePtr> messages;
    if (value.is_array()) {
        const QDateTime now = IsoTime::localFromMicros(nowUs);
        for (const Json &message : value) {
            if (message.is_object()) {
                messages.append(AiChatMessage::fromJson(message, now));
            }
        }
    }
    return messages;
}

Json AiChatConversation::storedMessagesJson(const QList<AiChatMessagePtr> &messages)
{
    Json list = Json::array();
    for (const AiChatMessagePtr &message : messages) {
        list.push_back(message->toJson());
    }
    return list;
}
