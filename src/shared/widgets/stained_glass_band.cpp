/*
 * Paints leaded cells of coloured glass and the card decorations that can carry them. For a card
 * overlay, paintStainedGlass fills an image, stainedGlassTexture keeps it in Qt's pixmap cache,
 * and paintCardDecoration stretches it over the fill. StainedGlassBand skips that cache and paints
 * its cells directly at each paint. DecoratedBox splits its work: a sibling layer gets the
 * shadows, while its own paint event draws the rest, either directly or from a short list of
 * shared pictures. DecorationPanel asks a callback for its decoration every time it paints.
 */
#include "shared/widgets/stained_glass_band.h"

#include "shared/state/stained_glass_pattern.h"
#include "shared/widgets/box_shadow_layer.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Counts renders and not lookups: a cache hit leaves it alone, while a direct call to
// renderStainedGlassTexture raises it.
std::atomic<int> g_texturesRendered{0};

// Spaces the colours evenly along the line, so three of them sit at 0, 0.5 and 1. A single colour
// goes to 0, which avoids dividing by count - 1 when that is zero.
QLinearGradient linearGradientFor(const LinearGradientSpec &spec, const QRectF &box)
{
    // The spec's points are fractions of the box: x 0.5 in a box with left 10 and width 200
    // becomes 110.
    const auto at = [&box](QPointF f) { return QPointF(box.left() + box.width() * f.x(), box.top() + box.height() * f.y()); };
    QLinearGradient gradient(at(spec.begin), at(spec.end));
    const int count = int(spec.colors.size());
    for (int i = 0; i < count; ++i) {
        gradient.setColorAt(count == 1 ? 0.0 : double(i) / (count - 1), toQColor(spec.colors[std::size_t(i)]));
    }
    return gradient;
}

} // namespace

// Works in the painter's own coordinates from (0, 0), so a caller moves or scales the painter
// first. Half of each lead line falls outside its cell, so the order of the cells decides what
// covers what where two of them meet.
void paintStainedGlass(QPainter &painter, const QSizeF &size, int seed, const std::vector<Color> &jewels)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen lead(toQColor(kStainedGlassLead), kStainedGlassLeadWidth);
    lead.setJoinStyle(Qt::RoundJoin);
    // Cells wholly off the device are skipped: a band showing a strip of the pattern would
    // otherwise fill and lead every cell of the square for nothing.
    const QTransform toDevice = painter.deviceTransform();
    // Stays empty when the painter has no device, and then no cell is skipped.
    QRectF deviceArea;
    if (const QPaintDevice *device = painter.device()) {
        const qreal ratio = std::max<qreal>(1.0, device->devicePixelRatioF());
        deviceArea = QRectF(0, 0, device->width() * ratio, device->height() * ratio);
    }
    for (const StainedGlassCell &cell : stainedGlassCells(size, seed, jewels)) {
        QPainterPath path;
        path.moveTo(cell.corners[0]);
        path.lineTo(cell.corners[1]);
        path.lineTo(cell.corners[2]);
        path.lineTo(cell.corners[3]);
        path.closeSubpath();
        // The test compares upright rectangles, so under a rotating transform every cell is drawn.
        if (!deviceArea.isEmpty() && !toDevice.isRotating()) {
            // A stroke reaches half its width past the outline; growing by the full width keeps a
            // cell whose lead alone still shows.
            const QRectF reach = path.boundingRect().adjusted(
                -kStainedGlassLeadWidth, -kStainedGlassLeadWidth, kStainedGlassLeadWidth, kStainedGlassLeadWidth);
            if (!toDevice.mapRect(reach).intersects(deviceArea)) {
                continue;
            }
        }
        // The radius is half the shorter side, so a 40 × 20 light box gives 10. Past that radius
        // the gradient goes on in the rim colour.
        QRadialGradient light(cell.lightBox.center(), std::min(cell.lightBox.width(), cell.lightBox.height()) / 2.0);
        light.setColorAt(0, toQColor(cell.centre));
        light.setColorAt(1, toQColor(cell.rim));
        painter.fillPath(path, light);
        painter.strokePath(path, lead);
    }
    // Laid on after all the cells so that it tints the lead too: white at 26/255 (about 10 %) at
    // the top, nothing halfway, black at 51/255 (20 %) at the bottom.
    QLinearGradient top(0, 0, 0, size.height());
    top.setColorAt(0, QColor(255, 255, 255, 26));
    top.setColorAt(0.5, QColor(0, 0, 0, 0));
    top.setColorAt(1, QColor(0, 0, 0, 51));
    painter.fillRect(QRectF(QPointF(0, 0), size), top);
    painter.restore();
}

