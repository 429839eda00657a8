/*
 * Paints turning sweep-gradient rings and drifting linear gradients, and builds widgets from them.
 * A border gathers its options, colours and current angle into a spec; two overlay widgets, one
 * over the content and one around the box, pass it to one shared painter and each show their own
 * part. The painter keeps the pixel coverage, a colour table and the last frame, so a turn
 * recomputes covered pixels only. Animation controllers trigger the repaints and are synchronised
 * again on show, hide and motion policy changes. The outer overlay is the border's sibling, so it
 * must be placed again whenever the border moves, restacks or changes parent.
 */
#include "shared/widgets/animated_gradient_border.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/alpha_blur.h"
#include "shared/widgets/analyze_pressable.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/recent_values.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace std::chrono_literals;

namespace {

// The centre line of the ring's stroke, half a width inside the box so that a pen of `width` ends
// exactly on the box's edge. A 100 × 40 box with width 2 gives a 98 × 38 outline, on which a
// radius of 50 is cut to 19.
QPainterPath ringOutline(const QSizeF &size, double width, double radius)
{
    const QRectF outline = QRectF(QPointF(0, 0), size).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const double r = std::clamp(radius, 0.0, std::min(outline.width(), outline.height()) / 2.0);
    QPainterPath path;
    path.addRoundedRect(outline, r, r);
    return path;
}

} // namespace

QConicalGradient sweepGradient(QPointF centre, const std::vector<Color> &colors, double rotation, double alpha)
{
    // A colour at clockwise fraction t sits at Qt's counter-clockwise position 1 − t
    // when the gradient starts at minus the rotation.
    QConicalGradient gradient(centre, -rotation * 360.0);
    const int count = int(colors.size());
    for (int i = 0; i < count; ++i) {
        QColor color = toQColor(colors[std::size_t(i)]);
        color.setAlphaF(color.alphaF() * alpha);
        // Three colours have t 0, 0.5 and 1 and so land at 1, 0.5 and 0; a lone colour takes t 0
        // to avoid dividing by zero.
        const double t = count == 1 ? 0.0 : double(i) / (count - 1);
        gradient.setColorAt(1.0 - t, color);
    }
    return gradient;
}

// --- GradientRingPainter -----------------------------------------------------------

namespace {

// Steps of the colour lookup around the circle.
constexpr int kAngleSteps = 2048;

// A QImage made from a size alone has undefined pixels, so it is cleared before anything is drawn
// on it.
QImage alphaImage(const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Packs the alpha channel into width × height bytes without row padding, so that y × width + x
// finds the same pixel in every coverage array. The cast needs a 32-bit image, as alphaImage
// makes.
std::vector<std::uint8_t> alphaOf(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint8_t> alpha(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        std::uint8_t *row = alpha.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            row[x] = std::uint8_t(qAlpha(line[x]));
        }
    }
    return alpha;
}

// The factor must lie in 0..255: a channel's product plus its rounding terms then stays below
// 65536 and cannot carry into the channel beside it.
inline std::uint32_t scalePremultiplied(std::uint32_t pixel, std::uint32_t factor)
{
    // Each 8-bit channel × factor / 255, two channels at a time.
    std::uint32_t rb = (pixel & 0x00FF00FF) * factor;
    std::uint32_t ag = ((pixel >> 8) & 0x00FF00FF) * factor;
    // Adding the high byte and a half before the shift divides by 255 with rounding: 200 × 128 =
    // 25600, plus 100 and 128 is 25828, and its high byte is 100.
    rb = ((rb + ((rb >> 8) & 0x00FF00FF) + 0x00800080) >> 8) & 0x00FF00FF;
    // Alpha and green were moved down by 8 before the product, so their results already stand in
    // the right bytes and need no shift back.
    ag = ((ag + ((ag >> 8) & 0x00FF00FF) + 0x00800080)) & 0xFF00FF00;
    return rb | ag;
}

// Source-over for premultiplied pixels. No channel of `top` exceeds its alpha and the scaled
// bottom is at most 255 minus that alpha, so the plain addition cannot overflow a byte.
inline std::uint32_t over(std::uint32_t top, std::uint32_t bottom)
{
    return top + scalePremultiplied(bottom, 255 - (top >> 24));
}

} // namespace

