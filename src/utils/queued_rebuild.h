#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>

// One rebuild after the event in hand, however often it is asked for meanwhile: a store
// change and a tap in the same event rebuild once, and never under the widget being
// tapped. Nothing runs once `owner` is gone. The rebuild calls `ran()` first, so a rebuild
// run directly also drops the one asked for.
class QueuedRebuild
{
public:
    QueuedRebuild(QObject *owner, std::function<void()> rebuild)
        : m_owner(owner)
        , m_rebuild(std::move(rebuild))
    { }
    QueuedRebuild(const QueuedRebuild &) = delete;
    QueuedRebuild &operator=(const QueuedRebuild &) = delete;

    void request()
    {
        if (m_pending) {
            return;
        }
        m_pending = true;
        QMetaObject::invokeMethod(
            m_owner,
            [this] {
                if (m_pending) {
                    m_rebuild();
                }
            },
            Qt::QueuedConnection);
    }

    void ran() { m_pending = false; }
    // Whether a rebuild is asked for and has not run yet.
    bool pending() const { return m_pending; }

private:
    QObject *m_owner;
    std::function<void()> m_rebuild;
    bool m_pending = false;
};