// The side in pixels is rounded and at least 1: size 360 at ratio 1.5 gives 540.
QImage renderStainedGlassTexture(Color tint, int seed, int size, qreal devicePixelRatio)
{
    const int pixels = std::max(1, int(std::lround(size * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it must be cleared before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(devicePixelRatio, devicePixelRatio);
        paintStainedGlass(painter, QSizeF(size, size), seed, stainedGlassTintPalette(tint));
    }
    // Set only after painting: the painter above was scaled by hand, and an image that already had
    // its ratio would have been scaled twice.
    image.setDevicePixelRatio(devicePixelRatio);
    ++g_texturesRendered;
    return image;
}

// The ratio enters the key with two decimals, so 1.5 is written as 1.50. The pixmap cache may drop
// entries when it is full; the texture is then rendered again and the counter rises once more.
QPixmap stainedGlassTexture(Color tint, int seed, int size, qreal devicePixelRatio)
{
    const QString key = QStringLiteral("tint:%1:%2:%3@%4").arg(tint.hex()).arg(seed).arg(size).arg(devicePixelRatio, 0, 'f', 2);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(renderStainedGlassTexture(tint, seed, size, devicePixelRatio));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

int stainedGlassTexturesRendered()
{
    return g_texturesRendered.load();
}

// Gives one distance for all four sides, that of the furthest shadow. With a sigma of 4, spread 2
// and offset (0, 6) it is 12 + 2 + 6 = 20. Starting from 0 keeps a strongly negative spread from
// giving a negative reach.
double cardDecorationReach(const CardDecoration &decoration)
{
    double reach = 0;
    for (const BoxShadowSpec &shadow : decoration.shadows) {
        reach = std::max(reach,
            std::ceil(3.0 * shadowBlurSigma(shadow.blur)) + shadow.spread
                + std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y())));
    }
    return reach;
}

// The order is the stacking: shadows, fill, glass, then the border, which must come last to stay
// visible over the glass. An empty box paints nothing, not even shadows.
void paintCardDecoration(QPainter &painter, const QRectF &box, const CardDecoration &decoration)
{
    if (box.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Limited to half the shorter side: radius 30 on a 100 × 40 box becomes 20.
    const double radius = std::min(decoration.radius, std::min(box.width(), box.height()) / 2.0);
    paintBoxShadows(painter, box, radius, decoration.shadows);

    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // A gradient wins when a plain colour is set as well.
    if (decoration.gradient) {
        painter.fillPath(shape, linearGradientFor(*decoration.gradient, box));
    } else if (decoration.color) {
        painter.fillPath(shape, toQColor(*decoration.color));
    }
    if (decoration.overlay) {
        const StainedGlassOverlaySpec &overlay = *decoration.overlay;
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap texture = stainedGlassTexture(overlay.tint, overlay.seed, overlay.size, ratio);
        // Scaled to cover the card, centred.
        const double scale = std::max(box.width(), box.height()) / overlay.size;
        // The longer side of the box decides: on a 300 × 120 card at (0, 0) the target is 300
        // square and starts at y = -90, and the clip cuts off what sticks out.
        const double side = overlay.size * scale;
        const QRectF target(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        painter.save();
        // Intersecting keeps a clip the caller has set, just as the opacity below multiplies the
        // caller's.
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.setOpacity(painter.opacity() * overlay.opacity);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, texture, QRectF(QPointF(0, 0), texture.size()));
        painter.restore();
    }
    if (decoration.borderColor && decoration.borderWidth > 0) {
        // The pen straddles its line, so the line moves in by half the width to keep the stroke
        // within the box. Width 2 and radius 12 give an inset of 1 and a line radius of 11.
        const double inset = decoration.borderWidth / 2.0;
        const QRectF line = box.adjusted(inset, inset, -inset, -inset);
        const double lineRadius = std::max(0.0, radius - inset);
        painter.setPen(QPen(toQColor(*decoration.borderColor), decoration.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(line, lineRadius, lineRadius);
    }
    painter.restore();
}

// The jewels are computed from the members because mixKind has been moved from by then; m_jewels
// must therefore stay declared after m_tint and m_mixKind.
StainedGlassBand::StainedGlassBand(int seed, std::optional<Color> tint, std::optional<QString> mixKind, QWidget *parent)
    : QWidget(parent)
    , m_seed(seed)
    , m_tint(tint)
    , m_mixKind(std::move(mixKind))
    , m_jewels(stainedGlassJewels(m_tint, m_mixKind))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StainedGlassBand::setPattern(int seed, std::optional<Color> tint, std::optional<QString> mixKind)
{
    if (seed == m_seed && tint == m_tint && mixKind == m_mixKind) {
        return;
    }
    m_seed = seed;
    m_tint = tint;
    m_mixKind = std::move(mixKind);
    // Kept between paints, so it has to be recomputed whenever the tint or the mix changes.
    m_jewels = stainedGlassJewels(m_tint, m_mixKind);
    update();
}

void StainedGlassBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStainedGlass(painter, size(), m_seed, m_jewels);
}

namespace {

// A face painted for one size, pixel ratio and decoration.
struct SharedDecoratedFace
{
    CardDecoration decoration;
    // In logical pixels; the picture measures this times the ratio.
    QSize size;
    double ratio = 1;
    QPixmap picture;
};

// The faces of the last few looks, the latest first: a list's cards come in a handful of
// heights.
QPixmap sharedDecoratedFace(const CardDecoration &decoration, QSize size, double ratio)
{
    constexpr std::size_t kSharedFaces = 12;
    static std::vector<SharedDecoratedFace> faces;
    for (auto it = faces.begin(); it != faces.end(); ++it) {
        if (it->size == size && it->ratio == ratio && it->decoration == decoration) {
            // Moves the hit to the front and keeps the others in order: a hit on C in A, B, C
            // gives C, A, B. The face unused for longest is thus last, and is the one dropped when
            // a thirteenth arrives.
            std::rotate(faces.begin(), it, it + 1);
            return faces.front().picture;
        }
    }
    QPixmap picture(size * ratio);
    // Set before painting here, so the painter below already works in logical pixels and needs no
    // scaling.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter onPicture(&picture);
        paintCardDecoration(onPicture, QRectF(QPointF(0, 0), QSizeF(size)), decoration);
    }
    faces.insert(faces.begin(), SharedDecoratedFace{decoration, size, ratio, picture});
    if (faces.size() > kSharedFaces) {
        faces.pop_back();
    }
    return picture;
}

} // namespace

DecoratedBox::DecoratedBox(CardDecoration decoration, QWidget *parent)
    : QWidget(parent)
{
    setDecoration(decoration);
}

DecoratedBox::~DecoratedBox()
{
    // The shadows are the parent's child: they go with the box.
    delete m_shadows.data();
}

void DecoratedBox::setDecoration(const CardDecoration &decoration)
{
    m_decoration = decoration;
    syncShadows();
    update();
}

BoxShadowLayer *DecoratedBox::shadowLayer() const
{
    return m_shadows.data();
}

void DecoratedBox::syncShadows()
{
    // Shadows fall outside the box, so a sibling just beneath it paints them.
    if (m_decoration.shadows.empty()) {
        // The QPointer becomes null by itself, so a later decoration with shadows creates a new
        // layer.
        delete m_shadows.data();
        return;
    }
    // Without a parent there can be no sibling; event() tries again once the box is given one.
    if (!parentWidget()) {
        return;
    }
    if (!m_shadows) {
        m_shadows = new BoxShadowLayer(this);
    }
    m_shadows->setShadows(m_decoration.shadows, m_decoration.radius);
}

bool DecoratedBox::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && !m_shadows) {
        syncShadows();
    }
    return QWidget::event(event);
}