// The edge's pen is 1.6 wider than the ring, so 0.8 of it shows beyond the box. With a glow the
// result is at least 1 and covers the edge too: width 2 and glow 4 give 2.4 + 12 = 14.4.
double GradientRingPainter::glowReach(const GradientRingSpec &ring)
{
    return ring.glow > 0 ? 1.2 * ring.width + std::ceil(3.0 * ring.glow) : (ring.edgeColor ? 0.8 : 0.0);
}

// A pixel of the frame that the glow, the edge or the ring covers.
struct GradientRingCovered
{
    // y × frame width + x, which is also the pixel's position in the frame's memory.
    std::uint32_t index;
    std::uint32_t edge; // the edge line's premultiplied colour there
    // Clockwise step from 3 o'clock, 0 to 2047, before any rotation.
    std::uint16_t angle;
    std::uint8_t glow; // already halved
    // How much of the pixel the stroke covers, 255 being all of it; antialiased borders lie
    // between.
    std::uint8_t ring;
};

// Holds nothing about the ring's colours or its turn, so rings of one size and look can share it.
// It is const once made, and each painter using it shares its ownership.
struct GradientRingPainter::Shapes
{
    QSize pixels;
    // Logical units added on each side of the box; the box starts at (margin, margin) in the
    // frame.
    double margin = 0;
    qreal ratio = 1;
    // How far into the box the ring paints, from its edges.
    double reach = 0;
    std::vector<GradientRingCovered> covered;
};

double GradientRingPainter::inwardReach() const
{
    return m_shapes ? m_shapes->reach : 0.0;
}

