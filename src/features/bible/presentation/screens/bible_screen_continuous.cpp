// Continuous reading: the window of chapters around the requested one, grown at the
// bottom as the reader nears it and at the top once the user has scrolled there, across
// books in the order of the translation's book list.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"

#include "features/bible/application/navigation/bible_location_store.h"
#include "services/bible/bible_text_source.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/log.h"
#include "utils/scheduler.h"

namespace {

// Compared with the distance the list reports beyond the viewport, so a load starts well before
// the reader meets the edge: at 2999 left it may begin, at 3000 it does not.
constexpr double kContinuousLoadReach = 3000.0;
constexpr auto kContinuousCooldown = std::chrono::milliseconds(2000);

// Awaits a load and throws its verses away. The catch-all keeps a failure from reaching
// fireAndForget, since nothing on screen depends on the result.
Task<> warmChapter(Task<QList<BibleVerseData>> load)
{
    try {
        co_await load;
    } catch (...) {
        // Only warming: the append that needs it asks again.
    }
}

} // namespace

// The key covers both translations, the book and the chapter, so a change in one of them starts a
// new window. With an unchanged key but no chapter line, only the line is rebuilt and loaded
// segments stay.
void BibleScreenState::syncContinuousWindow(const QString &bookId, int chapter, const QString &translationId)
{
    const QString key = continuousWindowKey(translationId, parallelTranslationId(translationId), bookId, chapter);
    if (key == m_continuousWindowKey && m_chapterLine) {
        return;
    }
    if (key != m_continuousWindowKey) {
        // Reset has to come before the assignment, because it clears the key too.
        resetContinuousWindow();
        m_continuousWindowKey = key;
    }
    QList<BibleBookMeta> books;
    try {
        books = m_deps.text->getBibleIndex(translationId).books;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleScreen] no book list for continuous reading: %1").arg(QString::fromUtf8(error.what())));
    }
    // The line is created even when the book list failed and is empty, so later calls with the
    // same key return early.
    m_chapterLine.emplace(bookId, books);
}

void BibleScreenState::resetContinuousWindow()
{
    // Nothing to undo: returning here also leaves the generation unchanged, so loads in flight are
    // not invalidated.
    if (m_continuousBelow.isEmpty() && m_continuousAbove.isEmpty() && !m_continuousDisplayLine && m_continuousWindowKey.isEmpty()) {
        return;
    }
    m_continuousBelow.clear();
    m_continuousAbove.clear();
    setContinuousDisplayChapter(std::nullopt, false);
    m_continuousProsePlans.clear();
    m_prosePlanInputs.clear();
    m_continuousWindowKey.clear();
    m_appendingContinuous = false;
    m_prependingContinuous = false;
    // The new window may not grow upward until the user scrolls again.
    m_continuousUserScrolled = false;
    if (m_continuousCooldown) {
        m_deps.scheduler->cancel(*m_continuousCooldown);
        m_continuousCooldown.reset();
    }
    m_continuousCooldownActive = false;
    m_continuousLoadOpen = true;
    m_anchorDividerKey = AnchorKey();
    m_anchorReveal.reset();
    if (m_list) {
        m_list->resetExtentMarks();
    }
    m_chapterLine.reset();
    // Invalidates loads still in flight. The key alone would not do, as the window can be reset
    // and then set up again under the same key.
    ++m_windowGeneration;
}

std::optional<ChapterPlace> BibleScreenState::placeOnLine(int position) const
{
    return m_chapterLine ? m_chapterLine->placeOf(position) : std::nullopt;
}

// Positions are counted from the requested book, where a chapter's number is its position. That
// case needs no chapter line; other books are looked up on it.
std::optional<int> BibleScreenState::lineOf(const QString &bookId, int chapter) const
{
    if (bookId == m_requestedBookId) {
        return chapter;
    }
    return m_chapterLine ? m_chapterLine->numberOf(bookId, chapter) : std::nullopt;
}

