/*
 * Builds a chapter node for a trivia map from stacked child widgets: pulsing halo, tap burst, coin
 * disc and play bubble. A press wrapper reacts only over the disc and bubble, and its tap restarts
 * the burst controller before calling the owner's action. State and motion policy changes rebuild
 * the optional layers, which are then placed around the disc. Animation controllers report new
 * values to the widget that draws them, so a frame repaints one layer. The functions at the end
 * create nodes from stored results and set them along a path.
 */
#include "features/paths/presentation/widgets/trivia_chapter_node.h"

#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_map_rules.h"
#include "features/paths/domain/trivia_node_effects.h"
#include "features/paths/presentation/widgets/trivia_chapter_disc.h"
#include "l10n/trivia_strings.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr Color kBubbleWhite = Color::argb(0xFFFFFFFF);
constexpr double kHaloScale = 1.8;
constexpr double kBurstScale = 2.2;
// The drops centre each square on the disc, whose centre is half a disc above the box's bottom:
// 0.4 - 1.8 / 2 = -0.5 for the halo, 0.6 - 2.2 / 2 = -0.5 for the burst. A changed scale needs a
// new drop of scale / 2 - 0.5.
constexpr double kHaloDrop = 0.4;
constexpr double kBurstDrop = 0.6;

// The pill: insets 7, 4, 9, 4 round a 14 px icon, 1 px of space and the word.
constexpr double kPillLeft = 7;
constexpr double kPillTop = 4;
constexpr double kPillRight = 9;
constexpr double kPillBottom = 4;
constexpr double kPlayIcon = 14;
constexpr double kPlayGap = 1;
constexpr double kPlayTextPx = 10.5;
constexpr double kPlayLineHeight = 1.2;
constexpr double kPointerSide = 8;
constexpr double kPointerLift = 5;
constexpr double kShadowBlur = 8;
constexpr double kShadowDrop = 3;

// Serves both measuring and drawing, so the extra pixel of letter spacing is already in the width
// the pill is given.
QFont playFont()
{
    QFont font = fontPx(kPlayTextPx, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

// The taller of icon and text line decides: 10.5 × 1.2 = 12.6 is less than 14, so the pill is 4 +
// 14 + 4 = 22 high.
double pillHeight()
{
    return kPillTop + std::max(kPlayIcon, kPlayTextPx * kPlayLineHeight) + kPillBottom;
}

// The room round the bubble's content for its shadow and its bob.
int bubblePad()
{
    // Three sigmas take in practically the whole blur, and the last 2 px are the bob's reach.
    // sizeHint() adds this pad and contentRect() takes it off again, so both must use the same
    // value.
    return int(std::ceil(3.0 * shadowBlurSigma(kShadowBlur) + kShadowDrop + 2));
}

QString playWord(bool spanish)
{
    return spanish ? QStringLiteral("JUGAR") : QStringLiteral("PLAY");
}

// Bounces only over the node's disc and bubble, so the effects' wide squares neither
// hover nor take presses meant for what lies beside the disc.
class TriviaNodeBounce : public PressBounce
{
public:
    TriviaNodeBounce(QWidget *child, std::function<void()> onTap, Options options, std::function<bool(QPointF)> hits,
        std::function<void()> changed, QWidget *parent, TickerProvider *ticker)
        : PressBounce(child, std::move(onTap), options, parent, ticker)
        , m_hits(std::move(hits))
        , m_changed(std::move(changed))
    {
        // Without tracking, moves arrive only while a button is held, and a pointer sliding from
        // an empty corner onto the disc would go unnoticed.
        setMouseTracking(true);
        connect(this, &PressBounce::pressedChanged, this, [this] { m_changed(); });
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!m_hits(event->position())) {
            // An ignored press travels on to the parent widget, and the base never starts a press
            // for it.
            event->ignore();
            return;
        }
        PressBounce::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Hover is brought up to date first, so the base handles the move already knowing whether
        // the pointer is inside.
        follow(event->position(), event->globalPosition());
        PressBounce::mouseMoveEvent(event);
    }
    void enterEvent(QEnterEvent *event) override { follow(event->position(), event->globalPosition()); }
    void leaveEvent(QEvent *event) override
    {
        // When the pointer is already off the hit area, the base has either had its leave from
        // follow() or never had an enter, so nothing is sent.
        if (m_inside) {
            m_inside = false;
            PressBounce::leaveEvent(event);
            m_changed();
        }
    }

private:
    // Turns a crossing of the hit area's edge into one enter or leave for the base. Moves that
    // stay on the same side end at the first test, so the two events strictly alternate.
    void follow(QPointF position, QPointF global)
    {
        const bool inside = m_hits(position);
        if (inside == m_inside) {
            return;
        }
        m_inside = inside;
        if (inside) {
            QEnterEvent enter(position, position, global);
            PressBounce::enterEvent(&enter);
        } else {
            QEvent leave(QEvent::Leave);
            PressBounce::leaveEvent(&leave);
        }
        // Comes after the base has handled the event, because the node's callback reads the
        // wrapper's hovered flag.
        m_changed();
    }

    std::function<bool(QPointF)> m_hits;
    std::function<void()> m_changed;
    bool m_inside = false;
};

} // namespace

