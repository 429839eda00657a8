// The first-run coachmark over Genesis 1:1: due until the device has seen it, shown once
// the first verse is laid out between the header and a little past half the height
// (scrolled there first when it is not), following the verse as the window changes, and
// put away for good at the first word or verse interaction, a click on its card or Esc.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/bible_coachmark_flag.h"
#include "features/bible/domain/reading_surface/coachmark_spotlight.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_word_verse_coachmark.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reader_scroll_view.h"

#include <algorithm>

namespace {

constexpr int kMaxCoachmarkRetries = 12;
constexpr double kHoleGrowth = 4.0;
constexpr double kCeilingWithoutSection = 56.0;
// How far, in pixels, the spot's bottom edge is moved down looking for the end of a line.
constexpr int kMaxLineProbe = 96;

} // namespace

void BibleScreenState::loadCoachmarkFlag()
{
    if (!BibleCoachmarkFlag::isSeen(*m_deps.prefs)) {
        updateState([this] { m_coachmarkDue = true; });
    }
}

BibleWordVerseCoachmark *BibleScreenState::coachmark() const
{
    return m_coachmark.data();
}

void BibleScreenState::tickCoachmark(const QString &bookId, int chapter, std::optional<int> verse)
{
    if (!m_coachmark) {
        if (m_coachmarkDue && !m_coachmarkPending && bookId == QLatin1String("genesis") && chapter == 1 && !verse) {
            m_coachmarkPending = true;
            // A frame later than the build's own scrolls (a saved offset put back), so
            // that the spot is measured where the list comes to rest.
            scheduleAfterFrame([this] { scheduleAfterFrame([this] { measureAndShowCoachmark(); }); });
        }
        return;
    }
    if (coachmarkInteractionStarted()) {
        scheduleAfterFrame([this] { dismissCoachmark(); });
    } else {
        scheduleAfterFrame([this] { remeasureCoachmarkHole(); });
    }
}

bool BibleScreenState::coachmarkInteractionStarted() const
{
    return hasActiveWordSelection() || m_sourcesSheetOpen || isWordStudySurfaceOpen();
}

AnchorKey BibleScreenState::coachAnchorKey(int verse) const
{
    const auto key = m_verseAnchorKeys.constFind(qMakePair(1, verse));
    return m_routeVerse == verse ? m_targetVerseKey : (key == m_verseAnchorKeys.constEnd() ? AnchorKey() : *key);
}

std::optional<double> BibleScreenState::coachAnchorTop(int verse) const
{
    if (!m_list) {
        return std::nullopt;
    }
    const AnchorKey anchor = coachAnchorKey(verse);
    if (!anchor.isMounted() || anchor.view() != m_list) {
        return std::nullopt;
    }
    const std::optional<double> offset = m_list->anchorOffset(anchor);
    if (!offset) {
        return std::nullopt;
    }
    // In the screen's coordinates.
    return *offset - m_list->pixels() + m_list->mapTo(&m_screen, QPoint(0, 0)).y();
}

double BibleScreenState::coachCeiling() const
{
    if (m_list && m_list->isVisible()) {
        return m_list->mapTo(&m_screen, QPoint(0, 0)).y();
    }
    return kCeilingWithoutSection;
}

std::optional<QRectF> BibleScreenState::coachVerseRun() const
{
    // Verse 1's words as the flow laid them out, after its anchor (which has no size).
    const QString verseId = buildVerseInteractionId(QStringLiteral("genesis"), 1, 1);
    const VisibleVerseSelectionScope *scope = m_wordStudy->selection().verseScope(verseId);
    if (!scope) {
        return std::nullopt;
    }
    QList<QRectF> children{QRectF()};
    const QPoint screenOrigin = m_screen.mapToGlobal(QPoint(0, 0));
    for (int token = 0; token < scope->tokens.size(); ++token) {
        if (const std::optional<QRectF> rect = m_wordStudy->registry().wordTokenGlobalRect(verseId, token)) {
            children.append(rect->translated(-QPointF(screenOrigin)));
        }
    }
    return verseRunRect(children, -1, 0);
}

std::optional<QRectF> BibleScreenState::coachNumeralRect() const
{
    const AnchorKey first = coachAnchorKey(1);
    const double listTop = m_list->mapTo(&m_screen, QPoint(0, 0)).y();
    for (const RowSlot &slot : m_list->builtRows()) {
        auto *prose = dynamic_cast<const ProseBlockRow *>(slot.row);
        if (!prose || prose->numeralRect().isEmpty()) {
            continue;
        }
        const QList<RowAnchor> anchors = prose->anchors();
        if (std::any_of(anchors.begin(), anchors.end(), [&](const RowAnchor &anchor) { return anchor.key == first; })) {
            return prose->numeralRect().translated(prose->contentRect().topLeft() + QPointF(0, slot.top + listTop));
        }
    }
    return std::nullopt;
}

