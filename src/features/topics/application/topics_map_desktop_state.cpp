/*
 * Steers the desktop map's cloud and records what was selected. Back, next and the opening topic
 * ask the controller to focus, while the selection and the visited set follow only when a node is
 * reported to onSelected. Back also trims the history at once and sets goingBack, which tells the
 * next reported selection not to append itself.
 */
#include "features/topics/application/topics_map_desktop_state.h"

#include <algorithm>

void TopicsMapHoverNotifier::set(std::optional<TopicsMapHover> value)
{
    // There is no equality check, so setting the same value again emits again.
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

int TopicsMapDesktopState::mapHeight(double windowHeight)
{
    // A window height of 700 gives 620 instead of 480, and 1000 gives 780; the cast drops any
    // fraction.
    return int(std::clamp(windowHeight - 220, 620.0, 880.0));
}

void TopicsMapDesktopState::setCloud(std::shared_ptr<const TopicCloud> cloud)
{
    if (cloud == m_cloud) {
        return;
    }
    m_cloud = std::move(cloud);
    // This runs after the new cloud is stored, and an id missing from it, or a null cloud, clears
    // the selection.
    if (selectedId && !(m_cloud && m_cloud->byId(*selectedId))) {
        selectedId.reset();
    }
}

bool TopicsMapDesktopState::onSelected(const TopicCloudNode *node)
{
    if (!node) {
        return false;
    }
    selectedId = node->id;
    if (goingBack) {
        goingBack = false;
    } else if (history.isEmpty() || history.back() != node->id) {
        history.append(node->id);
    }
    visited.insert(node->id);
    return true;
}

void TopicsMapDesktopState::back()
{
    if (!canGoBack()) {
        return;
    }
    // From [a, b, c] this drops c and flies to b, which stays as the last entry.
    history.removeLast();
    goingBack = true;
    m_controller->focus(history.back());
}

std::optional<QString> TopicsMapDesktopState::nextId() const
{
    const TopicCloudNode *node = selected();
    if (!node) {
        return std::nullopt;
    }
    // Remembers a fallback while searching: if a is not in the cloud, b is visited and c is not, c
    // is returned; once c is visited too, b is.
    std::optional<QString> first;
    for (const TopicCloudLink &link : node->links) {
        if (!m_cloud->byId(link.targetId)) {
            continue;
        }
        if (!visited.contains(link.targetId)) {
            return link.targetId;
        }
        if (!first) {
            first = link.targetId;
        }
    }
    return first;
}

void TopicsMapDesktopState::next()
{
    if (const auto id = nextId()) {
        m_controller->focus(*id);
    }
}
