#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topics/application/topic_cloud_controller.h"

#include <QObject>
#include <QPointF>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

// The sphere under the pointer and where the pointer is, in the stage's coordinates.
struct TopicsMapHover
{
    TopicCloudNode node;
    QPointF position;
};

// Holds the current hover, or none, and tells its one listener (the tooltip layer) of
// every change: it changes on every pointer move over a sphere.
class TopicsMapHoverNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<TopicsMapHover> &value() const { return m_value; }
    void set(std::optional<TopicsMapHover> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<TopicsMapHover> m_value;
};

// What the desktop topic map keeps while it is shown: the controller that steers its
// cloud, the hover, the topics selected in order (for Back) and ever (for Next), the
// selection, whether the next selection comes from Back, and whether "How the map is
// drawn" is open. Owns the controller and the hover notifier; the cloud view only
// borrows the controller.
class TopicsMapDesktopState
{
public:
    explicit TopicsMapDesktopState(std::shared_ptr<const TopicCloud> cloud);

    // "justification" when the cloud has it, else the topic with the most links, the
    // earlier one on a tie. The cloud is never empty here.
    static QString openingTopic(const TopicCloud &cloud);
    // Asks the controller to fly to the opening topic; the view posts it after its first
    // frame, so that a map removed before then asks nothing.
    void focusOpeningTopic();

    TopicCloudController &controller() { return *m_controller; }
    TopicsMapHoverNotifier &hover() { return *m_hover; }
    const std::shared_ptr<const TopicCloud> &cloud() const { return m_cloud; }

    QStringList history;
    QSet<QString> visited;
    std::optional<QString> selectedId;
    bool goingBack = false;
    bool infoOpen = false;

    // The selected topic in the current cloud; none when nothing is selected or it left.
    const TopicCloudNode *selected() const;

private:
    std::shared_ptr<const TopicCloud> m_cloud;
    std::unique_ptr<TopicCloudController> m_controller = std::make_unique<TopicCloudController>();
    std::unique_ptr<TopicsMapHoverNotifier> m_hover = std::make_unique<TopicsMapHoverNotifier>();
};
