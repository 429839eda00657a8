#pragma once

#include "features/bible/application/marks/verse_bookmark_store.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "utils/task.h"

#include <functional>

class Clock;

struct BiblePlacesDeps
{
    PreferenceStore *prefs = nullptr;
    const Clock *clock = nullptr;
    // The two pulls a refresh runs; left out, the stores' own.
    std::function<Task<>()> syncTabs;
    std::function<Task<>()> syncBookmarks;
};

// The reader's places: its open tabs and the verse bookmarks, made with it. Not a
// notifier itself; each of the two stores notifies.
class BiblePlaces
{
public:
    // Refreshes closer together than this do nothing.
    static constexpr qint64 kRefreshIntervalMs = 10'000;

    explicit BiblePlaces(PreferenceStore *prefs = nullptr, const Clock *clock = nullptr);
    explicit BiblePlaces(BiblePlacesDeps deps);

    ReaderTabStore &readerTabs() { return m_tabs; }
    VerseBookmarkStore &bookmarks() { return m_bookmarks; }

    // Reads the tabs, then the bookmarks, again on every call; the bookmarks load even when
    // the tabs fail, whose error then reaches the caller.
    Task<> initialize();
    // Pulls the tabs and then the bookmarks, unless the last refresh (or load) was less than
    // ten seconds ago. A failing pull is logged and the other still runs.
    Task<> refresh();
    // Writes and pushes what the reader tabs hold in memory.
    Task<> flush();

    // When the places were last loaded (epoch ms); 0 before the first load.
    qint64 loadedAtMs() const { return m_loadedAtMs; }

private:
    Task<> syncTabs();
    Task<> syncBookmarks();

    const Clock &m_clock;
    BiblePlacesDeps m_deps;
    ReaderTabStore m_tabs;
    VerseBookmarkStore m_bookmarks;
    qint64 m_loadedAtMs = 0;
    qint64 m_refreshedAtMs = 0;
};