namespace {

// The shapes of the rings drawn last: a ring's shapes are the size of its pixels, so only
// a few are kept beyond the painters that hold them.
constexpr qsizetype kKeptRingShapes = 6;

// Made on the first call and then shared by every painter in the process.
RecentValues<QString, std::shared_ptr<const GradientRingPainter::Shapes>> &keptRingShapes()
{
    static RecentValues<QString, std::shared_ptr<const GradientRingPainter::Shapes>> kept(kKeptRingShapes);
    return kept;
}

// Draws the glow, the ring and the edge into separate images, then lists each pixel that at least
// one of them touches, with its angle. All the costly work is here; paint only walks the list.
std::shared_ptr<const GradientRingPainter::Shapes> makeRingShapes(const QSizeF &size, const GradientRingSpec &ring, qreal ratio)
{
    auto shapes = std::make_shared<GradientRingPainter::Shapes>();
    shapes->ratio = ratio;
    // Width 2 and glow 4 reach 14.4, rounded up to 15, plus one spare unit for a margin of 16.
    shapes->margin = std::ceil(GradientRingPainter::glowReach(ring)) + 1;
    const double margin = shapes->margin;
    const QSizeF logical(size.width() + 2 * margin, size.height() + 2 * margin);
    const QSize pixels = (logical * ratio).toSize();
    shapes->pixels = pixels;
    const QPainterPath outline = ringOutline(size, ring.width, ring.radius);
    // Scaling comes before translating, so the margin and the outline are both in logical units
    // while the image is in device pixels.
    const auto draw = [&](const std::function<void(QPainter &)> &paint) {
        QImage image = alphaImage(pixels);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.translate(margin, margin);
        paint(p);
        return image;
    };

    std::vector<std::uint8_t> glow;
    if (ring.glow > 0) {
        // The glow starts from a stroke 2.4 times the ring's width, and is blurred in device
        // pixels, hence the ratio in the blur's amount.
        glow = alphaOf(draw([&](QPainter &p) { p.strokePath(outline, QPen(Qt::white, 2.4 * ring.width)); }));
        // The glow is white, so its alpha blurred alone is the blurred image's alpha.
        blurAlpha(glow, pixels.width(), pixels.height(), ring.glow * ratio);
    }
    // White, because only the coverage is kept; the colour comes from the lookup when a frame is
    // painted.
    const std::vector<std::uint8_t> line = alphaOf(draw([&](QPainter &p) { p.strokePath(outline, QPen(Qt::white, ring.width)); }));
    const QImage edge
        = ring.edgeColor ? draw([&](QPainter &p) { p.strokePath(outline, QPen(toQColor(*ring.edgeColor), ring.width + 1.6)); }) : QImage();

    // Each covered pixel's angle about the box centre, clockwise from 3 o'clock as the
    // screen shows it (y grows downward).
    const double cx = (margin + size.width() / 2) * ratio;
    const double cy = (margin + size.height() / 2) * ratio;
    const int columns = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *edgeLine = edge.isNull() ? nullptr : reinterpret_cast<const std::uint32_t *>(edge.constScanLine(y));
        for (int x = 0; x < columns; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(columns) + std::size_t(x);
            // Halves the glow rounding up: 255 becomes 128, and 1 stays 1, so the faintest glow
            // still counts as covered.
            const std::uint32_t glowAlpha = glow.empty() ? 0 : (std::uint32_t(glow[i]) + 1) / 2;
            const std::uint32_t edgePixel = edgeLine ? edgeLine[x] : 0;
            if ((glowAlpha | line[i] | edgePixel) == 0) {
                continue;
            }
            // Taken at the pixel's centre. atan2 gives minus half to half a turn, and the negative
            // half is moved up by one: straight above the centre is −0.25, so 0.75, which is step
            // 1536.
            double turn = std::atan2(y + 0.5 - cy, x + 0.5 - cx) / (2 * M_PI);
            if (turn < 0) {
                turn += 1.0;
            }
            // The remainder matters when a tiny negative turn plus 1 rounds to exactly 1.0: step
            // 2048 would lie outside the lookup and becomes 0.
            shapes->covered.push_back(GradientRingCovered{
                std::uint32_t(i), edgePixel, std::uint16_t(int(turn * kAngleSteps) % kAngleSteps), std::uint8_t(glowAlpha), line[i]});
        }
    }
    // The list may stay in the cache for long, so the spare room left from growing it is given
    // back.
    shapes->covered.shrink_to_fit();
    // How far in from the pixels' edges the ring reaches: what lies further in is never
    // painted by it.
    int deepest = 0;
    for (const GradientRingCovered &at : shapes->covered) {
        const int x = int(at.index % std::uint32_t(columns));
        const int y = int(at.index / std::uint32_t(columns));
        // The distance to the nearest of the four image edges; the largest one over all covered
        // pixels marks the inner border of the ring.
        deepest = std::max(deepest, std::min({x, y, columns - 1 - x, pixels.height() - 1 - y}));
    }
    // Turns pixels of the image into logical units of the box. With margin 16, ratio 1 and a
    // deepest pixel 30, (31 − 16) + 1 gives a reach of 16.
    shapes->reach = std::ceil((deepest + 1) / ratio - margin) + 1;
    return shapes;
}

} // namespace

int GradientRingPainter::keptShapeCount()
{
    return int(keptRingShapes().size());
}

// Painters that still hold their shapes keep them and go on painting; only later lookups have to
// make them again.
void GradientRingPainter::forgetKeptShapes()
{
    keptRingShapes().clear();
}

