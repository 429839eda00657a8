// Arriving at a section: the reader opened at a section scrolls it near the top, holds it
// there for four seconds while the sections above finish their layout, and shows the
// searched words of the link for seven seconds. The user's first drag ends the hold.

#include "features/confessions/presentation/screens/confession_reader_screen.h"

#include "features/confessions/domain/confession_reader_extras.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/curves.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Attempts are numbered from 0 and the limit is tested after the search, so attempts 0, 1, 2 and 3
// all look for the section: four looks in all.
constexpr int kArrivalTries = 3;
constexpr int kArrivalScrollMs = 400;
constexpr auto kArrivalHold = 4000ms;
constexpr auto kArrivalHighlight = 7000ms;
constexpr int kFollowScrollMs = 480;
constexpr double kFollowAlignment = 0.08;

} // namespace

// Can be called for every view that is built: the flags let one arrival through at a time and none
// after it has succeeded. During a search, or while the section is not among the visible ones, it
// returns without marking anything, so a later view can still start it.
void ConfessionReaderState::_scheduleArrival(const ConfessionReaderView &view)
{
    if (m_arrivalDone || m_arrivalScheduled || !m_actionState.activeSectionId || !m_actionState.query.trimmed().isEmpty())
        return;
    const QString active = *m_actionState.activeSectionId;
    if (std::none_of(view.visibleSections.begin(), view.visibleSections.end(), [&](const ConfessionSection &s) { return s.id == active; }))
        return;
    m_arrivalScheduled = true;
    // The callback shares ownership of the flag, so it can still read it after this object is
    // gone. The check must come before any member is used.
    std::shared_ptr<bool> alive = m_alive;
    FrameScheduler::instance().postFrame(this, [this, alive] {
        if (!*alive)
            return;
        // Cleared before the attempts start, so that a later view can schedule again if they run
        // out.
        m_arrivalScheduled = false;
        _autoScrollToActive(0);
    });
    m_scroll->update();
}

// Looks for the section's laid-out anchor and, if there is none yet, tries again on a later frame.
// Giving up leaves m_arrivalDone false.
void ConfessionReaderState::_autoScrollToActive(int attempt)
{
    if (m_arrivalDone || !m_actionState.activeSectionId || !*m_alive)
        return;
    const QString active = *m_actionState.activeSectionId;
    const auto key = m_anchorKeys.find(active);
    if (key != m_anchorKeys.end() && m_scroll->anchorOffset(key->second)) {
        // Set before the rebuild below, so that a _scheduleArrival() during it returns at once
        // instead of starting a second arrival.
        m_arrivalDone = true;
        // The hold begins before the animation, so a change of the page's extent while it is still
        // scrolling is already followed.
        _holdArrival(active);
        if (const std::optional<double> target = _seatOffset(active))
            m_scroll->animateTo(*target, kArrivalScrollMs, Curves::easeInOut());
        rebuild();
        return;
    }
    if (attempt >= kArrivalTries)
        return;
    // Only the second attempt jumps: the first gives the normal layout a chance, and the later
    // ones wait for the part built around the estimate. A section that is not found passes index
    // -1.
    if (attempt == 1 && m_document) {
        // Jump to where the section should lie, so the list builds that part of the page.
        const QList<ConfessionSection> sections = m_document->sections();
        const auto found = std::find_if(sections.begin(), sections.end(), [&](const ConfessionSection &s) { return s.id == active; });
        const int index = found == sections.end() ? -1 : int(found - sections.begin());
        if (const std::optional<double> estimate = confessionArrivalEstimate(index, int(sections.size()), m_scroll->maxScrollExtent()))
            m_scroll->jumpTo(*estimate);
    }
    std::shared_ptr<bool> alive = m_alive;
    FrameScheduler::instance().postAnimationFrame(this, m_ticker, [this, alive, attempt] {
        if (*alive)
            _autoScrollToActive(attempt + 1);
    });
    m_scroll->update();
}

// Gives nothing while the section has no anchor, the page has no width yet or the anchor has no
// offset. Callers then leave the scroll position alone.
std::optional<double> ConfessionReaderState::_seatOffset(const QString &sectionId) const
{
    const auto key = m_anchorKeys.find(sectionId);
    if (key == m_anchorKeys.end() || m_scroll->layoutWidth() <= 0)
        return std::nullopt;
    const std::optional<double> top = m_scroll->anchorOffset(key->second);
    if (!top)
        return std::nullopt;
    return confessionSeatOffset(*top, m_scroll->viewportHeight(), {m_scroll->minScrollExtent(), m_scroll->maxScrollExtent()});
}

