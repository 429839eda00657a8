#pragma once

#include "features/ai_chat/application/ai_chat_panel_controller.h"
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"
#include "features/ai_chat/presentation/widgets/ai_chat_empty_state.h"
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"
#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"
#include "models/screen_chat_context.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AiChatConversationsStore;
class AiChatInput;
class AiChatMessageList;
class AiChatSermonStrip;
class AiChatYoutubeChip;
class AiChatService;
class AiChatVoicePanel;
class ElidedTextLabel;
class QAbstractButton;
class TickerProvider;

// The grab handle of the assistant's sheet: a 36 × 4 bar with round ends in the border
// colour, 10 px under the top and 4 above the header.
class AiChatSheetHandle : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatSheetHandle(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(36, 18); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The panel's header: a sparkle, the title (15 px bold, cut with an ellipsis) and the
// "Past chats" (shown once it has an action), "New chat" and "Close" buttons. Close runs
// `onClose`, or without one pops the top route of the nearest navigator when it allows it.
class AiChatSheetHeader : public QWidget
{
    Q_OBJECT

public:
    AiChatSheetHeader(
        std::function<void()> newChat, std::function<void()> history, std::function<void()> onClose, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QAbstractButton *historyButton() const { return m_history; }
    QAbstractButton *newChatButton() const { return m_newChat; }
    QAbstractButton *closeButton() const { return m_close; }

private:
    ElidedTextLabel *m_title;
    QAbstractButton *m_history;
    QAbstractButton *m_newChat;
    QAbstractButton *m_close;
};

struct AiChatPanelOptions
{
    std::optional<ScreenChatContext> screenContext;
    // Hosted in a bottom sheet: the grab handle above the header.
    bool showHandle = false;
    // How the host closes the panel; none pops the top route.
    std::function<void()> onClose;
    // Sent once as soon as the panel has opened.
    QString initialPrompt;
    // Tests: the store and client (the process's store and a new client when null).
    AiChatConversationsStore *store = nullptr;
    std::shared_ptr<AiChatService> service;
    TickerProvider *ticker = nullptr;
    // Tests: what the reply actions reach; each one left out is the app's own.
    AiChatReplyDeps replies;
    // The library search above the input (its onClose is the panel's); tests give their
    // own search, scheduler and router.
    AiChatSuggestionsOptions suggestions;
    // What the analysis chips under a reply run; each launch left out is the Analyze tab's
    // own, over the app's stores and sheets.
    AiChatInsightLaunches insights;
    // Whose topics the chips offer; default the app's study store.
    BibleStudyStore *study = nullptr;
};

// The study assistant in one view, whichever host shows it: the header, the conversation
// with the reply in progress, and the input bar. Its state is an AiChatPanelController,
// which lives and dies with it.
class AiChatPanel : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatPanel(AiChatPanelOptions options, QWidget *parent = nullptr);
    ~AiChatPanel() override;

    AiChatPanelController &controller() const { return *m_controller; }
    AiChatSheetHeader *header() const { return m_header; }
    AiChatMessageList *messageList() const { return m_list; }
    AiChatInput *input() const { return m_input; }
    // The listening body, shown in place of the list while the controller listens.
    AiChatVoicePanel *voicePanel() const { return m_voice; }
    // The connection animation over the message area while the controller is connecting.
    AiChatConnectionAnimation *connectionAnimation() const { return m_connection; }
    // Above the input: the YouTube chip while the input holds a video link (and the panel
    // is not listening), else the suggested sermons when there are any.
    AiChatYoutubeChip *youtubeChip() const { return m_youtubeChip; }
    AiChatSermonStrip *sermonStrip() const { return m_sermonStrip; }
    // Above the input while the text forms a query with results.
    AiChatSuggestions *suggestions() const { return m_suggestions; }
    // What the message list shows while the conversation is empty.
    AiChatEmptyState *emptyState() const { return m_emptyState; }

    // The on-screen keyboard's height over the panel (the input method's keyboard
    // rectangle; 0 on a desktop). Above 0 with an empty conversation and text in the
    // input, the message area gives way to the input (typing focus).
    void setKeyboardInset(double inset);
    bool isTypingFocus() const;
    // Closes the host (onClose, else the root navigator's top route) before an in-app
    // link opens.
    void leaveForInAppLink();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void refreshConnection();
    AiChatReplyDeps withAppReplies(AiChatReplyDeps replies);

    std::unique_ptr<AiChatPanelController> m_controller;
    std::function<void()> m_onClose;
    AiChatSheetHeader *m_header;
    AiChatMessageList *m_list;
    QWidget *m_area;
    AiChatVoicePanel *m_voice;
    QPointer<AiChatConnectionAnimation> m_connection;
    TickerProvider *m_ticker;
    QWidget *m_listDivider;
    // Holds the free height in typing focus, where the suggestions will fill it.
    QWidget *m_focusFill;
    AiChatYoutubeChip *m_youtubeChip;
    AiChatSermonStrip *m_sermonStrip;
    AiChatSuggestions *m_suggestions;
    QPointer<AiChatEmptyState> m_emptyState;
    AiChatInput *m_input;
    double m_keyboardInset = 0;
    bool m_opened = false;
};