// --- painters -----------------------------------------------------------------------

namespace {

// One halo ring in full colour, drawn once per radius (to a quarter pixel), colour and
// pixel ratio: the raster engine strokes an antialiased circle far slower than it copies
// one, and a beat goes through the same few dozen radii again and again.
QPixmap haloRingSprite(double radius, Color colour, qreal ratio)
{
    // Two decimals hold the radius exactly, as the caller rounds it to quarters. Whatever shapes
    // the pixels must be in the key, or a ring could be served in another colour or sharpness.
    const QString key = QStringLiteral("trivia-halo-ring:%1:%2:%3")
                            .arg(radius, 0, 'f', 2)
                            .arg(colour.toArgb(), 8, 16, QLatin1Char('0'))
                            .arg(ratio, 0, 'f', 2);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    // Half the stroke lies outside the radius on each side, and the extra 2 px leave one on each
    // side for the antialiased edge.
    const int side = int(std::ceil(2 * radius + kTriviaHaloStroke + 2));
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is moved into a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.setPen(QPen(toQColor(colour), kTriviaHaloStroke));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    }
    // Set only after drawing: the painter above scales by the ratio itself, and an image already
    // carrying it would be scaled twice.
    image.setDevicePixelRatio(ratio);
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

void TriviaHaloPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.save();
    for (const TriviaHaloRing &ring : triviaHaloRings(size.width(), m_beat)) {
        if (ring.opacity <= 0) {
            continue;
        }
        // Rounding keeps the cached sprites few: 30.13 × 4 = 120.52 becomes 121, so that ring uses
        // the 30.25 sprite. Opacity is set on the painter instead, so fading needs no sprites of
        // its own.
        const QPixmap sprite = haloRingSprite(std::round(ring.radius * 4) / 4, m_colour, ratio);
        const QSizeF spriteSize = QSizeF(sprite.size()) / sprite.devicePixelRatio();
        painter.setOpacity(ring.opacity);
        painter.drawPixmap(centre - QPointF(spriteSize.width() / 2, spriteSize.height() / 2), sprite);
    }
    painter.restore();
}

void TriviaBurstPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const std::optional<TriviaBurstFrame> frame = triviaBurstFrame(size.width(), m_value);
    if (!frame) {
        return;
    }
    const QPointF centre(size.width() / 2, size.height() / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The frame's opacity is multiplied by the colour's own alpha: 0.5 on an alpha of 128 gives
    // 0.5 × 128 / 255, about 0.25.
    painter.setBrush(toQColor(m_colour.withOpacity(frame->discOpacity * m_colour.a / 255.0)));
    painter.drawEllipse(centre, frame->discRadius, frame->discRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(toQColor(m_colour.withOpacity(frame->ringOpacity * m_colour.a / 255.0)), frame->ringWidth));
    painter.drawEllipse(centre, frame->ringRadius, frame->ringRadius);
    painter.restore();
}

