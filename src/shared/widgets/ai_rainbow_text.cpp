/*
 * Two custom-painted widgets whose colours are moved by an endless AnimationController: text
 * filled with a sliding gradient, and a pill button with a turning rim. In both, a change of the
 * controller's value requests a repaint, and paintEvent reads the value back to place the
 * gradient. Show, hide and motion policy changes lead to sync(), which leaves the state of the
 * loop to MotionPolicy. The button's mouse and key handlers meet in tap(), which runs the callback
 * and then emits tapped().
 */
#include "shared/widgets/ai_rainbow_text.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kIconSize = 13;
constexpr double kIconGap = 6;
constexpr double kPadH = 12;
constexpr double kPadV = 4;
constexpr double kRim = 2;

} // namespace

// --- AiRainbowText -----------------------------------------------------------------

AiRainbowText::AiRainbowText(const QString &text, const QFont &font, std::vector<Color> colors, std::chrono::milliseconds period,
    QWidget *parent, TickerProvider *ticker)
    : PaintedTextWidget(text, parent)
    , m_colors(std::move(colors))
    , m_slide(new AnimationController(ticker ? *ticker : TickerProvider::system(), period, this))
{
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // update() only schedules a paint, so several value changes before the next one cost a single
    // repaint.
    connect(m_slide, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AiRainbowText::sync);
}

AiRainbowText::~AiRainbowText() = default;

double AiRainbowText::slide() const
{
    return m_slide->value();
}

bool AiRainbowText::sliding() const
{
    return m_slide->isAnimating();
}

void AiRainbowText::sync()
{
    MotionPolicy::syncEndless(this, *m_slide);
}

bool AiRainbowText::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    } else if (event->type() == QEvent::FontChange) {
        // Drops the image made for the old font; updateGeometry() then has the layout ask
        // sizeHint() again.
        m_glyphs = QImage();
        updateGeometry();
    }
    return handled;
}

QSize AiRainbowText::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up first, since toSize() rounds to nearest: an advance of 80.3 gives 81, where 80
    // would be narrower than the text.
    return QSizeF(std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.height())).toSize();
}

// Colours the text in an off-screen image, because SourceIn works on whatever its target already
// holds: used straight on the widget, it would take in the background too.
void AiRainbowText::paintEvent(QPaintEvent *)
{
    if (m_colors.empty()) {
        return;
    }
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // In device pixels, so the text stays sharp on scaled screens: 100 × 20 at a ratio of 1.5
    // gives 150 × 30. With the ratio set on the image, the painter below still works in logical
    // coordinates.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The glyphs are drawn once in white; each frame only the gradient moves.
    if (m_glyphs.size() != pixels || m_glyphs.devicePixelRatio() != ratio) {
        m_glyphs = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_glyphs.setDevicePixelRatio(ratio);
    }
    m_glyphs.fill(Qt::transparent);
    {
        QPainter p(&m_glyphs);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
        // At least 1, so that an empty text does not give a gradient whose two ends coincide.
        const double width = std::max(1.0, QFontMetricsF(font()).horizontalAdvance(m_text));
        // A width of 80 and a value of 0.25 shift by -20: the gradient spans -20 to 60 and repeats
        // from there. At 1 it has moved one whole span and looks as it does at 0, so the loop does
        // not jump.
        const double shift = -width * m_slide->value();
        QLinearGradient gradient(QPointF(shift, 0), QPointF(shift + width, 0));
        gradient.setSpread(QGradient::RepeatSpread);
        const int count = int(m_colors.size());
        for (int i = 0; i < count; ++i) {
            // Spreads the colours evenly: three land at 0, 0.5 and 1. A single colour is handled
            // apart, as count - 1 would divide by 0.
            gradient.setColorAt(count == 1 ? 0.0 : double(i) / (count - 1), toQColor(m_colors[std::size_t(i)]));
        }
        // Keeps the gradient only where glyphs were drawn, so the text has to be in the image
        // first.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(rect()), gradient);
    }
    painter.drawImage(QPointF(0, 0), m_glyphs);
}

