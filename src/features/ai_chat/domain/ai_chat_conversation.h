#pragma once

#include "features/ai_chat/domain/ai_chat_message.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// One assistant conversation: a titled list of messages with its times; a deleted one
// is kept as a tombstone (deletion time set) so that the deletion syncs.
//
// Times are microseconds since the epoch: the backend keeps them to the microsecond and
// merges compare them so. The device's stored form keeps milliseconds.
struct AiChatConversation
{
    static inline const QString kNewChatTitle = QStringLiteral("New chat");

    QString id; // "chat_" + a base-36 number; "" when a stored copy lacks it
    QString title = kNewChatTitle;
    QList<AiChatMessagePtr> messages; // oldest first
    qint64 createdAtUs = 0;
    qint64 updatedAtUs = 0;
    std::optional<qint64> deletedAtUs;

    bool isDeleted() const { return deletedAtUs.has_value(); }

    // A copy with a new update time and, when given, a new title, messages or deletion
    // time; the id and creation time are kept, and a deletion time is never removed.
    AiChatConversation copyWith(qint64 updatedAtUs, std::optional<QString> title = std::nullopt,
        std::optional<QList<AiChatMessagePtr>> messages = std::nullopt, std::optional<qint64> deletedAtUs = std::nullopt) const;

    // The stored form: "id", "title", "createdAt", "updatedAt" (milliseconds),
    // "deletedAt" only when set, "messages".
    Json toJson() const;
    // Missing id "", missing title "New chat", times that are not integers `nowUs`,
    // messages that are not a list none (non-object elements skipped). An id or title
    // present but not text, a time past the representable dates or a message that does
    // not read throws JsonDecodeError.
    static AiChatConversation fromJson(const Json &json, qint64 nowUs);
    // The messages of a stored "messages" value: its objects read when it is a list, else
    // none.
    static QList<AiChatMessagePtr> storedMessages(const Json &value, qint64 nowUs);
    static Json storedMessagesJson(const QList<AiChatMessagePtr> &messages);
};