void DecoratedBox::setSharesFace(bool shares)
{
    m_sharesFace = shares;
    update();
}

void DecoratedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CardDecoration face = m_decoration;
    // The sibling layer paints them; clearing them also lets boxes that differ only in shadows
    // share one face.
    face.shadows.clear();
    // The picture is copied pixel for pixel: only under a painter that scales evenly and
    // stands on whole device pixels (a grab into a sharper image included).
    const QTransform device = painter.deviceTransform();
    // The scale stands in for the pixel ratio, so a zoomed painter gets a picture of its own
    // sharpness. A vertical offset of 10 device pixels allows the copy; 10.5 falls back to direct
    // painting, as copying would blur the picture.
    const double ratio = device.m11();
    const bool copies = m_sharesFace && device.type() <= QTransform::TxScale && ratio > 0 && ratio == device.m22()
        && device.dx() == std::round(device.dx()) && device.dy() == std::round(device.dy());
    if (!copies) {
        paintCardDecoration(painter, QRectF(rect()), face);
        return;
    }
    painter.drawPixmap(QPointF(0, 0), sharedDecoratedFace(face, size(), ratio));
}

DecorationPanel::DecorationPanel(std::function<CardDecoration()> decoration, QWidget *parent)
    : QWidget(parent)
    , m_decoration(std::move(decoration))
{ }

void DecorationPanel::setInset(const QMarginsF &inset)
{
    m_inset = inset;
    update();
}

// The callback is called unchecked, so it must not be empty: an empty std::function throws.
void DecorationPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCardDecoration(painter, QRectF(rect()).marginsRemoved(m_inset), m_decoration());
}