// --- TriviaNodeHalo -----------------------------------------------------------------

TriviaNodeHalo::TriviaNodeHalo(double size, Color colour, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_size(size)
    , m_colour(colour)
    , m_ticker(ticker ? ticker : &TickerProvider::system())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up so the drawing fits: a disc of 44 needs 79.2 and gets 80.
    const int side = int(std::ceil(kHaloScale * size));
    setFixedSize(side, side);
    // A policy change brings no show or hide event with it, so the beat needs this link to start
    // or stop while the halo is on screen.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { MotionPolicy::syncEndless(this, beat()); });
}

TriviaNodeHalo::~TriviaNodeHalo() = default;

AnimationController &TriviaNodeHalo::beat()
{
    if (!m_beat) {
        // Owned by the halo as its child. Until this has run m_beat is null, which is why its
        // other readers fall back to 0.
        m_beat = new AnimationController(*m_ticker, 1800ms, this);
        connect(m_beat, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    return *m_beat;
}

void TriviaNodeHalo::setColour(Color colour)
{
    // Both painters get the same beat, so only the colour can decide on the repaint.
    const TriviaHaloPainter next(m_beat ? m_beat->value() : 0, colour);
    const TriviaHaloPainter previous(m_beat ? m_beat->value() : 0, m_colour);
    m_colour = colour;
    if (next.shouldRepaint(previous)) {
        update();
    }
}

bool TriviaNodeHalo::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        MotionPolicy::syncEndless(this, beat());
    }
    return handled;
}

void TriviaNodeHalo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TriviaHaloPainter(m_beat ? m_beat->value() : 0, m_colour).paint(painter, QSizeF(kHaloScale * m_size, kHaloScale * m_size));
}

// --- TriviaTapBurst -----------------------------------------------------------------

TriviaTapBurst::TriviaTapBurst(AnimationController &burst, double size, Color colour, QWidget *parent)
    : QWidget(parent)
    , m_burst(burst)
    , m_size(size)
    , m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::ceil(kBurstScale * size));
    setFixedSize(side, side);
    // The controller is borrowed, and painting reads it, so it has to outlive this widget.
    connect(&m_burst, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void TriviaTapBurst::setColour(Color colour)
{
    if (TriviaBurstPainter(m_burst.value(), colour).shouldRepaint(TriviaBurstPainter(m_burst.value(), m_colour))) {
        m_colour = colour;
        update();
    }
}

void TriviaTapBurst::paintEvent(QPaintEvent *)
{
    // The running flag is tested ahead of the value, so a repaint while the controller rests
    // leaves the widget empty whatever value it rests on.
    if (!m_burst.isAnimating()) {
        return;
    }
    QPainter painter(this);
    TriviaBurstPainter(m_burst.value(), m_colour).paint(painter, QSizeF(kBurstScale * m_size, kBurstScale * m_size));
}

// --- TriviaPlayBubble ---------------------------------------------------------------

TriviaPlayBubble::TriviaPlayBubble(Color colour, bool animate, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_colour(colour)
    , m_animate(animate)
    , m_ticker(ticker ? ticker : &TickerProvider::system())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Measured with the language known at this point; event() measures again when the bubble gets
    // another parent.
    setFixedSize(sizeHint());
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { sync(); });
    sync();
}

TriviaPlayBubble::~TriviaPlayBubble() = default;

