#pragma once

#include "features/topic_orbit/domain/topic_cloud_frame_plan.h"

#include <QHash>
#include <QImage>
#include <QPointF>

#include <cstdint>
#include <vector>
#include <QSizeF>

class QPainter;
class TopicCloudLabels;

// Draws a planned frame of the topic cloud. The faint connections of all bands go into
// one offscreen layer, each band's lines written over what is there (not blended) in the
// band's colour and opacity, so crossing connections never darken; the layer is then laid
// over the view once. Spheres are drawn from images kept per radius step, shade and halo.
class TopicCloudPainter
{
public:
    // Spheres wider than this are drawn directly rather than kept.
    static constexpr double kMaxCachedRadius = 160.0;
    // What the sphere images may hold together before they are dropped and drawn again.
    static constexpr qsizetype kSphereCacheBytes = 12 * 1024 * 1024;

    void paint(QPainter &painter, const QSizeF &size, const TopicCloudFramePlan &plan, TopicCloudLabels &labels);

    // Drops the sphere images: on a theme change and a new cloud.
    void clear();
    int sphereCacheSize() const { return int(m_spheres.size()); }
    qsizetype sphereCacheBytes() const { return m_sphereBytes; }

private:
    void faint(QPainter &painter, const QSizeF &size, const TopicCloudFramePlan &plan);
    void sphere(QPainter &painter, const TopicCloudSphere &sphere, Color halo);
    const QImage &sphereImage(double radius, Color color, bool halo, Color haloColor, double ratio);

    // A chord of a flattened bow in device pixels and the colour it is written in.
    struct Segment
    {
        QPointF a;
        QPointF b;
        QRgb colour;
    };

    // Reused from frame to frame: a strip of rows of the faint layer.
    QImage m_layer;
    std::vector<Segment> m_segments;
    // The chords that cross each strip of rows, in paint order (copies: read strip by
    // strip, they stay together in memory).
    std::vector<std::vector<Segment>> m_strips;
    QHash<quint64, QImage> m_spheres;
    qsizetype m_sphereBytes = 0;
    Color m_sphereHalo;
    double m_sphereRatio = 0.0;
};
