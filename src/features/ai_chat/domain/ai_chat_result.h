#pragma once

#include "features/ai_chat/domain/ai_chat_message.h"

// The outcome of one assistant turn: the clean reply and the offers its blocks held.
struct AiChatResult
{
    // Without any directive block, stray marker or citation marker; trimmed.
    QString text;
    std::optional<AiChatProposal> proposal;
    std::optional<AiChatFeatureProposal> featureProposal;
    QList<AiChatResource> resources;
    QList<AiChatConfessionCite> confessions;
    std::optional<AssistantPositions> positions;

    // The assistant message that keeps it.
    AiChatMessagePtr toAssistantMessage(const Clock &clock) const
    {
        return AiChatMessage::assistant(
            text, AiChatMessageOffers{proposal, featureProposal, std::nullopt, resources, confessions, positions}, clock);
    }

    bool operator==(const AiChatResult &) const = default;
};
