/*
 * Draws an icon tinted by a turning rainbow gradient and assembles the pressable pill that can
 * carry it. The pill is nested from the inside out: the label row sits in a PillFill, the ring
 * goes around that, and PressBounce wraps the ring and reports presses back to the fill. The icon
 * and the fill share one pattern: a controller holds the animated value, its change signal
 * schedules a repaint, and paintEvent reads the value back. A null ticker falls back to the system
 * one in both.
 */
#include "features/bible/presentation/widgets/reading_surface/rainbow_header_pill.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

// ---- sweep icon ------------------------------------------------------------------------

RainbowSweepIcon::RainbowSweepIcon(QString icon, double size, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_size(size)
    , m_spin(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kPeriodMs), this))
{
    // A fractional size rounds up, so 14.5 reserves a 15 by 15 square rather than cutting the
    // glyph's edge.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    // A press that lands on the icon goes through to the widgets around it, so the pill still
    // reacts.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The policy can change while the icon stays on screen, when no show or hide event would
    // arrive to re-check the spin.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { syncSpin(); });
}

RainbowSweepIcon::~RainbowSweepIcon() = default;

std::vector<Color> RainbowSweepIcon::sweepColors()
{
    // The gradient's two ends meet on a circle, so equal first and last colours leave no visible
    // seam there.
    return {Color::rgb(0x6366F1), Color::rgb(0x14B8A6), Color::rgb(0xF59E0B), Color::rgb(0x22C55E), Color::rgb(0xA855F7),
        Color::rgb(0x3B82F6), Color::rgb(0x6366F1)};
}

bool RainbowSweepIcon::spinning() const
{
    return m_spin->isRepeating();
}

double RainbowSweepIcon::turn() const
{
    return m_spin->value();
}

QSize RainbowSweepIcon::sizeHint() const
{
    return size();
}

bool RainbowSweepIcon::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        syncSpin();
    }
    return handled;
}

void RainbowSweepIcon::syncSpin()
{
    MotionPolicy::syncEndless(this, *m_spin);
}

void RainbowSweepIcon::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: a 14 px icon at ratio 2 gets a 28 by 28 image, while the ratio set
    // on it keeps the drawing below in logical units.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the masking below depends on the alpha being zero
    // outside the glyph.
    layer.fill(Qt::transparent);
    {
        // Scoped so that this painter has finished with the layer before the layer is drawn on the
        // widget.
        QPainter shape(&layer);
        shape.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(shape, QRectF(QPointF(0, 0), QSizeF(size())), m_icon, Qt::white, m_size);
        // Only the icon's own pixels take the gradient.
        shape.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn multiplies the gradient by the alpha already there. On the widget itself an
        // opaque background would count as shape too, hence the separate layer.
        shape.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), sweepGradient(QRectF(rect()).center(), sweepColors(), m_spin->value()));
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), layer);
}

// ---- header pill -----------------------------------------------------------------------

PillFill::PillFill(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_fill(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kPressMs), this))
{
    connect(m_fill, &AnimationController::valueChanged, this, [this] { update(); });
}

void PillFill::setPressed(bool pressed)
{
    MotionPolicy::animate(*m_fill, pressed ? 1.0 : 0.0, std::chrono::milliseconds(kPressMs));
}

double PillFill::amount() const
{
    return m_fill->value();
}

void PillFill::paintEvent(QPaintEvent *)
{
    if (m_fill->value() <= 0.0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = toQColor(AppColors::primary());
    // The tint follows the animation: halfway through a press the alpha is 0.16 × 0.5 = 0.08.
    fill.setAlphaF(0.16 * m_fill->value());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const double radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

RainbowHeaderPill::RainbowHeaderPill(Options options, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const QColor labelColor = toQColor(options.labelColor.value_or(AppColors::primary()));
    auto *pill = new PillFill(ticker);
    m_fill = pill;
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(11, 6, 11, 6);
    row->setSpacing(5);
    // Adding the view to the pill's layout reparents it to the pill; without one the label stands
    // alone.
    if (options.leading) {
        row->addWidget(options.leading);
    }
    auto *text = new QLabel(pill);
    // QLabel otherwise guesses the format, and a label with markup in it would be rendered instead
    // of shown as written.
    text->setTextFormat(Qt::PlainText);
    text->setText(options.label);
    QFont font = fontPx(12);
    font.setWeight(QFont::Bold);
    text->setFont(font);
    setTextColor(text, labelColor);
    row->addWidget(text);
    AnimatedGradientBorder::Options ring;
    ring.radius = 60;
    ring.width = 1;
    ring.glow = 2;
    ring.edgeColor = AppColors::text().withOpacity(0.15);
    ring.colors = rainbowRingColors();
    ring.period = std::chrono::milliseconds(3600);
    ring.animate = options.spinning;
    m_border = new AnimatedGradientBorder(pill, ring, nullptr, ticker);
    PressBounce::Options press;
    press.pressedScale = 0.94;
    press.hoverScale = 1.03;
    press.haptics = true;
    m_bounce = new PressBounce(m_border, options.onTap, press, this, ticker);
    // The bounce detects the press but the tint lives in the pill, so the pressed state is
    // forwarded for both to move together.
    connect(m_bounce, &PressBounce::pressedChanged, pill, &PillFill::setPressed);
    outer->addWidget(m_bounce);
    markAsSemanticButton(m_bounce, options.semanticLabel);
    setAccessibleName(options.semanticLabel);
}
