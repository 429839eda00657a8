/*
 * Reveals the list page by page through a single delayed timer: a scroll near the end sets the
 * loading flag and schedules the step that raises the visible count. m_pending holds the timer's
 * id, with 0 for none.
 */
#include "features/topics/application/topics_list_paging.h"

#include <algorithm>

TopicsListPaging::TopicsListPaging(Scheduler &scheduler, std::function<void()> changed)
    : m_scheduler(scheduler)
    , m_changed(std::move(changed))
{ }

TopicsListPaging::~TopicsListPaging()
{
    // The scheduled lambda captures this, so it must not run after destruction.
    if (m_pending != 0) {
        m_scheduler.cancel(m_pending);
    }
}

int TopicsListPaging::shownRows(int matches) const
{
    return std::min(m_visible, std::max(0, matches));
}

void TopicsListPaging::onScroll(std::optional<ScrollPosition> position)
{
    if (!position || m_loadingMore) {
        return;
    }
    // With a maxExtent of 1000 this holds from offset 700 on; an extent under 300 qualifies at
    // offset 0.
    if (position->offset >= position->maxExtent - kEndThreshold) {
        loadMore();
    }
}

void TopicsListPaging::loadMore()
{
    // One reveal at a time (the scroll listener already waits for it).
    if (m_pending != 0) {
        return;
    }
    m_loadingMore = true;
    if (m_changed) {
        m_changed();
    }
    m_pending = m_scheduler.schedule(kRevealDelay, [this] {
        m_pending = 0;
        m_visible += kPageSize;
        m_loadingMore = false;
        if (m_changed) {
            m_changed();
        }
    });
}

void TopicsListPaging::reset()
{
    m_visible = kPageSize;
}
