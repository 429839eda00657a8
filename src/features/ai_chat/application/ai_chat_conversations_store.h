#pragma once

#include "features/ai_chat/domain/ai_chat_conversation.h"
#include "utils/task.h"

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

// The user's assistant conversations on the device, tombstones included, new ones first,
// and which one is current (never stored: after a start nothing is current). The whole
// list is written under the user's "ai_chat_conversations_v1" after every change and then
// handed to the change hook (sync). Edits change memory first and then wait for the
// write, so a second edit made meanwhile already sees the first; a failing write reaches
// the caller, and that edit notifies nobody.
class AiChatConversationsStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("ai_chat_conversations_v1");
    static constexpr int kCap = 50;
    static constexpr int kTitleLength = 40;
    using ChangeHook = std::function<void(QList<AiChatConversation>)>;

    AiChatConversationsStore();
    explicit AiChatConversationsStore(AiChatConversationsStoreDeps deps, QObject *parent = nullptr);

    // Live conversations, the most recently updated first.
    QList<AiChatConversation> conversations() const;
    // Every conversation, tombstones included, in list order.
    QList<AiChatConversation> allRaw() const { return m_all; }
    // The selected conversation while it exists and is not deleted.
    std::optional<AiChatConversation> current() const;
    std::optional<QString> currentId() const { return m_currentId; }
    bool isInitialized() const { return m_initialized; }

    // Loads the stored list once; an unreadable value starts empty (and is kept aside).
    // Conversations made before it finished stay first and win by id.
    Task<> initialize();
    // Drops everything, the selection too, and loads the current user's list.
    Task<> reload();

    // A new "New chat" first in the list and current; its write is not awaited.
    AiChatConversation startConversation();
    // The current conversation, or a new one.
    AiChatConversation ensureCurrent();
    // Makes the id current (a tombstone's or an unknown id leaves `current` none);
    // notifies unless it already was. Nothing is written.
    void selectConversation(const QString &id);

    // Appends to the current conversation; nothing without one.
    Task<> appendMessage(AiChatMessagePtr message);
    // Appends to that conversation; nothing for an unknown or deleted id. The first
    // message names an empty conversation when it is the user's.
    Task<> appendMessageTo(QString conversationId, AiChatMessagePtr message);
    // In the current conversation, puts `replacement` in the place of the message that is
    // `old` itself (not an equal one); nothing when it is not there.
    Task<> updateMessage(AiChatMessagePtr old, AiChatMessagePtr replacement);
    // Takes that very message out of the current conversation; nothing when it is not there.
    Task<> removeMessage(AiChatMessagePtr message);
    // Marks it deleted (deletion and update time now) and clears the selection when it was
    // current; an unknown or deleted id writes nothing and notifies nobody.
    Task<> deleteConversation(QString id);

    // Takes a merged list from sync: capped, written, announced; the hook is not called
    // and the selection stays.
    void applyRemote(QList<AiChatConversation> conversations);
    void setChangeHook(ChangeHook hook) { m_hook = std::move(hook); }

    // Blanks collapsed and trimmed; "New chat" when empty, else at most 40 UTF-16 units
    // with "…" after a cut.
    static QString titleFrom(const QString &content);

Q_SIGNALS:
    void changed();

private:
    qsizetype liveIndexOf(const std::optional<QString> &id) const;
    // Writes, then notifies: the ending of every awaited edit.
    Task<> persistAndNotify();
    void enforceCap();
    void persistOnly();
    Task<> persist();
    QString newId();

    PreferenceStore &m_prefs;
    const Clock &m_clock;
    QList<AiChatConversation> m_all;
    std::optional<QString> m_currentId;
    bool m_initialized = false;
    ChangeHook m_hook;
    qint64 m_lastIdUs = 0;
};
