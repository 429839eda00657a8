#pragma once

#include <QObject>

// Stand-in for the reader study panels' concordance trail: whether a trail is open. The
// trail itself (its verses, the bar and the panel) comes with those panels.
class ConcordanceTrailStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isActive() const { return m_active; }
    void setActive(bool active)
    {
        if (active == m_active) {
            return;
        }
        m_active = active;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    bool m_active = false;
};
