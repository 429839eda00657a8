#include "features/living_scene/presentation/scenes/sky_painters.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "shared/widgets/picture_cache.h"
#include "theme/color_conversion.h"

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSunCenterY = 650;
constexpr double kSunDiscRadius = 33;
constexpr double kHazeTop = 570;
constexpr double kHazeBottom = 720;
constexpr Color kBirdInk = Color::argb(0xFF6B6150);
constexpr Color kMoteGoldCore = Color::argb(0xFFF7CE80);
constexpr Color kMoteGoldGlow = Color::argb(0xFFFAD68C);
constexpr Color kMoteWhite = Color::argb(0xFFFFFFFF);

// The ray wedges as triangles: plain point lists, which painters on several threads may
// read at once (a path builds what it is filled from on its first fill).
const std::array<QPolygonF, 6> &rayTriangles()
{
    static const std::array<QPolygonF, 6> triangles = [] {
        std::array<QPolygonF, 6> polygons;
        for (std::size_t i = 0; i < polygons.size(); ++i) {
            polygons[i] = SceneGeometry::path(rayWedges()[i]).toFillPolygon();
        }
        return polygons;
    }();
    return triangles;
}

// Fills the wedges with `brush` under the painter's transform: painted on workers into a
// picture of the device pixels they cover, then copied in one go. Each wedge is a few
// hundred pixels tall, and the raster engine hands the spans of every such fill to its
// thread pool, in batches, when painted on the UI thread: waking it for six thin wedges
// cost many times their drawing (a HiDPI frame's rays were most of its sky). The wedges
// land on the pixels they land on when filled directly (the picture starts on a whole
// device pixel). False, with nothing painted, where the painter is no raster one.
bool paintRayWedgesInOneGo(QPainter &painter, const QBrush &brush)
{
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return false;
    }
    const QTransform toDevice = painter.deviceTransform();
    QRectF covered;
    for (const QPolygonF &triangle : rayTriangles()) {
        covered |= toDevice.map(triangle).boundingRect();
    }
    // A pixel round for the antialiased edges.
    const QRect pixels = covered.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (pixels.isEmpty()) {
        return true;
    }
    // Painted afresh every frame (the rays sway), on the UI thread only.
    static QImage picture;
    if (picture.size() != pixels.size()) {
        picture = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    }
    picture.fill(Qt::transparent);
    const QPainter::RenderHints hints = painter.renderHints();
    const QTransform onPicture = toDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top());
    paintShapesOnWorkers(picture, [&](QPainter &band) {
        band.setRenderHints(hints);
        band.setWorldTransform(onPicture, true);
        band.setPen(Qt::NoPen);
        band.setBrush(brush);
        for (const QPolygonF &triangle : rayTriangles()) {
            band.drawConvexPolygon(triangle);
        }
    });
    // Copied pixel for pixel: the world transform undoes the device's own.
    painter.save();
    painter.resetTransform();
    const QTransform base = painter.deviceTransform();
    painter.setWorldTransform(base.inverted());
    painter.drawImage(QPointF(pixels.topLeft()), picture);
    painter.restore();
    return true;
}

void skyFillCircle(QPainter &painter, QPointF center, double radius, const QBrush &brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(center, radius, radius);
}

} // namespace

const std::array<QString, 6> &rayWedges()
{
    static const std::array<QString, 6> wedges{
        QStringLiteral("M215,592 L118,300 L146,300 Z"),
        QStringLiteral("M215,592 L184,286 L204,286 Z"),
        QStringLiteral("M215,592 L228,286 L248,286 Z"),
        QStringLiteral("M215,592 L286,300 L314,300 Z"),
        QStringLiteral("M215,592 L40,410 L60,392 Z"),
        QStringLiteral("M215,592 L372,392 L392,410 Z"),
    };
    return wedges;
}

const QString &birdWingPath()
{
    static const QString wing = QStringLiteral("M1,2 Q4.5,1 8,6 Q11.5,1 15,2");
    return wing;
}

void paintSky(QPainter &painter, const SceneFrame &frame, const LinearSpec &sky)
{
    painter.fillRect(frame.transform.designViewport(), sky.build(1.0));
}

