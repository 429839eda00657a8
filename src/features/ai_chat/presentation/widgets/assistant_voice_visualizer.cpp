/*
 * Animates a blurred aura that responds to a level, and wraps it in a panel with a title and a
 * transcript line. While the visualizer is visible and animations are allowed, sync keeps its
 * ticker running; ticks advance the clock, and onTick asks for a repaint when the phase differs
 * from the one last painted. A new level asks for a repaint by itself, so the rings still respond
 * with the ticker stopped. paintEvent takes a plan made from the size, phase and level, and draws
 * the glow first and the rings over it.
 */
#include "features/ai_chat/presentation/widgets/assistant_voice_visualizer.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The rings are blurred at this fraction of their size: a blur of sigma 18 at full size
// would cost a whole frame, a quarter-size one a small part of it.
constexpr double kAuraBlurScale = 0.25;
constexpr int kAuraBox = 220;

void paintAuraRing(QPainter &painter, const AssistantAuraRing &ring, const QSizeF &box)
{
    const double sigma = ring.blurSigma * kAuraBlurScale;
    // A blur has almost faded out three sigmas away, so this margin keeps it from being cut at the
    // image's edge: sigma 18 becomes 4.5 at quarter size, and the margin is 14 + 1 = 15 pixels.
    const int margin = int(std::ceil(3 * sigma)) + 1;
    QImage image(int(std::ceil(box.width() * kAuraBlurScale)) + 2 * margin, int(std::ceil(box.height() * kAuraBlurScale)) + 2 * margin,
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The enclosing block ends this painter before blurImage works on the same image.
        QPainter small(&image);
        small.setRenderHint(QPainter::Antialiasing);
        // Translated before scaling, so the margin is in image pixels while the ring's points stay
        // in widget coordinates.
        small.translate(margin, margin);
        small.scale(kAuraBlurScale, kAuraBlurScale);
        QPainterPath path;
        path.moveTo(ring.points.front());
        for (qsizetype i = 1; i < ring.points.size(); ++i) {
            path.lineTo(ring.points[i]);
        }
        path.closeSubpath();
        QPen pen(toQColor(ring.color.withOpacity(ring.opacity)), ring.strokeWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        small.setPen(pen);
        small.setBrush(Qt::NoBrush);
        small.drawPath(path);
    }
    blurImage(image, sigma);
    const double scale = 1.0 / kAuraBlurScale;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Enlarges the image by 4 and lets the margin fall outside the box: for a width of 220 and a
    // margin of 15 the image is 55 + 30 = 85 pixels wide and lands from -60 to 280.
    painter.drawImage(QRectF(-margin * scale, -margin * scale, image.width() * scale, image.height() * scale), image);
    painter.restore();
}

} // namespace

AssistantVoiceVisualizer::AssistantVoiceVisualizer(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker((ticker ? *ticker : TickerProvider::system()).createTicker([this](std::chrono::microseconds elapsed) { onTick(elapsed); }))
{
    setObjectName(QStringLiteral("AssistantVoiceVisualizer"));
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AssistantVoiceVisualizer::sync);
}

// Defined here because unique_ptr needs the complete Ticker type to delete it, and the header only
// declares that type.
AssistantVoiceVisualizer::~AssistantVoiceVisualizer() = default;

bool AssistantVoiceVisualizer::isTicking() const
{
    return m_ticker->isActive();
}

void AssistantVoiceVisualizer::setLevel(double level)
{
    const double clamped = std::clamp(level, 0.0, 1.0);
    if (clamped == m_level) {
        return;
    }
    m_level = clamped;
    update();
}

AssistantAuraPlan AssistantVoiceVisualizer::plan() const
{
    return assistantAuraPlan(QSizeF(size()), assistantAuraPhase(m_clock.seconds()), m_level);
}

void AssistantVoiceVisualizer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sync();
}

void AssistantVoiceVisualizer::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    sync();
}

void AssistantVoiceVisualizer::sync()
{
    // Runs only while shown with animations on; stopping keeps the time where it stood,
    // and every start is a new run counted from zero.
    if (MotionPolicy::animationsEnabled() && isVisible()) {
        // sync can be called while the ticker is already running; without this test the clock
        // would restart in the middle of a run.
        if (!m_ticker->isActive()) {
            m_clock.restart();
            m_ticker->start();
        }
    } else {
        m_ticker->stop();
    }
}

void AssistantVoiceVisualizer::onTick(std::chrono::microseconds elapsed)
{
    // The clock stands on the left of && so that it gets the elapsed time on each tick, whatever
    // the phase comparison gives.
    if (m_clock.tick(elapsed) && assistantAuraPhase(m_clock.seconds()) != m_paintedPhase) {
        update();
    }
}

void AssistantVoiceVisualizer::paintEvent(QPaintEvent *)
{
    const AssistantAuraPlan plan = this->plan();
    // Remembered for onTick, which skips the repaint while the phase is still this one.
    m_paintedPhase = assistantAuraPhase(m_clock.seconds());
    m_paintedLevel = m_level;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(plan.centre, plan.glowRadius);
    glow.setColorAt(0, toQColor(kAssistantAuraColorA.withOpacity(plan.glowOpacity)));
    // Fades to the same colour at zero opacity right at the ellipse's edge, so the glow ends
    // without a visible rim.
    glow.setColorAt(1, toQColor(kAssistantAuraColorA.withOpacity(0)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(plan.centre, plan.glowRadius, plan.glowRadius);
    for (const AssistantAuraRing &ring : plan.rings) {
        paintAuraRing(painter, ring, QSizeF(size()));
    }
}

AiChatVoicePanel::AiChatVoicePanel(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_aura(new AssistantVoiceVisualizer(this, ticker))
    , m_transcript(new QLabel(kPrompt, this))
{
    setObjectName(QStringLiteral("AiChatVoicePanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 0, 32, 0);
    column->setSpacing(0);
    // This stretch and the one at the end share the spare height, which keeps the group centred
    // vertically.
    column->addStretch(1);
    m_aura->setFixedSize(kAuraBox, kAuraBox);
    column->addWidget(m_aura, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto *title = new QLabel(QStringLiteral("Listening…"), this);
    title->setFont(fontPx(16, QFont::Bold));
    setTextColor(title, AppColors::text());
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(6);
    m_transcript->setFont(fontPx(13));
    // Keeps QLabel from detecting markup in the transcript and rendering it as rich text.
    m_transcript->setTextFormat(Qt::PlainText);
    m_transcript->setWordWrap(true);
    m_transcript->setAlignment(Qt::AlignCenter);
    setTextColor(m_transcript, AppColors::textMuted());
    column->addWidget(m_transcript);
    column->addStretch(1);
}

void AiChatVoicePanel::setLevel(double level)
{
    m_aura->setLevel(level);
}

void AiChatVoicePanel::setTranscript(const QString &transcript)
{
    // An empty transcript brings the prompt back, and shownText then returns the prompt, not an
    // empty string.
    m_transcript->setText(transcript.isEmpty() ? kPrompt : transcript);
}

QString AiChatVoicePanel::shownText() const
{
    return m_transcript->text();
}
