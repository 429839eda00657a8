#pragma once

#include "features/ai_chat/application/ai_chat_service.h"
#include "features/ai_chat/domain/ai_chat_feature_proposal.h"
#include "features/ai_chat/domain/screen_chat_context.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class AiChatConversationsStore;
class Clock;
class VoiceInputController;

// Where a turn stands, as the panel shows it: no conversation yet (the empty state),
// nothing in flight, waiting for the first words (typing indicator), a backend tool
// running before any words (the tool line), the reply streaming (the streaming bubble),
// or the finished reply being written (no pending row).
enum class AiChatTurnState { empty, idle, waiting, working, streaming, committing };

// A link the assistant has just made, played as the connection animation over the
// message area: the proposal's from text, the from passage's id and its to text.
struct AiChatConnecting
{
    QString fromLabel;
    QString fromPassageId;
    QString toLabel;

    bool operator==(const AiChatConnecting &) const = default;
};

struct AiChatPanelDeps
{
    // The one conversations store (required).
    AiChatConversationsStore *store = nullptr;
    // The chat client of this panel; a new one over the process's backend when null.
    std::shared_ptr<AiChatService> service;
    const Clock *clock = nullptr;
};

// The study assistant's panel state: what the user types becomes a turn against the
// assistant, the reply streams into the pending row and is then written to the
// conversation the turn was sent from. One turn at a time; new chat and the conversation
// list stay usable during it. The panel that owns the controller destroys it when it
// closes: a turn still streaming then cancels at its next event and commits nothing,
// while a finished reply or an error that arrives afterwards is still written.
class AiChatPanelController : public QObject
{
    Q_OBJECT

public:
    static inline const QString kDefaultHint = QStringLiteral("Ask the study assistant…");
    static inline const QString kDefaultTitle = QStringLiteral("Study Assistant");

    AiChatPanelController(
        std::optional<ScreenChatContext> context, QString initialPrompt, AiChatPanelDeps deps = {}, QObject *parent = nullptr);
    ~AiChatPanelController() override;

    // The opening steps: waits for the store's first load, then sends a non-blank initial
    // prompt (in a new conversation unless the current one is empty) or makes sure a
    // conversation is current. The view calls it once it is shown.
    void open();

    AiChatConversationsStore &store() const { return *m_store; }
    const std::optional<ScreenChatContext> &screenContext() const { return m_context; }
    // The input's placeholder: the screen's hint, else kDefaultHint.
    QString hint() const;
    // The current conversation's title, kDefaultTitle while it has no messages.
    QString title() const;
    // The current conversation's messages, oldest first.
    QList<AiChatMessagePtr> messages() const;

    AiChatTurnState state() const;
    bool isSending() const { return m_sending; }
    bool isReplyCommitted() const { return m_replyCommitted; }
    // A reply is pending: the list shows its extra last row.
    bool isStreaming() const { return m_sending && !m_replyCommitted; }
    // The streamed reply up to its first "[[", trailing blanks removed; none before the
    // first delta.
    const std::optional<QString> &streamText() const { return m_streamText; }
    // The streamed reply already holds a block opener: its sections are on their way.
    bool sectionsPending() const { return m_sectionsPending; }
    const std::optional<AiChatFeatureProposal> &streamProposal() const { return m_streamProposal; }
    // The most recently started tool still running.
    std::optional<QString> toolLabel() const;
    const QStringList &activeTools() const { return m_activeTools; }

    // The input line's text, as the view edits it.
    const QString &input() const { return m_input; }
    bool hasText() const { return m_hasText; }
    bool isInputEnabled() const { return !m_sending; }
    // The panel gives its height to the input and the suggestions: an on-screen keyboard
    // is up (keyboardInset above 0), the conversation is empty, nothing is sent or heard,
    // and the input holds text. A desktop window has no such keyboard, so there it never
    // holds.
    bool isTypingFocus(double keyboardInset) const;
    void setInput(const QString &text);

    // Sends the trimmed input as a question and runs a turn; nothing while sending or
    // with blank input (which stays).
    void send();
    // Drops that error message and asks again; nothing while sending.
    void retryLast(AiChatMessagePtr error);
    // A new, current conversation; also while a turn runs.
    void newConversation();

    // The listening mode, over a capture started elsewhere: the body shows the level and
    // the transcript until stopVoice.
    void listen(VoiceInputController *voice);
    bool isListening() const { return m_listening; }
    // The voice panel's level: the input level × 0.6 + 0.4, 1 when not listening.
    double voiceLevel() const { return m_voiceLevel; }
    const QString &voiceTranscript() const { return m_voiceTranscript; }
    // Ends the capture; a non-blank transcript (trimmed) goes into the input and is sent.
    void stopVoice();

    // The connection animation over the message area while set; the animation's end
    // clears it.
    const std::optional<AiChatConnecting> &connecting() const { return m_connecting; }

    // The choices of the cards under a reply, by their words ("yes", "no", "discuss",
    // "open_map", ...). Each reports its word; carrying them out belongs to the reply
    // actions.
    void onProposalAction(AiChatMessagePtr message, const QString &word);
    void onFeatureProposalAction(AiChatMessagePtr message, const QString &word);
    void onFollowupAction(AiChatMessagePtr message, const QString &word);
    void setConnecting(std::optional<AiChatConnecting> connecting);

Q_SIGNALS:
    // Anything shown changed (the store's changes included).
    void changed();
    // The controller replaced the input's text (the initial prompt, a send, the transcript).
    void inputReplaced(const QString &text);
    // A card's choice: "proposal", "feature" or "followup" and its word.
    void replyActionChosen(AiChatMessagePtr message, const QString &card, const QString &word);
    // After the next frame, animate the list to its end.
    void jumpToBottomRequested();
    // After the next frame jump to the end, and once more after the frame after it.
    void snapToBottomRequested();

private:
    friend class AiChatPanelTurn;

    void replaceInput(const QString &text);
    void beginTurn();
    void showStreamed(const QString &raw);
    void showTool(const QString &label, const QString &phase);
    void endTurn();
    void onVoiceUpdate();

    std::optional<ScreenChatContext> m_context;
    QString m_initialPrompt;
    AiChatConversationsStore *m_store;
    std::shared_ptr<AiChatService> m_service;
    const Clock &m_clock;

    QString m_input;
    bool m_hasText = false;
    bool m_sending = false;
    bool m_replyCommitted = false;
    std::optional<QString> m_streamText;
    bool m_sectionsPending = false;
    std::optional<AiChatFeatureProposal> m_streamProposal;
    QStringList m_activeTools;
    bool m_listening = false;
    QPointer<VoiceInputController> m_voice;
    QMetaObject::Connection m_voiceUpdates;
    double m_voiceLevel = 1;
    QString m_voiceTranscript;
    std::optional<AiChatConnecting> m_connecting;
};
