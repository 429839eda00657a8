/*
 * Assembles the assistant panel around a controller that holds the conversation's state. Taps and
 * typing go from the widgets to the controller; its change signal comes back to one refresh
 * method, which writes the current state into the widgets again. The constructor first fills the
 * services the caller left out with the app's own, then makes the controller, then the widgets
 * whose callbacks use it. The conversation itself is opened only when the panel is first shown.
 * Callbacks that may outlast the panel hold a guarded pointer to it.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"

#include "features/ai_chat/application/ai_chat_panel_controller.h"
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"
#include "features/ai_chat/presentation/widgets/ai_chat_empty_state.h"
#include "features/ai_chat/presentation/widgets/ai_chat_history.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sermon_strip.h"
#include "features/ai_chat/presentation/widgets/ai_chat_youtube_chip.h"
#include "features/ai_chat/presentation/widgets/assistant_voice_visualizer.h"
#include "features/journal/application/journal_video_links.h"
#include "features/journal/application/suggested_sermons.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "services/word_study/word_study_service.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/analyze_views.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/feature_views/topic_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *aiChatHeaderButton(const QString &icon, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 20));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    // The button shows only an icon, so the tooltip text also serves as its name for screen
    // readers.
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget *aiChatDivider(QWidget *parent)
{
    auto *divider = new QWidget(parent);
    divider->setFixedHeight(1);
    fillBackground(divider, AppColors::border());
    return divider;
}

} // namespace

AiChatSheetHandle::AiChatSheetHandle(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(18);
}

void AiChatSheetHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A bar of 36 by 4 px, centred: in a width of 400 it starts at x = 182. From y = 10 it leaves
    // 4 px free below in the fixed height of 18.
    paintFilledBox(painter, QRectF((width() - 36) / 2.0, 10, 36, 4), toQColor(AppColors::border()), 2);
}

AiChatSheetHeader::AiChatSheetHeader(
    std::function<void()> newChat, std::function<void()> history, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_title(new ElidedTextLabel(QString(), fontPx(15, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, this))
    , m_history(aiChatHeaderButton(QStringLiteral("history"), QStringLiteral("Past chats"), this))
    , m_newChat(aiChatHeaderButton(QStringLiteral("add_comment"), QStringLiteral("New chat"), this))
    , m_close(aiChatHeaderButton(QStringLiteral("close"), QStringLiteral("Close"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(4);
    auto *sparkle = new QLabel(this);
    sparkle->setPixmap(MaterialIcons::icon(QStringLiteral("auto_awesome"), toQColor(AppColors::primary()), 18).pixmap(18, 18));
    row->addWidget(sparkle);
    row->addSpacing(6);
    // With its own width ignored, a long title cannot force the header wider; it takes what the
    // buttons leave and is elided.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    row->addWidget(m_history);
    row->addWidget(m_newChat);
    row->addWidget(m_close);
    // The conversation list arrives with its own issue; until then the button stays away.
    m_history->setVisible(bool(history));
    // The callback is moved into the handler only here, after its presence has decided whether the
    // button shows.
    connect(m_history, &QToolButton::clicked, this, [history = std::move(history)] {
        if (history) {
            history();
        }
    });
    connect(m_newChat, &QToolButton::clicked, this, [newChat = std::move(newChat)] {
        if (newChat) {
            newChat();
        }
    });
    // The host's own way of closing wins. Without one, the nearest navigator is popped, but only
    // if it has something to pop, so a panel on its bottom page stays open.
    connect(m_close, &QToolButton::clicked, this, [this, onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        } else if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop()) {
            navigator->maybePop();
        }
    });
}

void AiChatSheetHeader::setTitle(const QString &title)
{
    // The label may cut the title short, so the tooltip keeps it whole.
    m_title->setToolTip(title);
    m_title->setText(title);
}

QString AiChatSheetHeader::title() const
{
    return m_title->text();
}

namespace {

// The parameters are taken by value because the coroutine suspends while the text loads, when
// references to the caller's strings could already be dangling. Equal ends ask for one verse, so
// 16 to 16 takes the first branch and 16 to 18 the range. Either way the USFM markup is cleaned
// from the result.
Task<QString> aiChatVerseText(QString translationId, QString bookId, int chapter, int first, int last)
{
    BibleJsonService &texts = BibleJsonService::instance();
    QString text;
    if (first == last) {
        auto loading = texts.getVerse(bookId, chapter, first, translationId);
        text = co_await loading;
    } else {
        auto loading = texts.getVerseRange(bookId, chapter, first, last, translationId);
        text = co_await loading;
    }
    co_return WordStudyService::cleanUsfmVerseText(text);
}

// The loader lives in the coroutine's frame for as long as its load runs.
Task<QList<SuggestedSermon>> aiChatSermonPool()
{
    const SuggestedSermonsLoader loader;
    auto loading = loader.load();
    co_return co_await loading;
}

} // namespace

// The order matters: the controller has to exist before the widgets, whose callbacks capture it,
// and the signals are connected before the closing refresh() brings the first state into the
// widgets.
AiChatPanel::AiChatPanel(AiChatPanelOptions options, QWidget *parent)
    : QWidget(parent)
    , m_onClose(std::move(options.onClose))
    , m_ticker(options.ticker)
{
    AiChatPanelDeps deps;
    // The store falls back on the app's shared one. The service gets no default here and is passed
    // on as given.
    deps.store = options.store ? options.store : &AppStores::instance().aiChatConversations();
    deps.service = std::move(options.service);
    deps.replies = withAppReplies(std::move(options.replies));
    m_controller
        = std::make_unique<AiChatPanelController>(std::move(options.screenContext), std::move(options.initialPrompt), std::move(deps));
    // Borrowed by the callbacks below; the panel keeps the ownership through m_controller.
    AiChatPanelController *controller = m_controller.get();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (options.showHandle) {
        column->addWidget(new AiChatSheetHandle(this));
    }
    // For callbacks that reach back into the panel itself and may run once it is gone.
    QPointer<AiChatPanel> self(this);
    m_header = new AiChatSheetHeader([controller] { controller->newConversation(); },
        [self] {
            if (self) {
                fireAndForget(
                    showAiChatHistory(QPointer<QWidget>(self.data()), &self->m_controller->store()), QStringLiteral("AiChatPanel"));
            }
        },
        m_onClose, this);
    column->addWidget(m_header);
    column->addWidget(aiChatDivider(this));
    // The message area: the list, or the voice panel while listening, with the connection
    // animation over either while a new link is played.
    m_area = new QWidget(this);
    // List and voice panel have the same stretch in this layout. refresh() shows one of them at a
    // time, and that one gets the whole area.
    auto *area = new QVBoxLayout(m_area);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    m_list
        = new AiChatMessageList([controller](AiChatMessagePtr error) { controller->retryLast(std::move(error)); }, m_area, options.ticker);
    area->addWidget(m_list, 1);
    AiChatReplyActions actions;
    actions.proposal = [controller](AiChatMessagePtr message, QString word) { controller->onProposalAction(std::move(message), word); };
    actions.featureProposal
        = [controller](AiChatMessagePtr message, QString word) { controller->onFeatureProposalAction(std::move(message), word); };
    actions.followup = [controller](AiChatMessagePtr message, QString word) { controller->onFollowupAction(std::move(message), word); };
    actions.leave = [self] {
        if (self) {
            self->leaveForInAppLink();
        }
    };
    // If a view factory for the launches is installed, it receives the caller's launches and its
    // result is used; otherwise they go through unchanged. Only one branch runs, so the options
    // are moved from once.
    actions.insights = ViewFactory<AnalyzeChipLaunchesView>::installed()
        ? ViewFactory<AnalyzeChipLaunchesView>::make(std::move(options.insights))
        : std::move(options.insights);
    actions.study = options.study ? options.study : &AppStores::instance().study();
    // Set while the list is still empty, since each call makes the rows again.
    m_list->setReplyActions(std::move(actions));
    m_emptyState = new AiChatEmptyState([controller](const QString &prompt) { controller->pick(prompt); });
    m_list->setEmptyView(m_emptyState);
    m_voice = new AiChatVoicePanel(m_area, options.ticker);
    m_voice->hide();
    area->addWidget(m_voice, 1);
    // The connection animation lies over the area outside its layout, so eventFilter() has to
    // watch for resizes to keep it covering the area.
    m_area->installEventFilter(this);
    column->addWidget(m_area, 1);
    m_listDivider = aiChatDivider(this);
    column->addWidget(m_listDivider);
    // An empty stretch that takes the free height when typing focus hides the message area and the
    // suggestions have nothing to show. It keeps the input at the bottom.
    m_focusFill = new QWidget(this);
    m_focusFill->hide();
    column->addWidget(m_focusFill, 1);
    m_youtubeChip
        = new AiChatYoutubeChip([controller] { controller->onYoutubeChipTap(); }, [controller] { controller->dismissYoutubeChip(); }, this);
    m_youtubeChip->hide();
    column->addWidget(m_youtubeChip);
    m_sermonStrip = new AiChatSermonStrip([controller](const SermonSuggestion &suggestion) { controller->onSermonAccept(suggestion); },
        [controller](const SermonSuggestion &suggestion) { controller->onSermonDismiss(suggestion); }, this);
    m_sermonStrip->hide();
    column->addWidget(m_sermonStrip);
    AiChatSuggestionsOptions suggestions = std::move(options.suggestions);
    // Replaces any close callback that came with the suggestion options, so closing from there
    // does the same as the header's button.
    suggestions.onClose = m_onClose;
    m_suggestions = new AiChatSuggestions(std::move(suggestions), this);
    column->addWidget(m_suggestions);
    m_input = new AiChatInput(
        controller->hint(), [controller] { controller->send(); }, [controller] { controller->stopVoice(); }, this);
    column->addWidget(m_input);

    // Typed text goes to the controller and the suggestions; text the controller puts in by itself
    // goes to the input and the suggestions. With these four connections all three hold the same
    // text.
    connect(m_input, &AiChatInput::textEdited, controller, &AiChatPanelController::setInput);
    connect(controller, &AiChatPanelController::inputReplaced, m_input, &AiChatInput::setText);
    connect(m_input, &AiChatInput::textEdited, m_suggestions, &AiChatSuggestions::setText);
    connect(controller, &AiChatPanelController::inputReplaced, m_suggestions, &AiChatSuggestions::setText);
    connect(controller, &AiChatPanelController::changed, this, &AiChatPanel::refresh);
    connect(controller, &AiChatPanelController::jumpToBottomRequested, m_list, &AiChatMessageList::jumpToBottom);
    connect(controller, &AiChatPanelController::snapToBottomRequested, m_list, &AiChatMessageList::snapToBottom);
    // A hidden keyboard counts as 0 whatever rectangle is reported: a visible one 300 px high
    // gives an inset of 300, and 0 once it is dismissed.
    if (QInputMethod *method = QGuiApplication::inputMethod()) {
        connect(method, &QInputMethod::keyboardRectangleChanged, this,
            [this, method] { setKeyboardInset(method->isVisible() ? method->keyboardRectangle().height() : 0); });
    }
    controller->loadSermonPool();
    refresh();
}

// Defined here, where the controller's full type is included, because destroying the unique_ptr
// needs it.
AiChatPanel::~AiChatPanel() = default;

// Fills only the entries the caller left empty, so a test or another host can replace any single
// one. It runs inside the constructor before the controller exists, so it may store a pointer to
// the panel but must not use the panel's state yet.
AiChatReplyDeps AiChatPanel::withAppReplies(AiChatReplyDeps replies)
{
    const QPointer<AiChatPanel> self(this);
    if (!replies.executeProposal) {
        replies.executeProposal
            = [](AiChatProposal proposal) { return AiChatProposalExecutor::run(std::move(proposal), &AppStores::instance().study()); };
    }
    if (!replies.runTopicScan) {
        // Not a coroutine itself: it only hands on the factory's task, so no suspended frame
        // depends on this lambda's captures.
        replies.runTopicScan = [self](QString definition, QString name) -> Task<std::optional<QString>> {
            return ViewFactory<TopicAiScanView>::make(self.data(), std::move(definition), std::move(name));
        };
    }
    if (!replies.openReferenceWeight) {
        replies.openReferenceWeight = [self](ReferenceWeightArgs args) {
            if (self) {
                // Nothing here waits for the sheet, so its task is detached under the panel's
                // name.
                fireAndForget(ViewFactory<ReferenceWeightSheetView>::make(self.data(), std::move(args)), QStringLiteral("AiChatPanel"));
            }
        };
    }
    if (!replies.verseText) {
        replies.verseText = aiChatVerseText;
    }
    if (!replies.translationId) {
        // Looked up on each call, so a translation chosen while the panel is open applies to the
        // next verse.
        replies.translationId = [] { return AppStores::instance().translations().translationId(); };
    }
    if (!replies.openInApp) {
        replies.openInApp = [self](QString location) {
            if (!self) {
                return;
            }
            // The router first: closing the host may take the panel with it.
            const QPointer<AppRouter> router(routerOf(self));
            self->leaveForInAppLink();
            // Checked again because leaving may have destroyed the router too.
            if (router) {
                router->push(location);
            }
        };
    }
    // Has to come before the next default, which captures this pointer for starting entries.
    if (!replies.journal) {
        replies.journal = &AppStores::instance().journal();
    }
    if (!replies.startJournalEntry) {
        JournalStore *journal = replies.journal;
        replies.startJournalEntry = [journal](QString url, std::optional<QString> title) {
            return startJournalYoutubeEntry(*journal, std::move(url), std::move(title), false);
        };
    }
    if (!replies.loadSermonPool) {
        replies.loadSermonPool = aiChatSermonPool;
    }
    return replies;
}

// Qt sends this on every show, also after the panel was merely hidden. The flag limits opening to
// the first one, and it is set before the call so that a show arriving during open() cannot start
// it again.
void AiChatPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        m_controller->open();
    }
}

// Writes the complete state each time and does not track what changed, so it can be called after
// any change. It relies on the setters to cope with equal values, as setMessages() does by
// returning early.
void AiChatPanel::refresh()
{
    // Comes first because the suggestions it updates are read further down.
    m_controller->refreshSermonSuggestion();
    const AiChatPanelController &controller = *m_controller;
    m_header->setTitle(controller.title());
    m_list->setMessages(controller.messages());
    // Stays empty unless a reply is streaming, which removes the pending row. While streaming with
    // no text yet, the empty string makes the list show the tool's line or the typing indicator.
    std::optional<AiChatPendingReply> pending;
    if (controller.isStreaming()) {
        pending = AiChatPendingReply{
            controller.streamText().value_or(QString()), controller.sectionsPending(), controller.streamProposal(), controller.toolLabel()};
    }
    m_list->setPending(pending);
    const bool typingFocus = isTypingFocus();
    const bool listening = controller.isListening();
    // Hiding the area hides the list and the voice panel with it, whatever their own flags say
    // below.
    m_area->setVisible(!typingFocus);
    m_list->setVisible(!listening);
    m_voice->setVisible(listening);
    m_voice->setLevel(controller.voiceLevel());
    m_voice->setTranscript(controller.voiceTranscript());
    refreshConnection();
    m_listDivider->setVisible(!typingFocus);
    m_suggestions->setSearchEnabled(!controller.isStreaming() && !listening);
    m_suggestions->setFill(typingFocus);
    m_suggestions->setKeyboardInset(m_keyboardInset);
    // In typing focus the suggestions take the message area's height when they show.
    static_cast<QBoxLayout *>(layout())->setStretchFactor(m_suggestions, typingFocus ? 1 : 0);
    // Read after the suggestions have received their new settings, since those may decide whether
    // they have content. Exactly one of the two should take the free height.
    m_focusFill->setVisible(typingFocus && !m_suggestions->hasContent());
    m_input->setInputEnabled(controller.isInputEnabled());
    m_input->setListening(controller.isListening());
    // The video chip and the sermon strip never show together: with a link found and no listening,
    // the chip wins even if there are sermons to suggest.
    const bool chip = controller.youtubeUrl().has_value() && !listening;
    m_youtubeChip->setVisible(chip);
    m_sermonStrip->setSuggestions(controller.sermonSuggestions());
    m_sermonStrip->setVisible(!chip && !controller.sermonSuggestions().isEmpty());
}

// The input method may report the same height again; only a real change is worth a full refresh.
void AiChatPanel::setKeyboardInset(double inset)
{
    if (inset != m_keyboardInset) {
        m_keyboardInset = inset;
        refresh();
    }
}

// Brings the animation in line with the controller's connecting state and can be called
// repeatedly. With no state it removes a running animation; with one already running it leaves it
// alone, so a refresh does not restart it. The labels are therefore fixed when the animation is
// made.
void AiChatPanel::refreshConnection()
{
    const std::optional<AiChatConnecting> &connecting = m_controller->connecting();
    if (!connecting) {
        if (m_connection) {
            // Hidden at once, because the deferred deletion happens only later in the event loop.
            // Deferring it matters when the animation's own finish callback leads here. Clearing
            // the pointer lets the next connection start a new one.
            m_connection->hide();
            m_connection->deleteLater();
            m_connection = nullptr;
        }
        return;
    }
    if (m_connection) {
        return;
    }
    AiChatPanelController *controller = m_controller.get();
    QPointer<AiChatPanel> self(this);
    // When the animation ends it clears the controller's state and does not delete itself; the
    // widget is removed by a later pass through this method.
    m_connection = new AiChatConnectionAnimation(
        connecting->fromLabel, connecting->toLabel,
        [self, controller] {
            if (self) {
                controller->setConnecting(std::nullopt);
            }
        },
        m_area, m_ticker);
    // Before the first layout this rectangle may not be final; the resize filter then corrects it.
    // Raising puts the animation above both the list and the voice panel.
    m_connection->setGeometry(m_area->rect());
    m_connection->show();
    m_connection->raise();
}

// Only adjusts the overlay and passes the event on, so the area still handles its own resize.
bool AiChatPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize && m_connection) {
        m_connection->setGeometry(m_area->rect());
    }
    return QWidget::eventFilter(watched, event);
}

// Like the header's close button, but it falls back on the root navigator and not the nearest. The
// panel may be destroyed during the call, so nothing here touches a member afterwards.
void AiChatPanel::leaveForInAppLink()
{
    if (m_onClose) {
        m_onClose();
    } else if (Navigator *navigator = Navigator::rootOf(this); navigator && navigator->canPop()) {
        navigator->maybePop();
    }
}

// The controller decides, but only the panel knows the keyboard's height, so it is passed in on
// each call.
bool AiChatPanel::isTypingFocus() const
{
    return m_controller->isTypingFocus(m_keyboardInset);
}

void AiChatPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}