// Needs at least one colour, which paint checks first. The first and last colours meet at 3
// o'clock without a blend, so a sweep is seamless there only if they are equal.
bool GradientRingPainter::prepareColors(const std::vector<Color> &colors)
{
    if (colors == m_colors && !m_lut.empty()) {
        return false;
    }
    m_colors = colors;
    m_lut.assign(kAngleSteps, 0);
    const int count = int(colors.size());
    for (int i = 0; i < kAngleSteps; ++i) {
        const double t = double(i) / kAngleSteps;
        Color c = colors.front();
        if (count > 1) {
            const double at = t * (count - 1);
            // With three colours, step 1536 is t 0.75 and at 1.5: low is 1 and the colour lies
            // halfway between the second and the third. The limit keeps low + 1 inside the list.
            const int low = std::min(count - 2, int(std::floor(at)));
            c = lerpColor(colors[std::size_t(low)], colors[std::size_t(low + 1)], at - low);
        }
        // Premultiplied here once, as scalePremultiplied and over expect it for every pixel.
        m_lut[std::size_t(i)] = qPremultiply(qRgba(c.r, c.g, c.b, c.a));
    }
    return true;
}

// Does the least work that the change since the last call allows: new shapes when the size or look
// differs, a new lookup when the colours differ, a new frame when the turn differs, and otherwise
// just the draw.
void GradientRingPainter::paint(QPainter &painter, const QSizeF &size, const GradientRingSpec &ring)
{
    if (size.isEmpty() || ring.colors.empty()) {
        return;
    }
    // The painter's own scale to device pixels: a view rendered into an image of another
    // pixel ratio (a grab) reports its screen's ratio as its device's.
    const QTransform toDevice = painter.deviceTransform();
    // Only an unrotated, equal scale on both axes can be used as a pixel ratio; under any other
    // transform the device's own ratio is taken.
    const qreal ratio = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m11() == toDevice.m22()
        ? toDevice.m11()
        : (painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    // Everything that makeRingShapes depends on has to be in this key, or a ring would be painted
    // with another ring's shapes. Colours and rotation stay out, since they do not alter the
    // coverage.
    const QString key = QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ring.width)
                            .arg(ring.radius)
                            .arg(ring.glow)
                            .arg(ring.edgeColor ? ring.edgeColor->toArgb() : 0u)
                            .arg(ratio);
    if (key != m_shapeKey || !m_shapes) {
        m_shapeKey = key;
        auto &kept = keptRingShapes();
        if (const std::shared_ptr<const Shapes> *known = kept.find(key)) {
            m_shapes = *known;
        } else {
            m_shapes = makeRingShapes(size, ring, ratio);
            kept.remember(key, m_shapes);
        }
        // A fresh transparent frame is needed: the loop below writes covered pixels only, so those
        // of the former shape would remain.
        m_frame = QImage(m_shapes->pixels, QImage::Format_ARGB32_Premultiplied);
        m_frame.fill(Qt::transparent);
        m_frameShift.reset();
    }
    // The frame still shows the old colours, so its turn is forgotten even if the angle is the
    // same.
    if (prepareColors(ring.colors)) {
        m_frameShift.reset();
    }

    static_assert((kAngleSteps & (kAngleSteps - 1)) == 0, "the lookup wraps with a mask");
    const std::uint32_t wrap = kAngleSteps - 1;
    // A quarter turn is 512 steps. Rotations of less than half a step round to the same value and
    // reuse the frame.
    const auto shift = std::uint32_t(std::lround(ring.rotation * kAngleSteps));
    // A ring painted in two parts (inside its box and around it) asks for the same
    // frame twice.
    if (m_frameShift == shift) {
        m_frame.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(-m_shapes->margin, -m_shapes->margin), m_frame);
        return;
    }
    m_frameShift = shift;
    // Rows of a 32-bit image have no padding, so the pixel index can address the whole frame as
    // one array.
    auto *out = reinterpret_cast<std::uint32_t *>(m_frame.bits());
    for (const GradientRingCovered &at : m_shapes->covered) {
        // Subtracting moves the colours clockwise. The unsigned difference may wrap, and the mask
        // brings it back: angle 100 with shift 512 gives −412, which becomes step 1636.
        const std::uint32_t color = m_lut[(std::uint32_t(at.angle) - shift) & wrap];
        // The glow at half alpha, the edge over it, the ring over both.
        std::uint32_t pixel = at.glow ? scalePremultiplied(color, at.glow) : 0;
        if (at.edge) {
            pixel = over(at.edge, pixel);
        }
        if (at.ring) {
            pixel = over(scalePremultiplied(color, at.ring), pixel);
        }
        // Replaces the old pixel rather than blending with it, so the frame needs no clearing
        // between turns.
        out[at.index] = pixel;
    }
    m_frame.setDevicePixelRatio(ratio);
    // Drawn from minus the margin, which puts the box itself at the painter's origin.
    painter.drawImage(QPointF(-m_shapes->margin, -m_shapes->margin), m_frame);
}

