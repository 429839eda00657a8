#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <utility>

// Stand-in: until the topics screen lands and owns it. How that screen steers the topic
// cloud: three pending requests the cloud view reads and clears when notified.
class TopicCloudController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Flies to the topic and selects it.
    void focus(const QString &topicId);
    // Flies back to the overview.
    void showAll();
    // Singles out one neighbour of the selected topic (none for all); nothing for the
    // current value.
    void spotlight(const std::optional<QString> &topicId);

    const std::optional<QString> &pendingFocus() const { return m_pendingFocus; }
    std::optional<QString> takePendingFocus() { return std::exchange(m_pendingFocus, std::nullopt); }
    bool showAllPending() const { return m_showAll; }
    void clearShowAll() { m_showAll = false; }
    const std::optional<QString> &currentSpotlight() const { return m_spotlight; }
    bool spotlightChanged() const { return m_spotlightChanged; }
    void clearSpotlightChanged() { m_spotlightChanged = false; }

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_pendingFocus;
    bool m_showAll = false;
    std::optional<QString> m_spotlight;
    bool m_spotlightChanged = false;
};
