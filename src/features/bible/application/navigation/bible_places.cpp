/*
 * Loads and refreshes two stores, the reader tabs and the verse bookmarks, one after the other
 * over a shared preference store and clock. A load stamps the same time that a refresh checks, so
 * a refresh soon after a load does nothing. A load passes a tabs failure on to its caller, while a
 * refresh logs standard exceptions and carries on.
 */
#include "features/bible/application/navigation/bible_places.h"

#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <exception>

BiblePlaces::BiblePlaces(PreferenceStore *prefs, const Clock *clock)
    : BiblePlaces(BiblePlacesDeps{prefs, clock, {}, {}})
{ }

// Members initialise in declaration order: m_clock reads deps before it is moved from, and both
// stores read m_deps after. m_clock is a reference, so a clock passed in must outlive this object.
BiblePlaces::BiblePlaces(BiblePlacesDeps deps)
    : m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_deps(std::move(deps))
    , m_tabs(ReaderTabStoreDeps{m_deps.prefs, &m_clock})
    , m_bookmarks(VerseBookmarkStoreDeps{m_deps.prefs, &m_clock})
{ }

Task<> BiblePlaces::initialize()
{
    m_loadedAtMs = m_clock.nowMs();
    m_refreshedAtMs = m_loadedAtMs;
    // co_await cannot stand in a catch handler, so the tabs error is kept here until the bookmarks
    // have loaded. If the bookmarks throw too, theirs is the error that leaves.
    std::exception_ptr tabsError;
    try {
        auto tabs = m_tabs.initialize();
        co_await tabs;
    } catch (...) {
        tabsError = std::current_exception();
    }
    auto bookmarks = m_bookmarks.initialize();
    co_await bookmarks;
    if (tabsError) {
        std::rethrow_exception(tabsError);
    }
}

Task<> BiblePlaces::syncTabs()
{
    if (m_deps.syncTabs) {
        auto syncing = m_deps.syncTabs();
        co_await syncing;
        co_return;
    }
    auto syncing = m_tabs.syncFromRemote();
    co_await syncing;
}

Task<> BiblePlaces::syncBookmarks()
{
    if (m_deps.syncBookmarks) {
        auto syncing = m_deps.syncBookmarks();
        co_await syncing;
        co_return;
    }
    auto syncing = m_bookmarks.syncFromRemote();
    co_await syncing;
}

Task<> BiblePlaces::refresh()
{
    const qint64 now = m_clock.nowMs();
    if (m_refreshedAtMs != 0 && now - m_refreshedAtMs < kRefreshIntervalMs) {
        co_return;
    }
    // Stamped before the pulls, so a call made while one is suspended returns at once, and a
    // failed refresh still waits out the interval: after one at 100000 ms the next runs from
    // 110000 ms.
    m_refreshedAtMs = now;
    try {
        auto tabs = syncTabs();
        co_await tabs;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BiblePlaces] refresh failed: ") + errorMessage(error));
    }
    try {
        auto bookmarks = syncBookmarks();
        co_await bookmarks;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BiblePlaces] refresh failed: ") + errorMessage(error));
    }
}

Task<> BiblePlaces::flush()
{
    m_tabs.flush();
    co_return;
}