AnimationController &TriviaPlayBubble::bob()
{
    if (!m_bob) {
        m_bob = new AnimationController(*m_ticker, 900ms, this);
        connect(m_bob, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    return *m_bob;
}

double TriviaPlayBubble::offset() const
{
    // Without a controller the bubble counts as halfway, the same 0.5 at which sync() rests it.
    const double bob = m_bob ? m_bob->value() : 0.5;
    return triviaBubbleOffset(Curves::easeInOut().transform(bob));
}

void TriviaPlayBubble::sync()
{
    AnimationController &controller = bob();
    if (m_animate && MotionPolicy::animationsEnabled()) {
        MotionPolicy::syncEndless(this, controller, true);
    } else {
        // Puts the bubble back to the middle wherever the bob stood, so it does not freeze at a
        // chance height.
        controller.setValue(0.5);
    }
}

void TriviaPlayBubble::setColour(Color colour)
{
    if (colour != m_colour) {
        m_colour = colour;
        update();
    }
}

void TriviaPlayBubble::setAnimate(bool animate)
{
    // The node passes this flag on every rebuild; an unchanged one must leave a running bob alone.
    if (animate != m_animate) {
        m_animate = animate;
        sync();
    }
}

bool TriviaPlayBubble::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    } else if (event->type() == QEvent::ParentChange) {
        // The word follows the language of the screen the bubble is put in.
        setFixedSize(sizeHint());
        update();
    }
    return handled;
}

QString TriviaPlayBubble::text() const
{
    return playWord(TriviaStrings::of(this).isSpanish());
}

double TriviaPlayBubble::contentHeight()
{
    // The pointer's centre is 1 px above the pill's bottom (8 / 2 - 5) and its tip half a
    // diagonal, 5.66, below that centre. So 4.66 px of tip show, and the sum is 22 + 8 - 5 + 1.66
    // = 26.66.
    return pillHeight() + kPointerSide - kPointerLift + kPointerSide * (std::sqrt(2.0) - 1) / 2;
}

QSize TriviaPlayBubble::sizeHint() const
{
    const double textWidth = QFontMetricsF(playFont()).horizontalAdvance(text());
    // For a word 40 px wide this is 7 + 14 + 1 + 40 + 9 = 71. Rounding up below keeps the word
    // from being cut.
    const double pillWidth = kPillLeft + kPlayIcon + kPlayGap + textWidth + kPillRight;
    const int pad = bubblePad();
    return QSize(int(std::ceil(pillWidth)) + 2 * pad, int(std::ceil(contentHeight())) + 2 * pad);
}

QRectF TriviaPlayBubble::contentRect() const
{
    const int pad = bubblePad();
    return QRectF(rect()).adjusted(pad, pad, -pad, -pad);
}

void TriviaPlayBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bob shifts the drawing only. The widget stays put, so its geometry, which the node uses
    // for hit tests, does not move with the frames.
    const QRectF content = contentRect().translated(0, offset());
    const QRectF pill(content.left(), content.top(), content.width(), pillHeight());
    const double radius = pill.height() / 2;
    // The pointer: a square turned a quarter of a half turn, standing 5 up into the pill,
    // so only its lower tip shows below.
    const QPointF pointerCentre(pill.center().x(), pill.bottom() + kPointerSide / 2 - kPointerLift);
    painter.save();
    // The order matters: shadow, then pointer, then pill, so the pill covers the shadow's middle
    // and the part of the square that stands inside it.
    paintBoxShadows(painter, pill, radius, {BoxShadowSpec{Color::argb(0x4D000000), QPointF(0, kShadowDrop), kShadowBlur, 0}});
    painter.translate(pointerCentre);
    // rotate() takes degrees, and 0.7854 radians is about a quarter of π, so this comes to 45.
    painter.rotate(0.7854 * 180.0 / M_PI);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(kBubbleWhite));
    painter.drawRect(QRectF(-kPointerSide / 2, -kPointerSide / 2, kPointerSide, kPointerSide));
    // Drops the shift and turn, since the pill, icon and word are given in widget coordinates.
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(kBubbleWhite));
    painter.drawRoundedRect(pill, radius, radius);
    const QColor ink = toQColor(m_colour);
    // At present 22 - 8 = 14, the icon's own height, so the centring shift below is 0; it starts
    // to count once the text line outgrows the icon.
    const double inner = pill.height() - kPillTop - kPillBottom;
    const QRectF icon(pill.left() + kPillLeft, pill.top() + kPillTop + (inner - kPlayIcon) / 2, kPlayIcon, kPlayIcon);
    MaterialIcons::paint(painter, icon, QStringLiteral("play_arrow_rounded"), ink, kPlayIcon);
    // Undoes the sum in sizeHint(): in a pill of 71 the word starts at 22 and is 71 - 9 - 21 - 1 =
    // 40 wide, the measured text. A changed inset must reach both places.
    const QRectF word(icon.right() + kPlayGap, pill.top() + kPillTop, pill.right() - kPillRight - icon.right() - kPlayGap, inner);
    painter.setFont(playFont());
    painter.setPen(ink);
    painter.drawText(word, Qt::AlignLeft | Qt::AlignVCenter, text());
}

