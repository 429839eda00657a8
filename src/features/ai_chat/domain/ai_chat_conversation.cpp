#include "features/ai_chat/domain/ai_chat_conversation.h"

Json AiChatConversation::toJson() const
{
    Json json = {{"id", ss(id)}, {"title", ss(title)}, {"createdAt", createdAtUs / 1000}, {"updatedAt", updatedAtUs / 1000}};
    if (deletedAtUs) {
        json["deletedAt"] = *deletedAtUs / 1000;
    }
    json["messages"] = messages;
    return json;
}

AiChatConversation AiChatConversation::fromJson(const Json &json, qint64 nowUs)
{
    JsonRead::requireObject(json, "conversation");
    AiChatConversation conversation;
    conversation.id = JsonRead::stringOr(json, "id", QString());
    conversation.title = JsonRead::stringOr(json, "title", kNewChatTitle);
    const auto millis = [&](const char *key) -> std::optional<qint64> {
        const auto it = json.find(key);
        return it != json.end() && it->is_number_integer() ? std::optional<qint64>(it->get<qint64>() * 1000) : std::nullopt;
    };
    conversation.createdAtUs = millis("createdAt").value_or(nowUs);
    conversation.updatedAtUs = millis("updatedAt").value_or(nowUs);
    conversation.deletedAtUs = millis("deletedAt");
    const auto messages = json.find("messages");
    conversation.messages = storedMessages(messages == json.end() ? nullptr : &*messages);
    return conversation;
}

Json AiChatConversation::storedMessages(const Json *value)
{
    Json messages = Json::array();
    if (value && value->is_array()) {
        for (const Json &message : *value) {
            if (message.is_object()) {
                messages.push_back(message);
            }
        }
    }
    return messages;
}
