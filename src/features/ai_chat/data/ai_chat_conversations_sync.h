#pragma once

#include "features/ai_chat/data/ai_chat_conversations_remote.h"
#include "services/sync/store_sync_state.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>

#include <optional>

class AiChatConversationsStore;

using AiChatConversationsSyncDeps = StoreSyncDeps;

// Mirrors the assistant's conversations: pull, merge by update time, hand the merged
// list to the store, push what is newer here; afterwards every saved change of the
// store is pushed whole, one push at a time, only the latest list kept waiting. A failed
// push is dropped; the next change or pull sends the state again.
class AiChatConversationsSync : public StoreSyncState
{
public:
    static AiChatConversationsSync &instance();
    AiChatConversationsSync();
    explicit AiChatConversationsSync(AiChatConversationsSyncDeps deps);

    // Installs the store's change hook and starts a pull.
    void attach(AiChatConversationsStore &store);
    // Nothing unless attached and signed in. Never throws: failures are logged.
    Task<> pullAndMerge();

private:
    void queuePush(QList<AiChatConversation> conversations);
    Task<> runPushLoop();

    AiChatConversationsRemote m_remote;
    QPointer<AiChatConversationsStore> m_store;
    std::optional<QList<AiChatConversation>> m_pending;
};