// --- TriviaChapterNode --------------------------------------------------------------

TriviaChapterNode::TriviaChapterNode(Spec spec, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_ticker(ticker ? ticker : &TickerProvider::system())
{
    const double size = m_spec.size;
    // Room past the box for the burst's square (the widest effect) and the disc's shadows.
    m_margin = std::max(int(std::ceil((kBurstScale - 1) / 2 * size)),
        std::max(
            TriviaChapterDisc::shadowMargin(TriviaNodeState::current, size), TriviaChapterDisc::shadowMargin(TriviaNodeState::open, size)));
    const QSize outer(int(std::ceil(size)) + 2 * m_margin, int(std::ceil(size + m_spec.headroom)) + 2 * m_margin);

    m_body = new QWidget;
    m_body->setFixedSize(outer);
    // Siblings made later stand above earlier ones, so the burst is made before the disc and
    // spreads from beneath it.
    m_burst = new TriviaTapBurst(burst(), size, effectColour(), m_body);
    m_disc = new TriviaChapterDisc(m_spec.chapter, m_spec.state, m_spec.tint, size, m_body, m_ticker);

    PressBounce::Options options;
    options.pressedScale = 0.9;
    options.hoverScale = 1.06;
    options.haptics = true;
    // Reads m_margin and the spec, so both must be set by now.
    options.alignment = scaleAnchor();
    // Wrapper and body have the node's size, so pointer positions, box and bubble geometry are
    // taken as one coordinate system. Cutting the headroom off leaves the disc's square, corners
    // included; the bubble counts with its shadow room, and only while it exists.
    const auto hits = [this](QPointF at) {
        const QRectF discArea = boxRect().adjusted(0, m_spec.headroom, 0, 0);
        return discArea.contains(at) || (m_bubble && m_bubble->geometry().contains(at.toPoint()));
    };
    m_bounce = new TriviaNodeBounce(
        m_body, [this] { tap(); }, options, hits, [this] { discBox(m_bounce->pressed(), m_bounce->hovered()); }, this, m_ticker);
    m_bounce->setFixedSize(outer);
    setFixedSize(outer);

    // The halo exists only while animations are allowed, so a policy change has to add or remove
    // it.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { rebuildLayers(); });
    rebuildLayers();
    refreshLabel();
}

TriviaChapterNode::~TriviaChapterNode() = default;

AnimationController &TriviaChapterNode::burst()
{
    if (!m_burstController) {
        m_burstController = new AnimationController(*m_ticker, 520ms, this);
    }
    return *m_burstController;
}

Color TriviaChapterNode::effectColour() const
{
    // A finished chapter bursts in green whatever tint its map has.
    return m_spec.state == TriviaNodeState::done ? kTriviaDoneGreen : m_spec.tint;
}

QRectF TriviaChapterNode::boxRect() const
{
    return QRectF(m_margin, m_margin, m_spec.size, m_spec.size + m_spec.headroom);
}

QPointF TriviaChapterNode::discCentre() const
{
    const QRectF box = boxRect();
    // All the headroom lies above the disc, so its centre is counted up from the box's bottom.
    return QPointF(box.center().x(), box.bottom() - m_spec.size / 2);
}

QPointF TriviaChapterNode::scaleAnchor() const
{
    // The disc's centre: on the box's -1..1 scale headroom / (size + headroom) down, which
    // the widget's margins carry over to a fraction of the whole.
    const QPointF centre = discCentre();
    // Rounded just like the outer size in the constructor; if the two drift apart, the node
    // bounces off centre. With size 50, headroom 30 and margin 40 the centre is 95 of 160 down,
    // about 0.59.
    const double width = std::ceil(m_spec.size) + 2 * m_margin;
    const double height = std::ceil(m_spec.size + m_spec.headroom) + 2 * m_margin;
    return QPointF(centre.x() / width, centre.y() / height);
}

// Brings the optional layers in line with state and policy. Layers that are still wanted are kept,
// so it can run repeatedly without replacing a halo in mid beat.
void TriviaChapterNode::rebuildLayers()
{
    const bool halo = isCurrent() && MotionPolicy::animationsEnabled();
    if (halo && !m_halo) {
        m_halo = new TriviaNodeHalo(m_spec.size, m_spec.tint, m_body, m_ticker);
        // A new child lands on top of its siblings, but the halo belongs beneath burst and disc.
        m_halo->lower();
        // A child added to a parent already on screen stays hidden until it is shown.
        m_halo->show();
    } else if (!halo && m_halo) {
        // The QPointer turns null by itself on deletion, so the checks below and a later rebuild
        // see that the layer is gone.
        delete m_halo;
    }
    // Unlike the halo, the bubble does not depend on the motion policy: without animations it
    // stays and merely rests.
    const bool bubble = isCurrent() && m_spec.headroom > 0;
    if (bubble && !m_bubble) {
        m_bubble = new TriviaPlayBubble(pathPanel(m_spec.tint), true, m_body, m_ticker);
        m_bubble->show();
    } else if (!bubble && m_bubble) {
        delete m_bubble;
    }
    if (m_halo) {
        m_halo->setColour(m_spec.tint);
    }
    if (m_bubble) {
        m_bubble->setColour(pathPanel(m_spec.tint));
        m_bubble->setAnimate(MotionPolicy::animationsEnabled());
    }
    m_burst->setColour(effectColour());
    placeLayers();
}

void TriviaChapterNode::placeLayers()
{
    const QRectF box = boxRect();
    const double size = m_spec.size;
    const auto placeSquare = [&](QWidget *layer, double side, double drop) {
        // Bottom `drop` × the disc below the box's bottom, centred across.
        const QPointF topLeft(box.center().x() - side / 2, box.bottom() + drop * size - side);
        layer->move(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())));
    };
    if (m_halo) {
        placeSquare(m_halo, m_halo->width(), kHaloDrop);
    }
    placeSquare(m_burst, m_burst->width(), kBurstDrop);
    const QPointF centre = discCentre();
    m_disc->move(int(std::lround(centre.x() - m_disc->width() / 2.0)), int(std::lround(centre.y() - m_disc->height() / 2.0)));
    if (m_bubble) {
        const QRectF content = m_bubble->contentRect();
        // Aligns the pill rather than the padded widget: with the box's top at 40 and a pad of 12,
        // the widget goes to 28 and the pill starts at 40.
        m_bubble->move(int(std::lround(box.center().x() - content.center().x())), int(std::lround(box.top() - content.top())));
        m_bubble->raise();
    }
}

