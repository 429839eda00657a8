#pragma once

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_trail.h"
#include "features/topic_orbit/domain/topic_cloud.h"

#include <memory>
#include <optional>

// What the narrow topic cloud section keeps: the controller of its compact cloud, the
// trail of topics visited, the trail's graph with the cloud it was made for (made again
// only for a new cloud object), and the tapped topic. Owns the controller.
class TopicsCloudSectionState
{
public:
    // The trail's root: the whole cloud.
    inline static const QString kAllId = QStringLiteral("*all");

    TopicCloudController &controller() { return *m_controller; }

    // The trail's graph for the cloud: "All topics" and one node per topic, no edges; made
    // once per cloud object, when the selection is looked up again by id. The trail is
    // synced with it (a new graph starts it again at "All topics").
    const std::shared_ptr<const OrbitGraph> &trailFor(const std::shared_ptr<const TopicCloud> &cloud);
    int trailGraphBuilds() const { return m_builds; }

    // The compact cloud's selection: visits its id, or "All topics" when cleared (which
    // cuts the trail back to its root).
    void onSelected(const TopicCloudNode *node);
    // A trail step's tap: "All topics" fits the whole cloud, any other flies there.
    void tapStep(const QString &id);

    // The topic visited just before the selection when the trail ends with it; none for the
    // root or an id the cloud lacks.
    const TopicCloudNode *previousStep(const TopicCloud &cloud) const;
    // "from Grace, 12 shared verses · 3 cited by theologians" for the step from `fromId` to
    // `toId` (the link taken either way round); none for the root or a missing link.
    static std::optional<QString> relation(const TopicCloud &cloud, const QString &fromId, const QString &toId);

    OrbitTrail trail;
    std::shared_ptr<const TopicCloud> trailCloud;
    std::shared_ptr<const OrbitGraph> trailGraph;
    std::optional<QString> selectedId;

private:
    std::unique_ptr<TopicCloudController> m_controller = std::make_unique<TopicCloudController>();
    int m_builds = 0;
};
