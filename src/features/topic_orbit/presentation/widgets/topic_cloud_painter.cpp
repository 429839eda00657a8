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

// A one-pixel aliased line from `a` to `b` (device pixels) written over the coverage
// layer: each pixel whose centre the line passes along its longer axis takes `alpha`
// outright, so a pixel two lines share holds it once. Half-open along that axis, so the
// chords of one bow meet without a gap or a doubled pixel.
void writeCloudLine(std::vector<std::uint8_t> &layer, QSize size, QPointF a, QPointF b, std::uint8_t alpha)
{
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) {
        return;
    }
    const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
    if (steep) {
        a = a.transposed();
        b = b.transposed();
    }
    if (a.x() > b.x()) {
        std::swap(a, b);
    }
    const int major = steep ? size.height() : size.width();
    const int minor = steep ? size.width() : size.height();
    const qsizetype stride = size.width();
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    const int from = std::max(0, int(std::ceil(a.x() - 0.5)));
    const int to = std::min(major, int(std::ceil(b.x() - 0.5)));
    std::uint8_t *bits = layer.data();
    for (int i = from; i < to; ++i) {
        const double y = a.y() + (i + 0.5 - a.x()) * slope;
        if (y < 0 || y >= minor) {
            continue;
        }
        const int j = int(y);
        bits[steep ? qsizetype(i) * stride + j : qsizetype(j) * stride + i] = alpha;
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
    if (m_layer.size() != pixels || m_layer.devicePixelRatioF() != ratio) {
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(ratio);
        m_coverage.assign(std::size_t(pixels.width()) * std::size_t(pixels.height()), 0);
    }
    // The bows flattened into device-pixel polylines, and the part of the layer they touch.
    m_polyline.clear();
    m_runs.clear();
    double left = pixels.width();
    double top = pixels.height();
    double right = 0;
    double bottom = 0;
    auto add = [&](QPointF point) {
        point *= ratio;
        m_polyline.push_back(point);
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    };
    for (int i = 0; i < 4; ++i) {
        if (layers[i].arcs->empty() || layers[i].opacity <= 0) {
            continue;
        }
        const double alpha = std::clamp(layers[i].opacity * plan.faintColor.a / 255.0, 0.0, 1.0);
        const auto coverage = std::uint8_t(std::lround(alpha * 255));
        for (const TopicCloudArc &arc : *layers[i].arcs) {
            const std::size_t first = m_polyline.size();
            add(arc.from);
            if (arc.control) {
                // Chords within a quarter of a device pixel of the curve.
                const QPointF bend = (arc.from - 2 * *arc.control + arc.to) * ratio;
                const int steps = std::clamp(int(std::ceil(std::sqrt(std::hypot(bend.x(), bend.y())))), 1, 64);
                for (int k = 1; k < steps; ++k) {
                    const double t = double(k) / steps;
                    const double u = 1 - t;
                    add(arc.from * (u * u) + *arc.control * (2 * u * t) + arc.to * (t * t));
                }
            }
            add(arc.to);
            m_runs.push_back({first, m_polyline.size(), coverage});
        }
    }
    if (m_runs.empty()) {
        return;
    }
    const QRect device = QRect(QPoint(int(std::floor(left)) - 1, int(std::floor(top)) - 1), QPoint(int(std::ceil(right)) + 1, int(std::ceil(bottom)) + 1))
                             .intersected(m_layer.rect());
    if (device.isEmpty()) {
        return;
    }
    // The lines go into a byte a pixel of coverage (all bands share one colour): a quarter
    // of the memory the scattered writes of steep lines would otherwise miss in; it is
    // then tinted into the layer row by row.
    const std::size_t stride = std::size_t(pixels.width());
    for (int y = device.top(); y <= device.bottom(); ++y) {
        std::memset(m_coverage.data() + std::size_t(y) * stride + std::size_t(device.left()), 0, std::size_t(device.width()));
    }
    for (const Run &run : m_runs) {
        for (std::size_t k = run.first + 1; k < run.end; ++k) {
            writeCloudLine(m_coverage, pixels, m_polyline[k - 1], m_polyline[k], run.coverage);
        }
    }
    QRgb tint[256];
    for (int a = 0; a < 256; ++a) {
        tint[a] = qPremultiply(plan.faintColor.withAlpha(std::uint8_t(a)).toArgb());
    }
    for (int y = device.top(); y <= device.bottom(); ++y) {
        const std::uint8_t *from = m_coverage.data() + std::size_t(y) * stride + std::size_t(device.left());
        auto *to = reinterpret_cast<QRgb *>(m_layer.scanLine(y)) + device.left();
        for (int x = 0; x < device.width(); ++x) {
            to[x] = tint[from[x]];
        }
    }
    painter.drawImage(QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio), m_layer, QRectF(device));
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
        pen.setCapStyle(Qt::RoundCap);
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
