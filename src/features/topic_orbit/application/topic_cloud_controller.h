#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <utility>

// How panels, trails and search fields steer a topic cloud view: pending requests the
// view reads and clears when notified. On each notice the view applies a changed
// spotlight first, then takes the focus request; a show-all request wins over it.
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
