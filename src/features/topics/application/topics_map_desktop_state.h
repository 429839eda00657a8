#pragma once

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/domain/topic_cloud.h"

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

    // The window's height less 220, kept to 620..880.
    static int mapHeight(double windowHeight);

    TopicCloudController &controller() { return *m_controller; }
    TopicsMapHoverNotifier &hover() { return *m_hover; }
    const std::shared_ptr<const TopicCloud> &cloud() const { return m_cloud; }
    // A different cloud object: the selection is looked up again by id (none when it
    // left); history and visited stay.
    void setCloud(std::shared_ptr<const TopicCloud> cloud);

    // The cloud view's selection: none is ignored (false). Else selects it, appends it to
    // the history unless the history ends with it or the selection comes from Back (which
    // clears that flag), and marks it visited.
    bool onSelected(const TopicCloudNode *node);
    // Back needs two or more ids: drops the last and flies to the one before.
    bool canGoBack() const { return history.size() > 1; }
    void back();
    // The first of the selected topic's links in the cloud not visited yet, else the first
    // of them; none without a selection or such links.
    std::optional<QString> nextId() const;
    void next();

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
