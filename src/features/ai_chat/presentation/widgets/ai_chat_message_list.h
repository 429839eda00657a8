#pragma once

#include "features/ai_chat/domain/ai_chat_feature_proposal.h"
#include "features/ai_chat/domain/ai_chat_message.h"
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QWidget>

#include <functional>
#include <optional>

class AiMarkdownText;
class BibleStudyStore;
class AiChatStreamingBubble;
class LazyRowList;
class TickerProvider;

// What the cards and chips under a reply call: the card's word for its message, and the
// panel's leave action (it closes the host before an in-app link opens).
struct AiChatReplyActions
{
    std::function<void(AiChatMessagePtr, QString)> proposal;
    std::function<void(AiChatMessagePtr, QString)> featureProposal;
    std::function<void(AiChatMessagePtr, QString)> followup;
    std::function<void()> leave;
    // The analyses the insight chips run, and the store whose topics they offer.
    AiChatInsightLaunches insights;
    BibleStudyStore *study = nullptr;
};

// One message of the conversation: an error as its card; a user's question right-aligned
// on the primary colour in plain selectable text; an assistant reply left-aligned on the
// surface colour in the markup subset, with a slot under it for the reply's sections and
// cards. A bubble is as wide as its text up to the row's width.
class AiChatMessageBubble : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kRadius = 14;

    AiChatMessageBubble(
        AiChatMessagePtr message, std::function<void()> retry, QWidget *parent = nullptr, const AiChatReplyActions &actions = {});

    const AiChatMessagePtr &message() const { return m_message; }
    // The reply's text view; null for an error.
    AiMarkdownText *text() const { return m_text; }
    // The sections, chips and cards of an assistant reply (hidden when it carried none).
    QWidget *extras() const { return m_extras; }

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The bubble's width in a row of `width`.
    int bubbleWidth(int width) const;
    QRect bubbleRect() const;
    void fillReplyExtras(const AiChatReplyActions &actions);

    AiChatMessagePtr m_message;
    QWidget *m_body = nullptr;
    AiMarkdownText *m_text = nullptr;
    QWidget *m_extras = nullptr;
};

// What the list shows for the reply in progress (the panel's streaming fields).
struct AiChatPendingReply
{
    QString text;
    bool sectionsPending = false;
    std::optional<AiChatFeatureProposal> proposal;
    std::optional<QString> toolLabel;

    bool operator==(const AiChatPendingReply &) const = default;
};

// The conversation as a lazily built scrolling list, oldest first, with the reply in
// progress as its last row: the streaming bubble once there is text, else the typing
// indicator, or the running tool's line in a bubble of its own. With no messages it shows
// the empty view (the panel's empty state) instead. Message rows are
// made again only when the messages change; the pending row is updated in place, so the
// streaming bubble keeps its reveal.
class AiChatMessageList : public QWidget
{
    Q_OBJECT

public:
    using RetryAction = std::function<void(AiChatMessagePtr)>;

    explicit AiChatMessageList(RetryAction retry, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // The cards' and chips' actions; the rows are made again with them.
    void setReplyActions(AiChatReplyActions actions);

    void setMessages(const QList<AiChatMessagePtr> &messages);
    // None: no reply pending.
    void setPending(const std::optional<AiChatPendingReply> &pending);
    // Taken over; shown while there are no messages.
    void setEmptyView(QWidget *view);

    LazyRowList *scroller() const { return m_list; }
    // The pending row: an AiChatStreamingBubble, AiChatTypingIndicator or
    // AiChatToolStatusLine; null with none.
    QWidget *pendingRow() const { return m_pendingRow; }

    // After the next frame: animate to the end (220 ms, ease-out), or jump there and
    // again one frame later.
    void jumpToBottom();
    void snapToBottom();

private:
    void rebuildRows();

    RetryAction m_retry;
    AiChatReplyActions m_actions;
    TickerProvider *m_ticker;
    LazyRowList *m_list;
    QList<AiChatMessagePtr> m_messages;
    std::optional<AiChatPendingReply> m_pending;
    QWidget *m_pendingRow = nullptr;
};