bool BibleScreenState::readerInTopChapter() const
{
    // The last segment above is the furthest from the requested chapter, because each prepend is
    // added at the end of that list.
    const std::optional<int> furthest = m_continuousAbove.isEmpty() ? std::nullopt : std::optional<int>(m_continuousAbove.last().line);
    // The leading :: selects the free function; without it the name would resolve to this member,
    // which takes no arguments.
    return ::readerInTopChapter(furthest, m_requestedChapter.value_or(0), m_continuousDisplayLine);
}

double BibleScreenState::extentAfterViewport() const
{
    return m_list->extentAfter();
}

double BibleScreenState::extentBeforeViewport() const
{
    return m_list->extentBefore();
}

// Only a tick reopens loading, and only once the cooldown has run out. After a failed load, a tick
// at 1500 ms leaves it closed and one at 2100 ms opens it.
void BibleScreenState::onContinuousScrollTick()
{
    if (!m_continuousCooldownActive) {
        m_continuousLoadOpen = true;
    }
    onContinuousScroll();
}

void BibleScreenState::onContinuousScroll()
{
    if (!mounted() || m_section != Section::verses || !m_continuousMode || !m_deps.reading->continuousScroll() || !m_requestedBookId
        || !m_requestedChapter) {
        return;
    }
    // The extents read below must reflect the current layout, so this comes first.
    m_list->ensureLayout();
    if (m_continuousLoadOpen && !m_appendingContinuous && extentAfterViewport() < kContinuousLoadReach) {
        appendNextContinuousChapter();
    }
    // Growing upward has stricter conditions than growing downward: the user must have scrolled,
    // and the reader must be in the topmost loaded chapter.
    if (m_continuousLoadOpen && !m_prependingContinuous && m_continuousUserScrolled && readerInTopChapter()
        && extentBeforeViewport() < kContinuousLoadReach) {
        prependPreviousContinuousChapter();
    }
    updateContinuousDisplayChapter();
}

void BibleScreenState::reachedContinuousEdge(bool below)
{
    if (!m_continuousLoadOpen || (below ? m_appendingContinuous : m_prependingContinuous) || (!below && !m_continuousUserScrolled)) {
        return;
    }
    // Deferred until after the frame, so the mode and the loading flags are tested again: a scroll
    // tick may have started the same load in between.
    scheduleAfterFrame([this, below] {
        if (!m_continuousMode || !m_deps.reading->continuousScroll()) {
            return;
        }
        if (below && !m_appendingContinuous) {
            appendNextContinuousChapter();
        } else if (!below && !m_prependingContinuous) {
            prependPreviousContinuousChapter();
        }
    });
}

void BibleScreenState::noteContinuousUserScroll()
{
    // Set before the tick, so that this very scroll can already load the chapter above.
    m_continuousUserScrolled = true;
    releaseTopVersePin();
    onContinuousScrollTick();
    refreshTopVerse();
}

void BibleScreenState::appendNextContinuousChapter()
{
    if (!m_requestedChapter || !m_loadedTranslationId) {
        return;
    }
    // With chapter 3 requested and nothing below, the next position is 4; once 4 and 5 are loaded
    // it is 6. No place at that position means there is nothing to append.
    const int last = m_continuousBelow.isEmpty() ? *m_requestedChapter : m_continuousBelow.last().line;
    const std::optional<ChapterPlace> place = placeOnLine(last + 1);
    if (!place) {
        return;
    }
    // Raised before the load starts, so further scroll events cannot request the same chapter
    // twice.
    m_appendingContinuous = true;
    updateState();
    fireAndForget(loadContinuousChapter(true, last + 1, *place), QStringLiteral("BibleScreen"));
}

void BibleScreenState::prependPreviousContinuousChapter()
{
    if (!m_requestedChapter || !m_loadedTranslationId) {
        return;
    }
    // With chapter 1 requested and nothing above, this asks for position 0, the one before the
    // requested book's first chapter.
    const int first = m_continuousAbove.isEmpty() ? *m_requestedChapter : m_continuousAbove.last().line;
    const std::optional<ChapterPlace> place = placeOnLine(first - 1);
    if (!place) {
        return;
    }
    m_prependingContinuous = true;
    fireAndForget(loadContinuousChapter(false, first - 1, *place), QStringLiteral("BibleScreen"));
}

