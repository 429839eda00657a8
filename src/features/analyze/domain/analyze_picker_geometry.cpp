#include "features/analyze/domain/analyze_picker_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kFanInset = 4;
constexpr double kFanDotLength = 1.5;
constexpr double kFanDotStep = 6;
constexpr double kFanHeadLength = 7;
constexpr double kFanHeadHalfWidth = 3.2;

// One stretch of the outline: a line from `from` to `to`, or a quarter arc about `centre`
// from `startAngle` (radians, screen coordinates) clockwise.
struct AnalyzeOutlineStretch
{
    bool arc = false;
    QPointF from;
    QPointF to;
    QPointF centre;
    double radius = 0;
    double startAngle = 0;
    double length = 0;

    QPointF at(double s) const
    {
        if (!arc) {
            const double t = length > 0 ? s / length : 0;
            return from + (to - from) * t;
        }
        const double angle = startAngle + (radius > 0 ? s / radius : 0);
        return centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
    }
};

QList<AnalyzeOutlineStretch> analyzeOutline(QSizeF size, double r)
{
    const double w = size.width();
    const double h = size.height();
    const double quarter = std::numbers::pi / 2;
    const auto line = [](QPointF a, QPointF b) { return AnalyzeOutlineStretch{false, a, b, {}, 0, 0, QLineF(a, b).length()}; };
    const auto arc = [r, quarter](QPointF centre, double start) {
        return AnalyzeOutlineStretch{true, {}, {}, centre, r, start, r * quarter};
    };
    return {
        line({r, 0}, {w - r, 0}),
        arc({w - r, r}, -quarter),
        line({w, r}, {w, h - r}),
        arc({w - r, h - r}, 0),
        line({w - r, h}, {r, h}),
        arc({r, h - r}, quarter),
        line({0, h - r}, {0, r}),
        arc({r, r}, 2 * quarter),
    };
}

} // namespace

AnalyzeFanGeometry analyzeFanGeometry(QSizeF size, const QList<double> &fractions)
{
    AnalyzeFanGeometry fan;
    const QPointF start(kFanInset, size.height() / 2);
    for (double f : fractions) {
        const QPointF end(size.width() - kFanInset, f * size.height());
        const QPointF delta = end - start;
        const double distance = std::hypot(delta.x(), delta.y());
        if (distance <= 0) {
            continue;
        }
        const QPointF u = delta / distance;
        for (double c = 0; c < distance; c += kFanDotStep) {
            fan.dots.append(QLineF(start + u * c, start + u * std::min(c + kFanDotLength, distance)));
        }
        const QPointF base = end - u * kFanHeadLength;
        const QPointF p = QPointF(-u.y(), u.x()) * kFanHeadHalfWidth;
        fan.heads.append({end, base + p, base - p});
    }
    return fan;
}

QList<QList<QPointF>> analyzeDashedRoundedRect(QSizeF size, double radius, double dash, double gap)
{
    QList<QList<QPointF>> pieces;
    if (size.width() <= 0 || size.height() <= 0 || dash <= 0) {
        return pieces;
    }
    const double r = std::clamp(radius, 0.0, std::min(size.width(), size.height()) / 2);
    const QList<AnalyzeOutlineStretch> outline = analyzeOutline(size, r);
    double total = 0;
    for (const AnalyzeOutlineStretch &stretch : outline) {
        total += stretch.length;
    }
    const double step = dash + std::max(0.0, gap);
    for (double d = 0; d < total; d += step) {
        const double end = std::min(d + dash, total);
        QList<QPointF> piece;
        double offset = 0; // where the current stretch starts along the outline
        for (const AnalyzeOutlineStretch &stretch : outline) {
            const double from = std::max(d, offset);
            const double to = std::min(end, offset + stretch.length);
            if (from < to) {
                const double a = from - offset;
                const double b = to - offset;
                if (piece.isEmpty()) {
                    piece.append(stretch.at(a));
                }
                if (stretch.arc) {
                    const int steps = std::max(1, int(std::ceil(b - a)));
                    for (int i = 1; i <= steps; ++i) {
                        piece.append(stretch.at(a + (b - a) * i / steps));
                    }
                } else {
                    piece.append(stretch.at(b));
                }
            }
            offset += stretch.length;
            if (offset >= end) {
                break;
            }
        }
        if (piece.size() >= 2) {
            pieces.append(piece);
        }
    }
    return pieces;
}
