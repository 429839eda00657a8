#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_trail.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topics/application/topic_cloud_controller.h"

#include <memory>
#include <optional>

// What the narrow topic cloud section keeps: the controller of its compact cloud, the
// trail of topics visited, the trail's graph with the cloud it was made for (made again
// only for a new cloud object), and the tapped topic. Owns the controller.
class TopicsCloudSectionState
{
public:
    TopicCloudController &controller() { return *m_controller; }

    OrbitTrail trail;
    std::shared_ptr<const TopicCloud> trailCloud;
    std::shared_ptr<const OrbitGraph> trailGraph;
    std::optional<QString> selectedId;

private:
    std::unique_ptr<TopicCloudController> m_controller = std::make_unique<TopicCloudController>();
};