QRectF BibleScreenState::coachWholeLines(const QRectF &run) const
{
    // In the list's scroll coordinates, where lines are found.
    const double toPixels = m_list->pixels() - m_list->mapTo(&m_screen, QPoint(0, 0)).y();
    double top = run.top() + toPixels;
    double bottom = run.bottom() + toPixels;
    if (const std::optional<double> line = m_list->lineTopAt(top)) {
        top = std::min(top, *line);
    }
    // The bottom edge moves down to where the line it stands in ends.
    if (const std::optional<double> line = m_list->lineTopAt(bottom - 0.5)) {
        for (int step = 0; step < kMaxLineProbe && m_list->lineTopAt(bottom) == line; ++step) {
            bottom += 1.0;
        }
    }
    return QRectF(run.left(), top - toPixels, run.width(), bottom - top);
}

std::optional<QRectF> BibleScreenState::coachmarkHoleRect(double ceiling) const
{
    const std::optional<double> top = coachAnchorTop(1);
    if (!top) {
        return std::nullopt;
    }
    const QRect column(m_list->mapTo(&m_screen, QPoint(0, 0)), m_list->size());
    QRectF run;
    if (const std::optional<QRectF> words = coachVerseRun()) {
        // Widened to the whole text column.
        run = QRectF(column.left() + 12.0, words->top(), column.width() - 24.0, words->height());
    } else {
        // No words measured: the spot runs from verse 1's line to verse 2's.
        std::optional<double> bottom = coachAnchorTop(2);
        if (!bottom || *bottom <= *top) {
            bottom = *top + 2 * m_deps.reading->fontSize() * 1.6;
        }
        run = QRectF(column.left() + 12.0, *top, column.width() - 24.0, *bottom - *top);
    }
    // In prose the chapter's numeral stands beside verse 1, two lines high; the spot takes
    // in the numeral and the whole of every line the verse stands on, so that no line is
    // cut through.
    if (const std::optional<QRectF> numeral = coachNumeralRect()) {
        run.setTop(std::min(run.top(), numeral->top()));
        run.setBottom(std::max(run.bottom(), numeral->bottom()));
    }
    run = coachWholeLines(run);
    return coachmarkSpotlightRect(run.adjusted(-kHoleGrowth, 0, kHoleGrowth, 0), m_screen.size(), ceiling);
}

bool BibleScreenState::scrollCoachAnchorIntoView(double ceiling)
{
    const std::optional<double> top = coachAnchorTop(1);
    if (top && coachmarkAnchorPlaced(*top, ceiling, m_screen.height())) {
        return false;
    }
    if (!top || !m_list) {
        return false;
    }
    m_list->jumpTo(std::clamp(m_list->pixels() + *top - ceiling, m_list->minScrollExtent(), std::max(0.0, m_list->maxScrollExtent())));
    return true;
}

void BibleScreenState::measureAndShowCoachmark()
{
    m_coachmarkPending = false;
    if (!mounted() || m_coachmark || !m_coachmarkDue) {
        return;
    }
    if (!coachAnchorTop(1)) {
        // A later build ticks again.
        return;
    }
    const double ceiling = coachCeiling();
    if (scrollCoachAnchorIntoView(ceiling)) {
        retryCoachmark();
        return;
    }
    const std::optional<QRectF> hole = coachmarkHoleRect(ceiling);
    if (!hole) {
        retryCoachmark();
        return;
    }
    m_coachmark = new BibleWordVerseCoachmark(&m_screen, m_deps.ticker);
    // A click on its card puts it away for good, as Esc does (closeOnEscape).
    QObject::connect(m_coachmark.data(), &BibleWordVerseCoachmark::dismissRequested, &m_screen, [this] { dismissCoachmark(); });
    m_coachmark->setSpot(*hole);
    m_coachmark->holdList(m_list);
    m_coachmark->show();
    m_coachmark->raise();
    m_coachmarkDue = false;
}

void BibleScreenState::retryCoachmark()
{
    if (m_coachmarkRetries++ >= kMaxCoachmarkRetries) {
        // Given up for this visit; nothing is stored, so a later one tries again.
        m_coachmarkDue = false;
        return;
    }
    m_coachmarkPending = true;
    scheduleRetryFrame([this] { measureAndShowCoachmark(); });
}

void BibleScreenState::remeasureCoachmarkHole()
{
    if (!mounted() || !m_coachmark) {
        return;
    }
    m_coachmark->setGeometry(m_screen.rect());
    if (const std::optional<QRectF> hole = coachmarkHoleRect(coachCeiling()); hole && *hole != m_coachmark->spot()) {
        m_coachmark->setSpot(*hole);
    }
}

void BibleScreenState::dismissCoachmark()
{
    removeCoachmark();
    m_coachmarkDue = false;
    BibleCoachmarkFlag::markSeen(*m_deps.prefs);
}

void BibleScreenState::removeCoachmark()
{
    if (m_coachmark) {
        m_coachmark->hide();
        m_coachmark->deleteLater();
        m_coachmark.clear();
    }
}
