/*
 * Runs the panel's turns: input becomes a question in the store, the conversation goes to the
 * service, and streamed events update the pending row until the reply or an error sentence is
 * stored. The public methods check their preconditions and start a coroutine of AiChatPanelTurn,
 * which calls back into beginTurn, showStreamed, showTool and endTurn. Messages live in the store,
 * while the controller holds only the state of the turn, the input and the voice capture. The
 * store's change signal is passed on as the controller's own, so a view needs to listen to one
 * object.
 */
#include "features/ai_chat/application/ai_chat_panel_controller.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "features/ai_chat/application/voice_input_controller.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QCoroSignal>

// The turn's steps, each a coroutine taking what it needs by value: the panel may close
// during any wait, so every step checks `panel` before it touches the panel's state, while
// the store's writes go ahead regardless.
class AiChatPanelTurn
{
public:
    using Panel = QPointer<AiChatPanelController>;

    // What a turn keeps while the panel may go away.
    struct Inputs
    {
        // The store pointer empties itself when the store is destroyed, so it is checked before
        // use.
        QPointer<AiChatConversationsStore> store;
        // Shared ownership keeps the service alive for a request that outlasts the panel.
        std::shared_ptr<AiChatService> service;
        std::optional<ScreenChatContext> context;
        // A plain pointer with no such guard: the clock must outlive every turn, since it is still
        // used for a reply that comes after the panel closed.
        const Clock *clock = nullptr;
    };

    static Inputs inputsOf(AiChatPanelController &panel) { return Inputs{panel.m_store, panel.m_service, panel.m_context, &panel.m_clock}; }

    static Task<> open(Panel panel, QPointer<AiChatConversationsStore> store, QString prompt)
    {
        // The store also signals ordinary edits, so each wake-up checks again whether the load has
        // finished, and whether the store still exists.
        while (store && !store->isInitialized()) {
            co_await qCoro(store.data(), &AiChatConversationsStore::changed);
        }
        if (!panel || !store) {
            co_return;
        }
        if (!prompt.isEmpty()) {
            const std::optional<AiChatConversation> current = store->current();
            // An empty current conversation is reused for the prompt; one with messages is left
            // alone and a new one started.
            if (!current || !current->messages.isEmpty()) {
                store->startConversation();
            }
            // send() reads the input, so the prompt has to be put there first.
            panel->replaceInput(prompt);
            panel->send();
        } else {
            store->ensureCurrent();
        }
        // The calls above emit signals, and a handler may have closed the panel, hence the second
        // check.
        if (panel) {
            Q_EMIT panel->jumpToBottomRequested();
        }
    }

    static Task<> send(Panel panel, Inputs inputs, QString text)
    {
        if (!inputs.store) {
            co_return;
        }
        // Must come before the append, which does nothing when no conversation is current.
        inputs.store->ensureCurrent();
        const AiChatMessagePtr question = AiChatMessage::user(text, *inputs.clock);
        auto appending = inputs.store->appendMessage(question);
        co_await appending;
        if (!panel) {
            co_return;
        }
        // Cleared only after the question is written: if the write throws, the coroutine ends
        // here, the typed text stays and no request is made.
        panel->replaceInput(QString());
        auto turn = run(panel, inputs);
        co_await turn;
    }

    static Task<> retry(Panel panel, Inputs inputs, AiChatMessagePtr error)
    {
        if (!inputs.store) {
            co_return;
        }
        // The error goes before the turn starts, because run() sends whatever messages the
        // conversation then holds.
        auto removing = inputs.store->removeMessage(error);
        co_await removing;
        if (!panel) {
            co_return;
        }
        auto turn = run(panel, inputs);
        co_await turn;
    }

