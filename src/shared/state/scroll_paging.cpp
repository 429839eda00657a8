/*
 * Grows a list's row count by pages. A scroll near the end flags a load and notifies the owner; a
 * scheduled callback then adds the page and notifies again. That callback captures this object, so
 * the destructor cancels a waiting one.
 */
#include "shared/state/scroll_paging.h"

#include <algorithm>

ScrollPaging::ScrollPaging(Scheduler &scheduler, ScrollPagingRule rule, std::function<void()> changed, std::function<void()> addPage)
    : m_scheduler(scheduler)
    , m_rule(rule)
    , m_changed(std::move(changed))
    , m_addPage(std::move(addPage))
    , m_visible(rule.pageSize)
{ }

ScrollPaging::~ScrollPaging()
{
    if (m_pending != 0) {
        m_scheduler.cancel(m_pending);
    }
}

int ScrollPaging::shownRows(int rows) const
{
    return std::min(m_visible, std::max(0, rows));
}

void ScrollPaging::onScroll(std::optional<ScrollPosition> position)
{
    if (!position || m_loadingMore) {
        return;
    }
    // With a threshold of 200 and an extent of 1000 this holds from offset 800; an extent under
    // 200 satisfies it already at offset 0.
    if (position->offset >= position->maxExtent - m_rule.endThreshold) {
        loadMore();
    }
}

void ScrollPaging::loadMore()
{
    // One reveal at a time (the scroll listener already waits for it).
    if (m_pending != 0) {
        return;
    }
    m_loadingMore = true;
    if (m_changed) {
        m_changed();
    }
    m_pending = m_scheduler.schedule(m_rule.revealDelay, [this] {
        m_pending = 0;
        m_loadingMore = false;
        if (m_addPage) {
            m_addPage();
        } else {
            m_visible += m_rule.pageSize;
        }
        if (m_changed) {
            m_changed();
        }
    });
}

void ScrollPaging::reset()
{
    m_visible = m_rule.pageSize;
}
