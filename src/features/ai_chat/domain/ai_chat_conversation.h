#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// One assistant conversation: a titled list of messages with its times; a deleted one
// is kept as a tombstone (deletion time set) so that the deletion syncs.
//
// Times are microseconds since the epoch: the backend keeps them to the microsecond and
// merges compare them so. The device's stored form keeps milliseconds.
//
// Stand-in: messages are held as their stored JSON objects, not yet as message records.
struct AiChatConversation
{
    static inline const QString kNewChatTitle = QStringLiteral("New chat");

    QString id;
    QString title = kNewChatTitle;
    // Stored messages, oldest first.
    Json messages = Json::array();
    qint64 createdAtUs = 0;
    qint64 updatedAtUs = 0;
    std::optional<qint64> deletedAtUs;

    bool isDeleted() const { return deletedAtUs.has_value(); }

    // The stored form: "id", "title", "createdAt", "updatedAt" (milliseconds),
    // "deletedAt" only when set, "messages".
    Json toJson() const;
    // Missing id "", missing title "New chat", times that are not integers `nowUs`,
    // messages that are not a list none (non-object elements skipped). An id or title
    // present but not text throws JsonDecodeError.
    static AiChatConversation fromJson(const Json &json, qint64 nowUs);
    // The stored messages of a "messages" value: its objects when it is a list, else none.
    static Json storedMessages(const Json *value);

    bool operator==(const AiChatConversation &) const = default;
};
