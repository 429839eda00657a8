#pragma once

#include "features/bible/application/reader_tab_store.h"
#include "features/bible/application/verse_bookmark_store.h"

#include <QCoroTask>

class Clock;

// The reader's places: its open tabs and the verse bookmarks, made with it. Not a
// notifier itself; each of the two stores notifies.
class BiblePlaces
{
public:
    explicit BiblePlaces(PreferenceStore *prefs = nullptr, const Clock *clock = nullptr);

    ReaderTabStore &readerTabs() { return m_tabs; }
    VerseBookmarkStore &bookmarks() { return m_bookmarks; }

    // Reads the tabs, then the bookmarks, again on every call; the bookmarks load even when
    // the tabs fail, whose error then reaches the caller.
    QCoro::Task<> initialize();
    // Persists the reader tabs.
    QCoro::Task<> flush();

    // When the places were last loaded (epoch ms); 0 before the first load.
    qint64 loadedAtMs() const { return m_loadedAtMs; }

private:
    const Clock &m_clock;
    ReaderTabStore m_tabs;
    VerseBookmarkStore m_bookmarks;
    qint64 m_loadedAtMs = 0;
};
