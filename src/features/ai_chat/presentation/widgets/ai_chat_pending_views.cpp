/*
 * These widgets stand in the conversation while a reply is on its way: a typing spinner, a tool
 * status line, a placeholder for pending sections, and the bubble that holds the streaming text.
 * The streaming bubble is driven from two sides: setStream and setPendingProposal bring new input,
 * and a frame ticker reveals the text bit by bit. Both end in refresh, which updates the child
 * widgets, measures them and starts any height change. Animated widgets take an optional ticker
 * and fall back to TickerProvider::system(). Endless animations are synced with MotionPolicy
 * whenever their view is shown or hidden, or the motion setting changes.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_pending_views.h"

#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"

#include "features/ai_chat/domain/assistant_directives.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kBubbleRadius = 14;

// The painter lives only inside this function. A paintEvent may therefore open its own painter
// afterwards; Qt allows only one active painter on a widget at a time.
void paintAiChatBubble(QWidget &view)
{
    QPainter painter(&view);
    paintFilledBox(painter, QRectF(view.rect()), toQColor(AppColors::surface()), kBubbleRadius);
}

// Endless animations run while the view is shown and animations are on.
void followEndless(QWidget *view, AnimationController &controller, bool reverse = false)
{
    // The view is the connection's context, so the lambda is dropped with it. The controller is
    // held by reference and must live as long as the view, which the callers ensure by making it
    // the view's child.
    QObject::connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, view,
        [view, &controller, reverse] { MotionPolicy::syncEndless(view, controller, reverse); });
}

} // namespace

AssistantConnectionGhost::AssistantConnectionGhost(double width, double phase, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_width(width)
    , m_phase(phase)
    , m_pulse(new AnimationController(ticker ? *ticker : TickerProvider::system(), 1400ms, this))
{
    setFixedSize(int(std::ceil(width)), kHeight);
    connect(m_pulse, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    followEndless(this, *m_pulse);
}

// A triangle wave: fmod wraps pulse plus phase into one cycle, the first half rises and the second
// falls. With the pulse at 0.5 and phase 1/3, x is 0.833, t is 0.333 and the opacity is about
// 0.47.
double AssistantConnectionGhost::opacity() const
{
    if (!MotionPolicy::animationsEnabled()) {
        return 0.5;
    }
    const double x = std::fmod(m_pulse->value() + m_phase, 1.0);
    const double t = x < 0.5 ? 2 * x : 2 * (1 - x);
    return 0.35 + 0.35 * t;
}

QSize AssistantConnectionGhost::sizeHint() const
{
    return QSize(int(std::ceil(m_width)), kHeight);
}

bool AssistantConnectionGhost::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // Synced after the base class has handled the event, and on hiding as well as showing, so
        // a hidden ghost does not keep asking for repaints.
        MotionPolicy::syncEndless(this, *m_pulse);
    }
    return handled;
}

void AssistantConnectionGhost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    // Half a pixel in on each side, so the 1 px border, which is centred on the path, is not cut
    // at the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
}

AiChatSectionsLoading::AiChatSectionsLoading(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(8);
    auto *caption = new QHBoxLayout;
    caption->setSpacing(7);
    caption->addWidget(new CircularProgress(11, 1.6, this, ticker));
    auto *label = new QLabel(QStringLiteral("GATHERING SOURCES"), this);
    QFont font = fontPx(10, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    setTextColor(label, AppColors::textMuted());
    caption->addWidget(label);
    caption->addStretch(1);
    column->addLayout(caption);
    auto *ghosts = new QHBoxLayout;
    ghosts->setSpacing(6);
    // Width and phase of each ghost. Phases a third of a pulse apart keep the chips from pulsing
    // in step: with the pulse at 0 their opacities are 0.35, 0.58 and 0.58, the second rising and
    // the third falling.
    const std::pair<double, double> chips[] = {{96, 0.0}, {74, 1.0 / 3}, {118, 2.0 / 3}};
    for (const auto &[width, phase] : chips) {
        ghosts->addWidget(new AssistantConnectionGhost(width, phase, this, ticker));
    }
    ghosts->addStretch(1);
    column->addLayout(ghosts);
}

AiChatTypingIndicator::AiChatTypingIndicator(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->addWidget(new CircularProgress(18, 2, this, ticker));
    // Fixed both ways, so a layout does not stretch the bubble beyond the spinner and its margins.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AiChatTypingIndicator::paintEvent(QPaintEvent *)
{
    paintAiChatBubble(*this);
}

AiChatToolStatusLine::AiChatToolStatusLine(const QString &label, bool inBubble, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_label(label)
    , m_inBubble(inBubble)
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kFadeMs),
          AnimationController::Options{std::nullopt, 0.0, 1.0, 1.0}, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(inBubble ? QMargins(14, 12, 14, 12) : QMargins(0, 8, 0, 0));
    row->setSpacing(8);
    row->addWidget(new CircularProgress(12, 1.6, this, ticker), 0, Qt::AlignVCenter);
    // The label is painted here, so that the old and the new one can cross-fade.
    m_labelArea = new QWidget(this);
    m_labelArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = fontPx(12.5);
    font.setItalic(true);
    // Set on the line itself, because sizeHint and paintEvent both read font() to measure and draw
    // the label.
    setFont(font);
    m_labelArea->setMinimumHeight(int(std::ceil(QFontMetricsF(font).height())));
    // An empty widget that only reserves the space beside the spinner; paintEvent takes its
    // geometry as the rectangle for the text.
    row->addWidget(m_labelArea, 1);
    setSizePolicy(inBubble ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Keeps the outgoing label and restarts the fade from 0, where the old text is still fully opaque.
// The same label again returns early, so repeated stream updates do not restart the fade. A change
// in mid-fade fades from the label set last and drops the one before it.
void AiChatToolStatusLine::setLabel(const QString &label)
{
    if (label == m_label) {
        return;
    }
    m_previous = m_label;
    m_label = label;
    updateGeometry();
    m_fade->setValue(0.0);
    MotionPolicy::animate(*m_fade, 1.0, std::chrono::milliseconds(kFadeMs));
    update();
}

QSize AiChatToolStatusLine::sizeHint() const
{
    const QMargins margins = layout()->contentsMargins();
    const QFontMetricsF metrics(font());
    // The 12 and 8 are the spinner and the row spacing set in the constructor and must change with
    // them. The wider of both labels counts, so neither needs cutting during the fade. In a
    // bubble, a 100.2 px label gives 14 + 12 + 8 + 100.2 + 14 = 148.2, rounded up to 149.
    const double width
        = margins.left() + 12 + 8 + std::max(metrics.horizontalAdvance(m_label), metrics.horizontalAdvance(m_previous)) + margins.right();
    const double height = margins.top() + std::max(12.0, metrics.height()) + margins.bottom();
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void AiChatToolStatusLine::paintEvent(QPaintEvent *)
{
    if (m_inBubble) {
        paintAiChatBubble(*this);
    }
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = m_labelArea->geometry();
    const QFontMetricsF metrics(font());
    const double t = m_fade->value();
    const QColor muted = toQColor(AppColors::textMuted());
    const auto draw = [&](const QString &text, double opacity) {
        if (opacity <= 0 || text.isEmpty()) {
            return;
        }
        painter.setOpacity(opacity);
        painter.setPen(muted);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, area.width()));
    };
    // The two opacities add up to 1: at t = 0.25 the old label is drawn at 0.75 and the new one at
    // 0.25. Before the first change the old label is empty and is skipped.
    draw(m_previous, 1 - t);
    draw(m_label, t);
}

AiChatStreamingBubble::AiChatStreamingBubble(QWidget *parent, TickerProvider *ticker)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(360), parent)
    , m_caret(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kCaretMs), this))
    , m_resize(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kResizeMs), this))
    , m_content(new QWidget(this))
    , m_tickerProvider(ticker ? ticker : &TickerProvider::system())
{
    m_ticker = m_tickerProvider->createTicker([this](std::chrono::microseconds elapsed) { frame(elapsed); });
    // Put at its end before the handler below is connected, so the bubble starts out at rest.
    m_resize->setValue(1);
    // The content sits in a widget of its own so that it keeps its full height while the
    // bubble around it is still growing.
    m_content->installEventFilter(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(0);
    m_text = new AiMarkdownText(QString(), toQColor(AppColors::text()), m_content);
    m_text->setSelectable(false);
    m_text->setFillsWidth(true);
    column->addWidget(m_text);
    m_sections = new AiChatSectionsLoading(m_content, ticker);
    m_sections->hide();
    column->addWidget(m_sections);
    // The pending feature card goes under the placeholder with the cards.
    connect(m_caret, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_resize, &AnimationController::valueChanged, this, [this] {
        updateGeometry();
        update();
    });
    followEndless(this, *m_caret, true);
    // Runs for the bubble's life: a restart would set its elapsed time back.
    m_ticker->start();
}

// Defined here because the header only forward-declares Ticker, and unique_ptr needs the complete
// type to delete it.
AiChatStreamingBubble::~AiChatStreamingBubble() = default;

// Takes the latest state of the stream. The tool line is created once and then relabelled, so that
// its labels can cross-fade; no label removes it.
void AiChatStreamingBubble::setStream(const QString &text, const std::optional<QString> &toolLabel, bool sectionsPending)
{
    m_reveal.setText(text);
    m_sectionsPending = sectionsPending;
    if (toolLabel && !m_tool) {
        m_tool = new AiChatToolStatusLine(*toolLabel, false, m_content, m_tickerProvider);
        // Index 1 is between the text and the sections placeholder.
        static_cast<QVBoxLayout *>(m_content->layout())->insertWidget(1, m_tool);
        // A layout gives no room to a hidden child, so the line has to be shown before refresh
        // measures the content.
        m_tool->show();
    } else if (toolLabel) {
        m_tool->setLabel(*toolLabel);
    } else if (m_tool) {
        // The line leaves the layout when the event loop deletes it; the layout request that
        // follows reaches contentResized through eventFilter.
        m_tool->deleteLater();
        m_tool = nullptr;
    }
    refresh();
}

void AiChatStreamingBubble::setPendingProposal(const std::optional<AiChatFeatureProposal> &proposal)
{
    // An unchanged proposal keeps its card, so it is not rebuilt with each update of the stream.
    if (proposal == m_pendingProposal) {
        return;
    }
    m_pendingProposal = proposal;
    if (m_pendingCard) {
        // Hidden at once because deletion comes later, and refresh below must already measure
        // without the card.
        m_pendingCard->hide();
        m_pendingCard->deleteLater();
        m_pendingCard = nullptr;
    }
    if (proposal) {
        // Its chips do nothing while the reply streams.
        m_pendingCard = new AiChatFeatureProposalCard(*proposal, {}, true, m_content);
        auto *column = static_cast<QVBoxLayout *>(m_content->layout());
        column->addSpacing(10);
        column->addWidget(m_pendingCard);
        m_pendingCard->show();
    }
    refresh();
}

QString AiChatStreamingBubble::shownText() const
{
    return stripAssistantDirectives(m_reveal.revealedText(), true);
}

// Waits for the reveal to catch up, so the placeholder does not appear under text that is still
// growing.
bool AiChatStreamingBubble::showsSections() const
{
    return m_sectionsPending && m_reveal.isCaughtUp();
}

double AiChatStreamingBubble::caretOpacity() const
{
    return 0.25 + 0.75 * Curves::easeInOut().transform(m_caret->value());
}

void AiChatStreamingBubble::frame(std::chrono::microseconds elapsed)
{
    // The ticker fires on every frame, but the Markdown is set again only when the reveal reports
    // a change.
    if (m_reveal.frame(elapsed)) {
        refresh();
    }
}

// The text and the placeholder must be set before contentResized measures them. The final update
// is needed even at an unchanged height, since the caret may have moved along its line.
void AiChatStreamingBubble::refresh()
{
    m_text->setMarkdown(shownText());
    m_sections->setVisible(showsSections());
    // Noticed now, not a posted layout request later, so the growth starts with this frame.
    contentResized();
    update();
}

int AiChatStreamingBubble::contentHeightForWidth(int width) const
{
    return m_content->layout()->totalHeightForWidth(width);
}

// What the parent layout asks for on each step of the growth. From 60 to a target of 100, an eased
// t of 0.5 gives 80. At rest it is simply the content's height.
int AiChatStreamingBubble::heightForWidth(int width) const
{
    const int target = contentHeightForWidth(width);
    if (!m_resize->isAnimating()) {
        return target;
    }
    const double t = Curves::easeOut().transform(m_resize->value());
    return int(std::lround(m_fromHeight + (target - m_fromHeight) * t));
}

// Compares the content's height with the last one laid out and animates the difference. The
// content gets its full new height immediately; only the bubble around it grows. A height of -1
// means nothing has been laid out yet, so the first one is taken without animation.
void AiChatStreamingBubble::contentResized()
{
    if (width() <= 0) {
        return;
    }
    const int target = contentHeightForWidth(width());
    if (target == m_contentHeight) {
        return;
    }
    const bool first = m_contentHeight < 0;
    m_contentHeight = target;
    m_content->setGeometry(0, 0, width(), target);
    if (!first && MotionPolicy::animationsEnabled()) {
        // From the height shown now, so a change mid-way carries on without a jump.
        m_fromHeight = height();
        m_resize->forward(0);
    } else {
        m_resize->stop();
        m_resize->setValue(1);
    }
    updateGeometry();
}

bool AiChatStreamingBubble::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        MotionPolicy::syncEndless(this, *m_caret, true);
    } else if (event->type() == QEvent::LayoutRequest) {
        contentResized();
    }
    return handled;
}

bool AiChatStreamingBubble::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        // Queued, so the measuring and the new geometry come after the content has finished
        // handling this event.
        QMetaObject::invokeMethod(this, &AiChatStreamingBubble::contentResized, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void AiChatStreamingBubble::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Height-only changes are skipped: they include the steps of the growth, during which the
    // content already has its full height. Storing the new height also keeps the next
    // contentResized from animating it.
    if (event->size().width() != event->oldSize().width()) {
        // A new width lays the content out again at once, not animated.
        m_contentHeight = contentHeightForWidth(width());
        m_content->setGeometry(0, 0, width(), m_contentHeight);
    }
}

void AiChatStreamingBubble::paintEvent(QPaintEvent *)
{
    paintAiChatBubble(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QTextCursor end(m_text->document());
    end.movePosition(QTextCursor::End);
    // The end of the text in the bubble's own coordinates. With its left at 100 and its centre at
    // 20, the caret spans 102 to 104.5 across and 12.5 to 27.5 down.
    const QRect line = m_text->cursorRect(end).translated(m_text->mapTo(this, QPoint(0, 0)));
    const QRectF caret(line.left() + 2, line.center().y() - 7.5, 2.5, 15);
    painter.setOpacity(caretOpacity());
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawRoundedRect(caret, 2, 2);
}
