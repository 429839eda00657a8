// The row above the verses: the drawer button, the place (it opens the passage picker)
// and the translation pill.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/navigation/bible_places.h"
#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"
#include "features/bible/presentation/widgets/translation/translation_pill.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/drawer_edge.h"

#include <QBoxLayout>

// Keeps the row above the verses in step with the place being read, and opens the passage picker
// from that same place. In continuous reading the place is the chapter at the top of the list,
// otherwise the one asked for. The picker runs as a coroutine: it reads the place before it
// suspends, and hands the keyboard back to the text once the picker has closed.
void BibleScreenState::buildContentHeader(int requestedChapter, const QString &bookName, const QString &translationId)
{
    auto *row = static_cast<QBoxLayout *>(m_headerRow->layout());
    row->setContentsMargins(20, 4, 20 + int(shellHeaderCornerReserve(&m_screen)), 8);
    // The drawer button stands at the edge the drawer opens from.
    const bool trailing = shellDrawerToggleTrailing(&m_screen);
    // The index tells the button's present side: 0 is leading, anything above is trailing. Widgets
    // move only when that differs from the wanted side, so an ordinary build leaves the layout
    // alone.
    const int at = row->indexOf(m_drawerToggle);
    if (trailing != (at > 0)) {
        row->removeWidget(m_drawerToggle);
        if (trailing) {
            row->addSpacing(8);
            row->addWidget(m_drawerToggle);
        } else {
            row->insertWidget(0, m_drawerToggle);
        }
    }

    const int chapter = continuousDisplayChapter().value_or(requestedChapter);
    ReaderHeaderReference::Content content;
    content.bookName = continuousDisplayBookName().value_or(bookName);
    content.chapter = chapter;
    content.lastVerse = lastVerseOf(translationId, chapter);
    // headerVerse is asked by line in continuous reading, not by chapter number, while the pair
    // stored below carries the chapter number that is displayed.
    if (const std::optional<int> verse = headerVerse(m_continuousDisplayLine.value_or(requestedChapter))) {
        content.topVerse = std::make_pair(chapter, *verse);
    }
    content.headerVerse = m_deps.reading->headerVerse();
    m_reference->setContent(content);

    m_pill->setTranslations(translationId, parallelTranslationId(translationId));
    m_pill->setTapCallback([this](QWidget *pill) { openTranslationPicker(pill); });
}

// Reads memory alone, so it gives nothing until the chapter has loaded. The answer is the number
// the last verse carries, not how many verses there are: a chapter whose list ends with verse 20
// gives 20 even if a number before it is left out.
std::optional<int> BibleScreenState::lastVerseOf(const QString &translationId, int chapter) const
{
    const std::optional<QString> book = displayBookId();
    if (!book) {
        return std::nullopt;
    }
    const std::optional<QList<BibleVerseData>> verses = m_deps.text->getChapterVersesSync(*book, chapter, translationId);
    if (!verses || verses->isEmpty()) {
        return std::nullopt;
    }
    return verses->last().number;
}

void BibleScreenState::openPassagePicker(std::optional<QRectF> from, bool newTab, bool startInSearch)
{
    fireAndForget(passagePicker(from, newTab, startInSearch), QStringLiteral("BibleScreen"));
}

// Answers whether the reader went somewhere. Without a known chapter and book there is nothing to
// open the picker on, and the answer is false.
Task<bool> BibleScreenState::passagePicker(std::optional<QRectF> from, bool newTab, bool startInSearch)
{
    m_deps.telemetry->action(QStringLiteral("passage_picker"));
    const std::optional<int> chapter = continuousDisplayChapter() ? continuousDisplayChapter() : m_requestedChapter;
    const std::optional<QString> book = displayBookId();
    if (!chapter || !book) {
        co_return false;
    }
    const std::optional<int> routeVerse = m_lastQuery ? m_lastQuery->verse : std::nullopt;
    // The verse at the top wins, then the route's verse, then 1: with no verse known at the top, a
    // route to verse 16 opens the picker on 16.
    const int verse = headerVerse(*chapter).value_or(routeVerse.value_or(1));
    // Stays an empty function where there is no inspector panel to show insights in.
    std::function<void(const QString &)> insights;
    if (useInspectorPanel()) {
        QPointer<BibleScreenState> self(this);
        insights = [self](const QString &bookId) {
            if (self) {
                self->m_desktopInspector->showInsights(bookId);
            }
        };
    }
    BiblePassagePickerDeps picker{m_deps.text, m_deps.router, m_deps.tabs, m_deps.telemetry, m_deps.translations->translationId()};
    picker.bookmarks = m_deps.bookmarks;
    picker.connectivity = m_deps.connectivity;
    picker.reading = m_deps.reading;
    picker.refreshPlaces = [] { fireAndForget(AppStores::instance().places().refresh(), QStringLiteral("BiblePlaces")); };
    QPointer<BibleScreenState> self(this);
    // The screen may be destroyed while the picker is open, so nothing after this await touches a
    // member except through the guarded pointer.
    const bool went
        = co_await showBiblePassagePicker(&m_screen, std::move(picker), *book, *chapter, verse, from, newTab, insights, startInSearch);
    // Closed, by a choice or not: the text has the keys again, so the reader's shortcuts
    // work at once wherever the window put its focus meanwhile.
    if (self && self->mounted()) {
        self->takeKeyboardFocus(true);
    }
    co_return went;
}
