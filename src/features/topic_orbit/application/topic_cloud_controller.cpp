/*
 * Stores each request before signalling, so a view answering at once finds it; repeating the
 * current spotlight signals nothing.
 */
#include "features/topic_orbit/application/topic_cloud_controller.h"

void TopicCloudController::focus(const QString &topicId)
{
    m_pendingFocus = topicId;
    Q_EMIT changed();
}

void TopicCloudController::showAll()
{
    m_showAll = true;
    Q_EMIT changed();
}

void TopicCloudController::spotlight(const std::optional<QString> &topicId)
{
    if (topicId == m_spotlight) {
        return;
    }
    m_spotlight = topicId;
    m_spotlightChanged = true;
    Q_EMIT changed();
}
