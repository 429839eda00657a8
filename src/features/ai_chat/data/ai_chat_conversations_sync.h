#pragma once

#include "features/ai_chat/data/ai_chat_conversations_remote.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>

#include <optional>

class AiChatConversationsStore;
class DeviceRegistrationService;
class SupabaseClient;

struct AiChatConversationsSyncDeps
{
    // Default: the process's backend client, resolved at each call.
    SupabaseClient *client = nullptr;
    DeviceRegistrationService *devices = nullptr;
};

// Mirrors the assistant's conversations: pull, merge by update time, hand the merged
// list to the store, push what is newer here; afterwards every saved change of the
// store is pushed whole, one push at a time, only the latest list kept waiting. A failed
// push is dropped; the next change or pull sends the state again.
class AiChatConversationsSync
{
public:
    static AiChatConversationsSync &instance();
    AiChatConversationsSync();
    explicit AiChatConversationsSync(AiChatConversationsSyncDeps deps);

    // Installs the store's change hook and starts a pull.
    void attach(AiChatConversationsStore &store);
    // Nothing unless attached and signed in. Never throws: failures are logged.
    QCoro::Task<> pullAndMerge();

    bool isPushRunning() const { return m_pushRunning; }
    // While paused (a change of user reloads the stores), saved changes queue no push; the
    // pull after the switch sends the state.
    void setPushesPaused(bool paused) { m_paused = paused; }
    bool pushesPaused() const { return m_paused; }

private:
    QString signedInUserId() const;
    void queuePush(QList<AiChatConversation> conversations);
    QCoro::Task<> runPushLoop();

    AiChatConversationsSyncDeps m_deps;
    AiChatConversationsRemote m_remote;
    QPointer<AiChatConversationsStore> m_store;
    bool m_pushRunning = false;
    std::optional<QList<AiChatConversation>> m_pending;
    bool m_paused = false;
};
