// Bookmarks on the reader: the ribbons on bookmarked verse numbers and drop caps.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/marks/verse_bookmark_store.h"
#include "shared/widgets/reader_scroll_view.h"

void BibleScreenState::watchBookmarks()
{
    // Rows ask for their verse's colour as they paint: a change repaints, nothing is rebuilt.
    connect(m_deps.bookmarks, &VerseBookmarkStore::changed, this, [this] {
        if (m_list) {
            m_list->viewport()->update();
        }
    });
}

VerseBookmarkLookup BibleScreenState::bookmarkLookup(const QString &bookId, int chapter) const
{
    QPointer<VerseBookmarkStore> store(m_deps.bookmarks);
    return [store, bookId, chapter](int verse) -> std::optional<int> {
        if (!store) {
            return std::nullopt;
        }
        return store->colorOf(bookId, chapter, verse);
    };
}
