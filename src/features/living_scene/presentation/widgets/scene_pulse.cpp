/*
 * Paints the answer pulse as a function of its age alone, keeping no state between frames. The
 * entry point drops ages outside the lifetime, works out how far the visible area reaches left and
 * right in design units, and hands both to the sweep or the mist. Each of those turns the age into
 * its own progress.
 */
#include "features/living_scene/presentation/widgets/scene_pulse.h"

#include "utils/curves.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPulseLifetime = 2.3;

void paintPulseMist(QPainter &painter, double left, double right, double age)
{
    // The mist rises over the first 0.3 of 2.2 s, which is 0.66 s, and clears over the remaining
    // 1.54 s. At both ends the envelope is 0 and nothing is painted.
    const double p = std::clamp(age / 2.2, 0.0, 1.0);
    static const Curve ease = Curves::ease();
    const double envelope = p < 0.3 ? ease.transform(p / 0.3) : 1 - ease.transform((p - 0.3) / 0.7);
    if (envelope <= 0) {
        return;
    }
    // An elliptical gradient: a circle of the horizontal radius squeezed to the vertical one.
    const QPointF centre(215, 764.6);
    // The farther side sets the radius. The mist is fully clear at 0.7 of it, and 0.7 × √2 is
    // about 0.99, so it fades out just before that side and before the top at 560, without a hard
    // edge.
    const double rx = std::numbers::sqrt2 * std::max(215 - left, right - 215);
    const double ry = std::numbers::sqrt2 * 204.6;
    QRadialGradient gradient(QPointF(0, 0), rx);
    gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(0.6 * envelope)));
    gradient.setColorAt(0.7, QColor::fromRgbF(1, 1, 1, 0));
    gradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    QBrush brush(gradient);
    QTransform squeeze;
    // Points are scaled first and moved second, so the squeeze works about the gradient's own
    // centre. The other order would also scale the centre's y.
    squeeze.translate(centre.x(), centre.y());
    squeeze.scale(1, ry / rx);
    brush.setTransform(squeeze);
    painter.fillRect(QRectF(QPointF(left, 560), QPointF(right, 932)), brush);
}

void paintPulseSweep(QPainter &painter, double left, double right, double age)
{
    static const Curve sweepCurve = Curve::cubic(0.3, 0.6, 0.3, 1.0);
    const double k = sweepCurve.transform(std::clamp(age / 1.6, 0.0, 1.0));
    // The band slides from x = -860 to x = 0, so its bright middle travels from -215 to 645.
    const QRectF band(-860 * (1 - k), 430, 1290, 502);
    const double angle = 100 * std::numbers::pi / 180;
    const QPointF direction(std::sin(angle), -std::cos(angle));
    // This is the band's extent along the tilted direction, about 1270 + 87 = 1357, so stops 0 and
    // 1 fall on its opposite corners.
    const double length = 1290 * std::abs(std::sin(angle)) + 502 * std::abs(std::cos(angle));
    const QPointF centre = band.center();
    QLinearGradient gradient(centre - direction * (length / 2), centre + direction * (length / 2));
    const QColor warm = QColor::fromRgb(0xFF, 0xF1, 0xCE);
    QColor clear = warm;
    clear.setAlphaF(0);
    QColor lit = warm;
    // The light dims as it travels, from an alpha of 0.8 at the start to 0.16 at the end.
    lit.setAlphaF(float((1 - 0.8 * k) * 0.8));
    gradient.setColorAt(0.36, clear);
    gradient.setColorAt(0.5, lit);
    gradient.setColorAt(0.64, clear);
    painter.save();
    painter.setClipRect(QRectF(QPointF(left, 430), QPointF(right, 932)), Qt::IntersectClip);
    painter.fillRect(band, gradient);
    painter.restore();
}

} // namespace

void paintScenePulse(QPainter &painter, const SceneTransform &transform, ScenePulseKind kind, double age)
{
    if (age < 0 || age >= kPulseLifetime) {
        return;
    }
    const double left = -transform.dx / transform.scale;
    const double right = 430 + transform.extendRight();
    if (kind == ScenePulseKind::correct) {
        paintPulseSweep(painter, left, right, age);
    } else {
        paintPulseMist(painter, left, right, age);
    }
}
