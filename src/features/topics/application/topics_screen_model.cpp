/*
 * Keeps the typed text apart from the applied query: typing fills the pending text and restarts
 * the wait, and only its end moves that text into the query that filtered() uses.
 */
#include "features/topics/application/topics_screen_model.h"

#include <algorithm>

// The members are built in declaration order, so m_changed is already set when m_paging takes it.
TopicsScreenModel::TopicsScreenModel(Scheduler &scheduler, std::function<void()> changed)
    : m_changed(std::move(changed))
    , m_paging(scheduler, kPaging, m_changed)
    , m_debounce(scheduler, kDebounce, [this] { apply(); })
{ }

void TopicsScreenModel::onSearchChanged(const QString &text)
{
    m_pending = text;
    m_searching = true;
    m_debounce.trigger();
    if (m_changed) {
        m_changed();
    }
}

void TopicsScreenModel::apply()
{
    // Query, paging and flag are all settled before the callback, so the rebuild sees them agree.
    m_query = m_pending;
    m_paging.reset();
    m_searching = false;
    if (m_changed) {
        m_changed();
    }
}

bool TopicsScreenModel::browsing() const
{
    return !m_searching && m_query.trimmed().isEmpty();
}

QList<Topic> TopicsScreenModel::filter(const QList<Topic> &topics, const QString &query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) {
        return topics;
    }
    QList<Topic> kept;
    for (const Topic &topic : topics) {
        // One joined text lets a query run from the end of the name into the description.
        const QString text = (topic.name + QLatin1Char(' ') + topic.description.value_or(QString())).toLower();
        if (text.contains(q)) {
            kept.append(topic);
        }
    }
    return kept;
}

double TopicsScreenModel::contentWidth(double windowWidth)
{
    return windowWidth >= 1000 ? 1120 : 720;
}

QMarginsF TopicsScreenModel::sidePadding(double available, double contentWidth, double safeLeft, double safeRight)
{
    // 1,400 available around 1,120 of content gives 140 a side; content wider than the space gives
    // 0, leaving just the safe-area insets.
    const double inset = std::max(0.0, (available - contentWidth) / 2);
    return QMarginsF(std::max(inset, safeLeft), 0, std::max(inset, safeRight), 0);
}
