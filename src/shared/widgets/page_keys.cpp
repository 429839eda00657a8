/*
 * Keeps key actions per page widget in registration order and finds a route's set by searching
 * from the newest.
 */
#include "shared/widgets/page_keys.h"

#include "shared/widgets/route.h"

#include <algorithm>

PageKeys &PageKeys::instance()
{
    static PageKeys keys;
    return keys;
}

void PageKeys::set(QWidget *page, PageKeyActions actions)
{
    if (!page) {
        return;
    }
    remove(page);
    m_entries.push_back({page, std::move(actions)});
}

void PageKeys::remove(QWidget *page)
{
    // Entries of destroyed pages are swept out here too.
    std::erase_if(m_entries, [page](const Entry &entry) { return entry.page.isNull() || entry.page == page; });
}

const PageKeyActions *PageKeys::forRoute(const Route *route) const
{
    if (!route) {
        return nullptr;
    }
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (it->page && Route::of(it->page) == route) {
            // Points into the vector, so a later set() or remove() can invalidate it.
            return &it->actions;
        }
    }
    return nullptr;
}
