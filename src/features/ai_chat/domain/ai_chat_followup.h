#pragma once

#include "utils/json.h"

#include <QString>

// What the assistant offers next after it linked two passages; it is attached to the
// confirmation message, never read from a reply.
struct AiChatFollowup
{
    QString passageId; // the study passage that now holds the link
    QString fromRef;
    QString toRef;

    // The three keys as written, untrimmed, "" when absent; a member that is no text throws.
    static AiChatFollowup fromJson(const Json &json)
    {
        return AiChatFollowup{JsonRead::stringOr(json, "passageId", QString()), JsonRead::stringOr(json, "fromRef", QString()),
            JsonRead::stringOr(json, "toRef", QString())};
    }
    Json toJson() const { return Json{{"passageId", ss(passageId)}, {"fromRef", ss(fromRef)}, {"toRef", ss(toRef)}}; }

    bool operator==(const AiChatFollowup &) const = default;
};
