/*
 * Draws a round numbered coin and animates it between looks. A look is a plain value derived from
 * state, tint, size, press and hover; setters that affect it go through changeLook(), which keeps
 * what is on screen as the starting point and runs m_move from 0 to 1. Each paint blends that
 * starting point with the live target and hands the result to paintTriviaDisc(), which lays
 * shadows, a cached face and the number over one another. The widget's fixed size follows the
 * looks in play, so it has to be refitted when a move starts and when it completes.
 */
#include "features/paths/presentation/widgets/trivia_chapter_disc.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr Color kDiscWhite = Color::argb(0xFFFFFFFF);
constexpr Color kDiscBlack = Color::argb(0xFF000000);
// The drop and the two rim depths belong together: 3 + 1 pressed equals 0 + 4 at rest, so the
// rim's lower edge stays put while the face sinks towards it. Changing one alone makes the coin's
// base jump on a press.
constexpr double kDiscPressedDrop = 3;
constexpr double kDiscRimAtRest = 4;
constexpr double kDiscRimPressed = 1;

double discLerp(double from, double to, double t)
{
    return from + (to - from) * t;
}

// How far below, above or beside the disc a shadow reaches, as paintBoxShadow draws it.
double discShadowReach(const BoxShadowSpec &shadow, double offsetY)
{
    // One figure serves all four sides, so the offsets count by absolute value and x and y are
    // simply added. This may overstate a side but does not understate it.
    return std::ceil(3.0 * shadowBlurSigma(shadow.blur)) + std::abs(shadow.spread) + std::abs(shadow.offset.y() + offsetY)
        + std::abs(shadow.offset.x());
}

int discMarginOf(const TriviaDiscLook &look)
{
    // The widest shadow decides; a look without shadows needs no margin.
    double reach = 0;
    for (const BoxShadowSpec &shadow : look.shadows) {
        reach = std::max(reach, discShadowReach(shadow, look.offsetY));
    }
    return int(std::ceil(reach));
}

} // namespace

// --- TriviaDiscLook ----------------------------------------------------------------

TriviaDiscLook TriviaDiscLook::of(TriviaNodeState state, Color tint, double size, bool pressed, bool hovered)
{
    TriviaDiscLook look;
    look.size = size;
    look.fill = triviaNodeFill(state, tint);
    look.ink = triviaNodeInk(state, tint);
    const bool current = state == TriviaNodeState::current;
    look.border = current ? tint : kDiscWhite.withOpacity(hovered ? 0.55 : 0.3);
    look.borderWidth = current ? 3 : 1.4;
    look.offsetY = pressed ? kDiscPressedDrop : 0;
    const double depth = pressed ? kDiscRimPressed : kDiscRimAtRest;
    // The rim has to be pushed first, because rimDepth() reads the front shadow. It has no blur or
    // spread, so it is a hard-edged darker copy of the disc showing below it.
    look.shadows.push_back(BoxShadowSpec{lerpColor(look.fill, kDiscBlack, 0.42), QPointF(0, depth), 0, 0});
    // Measured from the disc's resting place this shadow stays 7 down: 4 + 3 at rest, and 1 + 3
    // plus the 3 of offsetY when pressed.
    look.shadows.push_back(BoxShadowSpec{kDiscBlack.withOpacity(0.3), QPointF(0, depth + 3), 10, 0});
    if (current) {
        look.shadows.push_back(BoxShadowSpec{tint.withOpacity(0.55), QPointF(0, 0), 18, 1});
    }
    return look;
}

TriviaDiscLook TriviaDiscLook::lerp(const TriviaDiscLook &from, const TriviaDiscLook &to, double t)
{
    // Both ends return their look untouched rather than recomputed, so a finished move equals its
    // target exactly. The equality test in changeLook() relies on that.
    if (t >= 1.0) {
        return to;
    }
    if (t <= 0.0) {
        return from;
    }
    TriviaDiscLook look;
    look.size = discLerp(from.size, to.size, t);
    look.fill = lerpColor(from.fill, to.fill, t);
    look.ink = lerpColor(from.ink, to.ink, t);
    look.border = lerpColor(from.border, to.border, t);
    look.borderWidth = discLerp(from.borderWidth, to.borderWidth, t);
    look.offsetY = discLerp(from.offsetY, to.offsetY, t);
    look.shadows = lerpShadows(from.shadows, to.shadows, t);
    return look;
}

