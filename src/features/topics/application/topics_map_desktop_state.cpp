#include "features/topics/application/topics_map_desktop_state.h"

void TopicsMapHoverNotifier::set(std::optional<TopicsMapHover> value)
{
    m_value = std::move(value);
    Q_EMIT changed();
}

TopicsMapDesktopState::TopicsMapDesktopState(std::shared_ptr<const TopicCloud> cloud)
    : m_cloud(std::move(cloud))
{ }

QString TopicsMapDesktopState::openingTopic(const TopicCloud &cloud)
{
    const QString justification = QStringLiteral("justification");
    if (cloud.byId(justification)) {
        return justification;
    }
    const TopicCloudNode *best = nullptr;
    for (const TopicCloudNode &node : cloud.nodes()) {
        if (!best || node.links.size() > best->links.size()) {
            best = &node;
        }
    }
    return best ? best->id : QString();
}

void TopicsMapDesktopState::focusOpeningTopic()
{
    if (m_cloud && !m_cloud->nodes().empty()) {
        m_controller->focus(openingTopic(*m_cloud));
    }
}

const TopicCloudNode *TopicsMapDesktopState::selected() const
{
    return m_cloud && selectedId ? m_cloud->byId(*selectedId) : nullptr;
}
