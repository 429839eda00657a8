/*
 * Builds both stores over one preference store and loads them in turn, stamping the time before
 * either load begins, so that a failed load is stamped too.
 */
#include "features/bible/application/bible_places.h"

#include "utils/clock.h"

#include <QDateTime>

#include <exception>

BiblePlaces::BiblePlaces(PreferenceStore *prefs, const Clock *clock)
    : m_clock(clock ? *clock : Clock::system())
    , m_tabs(prefs)
    , m_bookmarks(prefs)
{ }

QCoro::Task<> BiblePlaces::initialize()
{
    m_loadedAtMs = m_clock.now().toMSecsSinceEpoch();
    std::exception_ptr tabsError;
    try {
        auto tabs = m_tabs.initialize();
        co_await tabs;
    } catch (...) {
        // Held until the bookmarks have loaded, because co_await is not allowed inside a catch
        // handler.
        tabsError = std::current_exception();
    }
    auto bookmarks = m_bookmarks.initialize();
    co_await bookmarks;
    if (tabsError) {
        std::rethrow_exception(tabsError);
    }
}

QCoro::Task<> BiblePlaces::flush()
{
    // The tabs store writes every change as it happens; nothing waits in memory.
    co_return;
}
