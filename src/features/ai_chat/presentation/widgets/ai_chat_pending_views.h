#pragma once

#include "features/ai_chat/application/ai_chat_stream_reveal.h"
#include "features/ai_chat/domain/ai_chat_feature_proposal.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QWidget>

#include <memory>
#include <optional>

class AiMarkdownText;
class AnimationController;
class QLabel;
class Ticker;
class TickerProvider;

// A pulsing empty pill standing for a source still being gathered: 29 px high, on the
// surface colour with a thin border, its opacity rising from 0.35 to 0.70 and back every
// 1.4 s, offset by `phase` (a share of one pulse); 0.5 and still while animations are off.
class AssistantConnectionGhost : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 29;

    AssistantConnectionGhost(double width, double phase, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    double opacity() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double m_width;
    double m_phase;
    AnimationController *m_pulse;
};

// "GATHERING SOURCES" over three ghost chips: the sections of a reply still on their way.
class AiChatSectionsLoading : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatSectionsLoading(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
};

// The first words have not come yet: a spinner in a surface bubble.
class AiChatTypingIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatTypingIndicator(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The backend tool running now: a small spinner and its label in muted italics on one
// line, cut with an ellipsis; a new label cross-fades in over 180 ms. Standing alone it
// is a surface bubble of its own.
class AiChatToolStatusLine : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFadeMs = 180;

    AiChatToolStatusLine(const QString &label, bool inBubble, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setLabel(const QString &label);
    const QString &label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_previous;
    bool m_inBubble;
    AnimationController *m_fade;
    QWidget *m_labelArea;
};

// The reply while it streams, shown at a steady pace (AiChatStreamReveal on the frame
// ticker) with a blinking caret after it, not selectable; the running tool's line under
// it, and once everything is shown and the reply's sections are on their way, the
// sections placeholder.
class AiChatStreamingBubble : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kCaretMs = 650;
    static constexpr int kResizeMs = 140;

    explicit AiChatStreamingBubble(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AiChatStreamingBubble() override;

    void setStream(const QString &text, const std::optional<QString> &toolLabel, bool sectionsPending);
    // The feature proposal read so far from the stream, shown as its pending card.
    void setPendingProposal(const std::optional<AiChatFeatureProposal> &proposal);
    QWidget *pendingProposalCard() const { return m_pendingCard; }

    const AiChatStreamReveal &reveal() const { return m_reveal; }
    // What is drawn now: the revealed clusters cleaned as a partial reply.
    QString shownText() const;
    bool showsSections() const;
    double caretOpacity() const;
    // Its contents' height at a width; the bubble grows to it over kResizeMs (ease-out),
    // its content laid out at full size from the top left and cut at the bubble's edge.
    int contentHeightForWidth(int width) const;

    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void frame(std::chrono::microseconds elapsed);
    void refresh();
    void contentResized();

    AiChatStreamReveal m_reveal;
    bool m_sectionsPending = false;
    std::unique_ptr<Ticker> m_ticker;
    AnimationController *m_caret;
    // The size change: from m_fromHeight to the contents' height.
    AnimationController *m_resize;
    int m_fromHeight = 0;
    int m_contentHeight = -1;
    QWidget *m_content;
    AiMarkdownText *m_text;
    AiChatToolStatusLine *m_tool = nullptr;
    AiChatSectionsLoading *m_sections;
    std::optional<AiChatFeatureProposal> m_pendingProposal;
    QWidget *m_pendingCard = nullptr;
    TickerProvider *m_tickerProvider;
};
