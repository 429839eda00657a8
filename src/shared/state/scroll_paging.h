#pragma once

#include "utils/scheduler.h"

#include <chrono>
#include <functional>
#include <optional>

// How a paged list's rows grow: one page at first, one more page a short wait after the
// list is scrolled within a threshold of its end, back to one page when its owner resets
// it. Each list gives its own page size, wait and threshold.
struct ScrollPagingRule
{
    int pageSize = 25;
    double endThreshold = 200;
    std::chrono::milliseconds revealDelay{350};
};

// It never asks whether more rows exist; the list shows min(visible count, rows). A
// reveal still waiting when the paging goes (the screen closed) does nothing, so a delayed
// page never reaches a page that is no longer shown.
class ScrollPaging
{
public:
    // Where the list's scroll view stands; none while no view is attached.
    struct ScrollPosition
    {
        double offset = 0;
        double maxExtent = 0;
    };

    // `changed` rebuilds the list. `addPage`, when given, grows a count the owner keeps in
    // a state of its own (one reducer for every change of it) instead of the paging's.
    ScrollPaging(Scheduler &scheduler, ScrollPagingRule rule, std::function<void()> changed, std::function<void()> addPage = {});
    ~ScrollPaging();
    ScrollPaging(const ScrollPaging &) = delete;
    ScrollPaging &operator=(const ScrollPaging &) = delete;

    const ScrollPagingRule &rule() const { return m_rule; }
    int visibleCount() const { return m_visible; }
    bool loadingMore() const { return m_loadingMore; }
    // The rows to build for `rows` items, and whether a loading row follows them.
    int shownRows(int rows) const;
    bool showsSpinner(int rows) const { return m_visible < rows; }

    // Every scroll change: near the end (and not already revealing) starts a reveal.
    void onScroll(std::optional<ScrollPosition> position);
    // Sets loading more, and after the wait adds a page and clears it.
    void loadMore();
    // A new query: back to one page.
    void reset();

private:
    Scheduler &m_scheduler;
    ScrollPagingRule m_rule;
    std::function<void()> m_changed;
    std::function<void()> m_addPage;
    int m_visible = 0;
    bool m_loadingMore = false;
    Scheduler::TimerId m_pending = 0;
};
