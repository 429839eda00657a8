#pragma once

#include "features/ai_chat/application/ai_chat_proposal_executor.h"
#include "features/ai_chat/application/ai_chat_service.h"
#include "features/ai_chat/application/sermon_suggestions.h"
#include "features/ai_chat/domain/ai_chat_feature_proposal.h"
#include "features/journal/application/journal_store.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "models/screen_chat_context.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AiChatConversationsStore;
class Clock;
class Scheduler;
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

// What the reply actions reach beyond the conversation. The panel gives the app's own; a
// missing one makes its action do nothing (a failing link, an empty text).
struct AiChatReplyDeps
{
    // Links an accepted proposal's passages in the user's studies (AiChatProposalExecutor).
    std::function<Task<AiChatProposalOutcome>(AiChatProposal)> executeProposal;
    // The topic scan flow over the definition and the name: the id of the topic it saved,
    // none when it was left without saving.
    std::function<Task<std::optional<QString>>(QString definition, QString name)> runTopicScan;
    std::function<void(ReferenceWeightArgs)> openReferenceWeight;
    // One verse (first == last) or a range, cleaned of USFM; throws when it cannot load.
    std::function<Task<QString>(QString translationId, QString bookId, int chapter, int first, int last)> verseText;
    // The reader's translation.
    std::function<QString()> translationId;
    // Closes the panel's host, then pushes the location (the router is taken first).
    std::function<void(QString location)> openInApp;
    JournalStore *journal = nullptr;
    // Makes a video entry for the link and starts its ingest; default startJournalYoutubeEntry.
    std::function<Task<JournalEntry>(QString url, std::optional<QString> title)> startJournalEntry;
    // The suggested-sermon pool (SuggestedSermonsLoader); none leaves the strip hidden.
    std::function<Task<QList<SuggestedSermon>>()> loadSermonPool;
    // The ingest watch's timers; default Scheduler::system().
    Scheduler *scheduler = nullptr;
};

struct AiChatPanelDeps
{
    // The one conversations store (required).
    AiChatConversationsStore *store = nullptr;
    // The chat client of this panel; a new one over the process's backend when null.
    std::shared_ptr<AiChatService> service;
    const Clock *clock = nullptr;
    AiChatReplyDeps replies = {};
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
    // A starter's prompt: put into the input and sent at once.
    void pick(const QString &prompt);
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

    // The choices of the cards under a reply, by their words (ai_chat_reply_actions.cpp).
    // A card is resolved in the store before anything else happens, except "analyze" and
    // "open_map", which leave it open, and a topic scan's "yes", resolved only once the
    // scan saved a topic.
    void onProposalAction(AiChatMessagePtr message, const QString &word);
    void onFeatureProposalAction(AiChatMessagePtr message, const QString &word);
    void onFollowupAction(AiChatMessagePtr message, const QString &word);
    void setConnecting(std::optional<AiChatConnecting> connecting);
    // The connection animation ended.
    void onConnectionDone() { setConnecting(std::nullopt); }
    // Closes the host and opens the passage's reference map with its entry animation.
    void navigateToConnection(const QString &passageId);

    // The first link of the text ("https?://\S+", its trailing ) ] . , ; : ! ? ' " run
    // stripped) that names a YouTube video; none when no link does.
    static std::optional<QString> firstYoutubeUrl(const QString &text);
    // The link the chip above the input offers to summarise; none hides it.
    const std::optional<QString> &youtubeUrl() const { return m_youtubeUrl; }
    // The chip's close: that link is not offered again until another was dismissed.
    void dismissYoutubeChip();
    // "Summarize": the input cleared and the link's journal entry started; nothing while a
    // turn runs.
    void onYoutubeChipTap();
    // Makes the link's journal entry, says so in the chat, watches its ingest and opens it.
    void startChatJournalIngest(const QString &url, const std::optional<QString> &title = std::nullopt);

    // Starts loading the sermon pool once; only a non-empty list is kept.
    void loadSermonPool();
    // At the start of every build: the strip's suggestions made again only when the key
    // (conversation, message count, pool size, journal entries, dismissed links, UTC day)
    // changed.
    void refreshSermonSuggestion();
    const QList<SermonSuggestion> &sermonSuggestions() const { return m_sermonSuggestions; }
    const QString &sermonKey() const { return m_sermonKey; }
    void onSermonAccept(const SermonSuggestion &suggestion);
    void onSermonDismiss(const SermonSuggestion &suggestion);
    // The seed of the strip's shuffle: FNV-1a of the conversation id's UTF-8 XOR
    // (day × 16777619), in 31 bits.
    static qint64 sermonSeed(const QString &conversationId, qint64 day);

Q_SIGNALS:
    // Anything shown changed (the store's changes included).
    void changed();
    // The controller replaced the input's text (the initial prompt, a send, the transcript).
    void inputReplaced(const QString &text);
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
    void updateYoutubeChip();
    void appendNotice(AiChatMessagePtr message);
    static Task<> runProposalAction(QPointer<AiChatPanelController> self, AiChatMessagePtr message, QString word);
    static Task<> executeProposal(QPointer<AiChatPanelController> self, AiChatProposal proposal);
    static Task<> analyzeProposalConnection(QPointer<AiChatPanelController> self, AiChatProposal proposal);
    static Task<> runFollowupAction(QPointer<AiChatPanelController> self, AiChatMessagePtr message, QString word);
    static Task<> runFeatureProposalAction(QPointer<AiChatPanelController> self, AiChatMessagePtr message, QString word);
    static Task<> runChatJournalIngest(QPointer<AiChatPanelController> self, QString url, std::optional<QString> title);
    static Task<> runLoadSermonPool(QPointer<AiChatPanelController> self);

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

    AiChatReplyDeps m_replies;
    std::optional<QString> m_youtubeUrl;
    std::optional<QString> m_dismissedYoutubeUrl;
    bool m_sermonPoolRequested = false;
    std::optional<QList<SuggestedSermon>> m_sermonPool;
    QList<SermonSuggestion> m_sermonSuggestions;
    QSet<QString> m_dismissedSermonUrls;
    QString m_sermonKey;
};
