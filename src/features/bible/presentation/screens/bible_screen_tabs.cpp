// Reader tabs on the screen: the reader reports where it is to the tab store, so the active
// tab follows the reading, and shows the open tabs at the surface's edge, whose taps switch,
// close and open tabs by navigating the reader.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/navigation/bible_places.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tabs.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/verse_text/verse_landing_flash.h"

#include <QUrl>
#include <QVBoxLayout>

namespace {

// Percent-encodes a value so it can't break the query string it is joined to: "a&b" becomes
// "a%26b". The encoded bytes are all ASCII, so reading them as Latin-1 loses nothing.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A ready-made task that yields false. It lets the newTab callback stay a plain function that
// returns a Task on both of its paths, instead of being a coroutine itself.
Task<bool> edgeTabsNoNewTab()
{
    co_return false;
}

} // namespace

// More than a query: when the preference is off, each call also tells the store that the reader
// has left. The reporting methods call it first and stop on true, so no place is recorded while
// tabs are off.
bool BibleScreenState::tabsSwitchedOff()
{
    if (m_deps.reading->readerTabs()) {
        return false;
    }
    m_deps.tabs->readerLeft();
    return true;
}

void BibleScreenState::tabAnchored(const QString &bookId, int chapter, std::optional<int> verse)
{
    if (tabsSwitchedOff()) {
        return;
    }
    m_deps.tabs->readerAnchored(bookId, chapter, verse);
}

void BibleScreenState::tabReadOn(const QString &fromBookId, int fromChapter, const QString &toBookId, int toChapter)
{
    if (tabsSwitchedOff()) {
        return;
    }
    m_deps.tabs->readerMoved(fromBookId, fromChapter, toBookId, toChapter);
}

// The place on screen: the continuous display chapter if there is one, otherwise the requested
// chapter. Empty until both a book and a chapter are known.
std::optional<BibleScreenState::TabPlace> BibleScreenState::shownTabPlace() const
{
    const std::optional<QString> book = displayBookId();
    const std::optional<int> chapter = continuousDisplayChapter() ? continuousDisplayChapter() : m_requestedChapter;
    if (!book || !chapter) {
        return std::nullopt;
    }
    return TabPlace{*book, *chapter};
}

void BibleScreenState::tabSettled()
{
    if (tabsSwitchedOff()) {
        return;
    }
    const std::optional<ReaderTab> active = m_deps.tabs->active();
    const std::optional<TabPlace> shown = shownTabPlace();
    const std::optional<int> topLine = m_continuousDisplayLine ? m_continuousDisplayLine : m_requestedChapter;
    if (!active || !shown || !topLine) {
        return;
    }
    // When the header gives no verse for the top line, the active tab's stored verse is reported
    // again, so the tab doesn't lose its position.
    const int verse = headerVerse(*topLine).value_or(active->verse);
    m_deps.tabs->readerSettled(shown->bookId, shown->chapter, verse);
}

// Compares by tab id, through the tab the store finds at the shown book and chapter. The verse
// plays no part, so scrolling within a chapter doesn't change the answer.
bool BibleScreenState::readerIsOn(const ReaderTab &tab) const
{
    const std::optional<TabPlace> shown = shownTabPlace();
    if (!shown) {
        return false;
    }
    const std::optional<ReaderTab> here = m_deps.tabs->tabAt(shown->bookId, shown->chapter);
    return here && here->id == tab.id;
}

void BibleScreenState::openTab(const ReaderTab &tab, const QString &translationId)
{
    if (readerIsOn(tab)) {
        return;
    }
    m_deps.telemetry->action(QStringLiteral("tab_switch"));
    // The tab being left keeps the verse at the top.
    tabSettled();
    // Must come after tabSettled(), which falls back on the active tab's verse; activated earlier,
    // that would be the new tab's verse.
    m_deps.tabs->activate(tab.id);
    goToTab(tab, translationId);
}

// Returns the next tab only when the reader was moved to it. Closing a tab that isn't on screen
// returns nothing and leaves the reader where it is.
std::optional<ReaderTab> BibleScreenState::closeTab(const ReaderTab &tab, const QString &translationId)
{
    m_deps.telemetry->action(QStringLiteral("tab_close"));
    // Asked before the close, because readerIsOn() looks the tab up in the store.
    const bool onScreen = readerIsOn(tab);
    const std::optional<ReaderTab> next = m_deps.tabs->close(tab.id);
    if (!next || !onScreen || !mounted()) {
        return std::nullopt;
    }
    goToTab(*next, translationId);
    return next;
}

