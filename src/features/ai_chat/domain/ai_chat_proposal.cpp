#include "features/ai_chat/domain/ai_chat_proposal.h"

namespace {

QString proposalText(const Json &json, const char *key, const QString &fallback = QString())
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) {
        return fallback;
    }
    return qs(it->get<std::string>()).trimmed();
}

} // namespace

AiChatProposal AiChatProposal::fromJson(const Json &json)
{
    AiChatProposal proposal;
    if (!json.is_object()) {
        return proposal;
    }
    proposal.from = proposalText(json, "from");
    proposal.to = proposalText(json, "to");
    proposal.referenceType = proposalText(json, "reference_type", QStringLiteral("related"));
    proposal.reason = proposalText(json, "reason");
    proposal.noteTitle = proposalText(json, "note_title");
    proposal.noteContent = proposalText(json, "note_content");
    const auto topics = json.find("topics");
    if (topics != json.end() && topics->is_array()) {
        for (const Json &topic : *topics) {
            const QString name = (topic.is_string() ? qs(topic.get<std::string>()) : qs(topic.dump())).trimmed();
            if (!name.isEmpty() && proposal.topics.size() < kMaxTopics) {
                proposal.topics.append(name);
            }
        }
    }
    return proposal;
}
