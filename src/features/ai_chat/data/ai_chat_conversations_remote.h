#pragma once

#include "features/ai_chat/domain/ai_chat_conversation.h"
#include "utils/task.h"

#include <QList>

class SupabaseClient;

// The signed-in user's conversations in "user_ai_conversations", one row per
// conversation; a deleted one stays as a row with `deleted_at` set.
class AiChatConversationsRemote
{
public:
    static inline const QString kTable = QStringLiteral("user_ai_conversations");
    static inline const QString kConflict = QStringLiteral("id,user_id");

    // Without a client: the process's backend client, resolved at each call.
    explicit AiChatConversationsRemote(SupabaseClient *client = nullptr);

    // Every row of the user (page by page past the backend's row cap); empty and no
    // request when signed out. A row that cannot be read fails the whole pull.
    Task<QList<AiChatConversation>> pull();
    // One upsert of all the rows; nothing for an empty list or when signed out.
    Task<> push(QList<AiChatConversation> conversations, QString deviceId);

    static AiChatConversation fromRow(const Json &row, qint64 nowUs);
    static Json toRow(const AiChatConversation &conversation, const QString &userId, const QString &deviceId);

private:
    SupabaseClient *signedInClient() const;

    SupabaseClient *m_client;
};

// The local conversations with each remote one added when its id is new, or put in the
// local one's place when that one's update time is strictly earlier (to the
// microsecond). Order: local order, then new remote ids in remote order.
QList<AiChatConversation> mergeConversations(const QList<AiChatConversation> &local, const QList<AiChatConversation> &remote);
