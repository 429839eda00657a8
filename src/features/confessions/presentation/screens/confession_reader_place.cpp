// Keeping the place of a pinned creed tab: opening on the saved place, restoring it after
// the first build (a few frames at most) and holding it for four seconds while the
// sections above it finish their layout, then letting it go when the view changes.

#include "features/confessions/presentation/screens/confession_reader_screen.h"

#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/application/confession_reading_places.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr int kSeatAttempts = 4;
constexpr auto kPlaceHold = 4000ms;

} // namespace

_ReaderPlaceState::~_ReaderPlaceState()
{
    if (holdTimer)
        scheduler.cancel(*holdTimer);
    if (rememberTimer)
        scheduler.cancel(*rememberTimer);
    // The last place is written now, not 400 ms after the tab has gone.
    if (places)
        places->flush();
}

bool ConfessionReaderState::_keepsPlace() const
{
    return m_request.pinned && !m_request.sectionId;
}

double ConfessionReaderState::_openOnSavedPlace()
{
    if (!_keepsPlace())
        return 0;
    m_place.places = &m_deps.store->places();
    const std::optional<ConfessionReadingPlace> saved = m_place.places->placeFor(m_request.documentId);
    if (!saved) {
        m_place.settled = true;
        return 0;
    }
    m_place.pendingPlace = saved;
    m_viewMode = saved->full ? ConfessionViewMode::fullText : ConfessionViewMode::sections;
    m_actionState.chapter = saved->chapter;
    m_modern = saved->modern;
    m_actionState.activeSectionId = saved->active;
    // The saved place, not a section, is where this page opens.
    m_arrivalDone = true;
    return saved->pixels > 0 ? saved->pixels : 0;
}

void ConfessionReaderState::_placeAfterBuild()
{
    if (!_keepsPlace())
        return;
    std::shared_ptr<bool> alive = m_alive;
    FrameScheduler::instance().postFrame(this, [this, alive] {
        if (!*alive)
            return;
        if (m_place.settled) {
            _releaseIfViewChanged();
            _rememberPlace();
        } else if (m_place.attempts == 0) {
            _seatSavedPlace();
        }
    });
    m_scroll->update();
}

void ConfessionReaderState::_seatSavedPlace()
{
    if (!m_place.pendingPlace || m_place.settled || !*m_alive)
        return;
    ++m_place.attempts;
    const std::optional<double> target = _offsetOf(*m_place.pendingPlace);
    if (!target && m_place.attempts < kSeatAttempts) {
        // The anchor's row is not laid out yet: look again after the next frame.
        std::shared_ptr<bool> alive = m_alive;
        FrameScheduler::instance().postAnimationFrame(this, m_ticker, [this, alive] {
            if (*alive)
                _seatSavedPlace();
        });
        m_scroll->update();
        return;
    }
    m_place.settled = true;
    _reseat(target);
    m_place.lastExtent = m_scroll->maxScrollExtent();
    if (m_place.holdTimer)
        m_place.scheduler.cancel(*m_place.holdTimer);
    std::shared_ptr<bool> alive = m_alive;
    m_place.holdTimer = m_place.scheduler.schedule(kPlaceHold, [this, alive] {
        if (!*alive)
            return;
        m_place.holdTimer.reset();
        _releasePlace();
    });
}

std::optional<ConfessionSectionSpan> confessionSpanInRows(const QList<RowSlot> &rows, double pixels, double top)
{
    // The rows run top to bottom: the first whose end lies below the anchor holds it.
    const auto row = std::upper_bound(
        rows.begin(), rows.end(), top, [pixels](double value, const RowSlot &slot) { return value < pixels + slot.top + slot.height; });
    if (row == rows.end() || top < pixels + row->top - 0.5)
        return std::nullopt;
    const double height = pixels + row->top + row->height - top;
    if (height <= 0)
        return std::nullopt;
    return ConfessionSectionSpan{top, height};
}

std::optional<ConfessionSectionSpan> ConfessionReaderState::_sectionSpan(const QString &sectionId) const
{
    if (!m_scroll || m_scroll->layoutWidth() <= 0)
        return std::nullopt;
    return _sectionSpanIn(m_scroll->builtRows(), sectionId);
}

std::optional<ConfessionSectionSpan> ConfessionReaderState::_sectionSpanIn(const QList<RowSlot> &rows, const QString &sectionId) const
{
    // Only keys already handed out: a section never built has no span.
    const auto key = m_anchorKeys.find(sectionId);
    if (key == m_anchorKeys.end())
        return std::nullopt;
    const std::optional<double> top = m_scroll->anchorOffset(key->second);
    if (!top)
        return std::nullopt;
    // The row that holds the anchor gives the height: from the anchor to the row's end.
    return confessionSpanInRows(rows, m_scroll->pixels(), *top);
}

std::optional<double> ConfessionReaderState::_offsetOf(const ConfessionReadingPlace &place) const
{
    if (!m_scroll || m_scroll->layoutWidth() <= 0)
        return std::nullopt;
    const ConfessionScrollExtents extents{m_scroll->minScrollExtent(), m_scroll->maxScrollExtent()};
    const QList<RowSlot> rows = m_scroll->builtRows();
    return confessionPlaceOffset(
        place, [this, &rows](const QString &id) { return _sectionSpanIn(rows, id); }, extents);
}

void ConfessionReaderState::_reseat(std::optional<double> offset)
{
    if (!offset || !confessionPlaceNeedsReseat(m_scroll->pixels(), *offset))
        return;
    ++m_placeReseats;
    m_place.jumping = true;
    m_scroll->jumpTo(*offset);
    m_place.jumping = false;
}

void ConfessionReaderState::_onPlaceMetrics()
{
    if (!m_place.pendingPlace || !m_place.holdTimer)
        return;
    const double extent = m_scroll->maxScrollExtent();
    if (m_place.lastExtent && *m_place.lastExtent == extent)
        return;
    m_place.lastExtent = extent;
    _releaseIfViewChanged();
    // The extents change inside a layout: the place is measured and moved once it is over,
    // so the jump happens now and not as a later scroll that would end the hold.
    std::shared_ptr<bool> alive = m_alive;
    FrameScheduler::instance().runOrDefer(this, [this, alive] {
        if (*alive && m_place.pendingPlace)
            _reseat(_offsetOf(*m_place.pendingPlace));
    });
}

void ConfessionReaderState::_releaseIfViewChanged()
{
    if (!m_place.pendingPlace)
        return;
    if (confessionPlaceViewChanged(*m_place.pendingPlace, m_viewMode == ConfessionViewMode::fullText, m_actionState.chapter, m_modern,
            m_actionState.activeSectionId))
        _releasePlace();
}

void ConfessionReaderState::_releasePlace()
{
    if (m_place.holdTimer)
        m_place.scheduler.cancel(*m_place.holdTimer);
    m_place.holdTimer.reset();
    m_place.lastExtent.reset();
    m_place.pendingPlace.reset();
}