// --- AnimatedGradientBorder --------------------------------------------------------

// A part of a border's ring: over the content, inside the border's box (a child above the
// content), or around the box (a sibling just above the border, for the glow and edge
// that reach beyond it: a widget paints inside its parent only). Each paints the ring's
// frame clipped to its part, so the two together paint it once.
class GradientRingLayer : public QWidget
{
public:
    enum class Part {
        inside,
        around,
    };

    // The parent decides who deletes the layer: the border owns the inside one, the border's
    // parent the one around it. The latter can be made only once the border has a parent.
    GradientRingLayer(AnimatedGradientBorder *border, Part part)
        : QWidget(part == Part::inside ? border : border->parentWidget())
        , m_border(border)
        , m_part(part)
    {
        setObjectName(part == Part::inside ? QStringLiteral("gradient-ring") : QStringLiteral("gradient-ring-halo"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    Part part() const { return m_part; }
    // Where the border's box lies in this layer.
    QPoint boxOrigin() const { return m_part == Part::inside ? QPoint() : m_border->geometry().topLeft() - geometry().topLeft(); }
    // What the ring paints of this layer.
    QRegion ringRegion() const
    {
        const QRect box(boxOrigin(), m_border->size());
        if (m_part == Part::around) {
            return QRegion(rect()).subtracted(box);
        }
        // A 200 × 100 border with a reach of 16 leaves a 168 × 68 middle alone. When the reach
        // meets itself and no middle is left, the whole layer counts as ring.
        const int reach = int(std::ceil(m_border->ringReach()));
        const QRect untouched = box.adjusted(reach, reach, -reach, -reach);
        return untouched.isEmpty() ? QRegion(rect()) : QRegion(rect()).subtracted(untouched);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The inside layer ends at the box anyway. The outer one also lies over the box and must
        // leave it out, or translucent pixels there would be blended twice.
        if (m_part == Part::around) {
            painter.setClipRegion(ringRegion());
        }
        painter.translate(boxOrigin());
        m_border->paintRing(painter);
    }

private:
    AnimatedGradientBorder *m_border;
    Part m_part;
};

AnimatedGradientBorder::Options AnimatedGradientBorder::Options::rainbow(
    double radius, double width, double glow, std::optional<Color> edgeColor)
{
    Options ring;
    ring.radius = radius;
    ring.width = width;
    ring.glow = glow;
    ring.edgeColor = edgeColor;
    ring.colors = rainbowRingColors();
    ring.period = std::chrono::milliseconds(3600);
    return ring;
}

// A given ticker is held by reference, so it has to outlive the border. The layout and the inside
// layer must exist before relayout, which uses both without a check.
AnimatedGradientBorder::AnimatedGradientBorder(QWidget *child, Options options, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_ticker(ticker ? *ticker : TickerProvider::system())
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    if (child) {
        layout->addWidget(child);
    }
    // Above the content, never in the layout.
    m_inside = new GradientRingLayer(this, GradientRingLayer::Part::inside);
    m_inside->raise();
    relayout();
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AnimatedGradientBorder::syncSpin);
    syncSpin();
}

// If the parent has already deleted the layer, the QPointer is null and the delete does nothing.
AnimatedGradientBorder::~AnimatedGradientBorder()
{
    // The ring around the box is the parent's child: it goes with the border.
    delete m_around.data();
}

void AnimatedGradientBorder::relayout()
{
    // Layout margins are whole pixels, so a width of 2.5 insets the content by 3.
    const int inset = int(std::lround(m_options.width));
    layout()->setContentsMargins(inset, inset, inset, inset);
    placeRing();
}

double AnimatedGradientBorder::ringReach() const
{
    const double known = m_ring.inwardReach();
    if (known > 0) {
        return known;
    }
    // Before the first paint: the ring's stroke, its glow and edge, and its corners.
    const GradientRingSpec ring = ringNow();
    // An estimate: width 2, glow 4 and radius 17 give 2 + 14.4 + 5.1 + 2 = 23.5.
    return ring.width + GradientRingPainter::glowReach(ring) + 0.3 * ring.radius + 2;
}

// Both layers come here with the same painter, so the second one finds the frame of that turn
// ready.
void AnimatedGradientBorder::paintRing(QPainter &painter)
{
    m_ring.paint(painter, QSizeF(size()), ringNow());
}

void AnimatedGradientBorder::placeRing()
{
    m_inside->setGeometry(rect());
    m_inside->raise();
    // Without glow and edge this is 1 and no outer layer is needed; an edge alone gives ceil(0.8)
    // + 1 = 2.
    const int reach = int(std::ceil(GradientRingPainter::glowReach(ringNow()))) + 1;
    QWidget *parent = parentWidget();
    if (reach <= 1 || !parent) {
        delete m_around.data();
        return;
    }
    // After the border moves to another parent, the old layer would stay behind in the former one,
    // so it is deleted and made anew.
    if (m_around && m_around->parentWidget() != parent) {
        delete m_around.data();
    }
    if (!m_around) {
        m_around = new GradientRingLayer(this, GradientRingLayer::Part::around);
    }
    m_around->setGeometry(geometry().adjusted(-reach, -reach, reach, reach));
    // Just above the border among its siblings, where its effect would have painted it.
    const QObjectList &siblings = parent->children();
    // Qt keeps sibling widgets in stacking order, so the first suitable one after the border is
    // the next above it. Layouts and other plain objects, separate windows and the layer itself
    // are passed over.
    const qsizetype at = siblings.indexOf(this);
    QWidget *above = nullptr;
    for (qsizetype i = at + 1; at >= 0 && i < siblings.size(); ++i) {
        auto *widget = qobject_cast<QWidget *>(siblings.at(i));
        if (widget && widget != m_around && !widget->isWindow()) {
            above = widget;
            break;
        }
    }
    if (above) {
        // Going under that sibling puts the layer above the border without covering what already
        // lay over it.
        m_around->stackUnder(above);
    } else {
        m_around->raise();
    }
    // isHidden() tells the border's own state, whereas isVisible() is also false when merely an
    // ancestor is not shown.
    m_around->setVisible(!isHidden());
}

void AnimatedGradientBorder::updateRing()
{
    m_inside->update(m_inside->ringRegion());
    if (m_around) {
        m_around->update(m_around->ringRegion());
    }
}

void AnimatedGradientBorder::setOptions(const Options &options)
{
    const bool animateChanged = options.animate != m_options.animate;
    // Stored before relayout, which reads the new width, glow and edge from it; the comparison
    // above needs the old value.
    m_options = options;
    relayout();
    if (animateChanged) {
        syncSpin();
    }
    // Repaints everything, since ringReach still answers for the shapes painted last and its
    // region could miss parts of the new ring.
    m_inside->update();
    if (m_around) {
        m_around->update();
    }
}

void AnimatedGradientBorder::setAnimate(bool animate)
{
    // Works on a copy because setOptions compares with m_options; changed in place, the difference
    // would go unnoticed and the spin would not be synchronised.
    Options next = m_options;
    next.animate = animate;
    setOptions(next);
}

double AnimatedGradientBorder::rotation() const
{
    return m_spin ? m_spin->value() : 0.0;
}

bool AnimatedGradientBorder::spinning() const
{
    return m_spin && m_spin->isAnimating();
}

// Put together afresh on each call, so callers see option and palette changes at once; the painter
// finds out by comparison what really changed.
GradientRingSpec AnimatedGradientBorder::ringNow() const
{
    GradientRingSpec ring;
    ring.colors = gradientRingColors(m_options.animate, m_options.colors);
    ring.rotation = m_options.animate ? rotation() : 0.0;
    ring.radius = m_options.radius;
    ring.width = m_options.width;
    ring.glow = m_options.glow;
    ring.edgeColor = m_options.edgeColor;
    return ring;
}

void AnimatedGradientBorder::syncSpin()
{
    // The controller is made on the first call and kept, so this can be called again after any
    // change without connecting twice.
    if (!m_spin) {
        m_spin = new AnimationController(m_ticker, m_options.period, this);
        // A turn repaints the ring's band only: the content under the rest stays as it was.
        connect(m_spin, &AnimationController::valueChanged, this, &AnimatedGradientBorder::updateRing);
    }
    // A hidden ring does not turn, so it costs nothing off screen; it resumes on show.
    if (!m_options.animate) {
        m_spin->stop();
    } else {
        MotionPolicy::syncEndless(this, *m_spin);
    }
}

bool AnimatedGradientBorder::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    // The base class handles the event first, so the layers are placed after its own work is done.
    const bool handled = QWidget::event(event);
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
        syncSpin();
        break;
    default:
        break;
    }
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    // The outer layer does not follow the border by itself: its geometry, stacking, parent and
    // visibility are all brought into line here.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        placeRing();
        break;
    default:
        break;
    }
    return handled;
}

