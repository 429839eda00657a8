/*
 * Gives tappable widgets their press and hover feedback. The base class turns mouse, key and hover
 * events into virtual calls for press, release and hover, and runs the tap action after the
 * release feedback has begun. The three widgets built on it answer those calls by changing their
 * flags and starting animations, whose values reach a transform effect, a shadow layer or a
 * repaint. Flags are set before the animations start, because the targets are worked out from
 * them. Scaling and lifting happen in the graphics effect, so the layout around the widget does
 * not move.
 */
#include "shared/widgets/press_bounce.h"

#include "shared/widgets/bare_layout.h"
#include "shared/widgets/box_shadow_layer.h"

#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/tap_tracker.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Value 1.0 is the natural size. The zero duration is only a default, as the calls that animate
// the scale pass their own.
AnimationController *scaleController(TickerProvider &ticker, QObject *parent)
{
    // Unbounded in practice: the elastic release overshoots the rest scale.
    return new AnimationController(ticker, 0ms, AnimationController::Options{.lowerBound = 0.0, .upperBound = 4.0, .value = 1.0}, parent);
}

// The row's chevron: a right-pointing arrow in a square of its size that can slide by a fraction
// of its width.
class RowChevron : public QWidget
{
public:
    explicit RowChevron(double size)
        : m_size(size)
    {
        // Rounded up so that a fractional size is not cut off: 18.5 gives a 19 pixel square.
        setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void set(QColor color, double slide)
    {
        if (color != m_color || slide != m_slide) {
            m_color = color;
            m_slide = slide;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The slide is a fraction of the width: 0.22 on a 20 pixel chevron draws it 4.4 pixels to
        // the right.
        MaterialIcons::paint(painter, QRectF(rect()).translated(width() * m_slide, 0), QStringLiteral("chevron_right"), m_color, m_size);
    }

private:
    double m_size;
    QColor m_color;
    double m_slide = 0;
};

} // namespace

// --- PressableBase -----------------------------------------------------------------

PressableBase::PressableBase(QWidget *parent, bool alwaysHand)
    : QWidget(parent)
    , m_tracker(new TapTracker(this))
    , m_alwaysHand(alwaysHand)
{
    setAttribute(Qt::WA_Hover);
    connect(m_tracker, &TapTracker::pressed, this, [this] { tapDown(); });
    // The release comes first, so the widget is already on its way back to rest when the action
    // runs.
    connect(m_tracker, &TapTracker::tapped, this, [this] {
        tapReleased();
        runTap();
    });
    connect(m_tracker, &TapTracker::canceled, this, [this] { tapReleased(); });
    refreshCursor();
}

// The callback is stored before the other two calls, so that both see the new state.
void PressableBase::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    refreshCursor();
    actionChanged();
}

// The hand cursor can be forced for a widget without an action, but keyboard focus cannot: Tab
// skips a widget that has nothing to run.
void PressableBase::refreshCursor()
{
    TapTracker::showActionCursor(this, m_alwaysHand || hasAction());
    setFocusPolicy(hasAction() ? Qt::TabFocus : Qt::NoFocus);
}

void PressableBase::runTap()
{
    if (m_onTap) {
        // Runs a copy, because the callback may call setOnTap and replace m_onTap while it is
        // still running. The signal follows with or without a callback.
        const auto onTap = m_onTap;
        onTap();
    }
    Q_EMIT tapped();
}

void PressableBase::mousePressEvent(QMouseEvent *event)
{
    // A press that is not taken goes to QWidget, which ignores it, so that the parent can handle
    // it.
    if (event->button() != Qt::LeftButton || !takesTaps()) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_tracker->press(event->position());
}

void PressableBase::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracker->isTracking()) {
        m_tracker->move(event->position());
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void PressableBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_tracker->isTracking()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Letting go outside the widget cancels the tap, which lets the user back out of a press by
    // dragging away.
    if (rect().contains(event->position().toPoint())) {
        m_tracker->release(event->position());
    } else {
        m_tracker->cancel();
    }
}