    // One request and its reply for the conversation current now; the reply is written
    // to that conversation whichever is current when it comes.
    static Task<> run(Panel panel, Inputs inputs)
    {
        if (!panel || !inputs.store) {
            co_return;
        }
        panel->beginTurn();
        // Id and messages are fixed here for the whole turn. The user may switch or start
        // conversations while it runs, and the reply, as well as the second request below, still
        // belongs to this one.
        const std::optional<AiChatConversation> current = inputs.store->current();
        const QString conversationId = current ? current->id : QString();
        const QList<AiChatMessagePtr> messages = current ? current->messages : QList<AiChatMessagePtr>();
        QString raw;
        bool done = false;
        std::exception_ptr failure;
        try {
            ValueStream<AiChatStreamEvent> stream = inputs.service->sendStream(inputs.context, messages);
            while (true) {
                auto next = stream.next();
                std::optional<AiChatStreamEvent> event = co_await next;
                if (!event) {
                    break;
                }
                if (const auto *delta = std::get_if<AiChatDelta>(&*event)) {
                    // Deltas are pieces; the full text so far is kept because showStreamed works
                    // on the whole reply, and because a non-empty text rules out the second
                    // request below.
                    raw += delta->text;
                    // With the panel gone the stream is cancelled and nothing is stored, not even
                    // the text received so far.
                    if (!panel) {
                        stream.cancel();
                        co_return;
                    }
                    panel->showStreamed(raw);
                } else if (const auto *tool = std::get_if<AiChatToolStatus>(&*event)) {
                    if (!panel) {
                        stream.cancel();
                        co_return;
                    }
                    panel->showTool(tool->label, tool->phase);
                } else {
                    // Unlike the two cases above, this one does not look at the panel: a finished
                    // reply is written even when the panel has closed.
                    done = true;
                    auto committing = commit(panel, inputs, conversationId, std::get<AiChatStreamDone>(*event).result, true);
                    co_await committing;
                }
            }
            // The stream ended without its end event. Text that did arrive is turned into a result
            // and stored as a normal reply.
            if (!done && panel && panel->m_sending) {
                if (raw.isEmpty()) {
                    // A stream that ends without a word or its end event failed to answer.
                    throw StateError(AiChatService::kUnavailableMessage);
                }
                auto committing = commit(panel, inputs, conversationId, AiChatService::finalizeRaw(raw), true);
                co_await committing;
            }
        } catch (...) {
            // The exception is only kept here, since co_await is not allowed inside a catch block;
            // the handling that has to wait follows after it.
            failure = std::current_exception();
        }
        if (!failure) {
            co_return;
        }
        // Some of the reply was already shown, so it is not asked for again: the error sentence is
        // stored and the partial text is dropped when the turn ends.
        if (!raw.isEmpty()) {
            auto ending = commitError(panel, inputs, conversationId, failure);
            co_await ending;
            co_return;
        }
        // Nothing came: ask once more for the whole reply at once; only its failure shows.
        std::optional<AiChatResult> result;
        try {
            auto asking = inputs.service->send(inputs.context, messages);
            result = co_await asking;
        } catch (...) {
            // Replaces the stream's failure, so the sentence shown describes the second request.
            failure = std::current_exception();
        }
        if (result) {
            auto committing = commit(panel, inputs, conversationId, *result, true);
            co_await committing;
        } else {
            auto ending = commitError(panel, inputs, conversationId, failure);
            co_await ending;
        }
    }

    static Task<> commit(Panel panel, Inputs inputs, QString conversationId, AiChatResult result, bool snap)
    {
        auto committing = commitMessage(panel, inputs, conversationId, result.toAssistantMessage(*inputs.clock), snap);
        co_await committing;
    }

    static Task<> commitError(Panel panel, Inputs inputs, QString conversationId, std::exception_ptr error)
    {
        // The stored message holds the ready sentence rather than the error itself, which is why
        // aiChatErrorCanRetry later has only wording to go by.
        const AiChatErrorNotice notice = aiChatErrorNotice(error);
        debugPrint(QStringLiteral("[AiChatPanel] turn failed: ") + notice.message);
        auto committing = commitMessage(panel, inputs, conversationId, AiChatMessage::error(notice.message, *inputs.clock), false);
        co_await committing;
    }

    // The turn's last message: the pending row goes in the same refresh in which the
    // message shows, and the panel is free again once it is written.
    static Task<> commitMessage(Panel panel, Inputs inputs, QString conversationId, AiChatMessagePtr message, bool snap)
    {
        if (panel) {
            // Set before the write because the store updates its memory and signals during it; set
            // later, the pending row and the finished message could show together.
            panel->m_replyCommitted = true;
        }
        if (inputs.store) {
            try {
                auto writing = inputs.store->appendMessageTo(conversationId, message);
                co_await writing;
            } catch (const std::exception &error) {
                // A failed write is logged and not passed on, so that endTurn below still runs;
                // otherwise m_sending would stay true and the input stay disabled.
                debugPrint(QStringLiteral("[AiChatPanel] the reply was not written: ") + errorMessage(error));
            }
        }
        if (!panel) {
            co_return;
        }
        panel->endTurn();
        if (snap) {
            Q_EMIT panel->snapToBottomRequested();
        }
    }

