#include "features/bible/presentation/screens/coachmark/bible_screen_coachmark.h"

#include "features/bible/application/bible_coachmark_flag.h"
#include "features/bible/domain/reading_surface/coachmark_spotlight.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/coachmark/bible_screen_coachmark_host.h"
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

BibleScreenCoachmark::BibleScreenCoachmark(BibleScreenCoachmarkHost &reader)
    : m_reader(reader)
{ }

BibleWordVerseCoachmark *BibleScreenCoachmark::view() const
{
    return m_coachmark.data();
}

void BibleScreenCoachmark::loadFlag()
{
    if (!BibleCoachmarkFlag::isSeen(*m_reader.deps().prefs)) {
        m_reader.updateState([this] { m_due = true; });
    }
}

void BibleScreenCoachmark::tick(const QString &bookId, int chapter, std::optional<int> verse)
{
    if (!m_coachmark) {
        if (m_due && !m_pending && bookId == QLatin1String("genesis") && chapter == 1 && !verse) {
            m_pending = true;
            // A frame later than the build's own scrolls (a saved offset put back), so
            // that the spot is measured where the list comes to rest.
            m_reader.scheduleAfterFrame([this] { m_reader.scheduleAfterFrame([this] { measureAndShow(); }); });
        }
        return;
    }
    if (interactionStarted()) {
        m_reader.scheduleAfterFrame([this] { dismiss(); });
    } else {
        m_reader.scheduleAfterFrame([this] { remeasureHole(); });
    }
}

bool BibleScreenCoachmark::interactionStarted() const
{
    return m_reader.hasActiveWordSelection() || m_reader.sourcesSheetOpen() || m_reader.isWordStudySurfaceOpen();
}

AnchorKey BibleScreenCoachmark::anchorKey(int verse) const
{
    return m_reader.routeVerse() == verse ? m_reader.targetVerseKey() : m_reader.builtVerseAnchorKey(1, verse);
}

std::optional<double> BibleScreenCoachmark::anchorTop(int verse) const
{
    if (!m_reader.list()) {
        return std::nullopt;
    }
    const AnchorKey anchor = anchorKey(verse);
    if (!anchor.isMounted() || anchor.view() != m_reader.list()) {
        return std::nullopt;
    }
    const std::optional<double> offset = m_reader.list()->anchorOffset(anchor);
    if (!offset) {
        return std::nullopt;
    }
    // In the screen's coordinates.
    return *offset - m_reader.list()->pixels() + m_reader.list()->mapTo(&m_reader.screenWidget(), QPoint(0, 0)).y();
}

double BibleScreenCoachmark::spotCeiling() const
{
    if (m_reader.list() && m_reader.list()->isVisible()) {
        return m_reader.list()->mapTo(&m_reader.screenWidget(), QPoint(0, 0)).y();
    }
    return kCeilingWithoutSection;
}

std::optional<QRectF> BibleScreenCoachmark::verseRun() const
{
    // Verse 1's words as the flow laid them out, after its anchor (which has no size).
    const QString verseId = buildVerseInteractionId(QStringLiteral("genesis"), 1, 1);
    const VisibleVerseSelectionScope *scope = m_reader.wordStudy().selection().verseScope(verseId);
    if (!scope) {
        return std::nullopt;
    }
    QList<QRectF> children{QRectF()};
    const QPoint screenOrigin = m_reader.screenWidget().mapToGlobal(QPoint(0, 0));
    for (int token = 0; token < scope->tokens.size(); ++token) {
        if (const std::optional<QRectF> rect = m_reader.wordStudy().registry().wordTokenGlobalRect(verseId, token)) {
            children.append(rect->translated(-QPointF(screenOrigin)));
        }
    }
    return verseRunRect(children, -1, 0);
}