// Verse 1 or below means the chapter's start: the snap flag is set and the location has no verse.
// Chapter 3 with verse 16 gives "&chapter=3&verse=16"; with verse 1 it gives just "&chapter=3".
void BibleScreenState::goToTab(const ReaderTab &tab, const QString &translationId)
{
    if (tab.verse <= 1) {
        m_snapToTop = true;
    }
    QString location = QStringLiteral("/bible?book=") + encoded(tab.bookId) + QStringLiteral("&chapter=") + QString::number(tab.chapter);
    if (tab.verse >= 2) {
        location += QStringLiteral("&verse=") + QString::number(tab.verse);
    }
    location += QStringLiteral("&translation=") + encoded(translationId);
    m_deps.router->go(location);
}

bool BibleScreenState::edgeTabsOnLeft() const
{
    // The desktop shell has no side column, so the tabs keep their default side.
    return false;
}

// Creates the widget and its layout on the first call only; later calls reuse them and just
// replace the inputs, so the callbacks carry the current translation.
void BibleScreenState::buildEdgeTabs(const QString &shownBookId, int shownChapter, const QString &translationId)
{
    if (!m_edgeTabs) {
        ReaderEdgeTabsDeps deps;
        deps.tabs = m_deps.tabs;
        deps.readingMode = m_deps.readingMode;
        deps.bottomNav = m_deps.bottomNav;
        deps.telemetry = m_deps.telemetry;
        deps.ticker = m_deps.ticker;
        deps.overview.bookmarks = m_deps.bookmarks;
        deps.overview.text = m_deps.text;
        deps.overview.reading = m_deps.reading;
        deps.overview.refreshPlaces = [] { fireAndForget(AppStores::instance().places().refresh(), QStringLiteral("BiblePlaces")); };
        m_edgeTabs = new ReaderEdgeTabs(std::move(deps), m_tabsColumn);
        auto *fill = new QVBoxLayout(m_tabsColumn);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(m_edgeTabs);
        // With this attribute on, Qt would pass mouse events by the column and its children, and
        // the tabs couldn't be tapped.
        m_tabsColumn->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    ReaderEdgeTabs::Inputs inputs;
    inputs.translationId = translationId;
    inputs.bookId = shownBookId;
    inputs.chapter = shownChapter;
    BibleTextSource *text = m_deps.text;
    // Falls back to the book id when the translation isn't loaded or its index lacks the book. The
    // text source is held as a raw pointer, so it must outlive this callback.
    inputs.bookName = [text, translationId](const QString &bookId) {
        if (text->isBibleLoaded(translationId)) {
            for (const BibleBookMeta &book : text->getBibleIndex(translationId).books) {
                if (book.id == bookId) {
                    return book.name;
                }
            }
        }
        return bookId;
    };
    // The callbacks below hold a guarded pointer, which turns null when the state is destroyed, so
    // a late tap does nothing.
    QPointer<BibleScreenState> self(this);
    inputs.select = [self, translationId](const ReaderTab &tab) {
        if (self) {
            self->openTab(tab, translationId);
        }
    };
    inputs.close = [self, translationId](const ReaderTab &tab) -> std::optional<ReaderTab> {
        return self ? self->closeTab(tab, translationId) : std::nullopt;
    };
    inputs.newTab = [self](std::optional<QRect> from) -> Task<bool> {
        if (!self) {
            return edgeTabsNoNewTab();
        }
        return self->passagePicker(from ? std::optional<QRectF>(QRectF(*from)) : std::nullopt, true);
    };
    // Navigates without activating a tab first, and includes the verse even when it is 1, unlike
    // goToTab().
    inputs.openPlace = [self, translationId](const QString &bookId, int chapter, int verse) {
        if (self) {
            self->m_deps.router->go(QStringLiteral("/bible?book=") + encoded(bookId) + QStringLiteral("&chapter=")
                + QString::number(chapter) + QStringLiteral("&verse=") + QString::number(verse) + QStringLiteral("&translation=")
                + encoded(translationId) + verseLandingFlashQuery());
        }
    };
    inputs.onLeft = edgeTabsOnLeft();
    m_edgeTabs->setInputs(std::move(inputs));
}
