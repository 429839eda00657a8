#pragma once

#include "features/ai_chat/domain/ai_chat_conversation.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class Clock;
class PreferenceStore;

struct AiChatConversationsStoreDeps
{
    PreferenceStore *prefs = nullptr;
    const Clock *clock = nullptr;
};

// The user's assistant conversations on the device, tombstones included, new ones first.
// The whole list is written after every change and handed to the change hook (sync).
//
// Stand-in: loading, the cap, the tombstones, the sync hook and `applyRemote` are the
// store's own; of the editing operations only starting a conversation, appending a
// message and deleting are here, and the selection is just the current id.
class AiChatConversationsStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("ai_chat_conversations_v1");
    static constexpr int kCap = 50;
    using ChangeHook = std::function<void(QList<AiChatConversation>)>;

    AiChatConversationsStore();
    explicit AiChatConversationsStore(AiChatConversationsStoreDeps deps, QObject *parent = nullptr);

    // Live conversations, the most recently updated first.
    QList<AiChatConversation> conversations() const;
    // Every conversation, tombstones included, in list order.
    QList<AiChatConversation> allRaw() const { return m_all; }
    std::optional<AiChatConversation> current() const;
    bool isInitialized() const { return m_initialized; }

    // Loads the stored list once; an unreadable value starts empty.
    QCoro::Task<> initialize();
    // Drops everything and loads the current user's list.
    QCoro::Task<> reload();

    AiChatConversation startConversation();
    // Appends to the current conversation; the first user message names it.
    QCoro::Task<> appendMessage(AiChatMessagePtr message);
    // Marks it deleted (deletion and update time now); an unknown or deleted id does nothing.
    QCoro::Task<> deleteConversation(QString id);

    // Takes a merged list from sync: capped, written, announced; the hook is not called.
    void applyRemote(QList<AiChatConversation> conversations);
    void setChangeHook(ChangeHook hook) { m_hook = std::move(hook); }

    static QString titleFrom(const QString &content);

Q_SIGNALS:
    void changed();

private:
    void enforceCap();
    void persistOnly();
    QCoro::Task<> persist();
    QString newId();

    PreferenceStore &m_prefs;
    const Clock &m_clock;
    QList<AiChatConversation> m_all;
    std::optional<QString> m_currentId;
    bool m_initialized = false;
    ChangeHook m_hook;
    qint64 m_lastIdUs = 0;
};
