// The chapter bar (previous and next chapter across books, listen, insights) and
// scrolling to a verse of the loaded chapter.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"

#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/navigation/chapter_line.h"
#include "features/bible/domain/reading_surface/reader_screen_metrics.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/lexicon/domain/book_term_scan.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/widgets/reader_scroll_view.h"

namespace {

// An exception from the index lookup or from the step itself becomes nullopt, so the caller treats
// it like a missing neighbour and leaves that button without a callback.
std::optional<ChapterStep> chapterStep(
    const BibleTextSource &text, const QString &translationId, const QString &bookId, int chapter, ChapterStep::Direction direction)
{
    try {
        return ChapterStep::from(text.getBibleIndex(translationId), bookId, chapter, direction);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

// The steps start from the shown chapter, not the requested one: with chapter 3 requested and
// chapter 5 on display, previous leads to 4 and next to 6. The callbacks hold copies of these
// values, so the bar has to be given new ones when the shown chapter changes.
void BibleScreenState::buildChapterNavigation(
    const QString &requestedBookId, int requestedChapter, const QString &shownBookId, int shownChapter, const QString &translationId)
{
    const std::optional<ChapterStep> previous
        = chapterStep(*m_deps.text, translationId, shownBookId, shownChapter, ChapterStep::Direction::Back);
    const std::optional<ChapterStep> next
        = chapterStep(*m_deps.text, translationId, shownBookId, shownChapter, ChapterStep::Direction::Forward);

    BibleReaderControls controls;
    controls.translationId = translationId;
    controls.bookId = shownBookId;
    controls.previousLabel = readerPreviousLabel(previous);
    controls.nextLabel = readerNextLabel(next);
    // The callbacks are kept by the bar and by two members, so each checks this guarded pointer
    // before it touches the state.
    QPointer<BibleScreenState> self(this);
    if (previous) {
        controls.previous = [self, step = *previous, translationId] {
            if (self) {
                self->m_deps.telemetry->action(QStringLiteral("chapter_prev"));
                self->goToPlace(step.bookId, step.chapter, translationId);
            }
        };
    }
    if (next) {
        controls.next = [self, step = *next, translationId] {
            if (self) {
                self->m_deps.telemetry->action(QStringLiteral("chapter_next"));
                self->goToPlace(step.bookId, step.chapter, translationId);
            }
        };
    }
    if (continuousDisplayChapter()) {
        controls.listen = [self, shownBookId, shownChapter, translationId] {
            if (self) {
                // The chapter read on to becomes the one asked for; no jump.
                if (shownBookId != self->m_requestedBookId || shownChapter != self->m_requestedChapter) {
                    self->m_snapToTop = true;
                    self->goQuietly(bibleChapterLocation(shownBookId, shownChapter, translationId));
                } else {
                    self->goToPlace(shownBookId, shownChapter, translationId);
                }
                self->m_deps.listen->setListening(true);
            }
        };
    }
    if (BookTermScan::hasCorpus(shownBookId)) {
        controls.insights = [self, shownBookId, shownChapter](std::optional<QRectF> origin) {
            if (!self) {
                return;
            }
            self->m_deps.telemetry->action(QStringLiteral("insights"));
            if (self->useInspectorPanel()) {
                self->m_desktopInspector->showInsights(shownBookId, shownChapter);
                return;
            }
            // Without the inspector panel the insights open as a route. The origin rectangle goes
            // along with it, or an invalid QVariant when there is none.
            self->m_deps.router->push(insightsLocation(shownBookId, shownChapter), origin ? QVariant(*origin) : QVariant());
        };
    }
    Q_UNUSED(requestedBookId);
    Q_UNUSED(requestedChapter);
    // Both copies have to be taken before the controls are moved into the bar below. They are
    // empty when there is no step in that direction.
    m_previousChapter = controls.previous;
    m_nextChapter = controls.next;
    m_controlBar->setControls(std::move(controls));
    refreshListenOffer(translationId);
}

// Asking for the chapter already requested changes no route and only scrolls to its first verse.
// Otherwise the snap flag is set first, so that it already stands when the router acts.
void BibleScreenState::goToPlace(const QString &bookId, int chapter, const QString &translationId)
{
    if (bookId == m_requestedBookId && chapter == m_requestedChapter) {
        scrollWindowToVerse(chapter, 1);
        return;
    }
    m_snapToTop = true;
    m_deps.router->go(bibleChapterLocation(bookId, chapter, translationId));
}

// A verse whose row is built is revealed exactly. For another one the list jumps to an estimate,
// which lets it build rows near there, and the search runs again in a later frame. Attempts 0 to 5
// may jump; attempt 6 only looks.
void BibleScreenState::scrollWindowToVerse(int chapter, int verse, int attempt)
{
    if (!mounted()) {
        return;
    }
    // Retries belong to the same request, so the pin is set once. A verse of 0 or less is pinned
    // as verse 1.
    if (attempt == 0) {
        pinTopVerse(chapter, verse <= 0 ? 1 : verse);
    }
    // Offset 0 is the start of the requested chapter, so its first verse needs no anchor. Verse 1
    // of another chapter goes through the anchor lookup.
    if (chapter == m_requestedChapter && verse <= 1) {
        m_list->jumpTo(0.0);
        settleWindowScroll();
        return;
    }
    const auto key = m_verseAnchorKeys.constFind(qMakePair(chapter, verse));
    if (key != m_verseAnchorKeys.constEnd() && key->isMounted() && key->view() == m_list) {
        if (const std::optional<double> offset = m_list->revealOffset(*key, 0.0)) {
            m_list->jumpTo(*offset);
        }
        settleWindowScroll();
        return;
    }
    if (attempt < 6 && jumpTowardVerse(chapter, verse)) {
        scheduleRetryFrame([this, chapter, verse, attempt] { scrollWindowToVerse(chapter, verse, attempt + 1); });
    }
}

// Returns true only when the list moved. A false result ends the retries, since another look at
// the same position would find the same rows.
bool BibleScreenState::jumpTowardVerse(int chapter, int verse)
{
    const std::optional<double> estimate = estimatedAudioFollowOffset(chapter, verse);
    if (!estimate) {
        return false;
    }
    // The verse is aimed 30% down the viewport: an estimate of 5000 with a viewport of 800 gives
    // 4760. The clamp keeps the target within the list's extents.
    const double target = std::clamp(*estimate - 0.3 * m_list->viewportHeight(), m_list->minScrollExtent(), m_list->maxScrollExtent());
    if (std::abs(target - m_list->pixels()) < 8.0) {
        return false;
    }
    m_list->jumpTo(target);
    return true;
}

// The work waits until after the frame, so that it reads the position the jump has led to.
void BibleScreenState::settleWindowScroll()
{
    scheduleAfterFrame([this] {
        saveScrollLocation();
        restTopVersePin();
        refreshTopVerse();
    });
}