namespace {

// What the warm glow inks of the viewport: a round glow whose last colour is transparent
// leaves every pixel beyond its radius as it was, so only the square around it is filled
// (a night's breathing glow is filled anew every frame). Two units of margin keep the
// antialiased edge of the square where the glow is already transparent.
QRectF warmGlowArea(const SceneFrame &frame, const RadialSpec &warm)
{
    const QRectF viewport = frame.transform.designViewport();
    if (warm.matrix() || warm.colors().empty() || warm.colors().back().a != 0) {
        return viewport;
    }
    const double reach = warm.radius() + 2;
    return viewport & QRectF(warm.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

} // namespace

void paintWarmGlow(QPainter &painter, const SceneFrame &frame, const RadialSpec &warm, const FadedColors *faded, double opacity)
{
    if (opacity <= 0) {
        return;
    }
    painter.fillRect(warmGlowArea(frame, warm), warm.build(opacity, faded));
}

namespace {

// Whether every stop of a gradient brush is opaque: a sky of such stops covers what is
// beneath it, so its picture is the same over anything.
bool skyBrushOpaque(const QBrush &brush)
{
    const QGradient *gradient = brush.gradient();
    if (!gradient) {
        return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
    }
    const QGradientStops stops = gradient->stops();
    return std::all_of(stops.begin(), stops.end(), [](const QGradientStop &stop) { return stop.second.alpha() == 255; });
}

// The device pixels a rectangle covers when its edges land on whole pixels (to a rounding
// of the transform), else nothing: a picture of partly covered pixels would differ from
// the fill blended over what is beneath.
std::optional<QRect> wholeDevicePixels(const QTransform &toDevice, const QRectF &rect)
{
    const QRectF mapped = toDevice.mapRect(rect);
    const auto whole = [](double edge, int &out) {
        out = int(std::lround(edge));
        return std::abs(edge - out) < 1e-3;
    };
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!whole(mapped.left(), left) || !whole(mapped.top(), top) || !whole(mapped.right(), right) || !whole(mapped.bottom(), bottom)) {
        return std::nullopt;
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

void SkyPicture::paint(
    QPainter &painter, const SceneFrame &frame, const LinearSpec &sky, const RadialSpec *warm, const FadedColors *faded, double warmOpacity)
{
    const bool withWarm = warm && warmOpacity > 0;
    const QRectF viewport = frame.transform.designViewport();
    const QBrush &skyBrush = sky.build(1.0);
    const QTransform toDevice = painter.deviceTransform();
    // The view's own pixels: a lifted frame's viewport runs on below the view, where the
    // view paints nothing.
    const SceneTransform &t = frame.transform;
    const QRectF view(QPointF(-t.dx / t.scale, -t.dy / t.scale), t.size / t.scale);
    const std::optional<QRect> pixels = wholeDevicePixels(toDevice, viewport & view);
    const bool keepable = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0
        && toDevice.type() <= QTransform::TxScale && pixels && !pixels->isEmpty() && skyBrushOpaque(skyBrush);
    if (!keepable) {
        m_key.reset();
        m_picture = QImage();
        paintSky(painter, frame, sky);
        if (withWarm) {
            paintWarmGlow(painter, frame, *warm, faded, warmOpacity);
        }
        return;
    }
    Key key{.sky = skyBrush,
        .warm = withWarm ? warm->build(warmOpacity, faded) : QBrush(),
        .device = toDevice,
        .pixels = *pixels,
        .hints = painter.renderHints()};
    if (m_key != key) {
        // A new look: painted directly until it holds for another frame.
        m_key = std::move(key);
        m_picture = QImage();
        painter.fillRect(viewport, m_key->sky);
        if (withWarm) {
            painter.fillRect(warmGlowArea(frame, *warm), m_key->warm);
        }
        return;
    }
    if (m_picture.isNull()) {
        // Opaque: copied onto any target as a plain copy of its rows.
        m_picture = QImage(pixels->size(), QImage::Format_RGB32);
        m_picture.fill(Qt::black);
        QPainter onPicture(&m_picture);
        onPicture.setRenderHints(m_key->hints);
        onPicture.setWorldTransform(toDevice * QTransform::fromTranslate(-pixels->left(), -pixels->top()));
        onPicture.fillRect(viewport, m_key->sky);
        if (withWarm) {
            onPicture.fillRect(warmGlowArea(frame, *warm), m_key->warm);
        }
        onPicture.end();
        ++m_builds;
    }
    // Copied pixel for pixel: the world transform undoes the device's own.
    painter.save();
    painter.resetTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.drawImage(QPointF(pixels->topLeft()), m_picture);
    painter.restore();
}

void paintSun(QPainter &painter, const SceneFrame &frame, const RadialSpec &disc, const FadedColors *faded, const RadialSpec &halo,
    double opacity, double lift, const SunPlacement &placement)
{
    const QPointF center(placement.centerX, kSunCenterY);
    const double pulse = frame.animate ? 1 + 0.07 * bounce(frame.time, 7) : 1;
    painter.save();
    painter.translate(0, lift);
    painter.save();
    painter.translate(center);
    painter.scale(pulse, pulse);
    painter.translate(-center);
    skyFillCircle(painter, center, placement.haloRadius, halo.build(opacity, faded));
    painter.restore();
    if (placement.withDisc) {
        skyFillCircle(painter, center, kSunDiscRadius, disc.build(opacity, faded));
    }
    painter.restore();
}

void paintRays(QPainter &painter, const SceneFrame &frame, const LinearSpec &rays, const FadedColors *faded, double opacity, double pivotX)
{
    if (opacity <= 0) {
        return;
    }
    const double sway = frame.animate ? 5 * bounce(frame.time, 20) - 2.5 : 0;
    const QBrush &brush = rays.build(opacity, faded);
    painter.save();
    painter.translate(pivotX - kRayApexX, 0);
    painter.translate(kRayApexX, kRayApexY);
    painter.rotate(sway);
    painter.translate(-kRayApexX, -kRayApexY);
    if (!paintRayWedgesInOneGo(painter, brush)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        for (const QPolygonF &triangle : rayTriangles()) {
            painter.drawConvexPolygon(triangle);
        }
    }
    painter.restore();
}

void paintHaze(QPainter &painter, const SceneFrame &frame, const LinearSpec &haze)
{
    const QRectF viewport = frame.transform.designViewport();
    painter.fillRect(QRectF(QPointF(viewport.left(), kHazeTop), QPointF(viewport.right(), kHazeBottom)), haze.build(1.0));
}

void paintMistBands(QPainter &painter, const SceneFrame &frame, std::span<const RadialSpec> mist, double opacity)
{
    const std::size_t count = std::min(mist.size(), kMistBands.size());
    for (std::size_t i = 0; i < count; ++i) {
        const MistBand &band = kMistBands[i];
        const double drift = frame.animate ? 52 * alternate(band.period, frame.time, 0, band.reverse) - 26 : 0;
        painter.save();
        painter.translate(drift, 0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(mist[i].build(opacity));
        painter.drawEllipse(
            QRectF(QPointF(band.x - band.halfWidth, band.y - band.halfHeight), QPointF(band.x + band.halfWidth, band.y + band.halfHeight)));
        painter.restore();
    }
}

void paintBirds(QPainter &painter, const SceneFrame &frame, const FadedColors *faded, double strength)
{
    if (!frame.animate || strength <= 0) {
        return;
    }
    static const QPainterPath &wing = SceneGeometry::path(birdWingPath());
    const Color ink = dim(faded ? faded->of(kBirdInk) : kBirdInk, strength);
    QPen pen(toQColor(ink), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const double flap = wingScaleY(frame.time);
    for (const Bird &bird : kAmbientBirds) {
        const double p = cyclePhase(bird.period, frame.time, bird.delay);
        painter.save();
        painter.translate(520 * p - 40 + bird.width / 2, bird.y + 0.6 * bird.height);
        painter.scale(1, flap);
        painter.translate(-bird.width / 2, -0.6 * bird.height);
        painter.scale(bird.width / 16, bird.height / 9);
        painter.strokePath(wing, pen);
        painter.restore();
    }
}

void paintMotes(QPainter &painter, const SceneFrame &frame, double warmth)
{
    if (!frame.animate) {
        return;
    }
    const Color core = lerpColor(kMoteWhite, kMoteGoldCore, warmth);
    const Color glow = lerpColor(kMoteWhite, kMoteGoldGlow, warmth);
    QColor glowColour = toQColor(glow);
    QColor coreColour = toQColor(core);
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const Mote &mote : kLightMotes) {
        const double p = cyclePhase(mote.period, frame.time, mote.delay);
        const double g = p < 0.15 ? 0.9 * p / 0.15 : 0.9 * (1 - (p - 0.15) / 0.85);
        if (g <= 0) {
            continue;
        }
        const double r = mote.size / 2;
        const QPointF center(mote.x + r, mote.y + r - 150 * p);
        const double haloRadius = 3 * warmth + 8 + r;
        const double a = std::clamp((0.6 - 0.05 * warmth) * g * (glow.a / 255.0), 0.0, 1.0);
        QRadialGradient halo(center, haloRadius);
        glowColour.setAlphaF(float(a));
        halo.setColorAt(0, glowColour);
        halo.setColorAt((warmth + 2 + r) / haloRadius, glowColour);
        glowColour.setAlphaF(0);
        halo.setColorAt(1, glowColour);
        painter.setBrush(halo);
        painter.drawEllipse(center, haloRadius, haloRadius);
        coreColour.setAlphaF(float(std::clamp(0.95 * g * (core.a / 255.0), 0.0, 1.0)));
        painter.setBrush(coreColour);
        painter.drawEllipse(center, r, r);
    }
    painter.restore();
}