    static Task<> stopVoice(Panel panel, QPointer<VoiceInputController> voice)
    {
        QString transcript;
        // When the voice controller has been destroyed the transcript stays empty: listening ends
        // and nothing is sent.
        if (voice) {
            auto stopping = voice->stop();
            transcript = (co_await stopping).trimmed();
        }
        if (!panel) {
            co_return;
        }
        // Disconnected before the reset, so that a late update cannot overwrite the resting level
        // of 1.
        QObject::disconnect(panel->m_voiceUpdates);
        panel->m_listening = false;
        panel->m_voiceLevel = 1;
        Q_EMIT panel->changed();
        if (!transcript.isEmpty()) {
            panel->replaceInput(transcript);
            panel->send();
        }
    }
};

// deps.store must not be null: it is connected here and used unchecked by title() and messages().
// The store is not owned, and the clock is kept as a reference, so both must outlive the
// controller.
AiChatPanelController::AiChatPanelController(
    std::optional<ScreenChatContext> context, QString initialPrompt, AiChatPanelDeps deps, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_initialPrompt(std::move(initialPrompt))
    , m_store(deps.store)
    , m_service(deps.service ? std::move(deps.service) : std::make_shared<AiChatService>())
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_replies(std::move(deps.replies))
{
    connect(m_store, &AiChatConversationsStore::changed, this, &AiChatPanelController::changed);
}

AiChatPanelController::~AiChatPanelController()
{
    QObject::disconnect(m_voiceUpdates);
}

void AiChatPanelController::open()
{
    // Trimmed here, so a prompt of blanks counts as none and open() merely makes sure a
    // conversation is current.
    fireAndForget(AiChatPanelTurn::open(this, m_store, m_initialPrompt.trimmed()), QStringLiteral("AiChatPanel open"));
}

QString AiChatPanelController::hint() const
{
    return m_context && !m_context->hint.isEmpty() ? m_context->hint : kDefaultHint;
}

QString AiChatPanelController::title() const
{
    const std::optional<AiChatConversation> current = m_store->current();
    return current && !current->messages.isEmpty() ? current->title : kDefaultTitle;
}

bool AiChatPanelController::isTypingFocus(double keyboardInset) const
{
    return keyboardInset > 0 && !m_listening && !m_sending && m_hasText && messages().isEmpty();
}

QList<AiChatMessagePtr> AiChatPanelController::messages() const
{
    const std::optional<AiChatConversation> current = m_store->current();
    return current ? current->messages : QList<AiChatMessagePtr>();
}

// The order of the checks matters. The streamed text is still set while the reply is being
// written, so committing is tested before streaming, and text wins over a running tool. A streamed
// text that is empty, as when the reply begins with "[[", does not count as streaming yet.
AiChatTurnState AiChatPanelController::state() const
{
    if (!m_sending) {
        return messages().isEmpty() ? AiChatTurnState::empty : AiChatTurnState::idle;
    }
    if (m_replyCommitted) {
        return AiChatTurnState::committing;
    }
    if (m_streamText && !m_streamText->isEmpty()) {
        return AiChatTurnState::streaming;
    }
    return m_activeTools.isEmpty() ? AiChatTurnState::waiting : AiChatTurnState::working;
}

std::optional<QString> AiChatPanelController::toolLabel() const
{
    // Labels are appended as tools start, so the last one is the newest still running.
    return m_activeTools.isEmpty() ? std::nullopt : std::optional<QString>(m_activeTools.last());
}

void AiChatPanelController::setInput(const QString &text)
{
    m_input = text;
    const bool hasText = !text.trimmed().isEmpty();
    // Signals only when the input turns from blank to non-blank or back, not on every key; the
    // link chip below is looked at on every edit.
    if (hasText != m_hasText) {
        m_hasText = hasText;
        Q_EMIT changed();
    }
    updateYoutubeChip();
}

void AiChatPanelController::replaceInput(const QString &text)
{
    // Stored before the signal, so a handler that reads input() sees the new text. Edits made by
    // the view go to setInput directly and are not echoed back through inputReplaced.
    setInput(text);
    Q_EMIT inputReplaced(text);
}

void AiChatPanelController::send()
{
    const QString text = m_input.trimmed();
    // The input is not cleared here but by the turn, once the question is stored.
    if (text.isEmpty() || m_sending) {
        return;
    }
    fireAndForget(AiChatPanelTurn::send(this, AiChatPanelTurn::inputsOf(*this), text), QStringLiteral("AiChatPanel send"));
}

void AiChatPanelController::pick(const QString &prompt)
{
    replaceInput(prompt);
    send();
}

void AiChatPanelController::retryLast(AiChatMessagePtr error)
{
    if (m_sending) {
        return;
    }
    fireAndForget(AiChatPanelTurn::retry(this, AiChatPanelTurn::inputsOf(*this), std::move(error)), QStringLiteral("AiChatPanel retry"));
}

void AiChatPanelController::newConversation()
{
    // A running turn is not disturbed, as it took its conversation's id when it began.
    m_store->startConversation();
    Q_EMIT changed();
}

// Clears what the last turn left and puts the panel in the waiting state. The turn that called it
// must end in endTurn, which commitMessage takes care of while the panel exists.
void AiChatPanelController::beginTurn()
{
    m_sending = true;
    m_replyCommitted = false;
    m_streamText.reset();
    m_sectionsPending = false;
    m_streamProposal.reset();
    m_activeTools.clear();
    Q_EMIT changed();
    Q_EMIT jumpToBottomRequested();
}

void AiChatPanelController::showStreamed(const QString &raw)
{
    // From the first "[[" on, the reply is block markup and is hidden: "Grace is free. [[x" shows
    // "Grace is free." and sets m_sectionsPending. A lone "[" at the end of a delta is shown until
    // the next one completes the pair.
    const qsizetype cut = raw.indexOf(QLatin1String("[["));
    QString shown = cut < 0 ? raw : raw.left(cut);
    qsizetype end = shown.size();
    // Only the end is trimmed, so blanks at the start of the reply stay.
    while (end > 0 && shown.at(end - 1).isSpace()) {
        --end;
    }
    shown.truncate(end);
    m_streamText = shown;
    m_sectionsPending = cut >= 0;
    // Gets the whole raw text, since the proposal lies in the part cut from the display.
    m_streamProposal = cut >= 0 ? AiChatFeatureProposal::partial(raw) : std::nullopt;
    Q_EMIT changed();
    Q_EMIT jumpToBottomRequested();
}

void AiChatPanelController::showTool(const QString &label, const QString &phase)
{
    if (phase == QLatin1String("start")) {
        m_activeTools.append(label);
    } else {
        // A phase other than "start" ends the tool. One entry is removed per call, so a label
        // started twice needs two ends; a label that is not in the list changes nothing.
        m_activeTools.removeOne(label);
    }
    Q_EMIT changed();
    Q_EMIT jumpToBottomRequested();
}

// Returns the panel to idle and enables the input. m_replyCommitted stays true until the next
// beginTurn; state() ignores it while nothing is being sent.
void AiChatPanelController::endTurn()
{
    m_sending = false;
    m_streamText.reset();
    m_sectionsPending = false;
    m_streamProposal.reset();
    m_activeTools.clear();
    Q_EMIT changed();
}

void AiChatPanelController::listen(VoiceInputController *voice)
{
    if (!voice) {
        return;
    }
    // Drops the link to an earlier capture, so that only the new one reports here.
    QObject::disconnect(m_voiceUpdates);
    m_voice = voice;
    m_listening = true;
    m_voiceUpdates = connect(voice, &VoiceInputController::changed, this, &AiChatPanelController::onVoiceUpdate);
    // Shows the capture's present level and transcript at once instead of waiting for its next
    // change.
    onVoiceUpdate();
}

void AiChatPanelController::onVoiceUpdate()
{
    if (!m_voice) {
        return;
    }
    // Moves a level of 0 to 1 into 0.4 to 1, so silence still gives a visible size: 0 becomes 0.4
    // and 0.5 becomes 0.7.
    m_voiceLevel = m_voice->level() * 0.6 + 0.4;
    m_voiceTranscript = m_voice->transcript();
    Q_EMIT changed();
}

void AiChatPanelController::stopVoice()
{
    // Listening stays on until the capture has stopped, so updates that come meanwhile are still
    // shown.
    fireAndForget(AiChatPanelTurn::stopVoice(this, m_voice), QStringLiteral("AiChatPanel voice"));
}

void AiChatPanelController::setConnecting(std::optional<AiChatConnecting> connecting)
{
    // Setting an equal value is silent, so clearing an animation that is already cleared causes no
    // refresh.
    if (connecting == m_connecting) {
        return;
    }
    m_connecting = std::move(connecting);
    Q_EMIT changed();
}
