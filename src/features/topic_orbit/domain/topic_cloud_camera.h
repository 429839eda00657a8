#pragma once

#include "features/topic_orbit/domain/orbit_camera.h"
#include "features/topic_orbit/domain/topic_cloud.h"

#include <QSizeF>

// Where the orbit camera looks in the topic cloud: the whole cloud from a direction, or
// one topic from its far side (seen from the centre), so that it is the nearest sphere
// and its connections fan out behind it.

// The direction of the first overview.
Vec3 topicCloudHomeDir();

// The tangent of the usable half field of view for a view of this size: 80 % of the
// tighter of the vertical 25° and the horizontal half angle (a height below 1 counts as 1).
double topicCloudHalfFit(const QSizeF &size);

// The origin from `dir`, far enough that a sphere of 1.15 × the cloud's extent fits the
// tighter half field.
OrbitView topicCloudOverview(const TopicCloud &cloud, const QSizeF &size, const Vec3 &dir);

// The node from the one of the 96 candidate directions (within about 81° of its outward
// direction) in which all its neighbours fit and the fewest other spheres stand in front,
// no farther than 1500; an earlier direction wins a tie.
OrbitView topicCloudFocus(const TopicCloud &cloud, const TopicCloudNode &node, const QSizeF &size);
