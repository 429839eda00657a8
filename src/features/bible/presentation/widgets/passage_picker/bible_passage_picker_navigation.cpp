// Leaving the picker for the reader: always the reader route with a fresh landing flash,
// keeping the place left as a tab in new-tab mode.

#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"

void BiblePassagePickerPanel::go(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    if (m_newTab) {
        openInNewTab(bookId, chapter, verse);
    }
    BibleAtOptions options;
    options.translationId = translationId;
    // The route builder encodes every value and adds a new flash number each time.
    const QString location = bibleAtLocation(bookId, chapter, verse, options);
    // Closing may take this panel with it.
    AppRouter *router = m_deps.router;
    closePopup(this, true);
    if (router) {
        router->go(location);
    }
}

void BiblePassagePickerPanel::openInNewTab(const QString &bookId, int chapter, int verse)
{
    if (!m_newTab || !m_currentBook || !m_currentChapter || !m_deps.tabs) {
        return;
    }
    if (m_deps.telemetry) {
        m_deps.telemetry->action(QStringLiteral("tab_new"));
    }
    // Nothing changes for the same book and chapter or with five tabs open; the reader
    // still goes there.
    m_deps.tabs->openNew(*m_currentBook, *m_currentChapter, m_currentVerse, bookId, chapter, verse);
}
