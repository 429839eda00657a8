#include "features/ai_chat/data/ai_chat_conversations_sync.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "services/backend/supabase_client.h"
#include "services/device/device_registration_service.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QHash>

AiChatConversationsSync &AiChatConversationsSync::instance()
{
    static AiChatConversationsSync sync;
    return sync;
}

AiChatConversationsSync::AiChatConversationsSync()
    : AiChatConversationsSync(AiChatConversationsSyncDeps{})
{ }

AiChatConversationsSync::AiChatConversationsSync(AiChatConversationsSyncDeps deps)
    : StoreSyncState(deps)
    , m_remote(deps.client)
{ }

void AiChatConversationsSync::attach(AiChatConversationsStore &store)
{
    m_store = &store;
    store.setChangeHook([this](QList<AiChatConversation> conversations) { queuePush(std::move(conversations)); });
    fireAndForget(pullAndMerge(), QStringLiteral("AiChatSync pull"));
}

Task<> AiChatConversationsSync::pullAndMerge()
{
    if (!m_store || signedInUserId().isEmpty()) {
        co_return;
    }
    QString problem;
    try {
        auto pulling = m_remote.pull();
        const QList<AiChatConversation> remote = co_await pulling;
        if (!m_store) {
            co_return;
        }
        const QList<AiChatConversation> merged = mergeConversations(m_store->allRaw(), remote);
        m_store->applyRemote(merged);
        QHash<QString, qint64> remoteTimes;
        for (const AiChatConversation &conversation : remote) {
            remoteTimes.insert(conversation.id, conversation.updatedAtUs);
        }
        QList<AiChatConversation> toPush;
        for (const AiChatConversation &conversation : merged) {
            const auto found = remoteTimes.constFind(conversation.id);
            if (found == remoteTimes.constEnd() || conversation.updatedAtUs > *found) {
                toPush.append(conversation);
            }
        }
        if (!toPush.isEmpty()) {
            queuePush(toPush);
        }
        debugPrint(QStringLiteral("[AiChatSync] pull OK: remote %1, merged %2, pushing %3")
                       .arg(remote.size())
                       .arg(merged.size())
                       .arg(toPush.size()));
    } catch (const std::exception &error) {
        problem = errorMessage(error);
    }
    if (!problem.isEmpty()) {
        debugPrint(QStringLiteral("[AiChatSync] pull failed: ") + problem);
    }
}

void AiChatConversationsSync::queuePush(QList<AiChatConversation> conversations)
{
    if (m_paused || signedInUserId().isEmpty()) {
        return;
    }
    m_pending = std::move(conversations);
    if (!m_pushRunning) {
        fireAndForget(runPushLoop(), QStringLiteral("AiChatSync push"));
    }
}

Task<> AiChatConversationsSync::runPushLoop()
{
    m_pushRunning = true;
    DeviceRegistrationService &devices = deviceRegistrations();
    const QString deviceId = devices.getDeviceId();
    while (m_pending) {
        QList<AiChatConversation> list = std::move(*m_pending);
        m_pending.reset();
        QString problem;
        try {
            auto pushing = m_remote.push(std::move(list), deviceId);
            co_await pushing;
        } catch (const std::exception &error) {
            problem = errorMessage(error);
        }
        if (!problem.isEmpty()) {
            debugPrint(QStringLiteral("[AiChatSync] push failed: ") + problem);
            break;
        }
    }
    m_pushRunning = false;
}