void ConfessionReaderState::_holdArrival(const QString &sectionId)
{
    if (m_arrivalHoldTimer)
        m_scheduler.cancel(*m_arrivalHoldTimer);
    m_heldArrivalSectionId = sectionId;
    // Remembered so that a metrics report with the same extent is ignored by _onPageMetrics().
    m_arrivalExtent = m_scroll->maxScrollExtent();
    std::shared_ptr<bool> alive = m_alive;
    m_arrivalHoldTimer = m_scheduler.schedule(kArrivalHold, [this, alive] {
        if (!*alive)
            return;
        // Forgotten first, so that _releaseArrival() does not cancel the timer that has just
        // fired.
        m_arrivalHoldTimer.reset();
        _releaseArrival();
    });
}

// Keeps the held section in its seat as the page grows or shrinks. If the sections above turn out
// 200 px taller, the section's offset rises by as much, and the page jumps after it.
void ConfessionReaderState::_onPageMetrics()
{
    if (!m_heldArrivalSectionId)
        return;
    const double extent = m_scroll->maxScrollExtent();
    if (m_arrivalExtent && *m_arrivalExtent == extent)
        return;
    m_arrivalExtent = extent;
    // The reader has moved on to another section, so pulling the page back to the old one would be
    // wrong.
    if (m_actionState.activeSectionId != m_heldArrivalSectionId) {
        _releaseArrival();
        return;
    }
    // Seated once the layout that changed the extents is over.
    std::shared_ptr<bool> alive = m_alive;
    FrameScheduler::instance().runOrDefer(this, [this, alive] {
        // The hold is tested again, because it may have ended between the report and this deferred
        // run.
        if (!*alive || !m_heldArrivalSectionId)
            return;
        const std::optional<double> target = _seatOffset(*m_heldArrivalSectionId);
        if (target && confessionPlaceNeedsReseat(m_scroll->pixels(), *target)) {
            ++m_arrivalReseats;
            m_scroll->jumpTo(*target);
        }
    });
}

// Ends the hold whether the time ran out, the active section changed or another caller asks; with
// nothing held it merely resets empty values.
void ConfessionReaderState::_releaseArrival()
{
    if (m_arrivalHoldTimer)
        m_scheduler.cancel(*m_arrivalHoldTimer);
    m_arrivalHoldTimer.reset();
    m_heldArrivalSectionId.reset();
    m_arrivalExtent.reset();
}

void ConfessionReaderState::_startArrivalHighlightTimer()
{
    if (m_arrivalHighlight.isEmpty())
        return;
    std::shared_ptr<bool> alive = m_alive;
    m_arrivalHighlightTimer = m_scheduler.schedule(kArrivalHighlight, [this, alive] {
        if (!*alive)
            return;
        m_arrivalHighlightTimer.reset();
        _clearArrivalHighlight();
    });
}

// Serves both the timer and earlier calls. The rebuild happens only if there was a highlight to
// remove, so repeated calls cost nothing.
void ConfessionReaderState::_clearArrivalHighlight()
{
    if (m_arrivalHighlightTimer)
        m_scheduler.cancel(*m_arrivalHighlightTimer);
    m_arrivalHighlightTimer.reset();
    if (!*m_alive || m_arrivalHighlight.isEmpty())
        return;
    m_arrivalHighlight.clear();
    rebuild();
}

void ConfessionReaderState::_followNarration()
{
    const std::optional<QString> section = m_actions->_followNarratedSection(document());
    if (!section)
        return;
    std::shared_ptr<bool> alive = m_alive;
    const QString id = *section;
    // The anchor is looked up inside the callback, when the frame is there, and not now. Unlike an
    // arrival there is no second try: a section without an anchor is simply not followed.
    FrameScheduler::instance().postFrame(this, [this, alive, id] {
        if (!*alive)
            return;
        const auto key = m_anchorKeys.find(id);
        if (key == m_anchorKeys.end())
            return;
        if (const std::optional<double> target = m_scroll->revealOffset(key->second, kFollowAlignment))
            m_scroll->animateTo(*target, kFollowScrollMs, Curves::easeOutCubic());
    });
    m_scroll->update();
}
