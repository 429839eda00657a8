/*
 * Keeps the trail of visited topics in step with the cloud on show. A tap on a trail step only
 * asks the controller to move, a selection reported to onSelected moves the trail, and trailFor
 * renews the trail's graph when the cloud object changes. The selection is held as an id and not
 * as a node pointer, so it can be looked up again in a new cloud.
 */
#include "features/topics/application/topics_cloud_section_state.h"

#include "features/topics/application/topic_cloud_texts.h"
#include "features/topics/domain/topics_map_texts.h"

const std::shared_ptr<const OrbitGraph> &TopicsCloudSectionState::trailFor(const std::shared_ptr<const TopicCloud> &cloud)
{
    // Pointers are compared, not contents, so an equal cloud in a new object still rebuilds. The
    // test on trailGraph covers a first call with a null cloud, when both cloud pointers are
    // equal.
    if (cloud != trailCloud || !trailGraph) {
        trailCloud = cloud;
        if (selectedId && !(cloud && cloud->byId(*selectedId))) {
            selectedId.reset();
        }
        std::vector<OrbitNode> nodes;
        nodes.emplace_back(kAllId, OrbitNodeKind::related, QStringLiteral("All topics"), QString());
        if (cloud) {
            for (const TopicCloudNode &node : cloud->nodes()) {
                nodes.emplace_back(node.id, OrbitNodeKind::topic, node.name, QString());
            }
        }
        trailGraph = std::make_shared<const OrbitGraph>(kAllId, std::move(nodes), std::vector<OrbitEdge>{});
        ++m_builds;
    }
    trail.syncWith(trailGraph);
    return trailGraph;
}

void TopicsCloudSectionState::onSelected(const TopicCloudNode *node)
{
    selectedId = node ? std::optional<QString>(node->id) : std::nullopt;
    trail.visit(node ? node->id : kAllId);
}

void TopicsCloudSectionState::tapStep(const QString &id)
{
    if (id == kAllId) {
        m_controller->showAll();
    } else {
        m_controller->focus(id);
    }
}

const TopicCloudNode *TopicsCloudSectionState::previousStep(const TopicCloud &cloud) const
{
    const QStringList &ids = trail.ids();
    // With ids [*all, grace, faith] and faith selected, the answer is grace; with [*all, grace] it
    // is null, as the root is no topic.
    if (ids.size() < 2 || !selectedId || ids.back() != *selectedId) {
        return nullptr;
    }
    const QString &before = ids[ids.size() - 2];
    return before == kAllId ? nullptr : cloud.byId(before);
}

std::optional<QString> TopicsCloudSectionState::relation(const TopicCloud &cloud, const QString &fromId, const QString &toId)
{
    const TopicCloudLink *link = topicsCloudRelationLink(cloud, fromId, toId);
    const TopicCloudNode *from = cloud.byId(fromId);
    if (!link || !from) {
        return std::nullopt;
    }
    return QStringLiteral("from ") + from->name + QStringLiteral(", ") + topicCloudLinkSummary(*link);
}
