#pragma once

#include "features/ai_chat/domain/ai_chat_confession_cite.h"
#include "features/ai_chat/domain/ai_chat_feature_proposal.h"
#include "features/ai_chat/domain/ai_chat_followup.h"
#include "features/ai_chat/domain/ai_chat_proposal.h"
#include "features/ai_chat/domain/ai_chat_resource.h"
#include "features/ai_chat/domain/assistant_positions.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class Clock;

// Who speaks a message. Stored by name.
enum class AiChatRole {
    user, // typed, or sent on the user's behalf
    assistant, // the assistant's reply, or a status line posted in its voice
    error, // a failure notice shown in the conversation, never sent
};

QString aiChatRoleName(AiChatRole role);

struct AiChatMessage;
// Messages are shared and never changed; a message is told from another by identity (the
// pointer), so two messages with equal fields stay two messages.
using AiChatMessagePtr = std::shared_ptr<const AiChatMessage>;

// What an assistant message may carry besides its text.
struct AiChatMessageOffers
{
    std::optional<AiChatProposal> proposal = {};
    std::optional<AiChatFeatureProposal> featureProposal = {};
    std::optional<AiChatFollowup> followup = {};
    QList<AiChatResource> resources = {};
    QList<AiChatConfessionCite> confessions = {};
    std::optional<AssistantPositions> positions = {};
};

// One message of an assistant conversation with the offers that came with it. Changes
// are copies: the resolve calls answer a new message.
struct AiChatMessage
{
    AiChatRole role = AiChatRole::assistant;
    // For assistant messages the reply without its directive blocks.
    QString content;
    QDateTime createdAt; // local time
    std::optional<AiChatProposal> proposal;
    bool proposalResolved = false;
    std::optional<AiChatFeatureProposal> featureProposal;
    bool featureProposalResolved = false;
    std::optional<AiChatFollowup> followup;
    bool followupResolved = false;
    QList<AiChatResource> resources;
    QList<AiChatConfessionCite> confessions;
    std::optional<AssistantPositions> positions;

    // New messages stamped with the clock's time (local), nothing resolved.
    static AiChatMessagePtr user(const QString &content, const Clock &clock);
    static AiChatMessagePtr assistant(const QString &content, AiChatMessageOffers offers, const Clock &clock);
    static AiChatMessagePtr error(const QString &content, const Clock &clock);

    // Copies with one flag set; the time, the content and the other flags kept.
    AiChatMessagePtr resolveProposal() const;
    AiChatMessagePtr resolveFeatureProposal() const;
    AiChatMessagePtr resolveFollowup() const;

    bool isUser() const { return role == AiChatRole::user; }
    bool isAssistant() const { return role == AiChatRole::assistant; }
    bool isError() const { return role == AiChatRole::error; }

    // {"role": "assistant" for an assistant message, "user" for any other, "content"}.
    Json toWireFormat() const;

    // "role", "content", "createdAt" (ms), then each offer with its flag only when set,
    // "resources" and "confessions" only when not empty, "positions" only when set.
    Json toJson() const;
    // A missing or unknown role reads as an assistant message, whose content loses any
    // directive block left in it; a time that is no integer reads as `now`; an offer that
    // is no object is none (a stored feature proposal is checked again); a flag is set
    // only by the boolean true; list elements that are no objects are skipped. A role,
    // content or offer member of the wrong type, or a time past the representable dates,
    // throws JsonDecodeError.
    static AiChatMessagePtr fromJson(const Json &json, const QDateTime &now);

    // Local time of whole milliseconds since the epoch; throws JsonDecodeError naming
    // `key` past the representable dates (±8.64e15 ms).
    static QDateTime storedTime(qint64 millis, std::string_view key);

private:
    AiChatMessagePtr resolved(bool proposal, bool featureProposal, bool followup) const;
};
