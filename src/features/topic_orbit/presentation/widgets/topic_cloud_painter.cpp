#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"

#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

#include <cstring>

void TopicCloudPainter::faint(QPainter &painter, const QSizeF &size, const std::vector<TopicCloudArc> &arcs, Color color, double opacity)
{
    if (arcs.empty() || opacity <= 0) {
        return;
    }
    const double ratio = painter.device()->devicePixelRatioF();
    const QSize pixels = (size * ratio).toSize();
    if (m_layer.size() != pixels || m_layer.devicePixelRatioF() != ratio) {
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(ratio);
    }
    QPainterPath path;
    for (const TopicCloudArc &arc : arcs) {
        path.moveTo(arc.from);
        if (arc.control) {
            path.quadTo(*arc.control, arc.to);
        } else {
            path.lineTo(arc.to);
        }
    }
    // Only the part of the layer the bows can touch is cleared and laid over the view.
    const QRectF touched = path.controlPointRect().adjusted(-2, -2, 2, 2).intersected(QRectF(QPointF(0, 0), size));
    const QRect device = QRectF(touched.topLeft() * ratio, touched.size() * ratio).toAlignedRect().intersected(m_layer.rect());
    if (device.isEmpty()) {
        return;
    }
    for (int y = device.top(); y <= device.bottom(); ++y) {
        std::memset(m_layer.scanLine(y) + device.left() * 4, 0, size_t(device.width()) * 4);
    }
    {
        QPainter layer(&m_layer);
        // One device-independent pixel, drawn by the raster engine's line path rather than
        // the stroker: thousands of bows a frame.
        QPen pen(toQColor(color.withAlpha(255)), 1.0);
        pen.setCosmetic(true);
        layer.setPen(pen);
        layer.setBrush(Qt::NoBrush);
        layer.drawPath(path);
    }
    painter.save();
    painter.setOpacity(opacity * color.a / 255.0);
    painter.drawImage(QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio), m_layer, QRectF(device));
    painter.restore();
}

void TopicCloudPainter::paint(QPainter &painter, const QSizeF &size, const TopicCloudFramePlan &plan, TopicCloudLabels &labels)
{
    if (plan.spheres.empty() && plan.projections.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    for (int band = 0; band < 3; ++band) {
        faint(painter, size, plan.bands[band], plan.faintColor, plan.bandOpacity[band]);
    }
    faint(painter, size, plan.neighbourArcs, plan.faintColor, plan.neighbourOpacity);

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

    const QColor halo = toQColor(plan.haloColor);
    for (const TopicCloudSphere &sphere : plan.spheres) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(sphere.color));
        painter.drawEllipse(sphere.center, sphere.radius, sphere.radius);
        if (sphere.halo) {
            painter.setPen(QPen(halo, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(sphere.center, sphere.radius, sphere.radius);
        }
    }
    painter.setBrush(Qt::NoBrush);
    for (const TopicCloudRing &ring : plan.rings) {
        painter.setPen(QPen(toQColor(ring.color), ring.width));
        painter.drawEllipse(ring.center, ring.radius, ring.radius);
    }
    labels.paint(painter, plan.labels);
    painter.restore();
}
