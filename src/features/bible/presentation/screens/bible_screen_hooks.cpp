// Where the reader's later concerns attach: translation switching, the landing flash and
// the coachmark, reader tabs, top-verse tracking, the continuous window, audio follow,
// press feedback, word study and its inspector. Each answers here what a reader without
// that concern answers, so the spine reads as it will with all of them in place.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Stands in for the verse sources sheet until word study brings it: the verse it is for.
QWidget *sourcesSheetContent(const QString &bookName, int chapter, int verse)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 24);
    auto *title = new QLabel(QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse), content);
    QFont font = fontPx(17);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    column->addWidget(title);
    return content;
}

QCoro::Task<> awaitSourcesSheet(
    QPointer<BibleScreenState> state, SheetRoute *sheet, quint64 generation, std::function<void(quint64)> closed)
{
    co_await awaitPopup<int>(sheet);
    if (state && state->mounted()) {
        closed(generation);
    }
}

} // namespace

BibleScreenState::Place BibleScreenState::anchorAcrossTranslationSwitch(const Place &place)
{
    return place;
}

void BibleScreenState::armLandingFlash(const std::optional<QString> &, const QString &, int, std::optional<int>)
{ }

void BibleScreenState::playLandingFlash(const QString &, int, std::optional<int>)
{ }

void BibleScreenState::tickCoachmark(const QString &, int, std::optional<int>)
{ }

void BibleScreenState::loadCoachmarkFlag()
{ }

void BibleScreenState::tabAnchored(const QString &, int, std::optional<int>)
{ }

void BibleScreenState::tabSettled()
{ }

void BibleScreenState::resetTopVerse()
{ }

void BibleScreenState::pinTopVerse(int, int)
{ }

void BibleScreenState::restTopVersePin()
{ }

void BibleScreenState::refreshTopVerse()
{ }

std::optional<int> BibleScreenState::headerVerse(int) const
{
    return std::nullopt;
}

void BibleScreenState::resetContinuousWindow()
{ }

void BibleScreenState::onContinuousScrollTick()
{ }

std::optional<QString> BibleScreenState::displayBookId() const
{
    return m_requestedBookId;
}

std::optional<QString> BibleScreenState::parallelTranslationId(const QString &) const
{
    // Parallel rows come with their own concern; until then no second translation shows.
    return std::nullopt;
}

void BibleScreenState::clearWordInteractionsAndSelections()
{ }

void BibleScreenState::resetAudioFollowForChapter()
{
    m_verseAnchorKeys.clear();
}

void BibleScreenState::dropPendingAudioSeekUnlessFor(const QString &, int)
{ }

void BibleScreenState::applyPendingAudioSeek()
{ }

void BibleScreenState::followAudioVerse()
{ }

void BibleScreenState::recordChapterVerseCount(const QString &, int, int)
{ }

void BibleScreenState::prefetchWindowWordStudyData(int, const QString &, const QString &)
{ }

void BibleScreenState::ensureSourcesSelectionAnchored(int, const QString &)
{ }

void BibleScreenState::syncDesktopInspectorWithLayout()
{ }

void BibleScreenState::restoreSpotOnceMounted(const QString &, int, bool)
{ }

bool BibleScreenState::useInspectorPanel() const
{
    return useDesktopShell(&m_screen);
}

bool BibleScreenState::isPinchInProgress() const
{
    return ReaderPinchSignal::instance().multiTouchActive();
}

void BibleScreenState::schedulePressFeedback(int)
{ }

void BibleScreenState::cancelPressFeedback(int)
{ }

void BibleScreenState::dropPressFeedbackForScroll()
{ }

void BibleScreenState::noteUserVerseScroll()
{ }

void BibleScreenState::noteContinuousUserScroll()
{ }

AnchorKey BibleScreenState::verseAnchorKey(const QString &, int chapter, int verse)
{
    // Outside continuous reading a chapter's line position is its own number.
    const QPair<int, int> at(chapter, verse);
    auto found = m_verseAnchorKeys.find(at);
    if (found == m_verseAnchorKeys.end()) {
        found = m_verseAnchorKeys.insert(at, AnchorKey());
    }
    return *found;
}

void BibleScreenState::openVerseSourcesSheet(
    const QString &bookId, int chapter, const QString &translationId, int verse, const std::optional<QString> &)
{
    if (m_sourcesSheetOpen) {
        return;
    }
    QString bookName = bookId;
    if (m_contentPlace && m_contentPlace->book.id == bookId) {
        bookName = m_contentPlace->book.name;
    }
    Q_UNUSED(translationId);
    QWidget *content = sourcesSheetContent(bookName, chapter, verse);
    SheetRoute *sheet = SheetHost::open(&m_screen, content, SheetHost::defaultOptions());
    if (!sheet) {
        return;
    }
    m_sourcesSheet = content;
    m_sourcesSheetOpen = true;
    const quint64 generation = ++m_sourcesSheetGeneration;
    markNeedsBuild();
    fireAndForget(
        awaitSourcesSheet(QPointer<BibleScreenState>(this), sheet, generation, [this](quint64 closed) { sourcesSheetClosed(closed); }),
        QStringLiteral("BibleScreen"));
}

void BibleScreenState::sourcesSheetClosed(quint64 generation)
{
    if (generation != m_sourcesSheetGeneration) {
        return;
    }
    updateState([this] { m_sourcesSheetOpen = false; });
}
