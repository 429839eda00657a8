// The verse at the top of the view: measured on the verse anchors every verse row carries,
// pinned to the route's verse while the reader travels there, shown by the header and
// remembered by the location store. Also the estimate of where a verse not laid out yet
// will be, which verse jumps, spot restore and audio follow use.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"

#include "features/bible/application/navigation/bible_location_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"

#include <algorithm>

// Looks up the key for a chapter line and verse and inserts a new one on first request. An entry
// therefore exists from the moment a key was asked for, mounted or not, and verseHasRow() relies
// on that.
AnchorKey BibleScreenState::audioFollowKeyFor(int line, int verse)
{
    const QPair<int, int> at(line, verse);
    auto found = m_verseAnchorKeys.find(at);
    if (found == m_verseAnchorKeys.end()) {
        found = m_verseAnchorKeys.insert(at, AnchorKey());
    }
    return *found;
}

// Keys are stored by position on the line of chapters, not by book. When the chapter has no place
// on that line, its own number serves as the line.
AnchorKey BibleScreenState::verseAnchorKey(const QString &bookId, int chapter, int verse)
{
    return audioFollowKeyFor(lineOf(bookId, chapter).value_or(chapter), verse);
}

void BibleScreenState::resetAudioFollowForChapter()
{
    // Keys of the last chapter would answer for another chapter at the same position.
    m_verseAnchorKeys.clear();
    m_audioFollowTarget.reset();
}

// Gives an offset only for a key mounted in this screen's list. An offset taken from another view
// would be in that view's coordinates and could not be compared with m_list->pixels().
std::optional<double> BibleScreenState::revealOffsetOf(const AnchorKey &key) const
{
    if (!m_list || !key.isMounted() || key.view() != m_list) {
        return std::nullopt;
    }
    return m_list->anchorOffset(key);
}

// Tries the verse's own key first and the jump's key second. An own key that exists but is not
// mounted does not end the search, because the route's verse may be mounted under m_targetVerseKey
// instead.
std::optional<double> BibleScreenState::verseReveal(int line, int verse) const
{
    const auto key = m_verseAnchorKeys.constFind(qMakePair(line, verse));
    if (key != m_verseAnchorKeys.constEnd()) {
        if (const std::optional<double> offset = revealOffsetOf(*key)) {
            return offset;
        }
    }
    if (line == m_requestedChapter && m_routeVerse == verse) {
        return revealOffsetOf(m_targetVerseKey);
    }
    return std::nullopt;
}

// Answers whether the verse is known to have a row, even when verseReveal() cannot measure it now.
// topVerseNear() gets both, so it can tell an unmounted verse from one that does not exist.
bool BibleScreenState::verseHasRow(int line, int verse) const
{
    return m_verseAnchorKeys.contains(qMakePair(line, verse)) || (line == m_requestedChapter && m_routeVerse == verse);
}

// Measures every mounted verse of the line, which costs a walk over all keys. refreshTopVerse()
// therefore turns to it when the search near the last verse finds nothing.
std::optional<int> BibleScreenState::topVisibleVerse(int line) const
{
    if (!m_list) {
        return std::nullopt;
    }
    QList<VerseOffset> anchors;
    for (auto it = m_verseAnchorKeys.constBegin(); it != m_verseAnchorKeys.constEnd(); ++it) {
        if (it.key().first != line) {
            continue;
        }
        if (const std::optional<double> offset = revealOffsetOf(it.value())) {
            anchors.append(VerseOffset{it.key().second, *offset});
        }
    }
    // The route's verse is handed over separately, since it can be mounted under the jump's key
    // and would then be missing from the anchors.
    std::optional<VerseOffset> target;
    if (m_routeVerse && line == m_requestedChapter) {
        if (const std::optional<double> offset = revealOffsetOf(m_targetVerseKey)) {
            target = VerseOffset{*m_routeVerse, *offset};
        }
    }
    // The leading :: selects the free function; without it the name would resolve to this member.
    return ::topVisibleVerse(anchors, m_list->pixels() + kTopVerseLineOffset, target);
}

