#include "features/living_scene/presentation/scenes/sky_painters.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "theme/color_conversion.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>

namespace {

constexpr double kSunCenterY = 650;
constexpr double kSunDiscRadius = 33;
constexpr double kHazeTop = 570;
constexpr double kHazeBottom = 720;
constexpr Color kBirdInk = Color::argb(0xFF6B6150);
constexpr Color kMoteGoldCore = Color::argb(0xFFF7CE80);
constexpr Color kMoteGoldGlow = Color::argb(0xFFFAD68C);
constexpr Color kMoteWhite = Color::argb(0xFFFFFFFF);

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

void paintWarmGlow(QPainter &painter, const SceneFrame &frame, const RadialSpec &warm, const FadedColors *faded, double opacity)
{
    if (opacity <= 0) {
        return;
    }
    painter.fillRect(frame.transform.designViewport(), warm.build(opacity, faded));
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
    static const std::array<const QPainterPath *, 6> wedges = [] {
        std::array<const QPainterPath *, 6> paths{};
        for (std::size_t i = 0; i < paths.size(); ++i) {
            paths[i] = &SceneGeometry::path(rayWedges()[i]);
        }
        return paths;
    }();
    const double sway = frame.animate ? 5 * bounce(frame.time, 20) - 2.5 : 0;
    const QBrush &brush = rays.build(opacity, faded);
    painter.save();
    painter.translate(pivotX - kRayApexX, 0);
    painter.translate(kRayApexX, kRayApexY);
    painter.rotate(sway);
    painter.translate(-kRayApexX, -kRayApexY);
    for (const QPainterPath *wedge : wedges) {
        painter.fillPath(*wedge, brush);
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
