#pragma once

#include "features/topic_orbit/domain/topic_cloud_frame_plan.h"

#include <QImage>
#include <QSizeF>

class QPainter;
class TopicCloudLabels;

// Draws a planned frame of the topic cloud. The faint connections of each band are
// stroked opaque into an offscreen layer that is then laid over the view once at the
// band's opacity, so crossing connections never darken where they cross.
class TopicCloudPainter
{
public:
    void paint(QPainter &painter, const QSizeF &size, const TopicCloudFramePlan &plan, TopicCloudLabels &labels);

private:
    void faint(QPainter &painter, const QSizeF &size, const std::vector<TopicCloudArc> &arcs, Color color, double opacity);

    // Reused from frame to frame.
    QImage m_layer;
};