// Settles the top verse in a fixed order: preference and section checks, then the pin, then a
// search near the last verse, then the full scan. The pin must come before any measuring, or
// verses passed on the way to the route's verse would be shown.
void BibleScreenState::refreshTopVerse()
{
    if (!mounted()) {
        return;
    }
    if (!m_deps.reading->headerVerse()) {
        // Resets only when something is left to clear, because each reset schedules another
        // callback after the frame.
        if (m_topVerse || m_topVersePin || m_topVerseNotified) {
            resetTopVerse();
        }
        return;
    }
    if (!m_list || m_section != Section::verses) {
        return;
    }
    const std::optional<int> chapter = m_continuousDisplayLine ? m_continuousDisplayLine : m_requestedChapter;
    if (!chapter) {
        return;
    }
    if (m_topVersePin) {
        // A pin without pixels is still travelling and holds at any scroll position.
        if (!m_topVersePin->pixels) {
            setTopVerse(m_topVersePin->chapter, m_topVersePin->verse);
            return;
        }
        // A rested pin holds while the same chapter is shown and the list stays within
        // kTopVersePinSlack of where it came to rest.
        if (m_topVersePin->chapter == *chapter && std::abs(*m_topVersePin->pixels - m_list->pixels()) <= kTopVersePinSlack) {
            setTopVerse(m_topVersePin->chapter, m_topVersePin->verse);
            return;
        }
        // Once the reader has scrolled away the pin is gone for good, and measuring resumes in
        // this same call.
        m_topVersePin.reset();
    }
    const int line = *chapter;
    std::optional<int> verse;
    // The last verse is a useful starting point only on its own line; after a change of chapter
    // the full scan decides.
    if (m_topVerse && m_topVerse->first == line) {
        verse = topVerseNear(
            m_topVerse->second, m_list->pixels() + kTopVerseLineOffset, [this, line](int v) { return verseReveal(line, v); },
            [this, line](int v) { return verseHasRow(line, v); });
    }
    if (!verse) {
        verse = topVisibleVerse(line);
    }
    // When nothing could be measured, the previous top verse stays rather than being cleared.
    if (verse) {
        setTopVerse(line, *verse);
    }
}

// The location store learns of the change at once, while the header may have to wait for the frame
// to end.
void BibleScreenState::setTopVerse(int line, int verse)
{
    if (m_topVerse == qMakePair(line, verse)) {
        return;
    }
    m_topVerse = qMakePair(line, verse);
    shareTopVerse();
    // Publishing ends in showHeaderPlace(), so during the layout phase it is put off until after
    // the frame.
    if (FrameScheduler::instance().inLayoutPhase()) {
        scheduleAfterFrame([this] { publishTopVerse(); });
    } else {
        publishTopVerse();
    }
}

std::optional<BibleScreenState::ShownVerse> BibleScreenState::topVerseShown() const
{
    if (!m_topVerse) {
        return std::nullopt;
    }
    if (const std::optional<ChapterPlace> place = placeOnLine(m_topVerse->first)) {
        return ShownVerse{place->chapter, m_topVerse->second};
    }
    // A line without a place is reported under its own number, matching the fallback in
    // verseAnchorKey().
    return ShownVerse{m_topVerse->first, m_topVerse->second};
}

// Reads the state as it is when it runs, not as it was when scheduled. Several calls waiting for
// the same frame thus lead to one header update, and the rest stop at the comparison.
void BibleScreenState::publishTopVerse()
{
    const std::optional<ShownVerse> shown = topVerseShown();
    if (shown == m_topVerseNotified) {
        return;
    }
    m_topVerseNotified = shown;
    showHeaderPlace();
}

void BibleScreenState::resetTopVerse()
{
    m_topVersePin.reset();
    m_topVerse.reset();
    shareTopVerse();
    scheduleAfterFrame([this] {
        // A new verse may have been set before this callback runs. It publishes itself, so only a
        // still empty state is published here.
        if (!m_topVerse) {
            publishTopVerse();
        }
    });
}

// Starts a pin without a resting position; restTopVersePin() supplies the pixels later, and from
// then on scrolling can end it.
void BibleScreenState::pinTopVerse(int line, int verse)
{
    if (!m_deps.reading->headerVerse()) {
        return;
    }
    m_topVersePin = TopVersePin{line, std::nullopt, verse};
    setTopVerse(line, verse);
}

void BibleScreenState::restTopVersePin()
{
    if (m_topVersePin && mounted() && m_list) {
        m_topVersePin->pixels = m_list->pixels();
    }
}

void BibleScreenState::releaseTopVersePin()
{
    m_topVersePin.reset();
}

// Uses the tracked verse when the preference is on and it belongs to this line, and otherwise
// measures afresh, so callers get an answer with the preference off too.
std::optional<int> BibleScreenState::headerVerse(int line) const
{
    if (m_deps.reading->headerVerse() && m_topVerse && m_topVerse->first == line) {
        return m_topVerse->second;
    }
    return topVisibleVerse(line);
}

void BibleScreenState::shareTopVerse()
{
    const std::optional<ChapterPlace> place = m_topVerse ? placeOnLine(m_topVerse->first) : std::nullopt;
    // Without a place on the line, the requested book stands in. If that is missing too, the
    // stored verse is cleared rather than kept under the wrong book.
    const std::optional<QString> bookId = place ? std::optional<QString>(place->book.id) : m_requestedBookId;
    if (!m_topVerse || !bookId) {
        m_deps.location->clearVerse();
        return;
    }
    m_deps.location->rememberVerse(*bookId, place ? place->chapter : m_topVerse->first, m_topVerse->second);
}

