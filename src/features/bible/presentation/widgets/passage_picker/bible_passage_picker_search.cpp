// The picker's search stage: the Bible search view, whose hits open in its own translation.

#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"

#include "shared/widgets/navigator.h"

#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"
#include "shared/providers/app_stores.h"

#include <QLineEdit>
#include <QStackedWidget>

void BiblePassagePickerPanel::openSearch()
{
    setStage(Stage::search);
    // The search view may not have been built, so the focus step is skipped when there is none.
    // The stage is switched first, so typing can start in a field that is on show.
    if (m_search) {
        m_search->field()->setFocus();
    }
}

void BiblePassagePickerPanel::closeSearch()
{
    setStage(Stage::list);
}

void BiblePassagePickerPanel::showList()
{
    setStage(Stage::list);
}

QWidget *BiblePassagePickerPanel::buildSearchStage()
{
    // A provider passed in the dependencies takes precedence; the application-wide one is the
    // fallback.
    BibleSearchControllerProvider *controllers
        = m_deps.searchControllers ? m_deps.searchControllers : &AppStores::instance().bibleSearchControllerProvider();
    const QPointer<BiblePassagePickerPanel> self(this);
    m_search = new BibleSearchView(
        m_deps.translationId, BibleSearchViewDeps{controllers, m_deps.connectivity, m_deps.reading},
        [self] {
            if (self) {
                self->closeSearch();
            }
        },
        [self](const QString &translationId, const QString &bookId, int chapter, int verse) {
            if (self) {
                // The translation comes from the hit and not from m_deps, unlike in the places
                // stage, so the reader opens on the text in which the hit was found.
                self->go(translationId, bookId, chapter, verse);
            }
        },
        closeButton(nullptr), m_stages);
    m_search->setContentsMargins(8, 12, 8, 0);
    return m_search;
}