void TriviaChapterNode::setState(TriviaNodeState state, const TriviaChapterResult &result)
{
    // Stored ahead of the state check, since a new result can matter to the label even when the
    // state stays.
    m_spec.result = result;
    if (state != m_spec.state) {
        m_spec.state = state;
        m_disc->setState(state);
        rebuildLayers();
    }
    refreshLabel();
}

QString TriviaChapterNode::label() const
{
    return triviaNodeLabel(m_spec.state, m_spec.chapter, m_spec.result, TriviaStrings::of(this).isSpanish());
}

void TriviaChapterNode::refreshLabel()
{
    markAsSemanticButton(m_bounce, label());
}

TriviaChapterDisc *TriviaChapterNode::discBox(bool pressed, bool hovered)
{
    m_disc->setPressed(pressed);
    m_disc->setHovered(hovered);
    return m_disc;
}

void TriviaChapterNode::tap()
{
    if (MotionPolicy::animationsEnabled()) {
        // Starting from 0 lets a second tap restart a burst that is still running.
        burst().forward(0.0);
    }
    std::optional<QRectF> origin;
    if (m_disc->isVisible()) {
        // The disc's own square, inside the room its shadows take.
        const double inset = (m_disc->width() - m_spec.size) / 2;
        // May come back empty, and then no origin is passed on. For a disc of 44 in a widget 60
        // wide, (60 - 44) / 2 = 8 px come off each side.
        origin = pushOriginRect(m_disc);
        if (origin) {
            origin = origin->adjusted(inset, inset, -inset, -inset);
        }
    }
    // Runs with or without an origin, and comes last, so nothing here touches the node after the
    // owner's action.
    if (m_spec.onTap) {
        m_spec.onTap(origin);
    }
}