// ---- estimates -------------------------------------------------------------------------

QList<WindowSpan> BibleScreenState::continuousWindowSpans() const
{
    // The spans run from top to bottom. The chapters above are stored nearest first, so they are
    // walked backwards: with 5 requested, 4 and 3 above and 6 below, the result is 3, 4, 5, 6.
    QList<WindowSpan> spans;
    if (!m_requestedChapter) {
        return spans;
    }
    if (!m_continuousMode) {
        spans.append(WindowSpan{*m_requestedChapter, m_chapterVerseCount, 0.0});
        return spans;
    }
    for (auto it = m_continuousAbove.crbegin(); it != m_continuousAbove.crend(); ++it) {
        spans.append(WindowSpan{it->line, int(it->verses.size()), it->reveal});
    }
    // With nothing loaded above, the requested chapter starts the list at 0; otherwise its start
    // is m_anchorReveal.
    spans.append(
        WindowSpan{*m_requestedChapter, m_chapterVerseCount, m_continuousAbove.isEmpty() ? std::optional<double>(0.0) : m_anchorReveal});
    for (const ContinuousSegment &segment : m_continuousBelow) {
        spans.append(WindowSpan{segment.line, int(segment.verses.size()), segment.reveal});
    }
    return spans;
}

std::optional<double> BibleScreenState::offsetFromMountedAnchors(int line, int verse) const
{
    QList<VerseOffset> anchors;
    for (auto it = m_verseAnchorKeys.constBegin(); it != m_verseAnchorKeys.constEnd(); ++it) {
        if (it.key().first == line) {
            if (const std::optional<double> offset = revealOffsetOf(it.value())) {
                anchors.append(VerseOffset{it.key().second, *offset});
            }
        }
    }
    return ::offsetFromMountedAnchors(anchors, verse);
}

std::optional<double> BibleScreenState::offsetFromChapterSpan(int line, int verse) const
{
    if (!m_list) {
        return std::nullopt;
    }
    return ::offsetFromChapterSpan(continuousWindowSpans(), line, verse, m_list->maxScrollExtent());
}

// Prefers an estimate from measured verses of the same chapter, and falls back on the chapter's
// span when none are mounted.
std::optional<double> BibleScreenState::estimatedAudioFollowOffset(int line, int verse) const
{
    if (const std::optional<double> estimate = offsetFromMountedAnchors(line, verse)) {
        return estimate;
    }
    return offsetFromChapterSpan(line, verse);
}

// Finds the verse's chapter, then its index, then its body row, and asks the list for that row's
// measured top. It returns nothing as soon as one of these steps fails.
std::optional<double> BibleScreenState::measuredVerseRowTop(int line, int verse)
{
    if (!m_list || !m_rows || !m_requestedChapter) {
        return std::nullopt;
    }
    const VerseRows &rows = *m_rows;
    const QList<BibleVerseData> *verses = line == *m_requestedChapter ? &rows.verses : nullptr;
    if (!verses && rows.continuous) {
        for (const QList<ContinuousSegment> *list : {&m_continuousBelow, &m_continuousAbove}) {
            for (const ContinuousSegment &segment : *list) {
                if (segment.line == line) {
                    verses = &segment.verses;
                }
            }
        }
    }
    if (!verses) {
        return std::nullopt;
    }
    const auto found = std::find_if(verses->cbegin(), verses->cend(), [verse](const BibleVerseData &data) { return data.number == verse; });
    if (found == verses->cend()) {
        return std::nullopt;
    }
    // This is the position in the list, not the verse number less one. If a text holds verses 1, 2
    // and 4, verse 4 has index 2.
    const int index = int(found - verses->cbegin());
    // A verse tile is a row of its own; a verse of prose stands in its paragraph's row.
    int bodyRow = index;
    if (rows.prose) {
        const QList<ProseBlock> blocks = line == *m_requestedChapter ? rows.blocks : m_continuousProsePlans.value(line);
        const auto block
            = std::find_if(blocks.cbegin(), blocks.cend(), [index](const ProseBlock &b) { return b.start <= index && index < b.end; });
        // Block ends are exclusive: with blocks 0 to 3 and 3 to 7, index 3 falls in the second
        // block, so bodyRow becomes 1.
        if (block == blocks.cend()) {
            return std::nullopt;
        }
        bodyRow = int(block - blocks.cbegin());
    }
    const std::optional<ContinuousRowPlace> row = continuousShape().rowOfBody(line, bodyRow);
    if (!row) {
        return std::nullopt;
    }
    // Chapters above the requested one live in the upper list, which counts its rows separately,
    // so the index means nothing without the right list.
    return m_list->measuredRowTop(row->aboveList ? RowList::upper : RowList::centre, row->index);
}
