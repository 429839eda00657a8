/*
 * Shows the conversation as a lazily built column of bubbles, with the reply in progress as the
 * footer of the same row list. Messages and actions are stored in the list widget, and a change to
 * either installs a new row builder, which makes a bubble when the row list asks for that index.
 * The pending reply goes another way: it swaps or updates the footer and leaves the message rows
 * alone. Both scroll requests wait for a posted frame before they read the scroll range.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"

#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"
#include "services/bible/verse_reference_detection.h"

#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"
#include "features/ai_chat/presentation/widgets/ai_chat_pending_views.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Used for the body's layout margins and again in bubbleWidth(); the two must agree, or a short
// text would wrap inside a bubble measured too narrow for it.
constexpr QMargins kBubblePadding(14, 10, 14, 10);
constexpr int kRowSpacing = 10;
constexpr int kEstimate = 80;
constexpr std::chrono::milliseconds kJumpDuration{220};

} // namespace

// The message must not be null. It is moved into m_message first, so the body reads only the
// member. An error takes an early way out that leaves m_text and m_extras null, and the other
// methods have to allow for that.
AiChatMessageBubble::AiChatMessageBubble(
    AiChatMessagePtr message, std::function<void()> retry, QWidget *parent, const AiChatReplyActions &actions)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
    , m_message(std::move(message))
{
    // The text wraps, so a narrower row needs a taller bubble; the policy tells the surrounding
    // layout to ask for the height by width.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (m_message->isError()) {
        m_body = new AiChatErrorCard(m_message->content, std::move(retry), this);
        return;
    }
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(kBubblePadding);
    column->setSpacing(0);
    const bool user = m_message->isUser();
    m_text = new AiMarkdownText(m_message->content, toQColor(user ? AppColors::background() : AppColors::text()), m_body, !user);
    column->addWidget(m_text);
    m_extras = new QWidget(m_body);
    auto *extras = new QVBoxLayout(m_extras);
    extras->setContentsMargins(0, 0, 0, 0);
    extras->setSpacing(0);
    // Hidden until fillReplyExtras() decides otherwise. For a user's message it stays hidden,
    // which lets bubbleWidth() shrink the bubble to its text.
    m_extras->hide();
    column->addWidget(m_extras);
    if (m_message->isAssistant()) {
        fillReplyExtras(actions);
    }
}

// Fills the slot from top to bottom: the cards still unresolved, then the sections, then the
// insight chips. The resolved flags are read once, here, so a card answered later leaves only when
// its bubble is built again.
void AiChatMessageBubble::fillReplyExtras(const AiChatReplyActions &actions)
{
    auto *extras = static_cast<QVBoxLayout *>(m_extras->layout());
    const AiChatMessagePtr message = m_message;
    // Turns an action that takes a message and a word into the callback a card wants, which takes
    // the word alone. Message and action are captured by copy because the card calls back long
    // after this method has returned; an unset action makes the tap do nothing.
    const auto wordFor = [message](const std::function<void(AiChatMessagePtr, QString)> &act) {
        return [message, act](const QString &word) {
            if (act) {
                act(message, word);
            }
        };
    };
    bool any = false;
    const auto addCard = [&](QWidget *card) {
        extras->addSpacing(10);
        extras->addWidget(card);
        any = true;
    };
    if (message->proposal && !message->proposalResolved) {
        addCard(new AiChatProposalCard(*message->proposal, wordFor(actions.proposal), m_extras));
    }
    if (message->featureProposal && !message->featureProposalResolved) {
        addCard(new AiChatFeatureProposalCard(*message->featureProposal, wordFor(actions.featureProposal), false, m_extras));
    }
    if (message->followup && !message->followupResolved) {
        addCard(new AiChatFollowupCard(wordFor(actions.followup), m_extras));
    }
    auto *sections = new AiChatMessageSections(message->content, message->confessions, message->positions, actions.leave, m_extras);
    extras->addWidget(sections);
    auto *insights = new AiChatInsightChips(message->content, actions.leave, actions.insights, actions.study, m_extras);
    extras->addWidget(insights);
    // Asks isHidden(), not isVisible(): m_extras is itself still hidden at this point, so
    // isVisible() would be false for its children whatever they hold.
    const bool sectionsShown = !sections->verseChips()->isHidden() || !message->confessions.isEmpty()
        || (message->positions && !message->positions->positions.isEmpty());
    // The letter chips arrive later: the bubble takes its full width from the start so
    // that their arrival only adds height.
    m_extras->setVisible(any || sectionsShown || !insights->isHidden() || !detectVerseReferences(message->content).isEmpty());
}

// An error, which has no text view, takes the whole row. With 28 px of side padding, a text 200 px
// wide gives 228 in a row of 300, while one of 400 px gives 428 and is cut to 300, where it wraps.
// The clamp needs a width of at least 0.
int AiChatMessageBubble::bubbleWidth(int width) const
{
    if (!m_text) {
        return width;
    }
    // A reply with sections takes the row's width; only a bare text needs its own.
    if (m_extras->isVisible()) {
        return std::max(0, width);
    }
    const int ideal = m_text->idealWidth() + kBubblePadding.left() + kBubblePadding.right();
    return std::clamp(ideal, 0, width);
}

int AiChatMessageBubble::heightForWidth(int width) const
{
    // Measures at the bubble's own width, not the row's, because resizeEvent() gives the body that
    // narrower rectangle.
    const int inner = bubbleWidth(width);
    return m_body->hasHeightForWidth() || m_body->layout() ? m_body->layout()->totalHeightForWidth(inner) : m_body->sizeHint().height();
}

// A user's bubble is pushed to the right edge: 228 px wide in a row of 400, it starts at x = 172.
// Layout and painting both use this rectangle, so the fill stays exactly behind the body.
QRect AiChatMessageBubble::bubbleRect() const
{
    const int w = bubbleWidth(width());
    const int x = m_message->isUser() ? width() - w : 0;
    return QRect(x, 0, w, height());
}

void AiChatMessageBubble::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The body is in no layout of this widget, so it has to be placed by hand on each resize.
    m_body->setGeometry(bubbleRect());
}

void AiChatMessageBubble::paintEvent(QPaintEvent *)
{
    if (m_message->isError()) {
        return;
    }
    QPainter painter(this);
    paintFilledBox(painter, QRectF(bubbleRect()), toQColor(m_message->isUser() ? AppColors::primary() : AppColors::surface()), kRadius);
}

AiChatMessageList::AiChatMessageList(RetryAction retry, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_retry(std::move(retry))
    , m_ticker(ticker ? ticker : &TickerProvider::system())
    , m_list(new LazyRowList(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    m_list->setContentMargins(QMargins(16, 12, 16, 12));
    m_list->setAlwaysScrolls(false);
    // Installs a builder for zero rows, so the row list is set up before the first messages come.
    rebuildRows();
}

// A bubble receives the actions when it is built, so rows that already exist would keep the old
// ones without this rebuild.
void AiChatMessageList::setReplyActions(AiChatReplyActions actions)
{
    m_actions = std::move(actions);
    rebuildRows();
}

void AiChatMessageList::setMessages(const QList<AiChatMessagePtr> &messages)
{
    // The panel passes its messages on every refresh, also while a reply streams in. An equal list
    // stops here, so the existing bubbles are kept.
    if (messages == m_messages) {
        return;
    }
    m_messages = messages;
    rebuildRows();
}

void AiChatMessageList::setEmptyView(QWidget *view)
{
    m_list->setEmptyView(view);
}

void AiChatMessageList::rebuildRows()
{
    // The builder runs later, as rows are needed. Its own copy of the list keeps each index within
    // the count given here, even once m_messages has changed.
    const QList<AiChatMessagePtr> messages = m_messages;
    QPointer<AiChatMessageList> self(this);
    m_list->setRows(
        int(messages.size()),
        [self, messages](int index) -> QWidget * {
            const AiChatMessagePtr message = messages.at(index);
            return new AiChatMessageBubble(
                message,
                [self, message] {
                    if (self && self->m_retry) {
                        self->m_retry(message);
                    }
                },
                nullptr, self ? self->m_actions : AiChatReplyActions());
        },
        kEstimate, kRowSpacing);
}

// Picks the footer by priority: text first, then a running tool, then the typing indicator. The
// cast tells whether the current footer is already of the right kind; it also yields null when
// there is none. So going from typing to a tool to text makes three widgets, while further text
// only updates the bubble.
void AiChatMessageList::setPending(const std::optional<AiChatPendingReply> &pending)
{
    m_pending = pending;
    if (!pending) {
        if (m_pendingRow) {
            m_list->setFooter(nullptr);
            m_pendingRow = nullptr;
        }
    } else if (!pending->text.isEmpty()) {
        auto *bubble = qobject_cast<AiChatStreamingBubble *>(m_pendingRow);
        if (!bubble) {
            bubble = new AiChatStreamingBubble(nullptr, m_ticker);
            m_pendingRow = bubble;
            m_list->setFooter(bubble);
        }
        bubble->setStream(pending->text, pending->toolLabel, pending->sectionsPending);
        bubble->setPendingProposal(pending->proposal);
    } else if (pending->toolLabel) {
        auto *line = qobject_cast<AiChatToolStatusLine *>(m_pendingRow);
        if (!line) {
            line = new AiChatToolStatusLine(*pending->toolLabel, true, nullptr, m_ticker);
            m_pendingRow = line;
            m_list->setFooter(line);
        }
        line->setLabel(*pending->toolLabel);
    } else if (!qobject_cast<AiChatTypingIndicator *>(m_pendingRow)) {
        m_pendingRow = new AiChatTypingIndicator(nullptr, m_ticker);
        m_list->setFooter(m_pendingRow);
    }
}

void AiChatMessageList::jumpToBottom()
{
    QPointer<AiChatMessageList> self(this);
    FrameScheduler::instance().postFrame(this, [self] {
        if (!self) {
            return;
        }
        QScrollBar *bar = self->m_list->verticalScrollBar();
        auto *scroll = new AnimationController(*self->m_ticker, kJumpDuration, self);
        // The start is fixed but the end is read again on every tick, so content that grows
        // meanwhile is still followed. From 100 with a maximum of 500, an eased value of 0.5 gives
        // 300; if the maximum has become 600, it gives 350.
        const int from = bar->value();
        QObject::connect(scroll, &AnimationController::valueChanged, self, [bar, from, scroll] {
            bar->setValue(from + int(std::lround((bar->maximum() - from) * Curves::easeOut().transform(scroll->value()))));
        });
        // Each jump makes its own controller, which removes itself once it stops. The deletion is
        // deferred because this runs inside the controller's own signal.
        QObject::connect(scroll, &AnimationController::statusChanged, scroll, [scroll] {
            if (!scroll->isAnimating()) {
                scroll->deleteLater();
            }
        });
        // Started last, so both handlers are already connected should the animation end at once.
        MotionPolicy::animate(*scroll, 1.0, kJumpDuration);
    });
}

// Both steps check the list again, since it may be destroyed while either frame is awaited.
void AiChatMessageList::snapToBottom()
{
    QPointer<AiChatMessageList> self(this);
    FrameScheduler::instance().postFrame(this, [self] {
        if (!self) {
            return;
        }
        QScrollBar *bar = self->m_list->verticalScrollBar();
        bar->setValue(bar->maximum());
        // The committed message may still change the extent.
        FrameScheduler::instance().postFrame(self, [self] {
            if (self) {
                self->m_list->verticalScrollBar()->setValue(self->m_list->verticalScrollBar()->maximum());
            }
        });
    });
}
