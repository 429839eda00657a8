/*
 * A pressable frame that scales and changes its shadow under a press, and a small painted label.
 * Tap callbacks go to setPressed(), which restarts one controller from 0 to 1; scale() and
 * shadowsNow() blend from the stored start values to the target for m_pressed. Each controller
 * change runs applyFrame(), which passes both results to the TransformEffect.
 */
#include "shared/widgets/analyze_pressable.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kPressedScale = 0.97;
constexpr int kKickerPadH = 8;
constexpr int kKickerPadV = 3;

} // namespace

AnalyzePressable::AnalyzePressable(
    std::function<void()> onTap, double radius, QWidget *child, QMargins outerInset, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_radius(radius)
    , m_inset(outerInset)
    , m_effect(new TransformEffect(this))
{
    // Starts at 1, the end of a move, so the frame is at rest before the first press.
    m_move = new AnimationController(ticker ? *ticker : TickerProvider::system(), 120ms, AnimationController::Options{.value = 1.0}, this);
    m_from = shadowsFor(false);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(m_inset.isNull() ? QMargins() : m_inset);
    if (child) {
        layout->addWidget(child);
    }
    setGraphicsEffect(m_effect);
    connect(m_move, &AnimationController::valueChanged, this, &AnalyzePressable::applyFrame);
    setOnTap(std::move(onTap));
    applyFrame();
}

AnalyzePressable::~AnalyzePressable() = default;

std::vector<BoxShadowSpec> AnalyzePressable::shadowsFor(bool pressed)
{
    if (pressed) {
        return {{Color::argb(0xFF000000).withOpacity(0.12), QPointF(0, 2), 5, 0}};
    }
    return {{Color::argb(0xFF000000).withOpacity(0.28), QPointF(0, 7), 16, 0}};
}

// Halfway through the eased press from rest this gives 1 - 0.03 × 0.5 = 0.985. A release at that
// point starts from 0.985 and does not jump.
double AnalyzePressable::scale() const
{
    const double target = m_pressed ? kPressedScale : 1.0;
    return m_fromScale + (target - m_fromScale) * Curves::easeOut().transform(m_move->value());
}

std::vector<BoxShadowSpec> AnalyzePressable::shadowsNow() const
{
    return lerpShadows(m_from, shadowsFor(m_pressed), Curves::easeOut().transform(m_move->value()));
}

void AnalyzePressable::setPressed(bool pressed)
{
    // A repeated state must not restart the move.
    if (pressed == m_pressed) {
        return;
    }
    // Both start values are read before m_pressed and the controller change, since they are
    // computed from them; read later, they would describe the new move and the frame would jump.
    m_from = shadowsNow();
    m_fromScale = scale();
    m_pressed = pressed;
    m_move->setValue(0.0);
    MotionPolicy::animate(*m_move, 1.0, 120ms, Curves::linear());
}

void AnalyzePressable::applyFrame()
{
    m_effect->setScale(scale());
    const std::vector<BoxShadowSpec> shadows = shadowsNow();
    const double radius = m_radius;
    const QMargins inset = m_inset;
    // The painting function captures copies, so it draws this frame's values and does not depend
    // on the widget's members. The inset is taken off so that the shadow follows the frame, not
    // the room around it.
    m_effect->setUnderlay(
        [shadows, radius, inset](QPainter &painter, const QRectF &box) {
            painter.setRenderHint(QPainter::Antialiasing);
            paintBoxShadows(painter, box.adjusted(inset.left(), inset.top(), -inset.right(), -inset.bottom()), radius, shadows);
        },
        36);
}

void AnalyzePressable::tapDown()
{
    setPressed(true);
}

void AnalyzePressable::tapReleased()
{
    setPressed(false);
}

AnalyzeKicker::AnalyzeKicker(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    QFont font = fontPx(9);
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    setFont(font);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize AnalyzeKicker::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The extra 1 makes up for toSize() rounding down: an advance of 50.3 gives 67, leaving 51
    // after the padding. Without it 66 would leave 50 and the text would be elided.
    return QSizeF(metrics.horizontalAdvance(text()) + 2 * kKickerPadH + 1, metrics.height() + 2 * kKickerPadV).toSize();
}

// Leaves room for just the ellipsis, so a narrow layout can shrink the label and paintEvent
// shortens its text.
QSize AnalyzeKicker::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSizeF(2 * kKickerPadH + metrics.horizontalAdvance(QStringLiteral("…")), metrics.height() + 2 * kKickerPadV).toSize();
}

void AnalyzeKicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(painter, QRectF(rect()), toQColor(Color::argb(0xFFF6CF8E)), 6);
    painter.setFont(font());
    painter.setPen(toQColor(Color::argb(0xFF3D3A25)));
    const QRectF text = QRectF(rect()).adjusted(kKickerPadH, kKickerPadV, -kKickerPadH, -kKickerPadV);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(font()).elidedText(this->text(), Qt::ElideRight, text.width()));
}

CardDecoration analyzeStainedCardDecoration(Color fill, double radius)
{
    return stainedGlassPanelDecoration(fill, radius);
}
