#pragma once

#include "utils/scheduler.h"

#include <chrono>
#include <functional>
#include <optional>

// How much of the topics screen's list is built: 20 rows at first, 20 more a short wait
// after the page is scrolled within 300 px of its end, back to 20 for a new query. It
// never asks whether more rows exist; the list shows min(visible count, matches). A
// reveal still waiting when the paging goes (the screen closed) does nothing.
class TopicsListPaging
{
public:
    static constexpr int kPageSize = 20;
    static constexpr double kEndThreshold = 300;
    static constexpr std::chrono::milliseconds kRevealDelay{250};

    // Where the page's scroll view stands; none while no view is attached.
    struct ScrollPosition
    {
        double offset = 0;
        double maxExtent = 0;
    };

    // `changed` rebuilds the list.
    TopicsListPaging(Scheduler &scheduler, std::function<void()> changed);
    ~TopicsListPaging();
    TopicsListPaging(const TopicsListPaging &) = delete;
    TopicsListPaging &operator=(const TopicsListPaging &) = delete;

    int visibleCount() const { return m_visible; }
    bool loadingMore() const { return m_loadingMore; }
    // The rows to build for `matches` topics, and whether a spinner cell follows them.
    int shownRows(int matches) const;
    bool showsSpinner(int matches) const { return m_visible < matches; }

    // Every scroll change: near the end (and not already revealing) starts a reveal.
    void onScroll(std::optional<ScrollPosition> position);
    // Sets loading more, and after the wait adds a page and clears it.
    void loadMore();
    // A new query: back to one page.
    void reset();

private:
    Scheduler &m_scheduler;
    std::function<void()> m_changed;
    int m_visible = kPageSize;
    bool m_loadingMore = false;
    Scheduler::TimerId m_pending = 0;
};
