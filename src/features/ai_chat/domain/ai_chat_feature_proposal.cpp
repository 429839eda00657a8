#include "features/ai_chat/domain/ai_chat_feature_proposal.h"

#include "features/ai_chat/domain/ai_chat_record_text.h"
#include "features/journal/domain/youtube_links.h"

std::optional<AiChatFeatureProposalKind> AiChatFeatureProposal::kindFromWire(const QString &wire)
{
    if (wire == QLatin1String("journal_ingest")) {
        return AiChatFeatureProposalKind::journalIngest;
    }
    if (wire == QLatin1String("topic_scan")) {
        return AiChatFeatureProposalKind::topicScan;
    }
    return std::nullopt;
}

QString AiChatFeatureProposal::wireName(AiChatFeatureProposalKind kind)
{
    return kind == AiChatFeatureProposalKind::journalIngest ? QStringLiteral("journal_ingest") : QStringLiteral("topic_scan");
}

std::optional<AiChatFeatureProposal> AiChatFeatureProposal::validated(AiChatFeatureProposalKind kind, const Json &json)
{
    AiChatFeatureProposal proposal;
    proposal.kind = kind;
    if (kind == AiChatFeatureProposalKind::topicScan) {
        proposal.name = aiChatLimited(aiChatText(json, "name"), kNameLimit);
        if (proposal.name.size() < kMinNameLength) {
            return std::nullopt;
        }
        proposal.definition = aiChatLimited(aiChatText(json, "definition"), kDefinitionLimit);
    } else {
        proposal.url = aiChatLimited(aiChatText(json, "url"), kUrlLimit);
        if (!youtubeVideoId(proposal.url)) {
            return std::nullopt;
        }
        proposal.title = aiChatLimited(aiChatText(json, "title"), kTitleLimit);
    }
    proposal.reason = aiChatLimited(aiChatText(json, "reason"), kReasonLimit);
    return proposal;
}

std::optional<AiChatFeatureProposal> AiChatFeatureProposal::fromJson(const Json &json)
{
    const auto kind = kindFromWire(aiChatText(json, "kind"));
    return kind ? validated(*kind, json) : std::nullopt;
}

Json AiChatFeatureProposal::toJson() const
{
    Json json = {{"kind", ss(wireName(kind))}};
    const auto put = [&json](const char *key, const QString &value) {
        if (!value.isEmpty()) {
            json[key] = ss(value);
        }
    };
    put("url", url);
    put("title", title);
    put("name", name);
    put("definition", definition);
    put("reason", reason);
    return json;
}