// --- AnimatedGradient --------------------------------------------------------------

AnimatedGradient::AnimatedGradient(std::vector<Color> colors, QWidget *child, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_colors(std::move(colors))
    , m_controller(new AnimationController(ticker ? *ticker : TickerProvider::system(), 14000ms, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }
    // The overload without arguments repaints the whole box, as a moved axis changes the colour
    // everywhere.
    connect(m_controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AnimatedGradient::syncDrift);
    syncDrift();
}

AnimatedGradient::~AnimatedGradient() = default;

void AnimatedGradient::setColors(std::vector<Color> colors)
{
    m_colors = std::move(colors);
    update();
}

bool AnimatedGradient::drifting() const
{
    return m_controller->isAnimating();
}

std::pair<QPointF, QPointF> AnimatedGradient::axisNow() const
{
    // Asked at each paint, so the fixed diagonal holds whatever value the controller stopped at.
    if (!MotionPolicy::animationsEnabled()) {
        return {QPointF(0, 0), QPointF(1, 1)};
    }
    return driftingGradientAxis(Curves::easeInOut().transform(m_controller->value()));
}

void AnimatedGradient::syncDrift()
{
    MotionPolicy::syncEndless(this, *m_controller, true);
    // Switching animations on or off can change the axis without a new controller value, so a
    // repaint is asked for here.
    update();
}

bool AnimatedGradient::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        syncDrift();
    }
    return handled;
}