// Both callers check that a translation is loaded before this dereferences it. The place is taken
// by value because the coroutine can outlive the caller's local variable.
Task<> BibleScreenState::loadContinuousChapter(bool below, int line, ChapterPlace place)
{
    // The state may be destroyed while the load is suspended, so the key, generation and
    // translation are copied now and members are touched again only after the check below. A
    // dropped load leaves the loading flags alone: reset has cleared them, and a newer load may
    // have raised them.
    QPointer<BibleScreenState> self(this);
    const QString key = m_continuousWindowKey;
    const quint64 generation = m_windowGeneration;
    const QString translationId = *m_loadedTranslationId;
    QList<BibleVerseData> verses;
    try {
        Task<QList<BibleVerseData>> load = m_deps.text->getChapterVerses(place.book.id, place.chapter, translationId);
        verses = co_await load;
    } catch (const std::exception &error) {
        // A chapter that fails counts as empty: loading pauses and tries it again later.
        debugPrint(QStringLiteral("[BibleScreen] continuous chapter not loaded: %1").arg(QString::fromUtf8(error.what())));
        verses.clear();
    }
    // A load for a window that has since been reset or replaced is dropped.
    if (!self || !self->mounted() || self->m_continuousWindowKey != key || self->m_windowGeneration != generation) {
        co_return;
    }
    if (verses.isEmpty()) {
        // An empty result adds no segment, so the same position is asked for next time. Without
        // the pause, each scroll event near the edge would repeat the request at once.
        spendContinuousLoad();
        if (below) {
            updateState([this] { m_appendingContinuous = false; });
        } else {
            m_prependingContinuous = false;
        }
        co_return;
    }
    updateState([this, below, line, place, verses] {
        addContinuousSegment(below, line, place, verses);
        (below ? m_appendingContinuous : m_prependingContinuous) = false;
    });
    // Requests one chapter further in the same direction: after appending position 5 it warms 6,
    // after prepending 2 it warms 1.
    warmContinuousChapter(below ? line + 1 : line - 1);
}

// Both lists grow at their end, so they run outward from the requested chapter: with 5 requested,
// the one above holds 4, 3, 2.
void BibleScreenState::addContinuousSegment(bool below, int line, const ChapterPlace &place, const QList<BibleVerseData> &verses)
{
    ContinuousSegment segment;
    segment.line = line;
    segment.place = place;
    segment.verses = verses;
    (below ? m_continuousBelow : m_continuousAbove).append(segment);
    recordChapterVerseCount(place.book.id, place.chapter, int(verses.size()));
}

void BibleScreenState::warmContinuousChapter(int position)
{
    if (!m_loadedTranslationId) {
        return;
    }
    if (const std::optional<ChapterPlace> place = placeOnLine(position)) {
        fireAndForget(warmChapter(m_deps.text->getChapterVerses(place->book.id, place->chapter, *m_loadedTranslationId)),
            QStringLiteral("BibleScreen"));
    }
}

void BibleScreenState::spendContinuousLoad()
{
    m_continuousLoadOpen = false;
    // A timer left from an earlier pause would end the new one too soon.
    if (m_continuousCooldown) {
        m_deps.scheduler->cancel(*m_continuousCooldown);
    }
    m_continuousCooldownActive = true;
    QPointer<BibleScreenState> self(this);
    // Expiry only ends the cooldown. Loading stays closed until the next scroll tick, so an idle
    // reader triggers no retry.
    m_continuousCooldown = m_deps.scheduler->schedule(kContinuousCooldown, [self] {
        if (self) {
            self->m_continuousCooldownActive = false;
            self->m_continuousCooldown.reset();
        }
    });
}