// --- AiSynthButton -----------------------------------------------------------------

AiSynthButton::AiSynthButton(const QString &label, bool primary, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_label(label)
    , m_primary(primary)
    , m_onTap(std::move(onTap))
    , m_spin(new AnimationController(ticker ? *ticker : TickerProvider::system(), 4000ms, this))
{
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // A click does not take the focus, so it does not bring up the focus ring either.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AiSynthButton::sync);
}

AiSynthButton::~AiSynthButton() = default;

double AiSynthButton::rotation() const
{
    return m_spin->value();
}

bool AiSynthButton::spinning() const
{
    return m_spin->isAnimating();
}

// Switches on m_primary just as inkColor() does; the two form a pair and must change together to
// keep the label legible.
Color AiSynthButton::fillColor() const
{
    return m_primary ? AppColors::primary() : AppColors::surface();
}

Color AiSynthButton::inkColor() const
{
    return m_primary ? AppColors::background() : AppColors::textSecondary();
}

QFont AiSynthButton::labelFont() const
{
    QFont font = fontPx(12.5, this->font());
    font.setWeight(QFont::ExtraBold);
    return font;
}

// Adds up what paintEvent takes off again. A label 80 wide and 17 high needs 13 + 6 + 80 + 24 + 4
// = 127 by 17 + 8 + 4 = 29.
QSize AiSynthButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const double content = kIconSize + kIconGap + metrics.horizontalAdvance(m_label);
    const double height = std::max(kIconSize, metrics.height());
    return QSizeF(std::ceil(content + 2 * kPadH + 2 * kRim), std::ceil(height + 2 * kPadV + 2 * kRim)).toSize();
}

void AiSynthButton::sync()
{
    MotionPolicy::syncEndless(this, *m_spin);
}

bool AiSynthButton::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    }
    return handled;
}

// Paints from the back to the front: the whole pill in the sweep gradient, then a smaller pill
// over it, which leaves kRim of the gradient showing as the ring.
void AiSynthButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const double radius = box.height() / 2;
    QPainterPath rim;
    rim.addRoundedRect(box, radius, radius);
    painter.fillPath(rim, sweepGradient(box.center(), aiColors(), m_spin->value()));

    const QRectF pill = box.adjusted(kRim, kRim, -kRim, -kRim);
    QPainterPath fill;
    fill.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.fillPath(fill, toQColor(fillColor()));
    if (hasFocus()) {
        QColor focus = toQColor(inkColor());
        focus.setAlphaF(0.5);
        painter.setPen(QPen(focus, 1));
        // The radius shrinks by the same 1.5 as the box, which keeps the ring's corners concentric
        // with the pill's.
        painter.drawRoundedRect(pill.adjusted(1.5, 1.5, -1.5, -1.5), pill.height() / 2 - 1.5, pill.height() / 2 - 1.5);
    }

    const QColor ink = toQColor(inkColor());
    const QRectF content = pill.adjusted(kPadH, kPadV, -kPadH, -kPadV);
    MaterialIcons::paint(
        painter, QRectF(content.left(), content.top(), kIconSize, content.height()), QStringLiteral("auto_awesome"), ink, kIconSize);
    painter.setFont(labelFont());
    painter.setPen(ink);
    painter.drawText(content.adjusted(kIconSize + kIconGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_label);
}

// The one way to activate the button. An empty callback is skipped, since calling an empty
// std::function throws; the signal is emitted either way, after the callback.
void AiSynthButton::tap()
{
    if (m_onTap) {
        const auto onTap = m_onTap;
        onTap();
    }
    Q_EMIT tapped();
}

void AiSynthButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AiSynthButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        // Cleared before tap(), so the callback already finds the press finished. A release
        // outside the button clears it too, but does not tap.
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            tap();
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AiSynthButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}