void AnimatedGradient::paintEvent(QPaintEvent *)
{
    if (m_colors.empty()) {
        return;
    }
    QPainter painter(this);
    const auto [begin, end] = axisNow();
    const QRectF box(rect());
    // Scales the axis to the box: (0, 0) to (1, 1) on 400 × 300 runs from the corner to (400,
    // 300).
    QLinearGradient gradient(
        QPointF(box.width() * begin.x(), box.height() * begin.y()), QPointF(box.width() * end.x(), box.height() * end.y()));
    const int count = int(m_colors.size());
    for (int i = 0; i < count; ++i) {
        gradient.setColorAt(count == 1 ? 0.0 : double(i) / (count - 1), toQColor(m_colors[std::size_t(i)]));
    }
    painter.fillRect(box, gradient);
}

// --- AnimatedGradientBackdrop ------------------------------------------------------

AnimatedGradientBackdrop::AnimatedGradientBackdrop(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

void AnimatedGradientBackdrop::refresh()
{
    const std::vector<Color> &colors = AppColors::gradient();
    if (colors.size() < 2) {
        // The QPointer becomes null with this, so a later refresh makes a new gradient and
        // resizeEvent skips it.
        delete m_gradient;
        setFixedSize(0, 0);
        hide();
        return;
    }
    // Undoes the fixed zero size of an earlier refresh, which would otherwise hold the widget at
    // nothing.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_gradient) {
        m_gradient->setColors(colors);
    } else {
        m_gradient = new AnimatedGradient(colors, nullptr, this, m_ticker);
        m_gradient->setGeometry(rect());
    }
    // Comes after the child is made: a child added to a widget already visible stays hidden until
    // it is shown itself.
    show();
}

