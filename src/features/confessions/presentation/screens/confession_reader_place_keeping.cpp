// Remembering where the reader of a pinned creed tab is: the page's own scroll view is
// watched, a scroll is measured at most every 120 ms and once more at its end, and the
// place is handed to the store, which writes it a little later.

#include "features/confessions/presentation/screens/confession_reader_screen.h"

#include "features/confessions/application/confession_reading_places.h"
#include "shared/widgets/reader_scroll_view.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kRememberThrottle = 120ms;

} // namespace

void ConfessionReaderState::_watchingScroll()
{
    // Only this view's own signals: a rail or a scroller inside the page has its own view.
    connect(m_scroll, &ReaderScrollView::extentsChanged, this, [this] {
        _onPageMetrics();
        _onPlaceMetrics();
    });
    connect(m_scroll, &ReaderScrollView::pixelsChanged, this, [this] {
        // A correction of the offset by a relayout is no scroll: only moves under way count.
        const std::optional<ScrollCause> cause = m_scroll->activeCause();
        if (!cause)
            return;
        if (isUserScrollCause(*cause)) {
            m_actions->_noteUserSectionScroll();
            _releaseArrival();
        }
        _notePlaceScroll(false);
    });
    connect(m_scroll, &ReaderScrollView::scrollEnded, this, [this] { _notePlaceScroll(true); });
}

void ConfessionReaderState::_notePlaceScroll(bool ended)
{
    if (!_keepsPlace() || m_place.jumping)
        return;
    if (ended) {
        if (m_place.rememberTimer)
            m_place.scheduler.cancel(*m_place.rememberTimer);
        m_place.rememberTimer.reset();
        _rememberPlace();
        return;
    }
    // Any scrolling ends the hold of a restored place.
    _releasePlace();
    if (m_place.rememberTimer)
        return;
    std::shared_ptr<bool> alive = m_alive;
    m_place.rememberTimer = m_place.scheduler.schedule(kRememberThrottle, [this, alive] {
        if (!*alive)
            return;
        m_place.rememberTimer.reset();
        _rememberPlace();
    });
}

void ConfessionReaderState::_rememberPlace()
{
    if (!*m_alive || !m_place.settled || m_place.pendingPlace || !m_place.places || !m_actionState.query.trimmed().isEmpty())
        return;
    if (std::optional<ConfessionReadingPlace> place = _measurePlace())
        m_place.places->remember(m_request.documentId, std::move(*place));
}

std::optional<ConfessionReadingPlace> ConfessionReaderState::_measurePlace()
{
    if (!m_document || !m_scroll || m_scroll->layoutWidth() <= 0)
        return std::nullopt;
    ++m_placeMeasures;
    const double pixels = m_scroll->pixels();
    const QList<RowSlot> rows = m_scroll->builtRows();
    // Every section in reading order, whatever the page shows now.
    QList<QString> ids;
    for (const ConfessionChapter &chapter : m_document->chapters) {
        for (const ConfessionSection &section : chapter.sections)
            ids.push_back(section.id);
    }
    const ConfessionPlaceMeasure measure = measureConfessionPlace(
        ids, [this, &rows](const QString &id) { return _sectionSpanIn(rows, id); }, pixels);
    ConfessionReadingPlace place;
    place.full = m_viewMode == ConfessionViewMode::fullText;
    place.chapter = m_actionState.chapter;
    place.modern = m_modern;
    place.active = m_actionState.activeSectionId;
    place.anchor = measure.anchor;
    place.fraction = measure.fraction;
    place.past = measure.past;
    place.pixels = pixels;
    return place;
}
