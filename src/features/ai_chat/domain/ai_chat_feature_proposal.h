#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>
#include <utility>

// What an assistant reply can offer to start.
enum class AiChatFeatureProposalKind {
    journalIngest, // "journal_ingest": summarise a sermon or teaching video into the journal
    topicScan, // "topic_scan": create a topic and scan the Bible for it
};

// An offer to start an app feature. The fields a kind does not use are "".
struct AiChatFeatureProposal
{
    AiChatFeatureProposalKind kind = AiChatFeatureProposalKind::topicScan;
    QString url; // journal ingest, at most 300 UTF-16 units
    QString title; // journal ingest, 90
    QString name; // topic scan, 60, at least 3
    QString definition; // topic scan, 320
    QString reason; // both, 220

    static constexpr int kUrlLimit = 300;
    static constexpr int kTitleLimit = 90;
    static constexpr int kNameLimit = 60;
    static constexpr int kDefinitionLimit = 320;
    static constexpr int kReasonLimit = 220;
    static constexpr int kMinNameLength = 3;

    static std::optional<AiChatFeatureProposalKind> kindFromWire(const QString &wire);
    static QString wireName(AiChatFeatureProposalKind kind);

    // The kind's fields read, cut to their limits and checked: a topic scan needs a name of
    // 3 or more, a journal ingest a link that names a video. None for any other kind. A
    // "kind" or a field the kind reads that is present but no text throws JsonDecodeError.
    static std::optional<AiChatFeatureProposal> fromJson(const Json &json);
    // "kind", then "url", "title", "name", "definition", "reason", each only when set.
    Json toJson() const;

    // The reply without its first proposal block whose "kind" is a feature kind, trimmed,
    // and the checked proposal it holds (possibly none). Blocks that do not decode to an
    // object are passed over. Throws JsonDecodeError as fromJson does: the turn fails.
    static std::pair<QString, std::optional<AiChatFeatureProposal>> extract(const QString &reply);
    // While a reply streams: the proposal its last proposal block shows so far, for a
    // preview card, unchecked; none when no feature kind is written yet.
    static std::optional<AiChatFeatureProposal> partial(const QString &reply);

    bool operator==(const AiChatFeatureProposal &) const = default;

private:
    static std::optional<AiChatFeatureProposal> validated(AiChatFeatureProposalKind kind, const Json &json);
};