void AnimatedGradientBackdrop::resizeEvent(QResizeEvent *)
{
    if (m_gradient) {
        m_gradient->setGeometry(rect());
    }
}

// --- AnalyzeFeaturedShell ----------------------------------------------------------

namespace {

constexpr int kKickerRaise = 3;
// The outer ring layer is a child of the frame and cannot paint beyond it, so this is also the
// room the glow has above the ring.
constexpr int kRingDrop = 6;

// The featured card behind the body: the background (or the chrome gradient) with the
// stained-glass overlay, corners 15.
class FeaturedCard : public QWidget
{
public:
    explicit FeaturedCard(QWidget *body)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(13, 15, 13, 13);
        layout->setSpacing(0);
        if (body) {
            layout->addWidget(body);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        CardDecoration card;
        // The ring's radius of 17 less its width of 2, so the card's corners follow the ring's
        // inner edge.
        card.radius = 15;
        if (auto gradient = stainedGlassCardGradient()) {
            card.gradient = *gradient;
        } else {
            card.color = AppColors::background();
        }
        card.overlay = stainedGlassCardOverlay();
        paintCardDecoration(painter, QRectF(rect()), card);
    }
};

} // namespace

// Nests the body in the card, the card in the border, the border in the frame and the frame in the
// pressable.
AnalyzeFeaturedShell::AnalyzeFeaturedShell(
    const QString &kicker, std::function<void()> onTap, QWidget *body, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    AnimatedGradientBorder::Options ring;
    ring.radius = 17;
    ring.width = 2;
    ring.glow = 4;
    // Read once here, while the card asks for its background at every paint.
    ring.edgeColor = AppColors::text().withOpacity(0.35);
    ring.colors = rainbowRingColors();
    ring.period = 3600ms;
    ring.animate = true;

    // The pressable frame is the shell; the ring sits 6 below its top and the kicker
    // stands 3 above it, so the shell keeps those 3 px above the frame.
    m_frame = new QWidget;
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, kRingDrop, 0, 0);
    frameLayout->setSpacing(0);
    // The border has no parent yet and so no outer layer; adding it to the frame's layout sends
    // the ParentChange that makes one.
    m_border = new AnimatedGradientBorder(new FeaturedCard(body), ring, nullptr, ticker);
    frameLayout->addWidget(m_border);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kKickerRaise, 0, 0);
    layout->addWidget(new AnalyzePressable(std::move(onTap), 17, m_frame, QMargins(), nullptr, ticker));

    // Over the ring's top edge, not clipped by the frame; taps on it press the frame.
    m_kicker = new AnalyzeKicker(kicker, this);
    m_kicker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_kicker->raise();
}

// The kicker is in no layout, so this is where it gets its place.
void AnalyzeFeaturedShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize hint = m_kicker->sizeHint();
    // Keeps 13 px free on both sides: a 200 wide shell allows 174, so a 220 wide hint is cut to
    // that. Below 26 the width is 0 rather than negative.
    m_kicker->setGeometry(13, 0, std::min(hint.width(), std::max(0, width() - 26)), hint.height());
}