double TriviaDiscLook::rimDepth() const
{
    return shadows.empty() ? 0 : shadows.front().offset.y();
}

// --- painting ------------------------------------------------------------------------

namespace {

// The face and its border, drawn once per look and pixel ratio: the raster engine fills a
// gradient or a stroke of a small antialiased circle far slower than it copies one.
QPixmap triviaDiscFace(const TriviaDiscLook &look, qreal ratio)
{
    // The key names everything that alters the face's pixels. Ink, shadows and offsetY are left
    // out because they are drawn outside this pixmap; anything new that affects the face must be
    // added here.
    const QString key = QStringLiteral("trivia-disc-face:%1:%2:%3:%4:%5")
                            .arg(look.fill.toArgb(), 8, 16, QLatin1Char('0'))
                            .arg(look.border.toArgb(), 8, 16, QLatin1Char('0'))
                            .arg(look.borderWidth, 0, 'f', 3)
                            .arg(look.size, 0, 'f', 3)
                            .arg(ratio, 0, 'f', 2);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    const double size = look.size;
    const int side = int(std::ceil(size));
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has ended before the image is converted
        // and moved from.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        const QRectF disc(0, 0, size, size);
        // The light falls from the upper left: the gradient's centre is at (-0.4, -0.5) of
        // the box's -1..1 span and its radius half the box.
        QRadialGradient face(0.3 * size, 0.25 * size, size / 2);
        // For a size of 44 the centre is (13.2, 11) and the radius 22. Points farther out, towards
        // the lower right, keep the last stop's darker colour.
        face.setColorAt(0.0, toQColor(lerpColor(look.fill, kDiscWhite, 0.26)));
        face.setColorAt(0.5, toQColor(look.fill));
        face.setColorAt(1.0, toQColor(lerpColor(look.fill, kDiscBlack, 0.12)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        painter.drawEllipse(disc);
        // The border lies inside the disc's edge.
        if (look.borderWidth > 0 && look.border.a > 0) {
            // A pen straddles its path, so the ellipse shrinks by half the width: a border 3 wide
            // is inset by 1.5 and its outer edge meets the disc's.
            const double half = look.borderWidth / 2;
            painter.setPen(QPen(toQColor(look.border), look.borderWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(disc.adjusted(half, half, -half, -half));
        }
    }
    // Set only after painting, since the painter above already scales by the ratio; set earlier,
    // the scale would apply twice.
    image.setDevicePixelRatio(ratio);
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

void paintTriviaDisc(QPainter &painter, QPointF centre, const TriviaDiscLook &look, const QString &number, const QFont &font)
{
    const double size = look.size;
    // offsetY moves the rectangle that shadows, face and number share, which is why
    // discShadowReach() adds it to each shadow's own offset.
    const QRectF disc(centre.x() - size / 2, centre.y() - size / 2 + look.offsetY, size, size);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoxShadows(painter, disc, size / 2, look.shadows);
    painter.drawPixmap(disc.topLeft(), triviaDiscFace(look, ratio));
    painter.setPen(toQColor(look.ink));
    painter.setFont(font);
    painter.drawText(disc, Qt::AlignCenter, number);
    painter.restore();
}

// --- TriviaChapterDisc ---------------------------------------------------------------

TriviaChapterDisc::TriviaChapterDisc(int chapter, TriviaNodeState state, Color tint, double size, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_chapter(chapter)
    , m_state(state)
    , m_tint(tint)
    , m_size(size)
    , m_move(new AnimationController(ticker ? *ticker : TickerProvider::system(), 90ms, AnimationController::Options{.value = 1.0}, this))
{
    // With the controller starting at 1.0, lookNow() returns the target outright; m_from is filled
    // so that it never holds a default look.
    m_from = target();
    connect(m_move, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_move, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // Once the move is over the old look no longer counts, and the widget can give back the
        // extra room it held.
        if (status == AnimationStatus::Completed) {
            fitToLooks();
        }
    });
    fitToLooks();
}

TriviaChapterDisc::~TriviaChapterDisc() = default;

TriviaDiscLook TriviaChapterDisc::target() const
{
    return TriviaDiscLook::of(m_state, m_tint, m_size, m_pressed, m_hovered);
}

TriviaDiscLook TriviaChapterDisc::lookNow() const
{
    return TriviaDiscLook::lerp(m_from, target(), m_move->value());
}

void TriviaChapterDisc::changeLook(const std::function<void()> &apply)
{
    // Must be read before apply(), because lookNow() blends towards the fields that apply()
    // changes.
    const TriviaDiscLook before = lookNow();
    apply();
    // Some changes show nothing, such as hovering the current chapter, whose border ignores hover.
    // During a running move the restart is still needed, as m_from holds an older look and the
    // blend would otherwise jump.
    if (target() == before && !m_move->isAnimating()) {
        return;
    }
    // The next move starts from what is drawn now.
    m_from = before;
    m_move->setValue(0.0);
    // Comes after the rewind to 0, so that m_from is still taken into account.
    fitToLooks();
    MotionPolicy::animate(*m_move, 1.0, 90ms, Curves::easeOut());
    update();
}

void TriviaChapterDisc::fitToLooks()
{
    // While one look moves into another the widget holds both, so neither is cut off.
    int margin = shadowMargin(m_state, m_size);
    double size = m_size;
    // Going from size 60 to 44, for instance, the widget keeps room for 60 until the move
    // completes.
    if (!m_move->isCompleted()) {
        margin = std::max(margin, discMarginOf(m_from));
        size = std::max(size, m_from.size);
    }
    const int side = int(std::ceil(size)) + 2 * margin;
    // setFixedSize() sets both the minimum and the maximum, so both are compared to leave an
    // unchanged size alone.
    if (minimumSize() != QSize(side, side) || maximumSize() != QSize(side, side)) {
        setFixedSize(side, side);
    }
}

int TriviaChapterDisc::shadowMargin(TriviaNodeState state, double size)
{
    // Tint and hover only alter colours, so placeholders do for them. Pressing matters for the
    // current chapter's glow, which moves down by 3 with the disc and reaches farther than at
    // rest.
    return std::max(discMarginOf(TriviaDiscLook::of(state, Color(), size, false, false)),
        discMarginOf(TriviaDiscLook::of(state, Color(), size, true, false)));
}

QRectF TriviaChapterDisc::discRect() const
{
    // Uses m_size, the size a move is heading for, and leaves out the press drop, so the rectangle
    // holds still while the drawn disc moves.
    const QPointF centre = QRectF(rect()).center();
    return QRectF(centre.x() - m_size / 2, centre.y() - m_size / 2, m_size, m_size);
}

QSize TriviaChapterDisc::sizeHint() const
{
    const int side = int(std::ceil(m_size)) + 2 * shadowMargin(m_state, m_size);
    return QSize(side, side);
}

void TriviaChapterDisc::setChapter(int chapter)
{
    if (chapter != m_chapter) {
        // The number is not part of a look, so a repaint is enough and no move starts.
        m_chapter = chapter;
        update();
    }
}

void TriviaChapterDisc::setState(TriviaNodeState state)
{
    if (state != m_state) {
        changeLook([&] { m_state = state; });
    }
}

void TriviaChapterDisc::setTint(Color tint)
{
    if (tint != m_tint) {
        changeLook([&] { m_tint = tint; });
    }
}

void TriviaChapterDisc::setDiscSize(double size)
{
    if (size != m_size) {
        changeLook([&] { m_size = size; });
    }
}

void TriviaChapterDisc::setPressed(bool pressed)
{
    if (pressed != m_pressed) {
        changeLook([&] { m_pressed = pressed; });
    }
}

void TriviaChapterDisc::setHovered(bool hovered)
{
    if (hovered != m_hovered) {
        changeLook([&] { m_hovered = hovered; });
    }
}

void TriviaChapterDisc::paintEvent(QPaintEvent *)
{
    const TriviaDiscLook look = lookNow();
    // Made once per size: a map repaints its discs on every hover.
    const double fontSize = 0.34 * look.size;
    // m_fontSize starts at 0, so the first paint builds the font; a disc of 44 gets 14.96 pixels.
    // While the size is moving the font is rebuilt as the value changes.
    if (fontSize != m_fontSize) {
        m_fontSize = fontSize;
        m_font = fontPx(fontSize, QFont::ExtraBold, font());
    }
    QPainter painter(this);
    paintTriviaDisc(painter, QRectF(rect()).center(), look, QString::number(m_chapter), m_font);
}
