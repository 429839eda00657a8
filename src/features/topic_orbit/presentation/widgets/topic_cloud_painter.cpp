#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"

#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "theme/color_conversion.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

constexpr double kCloudHaloWidth = 1.5;

// A sphere's radius rounded to a step that no eye tells apart at that size: quarter
// pixels up to 16, halves up to 64, whole pixels beyond.
double cloudSphereRadiusStep(double radius)
{
    const double quantum = radius < 16 ? 0.25 : radius < 64 ? 0.5 : 1.0;
    return std::max(0.25, std::round(radius / quantum) * quantum);
}

// The shade rounded to fours per channel: the depth fade moves it a level or two per
// frame while the cloud turns, which would otherwise make every sphere a new image.
Color cloudSphereShadeStep(Color color)
{
    auto step = [](std::uint8_t channel) { return std::uint8_t(std::min(255, (channel + 2) / 4 * 4)); };
    return Color{step(color.r), step(color.g), step(color.b), color.a == 255 ? std::uint8_t(255) : step(color.a)};
}

void drawCloudSphere(QPainter &painter, const QPointF &center, double radius, Color color, bool halo, Color haloColor)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawEllipse(center, radius, radius);
    if (halo) {
        painter.setPen(QPen(toQColor(haloColor), kCloudHaloWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(center, radius, radius);
    }
}

// Rows of the layer worked on at a time.
constexpr int kCloudStripRows = 64;

// Whole pixels below and above, without a library call each (the build targets plain
// x86-64, which has no rounding instruction): the line writer rounds several times per
// chord and strip. Far off-view points are held to a range an int carries.
int cloudFloor(double value)
{
    value = std::clamp(value, -1e8, 1e8);
    const int whole = int(value);
    return whole - (value < whole ? 1 : 0);
}

int cloudCeil(double value)
{
    value = std::clamp(value, -1e8, 1e8);
    const int whole = int(value);
    return whole + (value > whole ? 1 : 0);
}

// A one-pixel aliased line from `a` to `b` (device pixels) written into the strip of the
// layer that holds rows [top, top + rows): each pixel whose centre the line passes along
// its longer axis takes `colour` outright, so a pixel two lines share holds it once.
// Half-open along that axis, so the chords of one bow meet without a gap or a doubled
// pixel. Steps in 16.16 fixed point: thousands of bows a frame.
void writeCloudLine(QRgb *strip, qsizetype stride, int width, int top, int rows, QPointF a, QPointF b, QRgb colour)
{
    constexpr double kOne = 65536.0;
    const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
    if (steep) {
        a = a.transposed();
        b = b.transposed();
    }
    if (a.x() > b.x()) {
        std::swap(a, b);
    }
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    // Along the longer axis: rows of the strip for a steep line, columns for a flat one.
    int from = cloudCeil(a.x() - 0.5);
    int to = cloudCeil(b.x() - 0.5);
    if (steep) {
        from = std::max(from, top);
        to = std::min(to, top + rows);
    } else {
        from = std::max(from, 0);
        to = std::min(to, width);
        if (slope != 0) {
            // Only the columns where the line is within the strip's rows, a pixel to spare.
            const double x0 = a.x() + (top - a.y()) / slope;
            const double x1 = a.x() + (top + rows - a.y()) / slope;
            from = std::max(from, cloudFloor(std::min(x0, x1)) - 1);
            to = std::min(to, cloudCeil(std::max(x0, x1)) + 1);
        }
    }
    if (from >= to) {
        return;
    }
    // Fractions of a pixel are dropped toward minus infinity by the shift.
    auto across = std::int64_t(std::clamp(a.y() + (from + 0.5 - a.x()) * slope, -1e8, 1e8) * kOne + (1LL << 30)) - (1LL << 30);
    const auto step = std::int64_t(slope * kOne + (slope < 0 ? -0.5 : 0.5));
    if (steep) {
        QRgb *row = strip + qsizetype(from - top) * stride;
        for (int i = from; i < to; ++i, across += step, row += stride) {
            const auto j = unsigned(int(across >> 16));
            if (j < unsigned(width)) {
                row[j] = colour;
            }
        }
    } else {
        for (int i = from; i < to; ++i, across += step) {
            const auto j = unsigned(int(across >> 16) - top);
            if (j < unsigned(rows)) {
                strip[qsizetype(j) * stride + i] = colour;
            }
        }
    }
}

} // namespace

