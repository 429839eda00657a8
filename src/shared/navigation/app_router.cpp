#include "shared/navigation/app_router.h"

StackRouter::StackRouter(const QString &location, QObject *parent)
    : AppRouter(parent)
    , m_stack{location}
{ }

void StackRouter::go(const QString &location)
{
    m_stack = QStringList{location};
    Q_EMIT locationChanged();
}

void StackRouter::push(const QString &location, const QVariant &extra)
{
    m_stack.append(location);
    m_lastExtra = extra;
    Q_EMIT locationChanged();
}

void StackRouter::pushReplacement(const QString &location, const QVariant &extra)
{
    m_stack.last() = location;
    m_lastExtra = extra;
    Q_EMIT locationChanged();
}

void StackRouter::pop()
{
    if (m_stack.size() > 1) {
        m_stack.removeLast();
        Q_EMIT locationChanged();
    }
}
