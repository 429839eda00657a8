/*
 * Computes every point of a radar chart in one pass, without drawing. Labels are measured first,
 * because their largest width and height decide how much radius is left; the angles follow, and
 * rings, spokes, series and label boxes are all placed through the same polar helper. Axis index j
 * therefore means the same direction in every list of the result.
 */
#include "features/analytics/application/radar_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

RadarLayout radarLayout(
    QSizeF area, const QStringList &labels, const QList<QList<double>> &drawnValues, int rings, const RadarLabelMeasure &measure)
{
    RadarLayout layout;
    if (labels.isEmpty() || drawnValues.isEmpty()) {
        // The default layout has painted false and empty lists. Returning here also keeps n above
        // zero for the divisions below.
        return layout;
    }
    layout.painted = true;
    const double w = area.width();
    const double h = area.height();
    const qsizetype n = labels.size();
    layout.centre = QPointF(w / 2, h / 2);

    const double maxLabelWidth = std::max(0.0, kRadarLabelWidthShare * w);
    QList<QSizeF> sizes;
    sizes.reserve(n);
    double lw = 0;
    double lh = 0;
    for (const QString &label : labels) {
        // Without a measure function labels count as 0 × 0, and the radius is then limited by the
        // gap and S alone.
        const QSizeF size = measure ? measure(label, maxLabelWidth) : QSizeF();
        sizes.append(size);
        lw = std::max(lw, size.width());
        lh = std::max(lh, size.height());
    }

    const double s = 0.42 * std::min(w, h);
    const double fit = std::min({w / 2 - kRadarLabelGap - lw, h / 2 - kRadarLabelGap - lh, s});
    // Below about 67 px the lower bound passes S; the chart then keeps to S.
    layout.radius = s < kRadarMinRadius ? std::max(0.0, s) : std::clamp(fit, kRadarMinRadius, s);
    const double r = layout.radius;

    layout.angles.reserve(n);
    for (qsizetype j = 0; j < n; ++j) {
        // With four axes the angles are −π/2, 0, π/2 and π: up, right, down and left, as y grows
        // downward.
        layout.angles.append(double(j) * 2 * std::numbers::pi / double(n) - std::numbers::pi / 2);
    }
    const auto pointAt = [&](qsizetype axis, double distance) {
        const double angle = layout.angles.at(axis);
        return layout.centre + QPointF(distance * std::cos(angle), distance * std::sin(angle));
    };

    for (int k = 1; k <= rings; ++k) {
        QList<QPointF> ring;
        ring.reserve(n);
        for (qsizetype j = 0; j < n; ++j) {
            // The cast avoids integer division, which would put every ring but the last at the
            // centre. With 4 rings and radius 80 they lie at 20, 40, 60 and 80.
            ring.append(pointAt(j, double(k) / rings * r));
        }
        layout.rings.append(ring);
    }
    for (qsizetype j = 0; j < n; ++j) {
        layout.spokeEnds.append(pointAt(j, r));
    }
    for (qsizetype i = 0; i < drawnValues.size(); ++i) {
        const QList<double> &values = drawnValues.at(i);
        if (values.size() != n) {
            continue;
        }
        // Stores the position among the given series, so that colours and names still match after
        // a series of the wrong length was skipped.
        RadarSeriesShape shape{i, {}};
        shape.points.reserve(n);
        for (qsizetype j = 0; j < n; ++j) {
            // NaN is handled first because std::clamp would pass it through into the point.
            const double value = std::isnan(values.at(j)) ? 0.0 : std::clamp(values.at(j), 0.0, 1.0);
            shape.points.append(pointAt(j, value * r));
        }
        layout.series.append(shape);
    }
    for (qsizetype j = 0; j < n; ++j) {
        const QPointF anchor = pointAt(j, r + kRadarLabelGap);
        const double c = std::cos(layout.angles.at(j));
        const double sn = std::sin(layout.angles.at(j));
        const QSizeF size = sizes.at(j);
        RadarLabelPlacement placement;
        // Starts centred on the anchor and moves the box outward by direction. On the right the
        // box begins at the anchor, on the left it ends there; the bands of 0.2 and 0.3 keep
        // nearly vertical or horizontal axes centred. The top axis has cosine about 0 and sine −1,
        // so its label is centred above its anchor.
        double x = anchor.x() - size.width() / 2;
        if (c > 0.2) {
            placement.align = RadarLabelAlign::left;
            x = anchor.x();
        } else if (c < -0.2) {
            placement.align = RadarLabelAlign::right;
            x = anchor.x() - size.width();
        }
        double y = anchor.y() - size.height() / 2;
        if (sn > 0.3) {
            y = anchor.y();
        } else if (sn < -0.3) {
            y = anchor.y() - size.height();
        }
        placement.box = QRectF(QPointF(x, y), size);
        layout.labels.append(placement);
    }
    return layout;
}