std::optional<QRectF> BibleScreenCoachmark::numeralRect() const
{
    const AnchorKey first = anchorKey(1);
    const double listTop = m_reader.list()->mapTo(&m_reader.screenWidget(), QPoint(0, 0)).y();
    for (const RowSlot &slot : m_reader.list()->builtRows()) {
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

QRectF BibleScreenCoachmark::wholeLines(const QRectF &run) const
{
    // In the list's scroll coordinates, where lines are found.
    const double toPixels = m_reader.list()->pixels() - m_reader.list()->mapTo(&m_reader.screenWidget(), QPoint(0, 0)).y();
    double top = run.top() + toPixels;
    double bottom = run.bottom() + toPixels;
    if (const std::optional<double> line = m_reader.list()->lineTopAt(top)) {
        top = std::min(top, *line);
    }
    // The bottom edge moves down to where the line it stands in ends.
    if (const std::optional<double> line = m_reader.list()->lineTopAt(bottom - 0.5)) {
        for (int step = 0; step < kMaxLineProbe && m_reader.list()->lineTopAt(bottom) == line; ++step) {
            bottom += 1.0;
        }
    }
    return QRectF(run.left(), top - toPixels, run.width(), bottom - top);
}

std::optional<QRectF> BibleScreenCoachmark::holeRect(double ceiling) const
{
    const std::optional<double> top = anchorTop(1);
    if (!top) {
        return std::nullopt;
    }
    const QRect column(m_reader.list()->mapTo(&m_reader.screenWidget(), QPoint(0, 0)), m_reader.list()->size());
    QRectF run;
    if (const std::optional<QRectF> words = verseRun()) {
        // Widened to the whole text column.
        run = QRectF(column.left() + 12.0, words->top(), column.width() - 24.0, words->height());
    } else {
        // No words measured: the spot runs from verse 1's line to verse 2's.
        std::optional<double> bottom = anchorTop(2);
        if (!bottom || *bottom <= *top) {
            bottom = *top + 2 * m_reader.deps().reading->fontSize() * 1.6;
        }
        run = QRectF(column.left() + 12.0, *top, column.width() - 24.0, *bottom - *top);
    }
    // In prose the chapter's numeral stands beside verse 1, two lines high; the spot takes
    // in the numeral and the whole of every line the verse stands on, so that no line is
    // cut through.
    if (const std::optional<QRectF> numeral = numeralRect()) {
        run.setTop(std::min(run.top(), numeral->top()));
        run.setBottom(std::max(run.bottom(), numeral->bottom()));
    }
    run = wholeLines(run);
    return coachmarkSpotlightRect(run.adjusted(-kHoleGrowth, 0, kHoleGrowth, 0), m_reader.screenWidget().size(), ceiling);
}

bool BibleScreenCoachmark::scrollAnchorIntoView(double ceiling)
{
    const std::optional<double> top = anchorTop(1);
    if (top && coachmarkAnchorPlaced(*top, ceiling, m_reader.screenWidget().height())) {
        return false;
    }
    if (!top || !m_reader.list()) {
        return false;
    }
    m_reader.list()->jumpTo(std::clamp(
        m_reader.list()->pixels() + *top - ceiling, m_reader.list()->minScrollExtent(), std::max(0.0, m_reader.list()->maxScrollExtent())));
    return true;
}

void BibleScreenCoachmark::measureAndShow()
{
    m_pending = false;
    if (!m_reader.mounted() || m_coachmark || !m_due) {
        return;
    }
    if (!anchorTop(1)) {
        // A later build ticks again.
        return;
    }
    const double ceiling = spotCeiling();
    if (scrollAnchorIntoView(ceiling)) {
        retry();
        return;
    }
    const std::optional<QRectF> hole = holeRect(ceiling);
    if (!hole) {
        retry();
        return;
    }
    m_coachmark = new BibleWordVerseCoachmark(&m_reader.screenWidget(), m_reader.deps().ticker);
    // A click on its card puts it away for good, as Esc does (closeOnEscape).
    QObject::connect(m_coachmark.data(), &BibleWordVerseCoachmark::dismissRequested, &m_reader.screenWidget(), [this] { dismiss(); });
    m_coachmark->setSpot(*hole);
    m_coachmark->holdList(m_reader.list());
    m_coachmark->show();
    m_coachmark->raise();
    m_due = false;
}

void BibleScreenCoachmark::retry()
{
    if (m_retries++ >= kMaxCoachmarkRetries) {
        // Given up for this visit; nothing is stored, so a later one tries again.
        m_due = false;
        return;
    }
    m_pending = true;
    m_reader.scheduleRetryFrame([this] { measureAndShow(); });
}

void BibleScreenCoachmark::remeasureHole()
{
    if (!m_reader.mounted() || !m_coachmark) {
        return;
    }
    m_coachmark->setGeometry(m_reader.screenWidget().rect());
    if (const std::optional<QRectF> hole = holeRect(spotCeiling()); hole && *hole != m_coachmark->spot()) {
        m_coachmark->setSpot(*hole);
    }
}

void BibleScreenCoachmark::dismiss()
{
    remove();
    m_due = false;
    BibleCoachmarkFlag::markSeen(*m_reader.deps().prefs);
}

void BibleScreenCoachmark::remove()
{
    if (m_coachmark) {
        m_coachmark->hide();
        m_coachmark->deleteLater();
        m_coachmark.clear();
    }
}