bool TriviaChapterNode::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        // The language of the label is the screen's, known once the node is put in it.
        refreshLabel();
    }
    return handled;
}

QList<TriviaChapterNode *> makeTriviaChapterNodes(const QList<int> &chapters, const QString &bookId, const TriviaChapterMap &store,
    std::optional<int> currentChapter, Color tint, double size, double headroom,
    const std::function<void(int, std::optional<QRectF>)> *onPlay, int &margin, QWidget *parent, TickerProvider *ticker)
{
    QList<TriviaChapterNode *> nodes;
    for (const int chapter : chapters) {
        const TriviaChapterResult result = store.value(triviaChapterKey(bookId, chapter));
        TriviaChapterNode::Spec spec;
        spec.chapter = chapter;
        spec.state = triviaNodeStateFor(result, chapter, currentChapter);
        spec.tint = tint;
        spec.result = result;
        spec.size = size;
        spec.headroom = headroom;
        // Keeps the pointer, not a copy of the function, so an action set later still takes
        // effect. The pointer must not be null and what it points to must outlive the nodes; only
        // the function may be empty.
        spec.onTap = [onPlay, chapter](std::optional<QRectF> origin) {
            if (*onPlay) {
                (*onPlay)(chapter, origin);
            }
        };
        auto *node = new TriviaChapterNode(std::move(spec), parent, ticker);
        // Only ever grows, so one margin can be carried through several calls.
        margin = std::max(margin, node->boxMargin());
        nodes.append(node);
    }
    return nodes;
}

QPointF TriviaNodeBox::takeBox(const QRectF &box)
{
    m_box = box;
    // Rounds outward to whole pixels. A box starting at x 10.5 with margin 27 wants -16.5 and gets
    // -17.
    setGeometry(box.adjusted(-m_margin, -m_margin, m_margin, m_margin).toAlignedRect());
    // Measured from the rounded geometry, so the lost fraction is kept: 10.5 + 17 = 27.5 in that
    // example, not the bare margin of 27.
    return box.topLeft() - QPointF(geometry().topLeft());
}

void TriviaNodeBox::placeNodes(const QPointF &origin, QList<QPointF> &shown, QList<bool> &done) const
{
    // Nodes and centres are matched by index, so m_centres needs an entry for each node before
    // this runs.
    for (qsizetype i = 0; i < m_nodes.size(); ++i) {
        TriviaChapterNode *node = m_nodes.at(i);
        const QPointF centre = origin + m_centres.at(i);
        // The widget lands on a whole pixel, while the centre handed back below stays unrounded.
        node->move((centre - node->discCentre()).toPoint());
        // Both lists are appended to and not cleared, so a caller reusing them has to empty them
        // first.
        shown.append(centre);
        done.append(node->spec().state == TriviaNodeState::done);
    }
}