void PressableBase::keyPressEvent(QKeyEvent *event)
{
    // Keys run the action directly, without the tracker, so a key press shows no press animation.
    if (hasAction() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        runTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PressableBase::enterEvent(QEnterEvent *event)
{
    hoverChanged(true);
    QWidget::enterEvent(event);
}

void PressableBase::leaveEvent(QEvent *event)
{
    hoverChanged(false);
    QWidget::leaveEvent(event);
}

// --- PressBounce -------------------------------------------------------------------

PressBounce::PressBounce(QWidget *child, std::function<void()> onTap, Options options, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_options(options)
    , m_content(child)
{
    init(std::move(onTap), ticker);
}

// This form has no fixed child: the builder makes the content for the current pressed and hovered
// flags, first in init and again at each change of them.
PressBounce::PressBounce(Builder builder, std::function<void()> onTap, Options options, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_options(options)
    , m_builder(std::move(builder))
{
    init(std::move(onTap), ticker);
}

PressBounce::~PressBounce() = default;

// Shared by both constructors. The layout has to exist before rebuild, which puts the content into
// it, and the scale controller drives the effect directly from here on.
void PressBounce::init(std::function<void()> onTap, TickerProvider *ticker)
{
    bareLayout(this);
    m_effect = new TransformEffect(this);
    m_effect->setAnchor(m_options.alignment);
    setGraphicsEffect(m_effect);
    m_scale = scaleController(ticker ? *ticker : TickerProvider::system(), this);
    connect(m_scale, &AnimationController::valueChanged, m_effect, &TransformEffect::setScale);
    setOnTap(std::move(onTap));
    rebuild();
}

double PressBounce::scale() const
{
    return m_scale->value();
}

// With a builder the old content is deleted and made anew, so nothing should keep a pointer to it
// across a press or hover change. A fixed child is only put into the layout the first time.
void PressBounce::rebuild()
{
    if (m_builder) {
        delete m_content;
        m_content = m_builder(m_pressed, m_hovered);
    }
    if (m_content && m_content->parentWidget() != this) {
        // Adding to the layout also makes this widget the parent.
        layout()->addWidget(m_content);
    } else if (m_content && layout()->indexOf(m_content) < 0) {
        // A builder may have given its widget this parent already; it still needs a place in the
        // layout.
        layout()->addWidget(m_content);
    }
}

// The scale to settle at when not pressed. Without an action hovering does not enlarge the widget,
// so it does not look tappable.
double PressBounce::restScale() const
{
    return m_hovered && hasAction() ? m_options.hoverScale : 1.0;
}

void PressBounce::moveTo(double target, std::chrono::milliseconds duration, const Curve &curve)
{
    MotionPolicy::animate(*m_scale, target, duration, curve);
}

void PressBounce::tapDown()
{
    if (m_options.haptics) {
        Haptics::selectionClick();
    }
    m_pressed = true;
    rebuild();
    moveTo(m_options.pressedScale, 90ms, Curves::easeOut());
    // Emitted last, when the flag, content and animation already match the pressed state.
    Q_EMIT pressedChanged(true);
}

void PressBounce::tapReleased()
{
    // Leaving the widget may have ended the press already; without this check the signal would
    // report the same release twice.
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    rebuild();
    // Slower than the press, and elastic: the scale swings past its target before it settles.
    moveTo(restScale(), 420ms, Curves::elasticOut());
    Q_EMIT pressedChanged(false);
}

void PressBounce::hoverChanged(bool hovered)
{
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    // Worked out before the flag is cleared below, as the signal at the end depends on it.
    const bool unpressed = !hovered && m_pressed;
    if (!hovered) {
        // Leaving ends the pressed look at once, without waiting for the button to be released.
        m_pressed = false;
    }
    rebuild();
    moveTo(restScale(), 160ms, Curves::easeOut());
    if (unpressed) {
        Q_EMIT pressedChanged(false);
    }
}

// --- InteractiveCard ---------------------------------------------------------------

InteractiveCard::InteractiveCard(QWidget *child, std::function<void()> onTap, double borderRadius, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_radius(borderRadius)
    , m_effect(new TransformEffect(this))
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    // Starts at 1.0, a finished move, so a new card stands at rest instead of animating in.
    m_move = new AnimationController(frames, 160ms, AnimationController::Options{.value = 1.0}, this);
    m_scale = scaleController(frames, this);
    m_fromShadows = shadowsFor(false, false);
    bareLayout(this);
    if (child) {
        layout()->addWidget(child);
    }
    setGraphicsEffect(m_effect);
    connect(m_move, &AnimationController::valueChanged, this, &InteractiveCard::applyFrame);
    connect(m_scale, &AnimationController::valueChanged, m_effect, &TransformEffect::setScale);
    // The scale has two listeners: the effect scales the card, and applyFrame gives the same scale
    // to the shadows, which are drawn by a separate widget.
    connect(m_scale, &AnimationController::valueChanged, this, &InteractiveCard::applyFrame);
    setOnTap(std::move(onTap));
    applyFrame();
}

InteractiveCard::~InteractiveCard()
{
    // The shadows are the parent's child: they go with the card.
    delete m_shadowLayer.data();
}

BoxShadowLayer *InteractiveCard::shadowLayer() const
{
    return m_shadowLayer.data();
}

// A card made without a parent could not get its shadow layer in the constructor, so it is made
// here once a parent is set.
bool InteractiveCard::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && !m_shadowLayer) {
        applyFrame();
    }
    return PressableBase::event(event);
}

// Pressed wins over hovered. Only the hovered shadows depend on the palette, through a glow in its
// primary colour.
std::vector<BoxShadowSpec> InteractiveCard::shadowsFor(bool hovered, bool pressed, const AppColorSlots &palette)
{
    if (pressed) {
        return {{Color::argb(0x33000000), QPointF(0, 2), 6, 0}};
    }
    if (!hovered) {
        return {{Color::argb(0x59000000), QPointF(0, 12), 22, -4}, {Color::argb(0x40000000), QPointF(0, 5), 8, -1}};
    }
    return {{Color::argb(0x66000000), QPointF(0, 12), 24, 0}, {palette.primary.withOpacity(0.22), QPointF(0, 0), 18, 0}};
}

// Pixels the card is raised by, blended from where the last move began. Hovering from rest reaches
// 1.5 of 3 at eased progress 0.5; a press at that moment starts from 1.5 and is at 0.75 when its
// own progress reaches 0.5.
double InteractiveCard::lift() const
{
    const double target = m_hovered && !m_pressed ? 3.0 : 0.0;
    const double t = Curves::easeOut().transform(m_move->value());
    return m_fromLift + (target - m_fromLift) * t;
}

double InteractiveCard::scale() const
{
    return m_scale->value();
}

// The shadows the current flags call for, without any blending. Shadows given through setShadows
// replace the built-in ones in all three states.
std::vector<BoxShadowSpec> InteractiveCard::stateShadows() const
{
    if (!m_ownShadows) {
        return shadowsFor(m_hovered, m_pressed);
    }
    if (m_pressed) {
        return m_ownShadows->pressed;
    }
    return m_hovered ? m_ownShadows->hovered : m_ownShadows->rest;
}

std::vector<BoxShadowSpec> InteractiveCard::shadowsNow() const
{
    return lerpShadows(m_fromShadows, stateShadows(), Curves::easeOut().transform(m_move->value()));
}

// Start and target become the same list, so a move already running goes on lifting the card
// without changing its shadows.
void InteractiveCard::setShadows(Shadows shadows)
{
    m_ownShadows = std::move(shadows);
    // No move from the kit's shadows: the new ones stand at once.
    m_fromShadows = stateShadows();
    applyFrame();
}

// Order matters: the shadows and lift drawn now are read while the old flags and progress still
// hold. Changing the flags or resetting m_move first would make the card jump at the start of the
// move.
void InteractiveCard::setState(bool hovered, bool pressed)
{
    if (hovered == m_hovered && pressed == m_pressed) {
        return;
    }
    const bool pressChanged = pressed != m_pressed;
    // The next move starts from what is drawn now.
    m_fromShadows = shadowsNow();
    m_fromLift = lift();
    m_hovered = hovered;
    m_pressed = pressed;
    m_move->setValue(0.0);
    // Linear, because lift and shadowsNow apply the ease-out themselves; a curve here would ease
    // twice.
    MotionPolicy::animate(*m_move, 1.0, 160ms, Curves::linear());
    // Hovering alone leaves the scale as it is; the card shrinks only when pressed.
    if (pressChanged) {
        MotionPolicy::animate(*m_scale, pressed ? 0.98 : 1.0, 110ms, Curves::easeOut());
    }
    applyFrame();
}

// Brings the card's effect and its shadows to the same moment of the animation. It runs for each
// new value of either controller and after direct changes of state.
void InteractiveCard::applyFrame()
{
    const double lift = this->lift();
    // Y grows downwards, so a lift of 3 is a shift of -3.
    m_effect->setTranslation(QPointF(0, -lift));
    // The shadow layer belongs to the card's parent, so without one only the lift is set.
    if (!parentWidget()) {
        return;
    }
    if (!m_shadowLayer) {
        m_shadowLayer = new BoxShadowLayer(this);
    }
    // The shadows follow the card as its effect draws it: raised by the lift and shrunk
    // about its centre.
    m_shadowLayer->setShadows(shadowsNow(), m_radius, m_scale->value(), QPointF(0, -lift));
}

void InteractiveCard::tapDown()
{
    setState(m_hovered, true);
}

void InteractiveCard::tapReleased()
{
    setState(m_hovered, false);
}

// Leaving also ends a press, while entering keeps the pressed flag as it is.
void InteractiveCard::hoverChanged(bool hovered)
{
    setState(hovered, hovered ? m_pressed : false);
}

// --- PressableRow ------------------------------------------------------------------

PressableRow::PressableRow(QWidget *child, std::function<void()> onTap, Options options, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent, true)
    , m_options(std::move(options))
    , m_effect(new TransformEffect(this))
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    m_tint = new AnimationController(frames, 130ms, this);
    m_slide = new AnimationController(frames, 130ms, this);
    m_scale = scaleController(frames, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(m_options.insets);
    layout->setSpacing(6);
    if (child) {
        // The child takes all the spare width, which pushes the chevron to the far end of the row.
        layout->addWidget(child, 1);
    }
    if (m_options.chevron) {
        m_chevron = new RowChevron(m_options.chevronSize);
        layout->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }
    setGraphicsEffect(m_effect);
    setAccessibleName(m_options.semanticLabel);
    // The tint only needs a repaint, as paintEvent reads its value; the slide has to be handed on
    // to the chevron.
    connect(m_tint, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_slide, &AnimationController::valueChanged, this, &PressableRow::refresh);
    connect(m_scale, &AnimationController::valueChanged, m_effect, &TransformEffect::setScale);
    setOnTap(std::move(onTap));
    // Gives the chevron its first colour, before any animation has run.
    refresh();
}

PressableRow::~PressableRow() = default;

double PressableRow::tintAlpha() const
{
    return m_tint->value();
}

double PressableRow::scale() const
{
    return m_scale->value();
}

double PressableRow::chevronSlide() const
{
    return m_slide->value();
}

// The colours are looked up at each call, so a changed palette shows at the next refresh. The cast
// holds because the constructor stores nothing but a RowChevron, and a row without a chevron is
// skipped.
void PressableRow::refresh()
{
    if (auto *chevron = static_cast<RowChevron *>(m_chevron)) {
        chevron->set(toQColor(m_hovered || m_pressed ? AppColors::primary() : AppColors::textMuted()), m_slide->value());
    }
}

// The pressed tint, 0.12, is twice the hover tint. The flag is set before refresh, which picks the
// chevron's colour by it.
void PressableRow::tapDown()
{
    m_pressed = true;
    MotionPolicy::animate(*m_tint, 0.12, 130ms, Curves::easeOut());
    MotionPolicy::animate(*m_slide, 0.22, 130ms, Curves::easeOut());
    MotionPolicy::animate(*m_scale, 0.985, 110ms, Curves::easeOut());
    refresh();
}

void PressableRow::tapReleased()
{
    m_pressed = false;
    // Falls back to the hover tint if the pointer is still over the row, otherwise to none.
    MotionPolicy::animate(*m_tint, m_hovered ? 0.06 : 0.0, 130ms, Curves::easeOut());
    MotionPolicy::animate(*m_slide, 0.0, 130ms, Curves::easeOut());
    MotionPolicy::animate(*m_scale, 1.0, 110ms, Curves::easeOut());
    refresh();
}

void PressableRow::hoverChanged(bool hovered)
{
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    // During a press the stronger tint stays; tapReleased then chooses between 0.06 and 0 from the
    // hover flag updated here. Unlike the other two widgets, leaving does not end the press.
    if (!m_pressed) {
        MotionPolicy::animate(*m_tint, hovered ? 0.06 : 0.0, 130ms, Curves::easeOut());
    }
    refresh();
}

void PressableRow::paintEvent(QPaintEvent *)
{
    // At rest nothing is painted and the parent's background shows through.
    if (m_tint->value() <= 0) {
        return;
    }
    QPainter painter(this);
    // The animated value is the opacity itself, so 0.06 paints the primary colour at 6 %. Children
    // are painted afterwards and stay on top of the tint.
    paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::primary().withOpacity(m_tint->value())), m_options.borderRadius);
}
