#pragma once

#include "models/study_records.h"
#include "shared/state/scroll_paging.h"
#include "utils/debounced_call.h"

#include <QList>
#include <QMarginsF>
#include <QString>

#include <functional>

// What the topics screen decides without its widgets: the search typed, debounced 600 ms
// on the injected scheduler (every change cancels the wait and sets searching, so the
// sections hide at once; the wait's end applies the query, goes back to 20 rows and clears
// searching in one rebuild), the filter, whether the sections show, the content's width
// and side padding, and the list's paging.
class TopicsScreenModel
{
public:
    static constexpr std::chrono::milliseconds kDebounce{600};
    // 20 rows at first, 20 more 250 ms after the list is scrolled within 300 px of its end.
    static constexpr ScrollPagingRule kPaging{20, 300, std::chrono::milliseconds(250)};

    // `changed` rebuilds the screen; neither it nor a wait runs once the model is gone.
    TopicsScreenModel(Scheduler &scheduler, std::function<void()> changed);

    void onSearchChanged(const QString &text);
    const QString &query() const { return m_query; }
    bool searching() const { return m_searching; }
    // Not searching and the applied query is blank.
    bool browsing() const;

    // The topics whose lower-cased "name description" holds the trimmed, lower-cased query,
    // in store order; all of them for a blank query. No ranking.
    static QList<Topic> filter(const QList<Topic> &topics, const QString &query);
    QList<Topic> filtered(const QList<Topic> &topics) const { return filter(topics, m_query); }

    // 1,120 from a 1,000 px window, else 720.
    static double contentWidth(double windowWidth);
    // Each side max(inset, that side's safe-area inset), the inset centring the content.
    static QMarginsF sidePadding(double available, double contentWidth, double safeLeft = 0, double safeRight = 0);

    ScrollPaging &paging() { return m_paging; }
    const ScrollPaging &paging() const { return m_paging; }

private:
    void apply();

    std::function<void()> m_changed;
    QString m_query;
    QString m_pending;
    bool m_searching = false;
    ScrollPaging m_paging;
    DebouncedCall m_debounce;
};