void TopicCloudPainter::clear()
{
    m_spheres.clear();
    m_sphereBytes = 0;
}

void TopicCloudPainter::faint(QPainter &painter, const QSizeF &size, const TopicCloudFramePlan &plan)
{
    struct Layer
    {
        const std::vector<TopicCloudArc> *arcs;
        double opacity;
    };
    // Far to near, then the selection's neighbours: where lines of two bands cross, the
    // nearer one is what shows.
    const Layer layers[] = {{&plan.bands[2], plan.bandOpacity[2]}, {&plan.bands[1], plan.bandOpacity[1]},
        {&plan.bands[0], plan.bandOpacity[0]}, {&plan.neighbourArcs, plan.neighbourOpacity}};
    const double ratio = painter.device()->devicePixelRatioF();
    const QSize pixels = (size * ratio).toSize();
    if (pixels.isEmpty()) {
        return;
    }
    // The bows flattened into chords in device pixels, and the part of the layer they touch.
    m_segments.clear();
    double left = pixels.width();
    double top = pixels.height();
    double right = 0;
    double bottom = 0;
    for (int i = 0; i < 4; ++i) {
        if (layers[i].arcs->empty() || layers[i].opacity <= 0) {
            continue;
        }
        const double alpha = std::clamp(layers[i].opacity * plan.faintColor.a / 255.0, 0.0, 1.0);
        const QRgb colour = qPremultiply(plan.faintColor.withAlpha(std::uint8_t(std::lround(alpha * 255))).toArgb());
        for (const TopicCloudArc &arc : *layers[i].arcs) {
            QPointF previous = arc.from * ratio;
            auto chordTo = [&](QPointF point) {
                point *= ratio;
                if (std::isfinite(previous.x()) && std::isfinite(previous.y()) && std::isfinite(point.x()) && std::isfinite(point.y())) {
                    m_segments.push_back({previous, point, colour});
                    left = std::min({left, previous.x(), point.x()});
                    right = std::max({right, previous.x(), point.x()});
                    top = std::min({top, previous.y(), point.y()});
                    bottom = std::max({bottom, previous.y(), point.y()});
                }
                previous = point;
            };
            if (arc.control) {
                // Chords within a quarter of a device pixel of the curve.
                const QPointF bend = (arc.from - 2 * *arc.control + arc.to) * ratio;
                const int steps = std::clamp(int(std::ceil(std::sqrt(std::hypot(bend.x(), bend.y())))), 1, 64);
                for (int k = 1; k < steps; ++k) {
                    const double t = double(k) / steps;
                    const double u = 1 - t;
                    chordTo(arc.from * (u * u) + *arc.control * (2 * u * t) + arc.to * (t * t));
                }
            }
            chordTo(arc.to);
        }
    }
    if (m_segments.empty()) {
        return;
    }
    const QRect device = QRect(QPoint(int(std::floor(std::max(left, 0.0))) - 1, int(std::floor(std::max(top, 0.0))) - 1),
        QPoint(int(std::ceil(std::min(right, double(pixels.width())))) + 1, int(std::ceil(std::min(bottom, double(pixels.height())))) + 1))
                             .intersected(QRect(QPoint(0, 0), pixels));
    if (device.isEmpty()) {
        return;
    }
    // The layer is worked a strip of rows at a time, small enough to stay in the cache
    // while the scattered writes of steep lines land in it and while it is laid over the
    // view.
    const int width = pixels.width();
    const int firstStrip = device.top() / kCloudStripRows;
    const int lastStrip = device.bottom() / kCloudStripRows;
    m_strips.resize(std::size_t(lastStrip + 1));
    for (auto &strip : m_strips) {
        strip.clear();
    }
    for (const Segment &segment : m_segments) {
        const double low = std::min(segment.a.y(), segment.b.y());
        const double high = std::max(segment.a.y(), segment.b.y());
        const int from = std::max(firstStrip, cloudFloor(std::max(low, 0.0)) / kCloudStripRows);
        const int to = std::min(lastStrip, cloudFloor(std::max(high, 0.0)) / kCloudStripRows);
        for (int strip = from; strip <= to; ++strip) {
            m_strips[std::size_t(strip)].push_back(segment);
        }
    }
    if (m_layer.width() != width || m_layer.devicePixelRatioF() != ratio) {
        m_layer = QImage(width, kCloudStripRows, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(ratio);
    }
    auto *bits = reinterpret_cast<QRgb *>(m_layer.bits());
    const qsizetype stride = m_layer.bytesPerLine() / 4;
    for (int strip = firstStrip; strip <= lastStrip; ++strip) {
        const int stripTop = std::max(strip * kCloudStripRows, device.top());
        const int rows = std::min((strip + 1) * kCloudStripRows, device.bottom() + 1) - stripTop;
        if (rows <= 0 || m_strips[std::size_t(strip)].empty()) {
            continue;
        }
        for (int y = 0; y < rows; ++y) {
            std::memset(bits + y * stride + device.left(), 0, std::size_t(device.width()) * 4);
        }
        for (const Segment &segment : m_strips[std::size_t(strip)]) {
            writeCloudLine(bits, stride, width, stripTop, rows, segment.a, segment.b, segment.colour);
        }
        const QRect source(device.left(), 0, device.width(), rows);
        painter.drawImage(QRectF(QPointF(device.left(), stripTop) / ratio, QSizeF(source.size()) / ratio), m_layer, QRectF(source));
    }
}

const QImage &TopicCloudPainter::sphereImage(double radius, Color color, bool halo, Color haloColor, double ratio)
{
    if (haloColor != m_sphereHalo || ratio != m_sphereRatio) {
        clear();
        m_sphereHalo = haloColor;
        m_sphereRatio = ratio;
    }
    // Radius in quarter pixels (at most 640 for the largest kept), halo, shade.
    const quint64 key = (quint64(std::lround(radius * 4)) << 33) | (quint64(halo) << 32) | color.toArgb();
    auto it = m_spheres.find(key);
    if (it != m_spheres.end()) {
        return *it;
    }
    // Even sides, so the sphere's centre falls on a pixel corner and the image lands on
    // whole pixels around it.
    const int side = 2 * int(std::ceil((radius + kCloudHaloWidth) * ratio)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        const double half = side / 2.0 / ratio;
        drawCloudSphere(p, QPointF(half, half), radius, color, halo, haloColor);
    }
    if (m_sphereBytes + image.sizeInBytes() > kSphereCacheBytes) {
        clear();
        m_sphereHalo = haloColor;
        m_sphereRatio = ratio;
    }
    m_sphereBytes += image.sizeInBytes();
    return *m_spheres.insert(key, image);
}

void TopicCloudPainter::sphere(QPainter &painter, const TopicCloudSphere &sphere, Color halo)
{
    if (sphere.radius > kMaxCachedRadius) {
        drawCloudSphere(painter, sphere.center, sphere.radius, sphere.color, sphere.halo, halo);
        return;
    }
    const double ratio = painter.device()->devicePixelRatioF();
    const QImage &image = sphereImage(cloudSphereRadiusStep(sphere.radius), cloudSphereShadeStep(sphere.color), sphere.halo, halo, ratio);
    // Whole device pixels: the raster engine then copies the image instead of resampling it.
    const double half = image.width() / 2.0;
    const QPointF corner(std::round(sphere.center.x() * ratio - half) / ratio, std::round(sphere.center.y() * ratio - half) / ratio);
    painter.drawImage(corner, image);
}

void TopicCloudPainter::paint(QPainter &painter, const QSizeF &size, const TopicCloudFramePlan &plan, TopicCloudLabels &labels)
{
    if (plan.spheres.empty() && plan.projections.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    faint(painter, size, plan);

    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const TopicCloudSelectedLink &link : plan.selectedLinks) {
        QPen pen(toQColor(link.color), link.width);
        // Flat ends keep the raster engine on its own line path instead of the general
        // stroker (a tenth of the time); the samples are short enough that neither the
        // joints of a solid connection nor the ends of its dashes show the difference.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLines(link.segments.data(), int(link.segments.size()));
        painter.setPen(Qt::NoPen);
        for (const TopicCloudParticle &particle : link.particles) {
            painter.setBrush(toQColor(particle.color));
            painter.drawEllipse(particle.center, particle.radius, particle.radius);
        }
    }

    for (const TopicCloudSphere &sphere : plan.spheres) {
        this->sphere(painter, sphere, plan.haloColor);
    }
    painter.setBrush(Qt::NoBrush);
    for (const TopicCloudRing &ring : plan.rings) {
        painter.setPen(QPen(toQColor(ring.color), ring.width));
        painter.drawEllipse(ring.center, ring.radius, ring.radius);
    }
    labels.paint(painter, plan.labels);
    painter.restore();
}
