// Where the reader's later concerns attach: translation switching, the landing flash and
// the coachmark, reader tabs, top-verse tracking, the continuous window, audio follow,
// press feedback, word study and its inspector. Each answers here what a reader without
// that concern answers, so the spine reads as it will with all of them in place.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"

#include "constants/bible_translations.h"
#include "features/bible/domain/reading_surface/continuous_window.h"
#include "features/bible/presentation/bible_passage_copy.h"
#include "features/bible/presentation/bible_passage_share.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/marks/verse_mark_picker.h"
#include "services/bible/translation_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/verse_text/mark_placement.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Passes the reader's requests on to the objects that hold word study, verse marks and the
// inspector, and adds what needs the screen's own state. The larger steps are gathering the
// chapters whose word study data is fetched ahead and choosing which mark the mark picker edits.
// The verse sources overload here only packs its tab into options, so that opening runs through
// the same path as the others. Sharing starts a task that nobody waits for.
void BibleScreenState::clearWordInteractionsAndSelections(WordInteractionState::OpenStudy study)
{
    m_wordStudy->clearWordInteractionsAndSelections(study);
}

// Answers false while there is no word study object, so it may be asked before one exists.
bool BibleScreenState::hasActiveWordSelection() const
{
    return m_wordStudy && m_wordStudy->selection().hasActiveWordSelection();
}

void BibleScreenState::recordChapterVerseCount(const QString &bookId, int chapter, int count)
{
    m_marks->recordChapterVerseCount(bookId, chapter, count);
}

void BibleScreenState::prefetchWindowWordStudyData(int chapter, const QString &bookId, const QString &translationId)
{
    // The loaded chapter, then the chapters of the continuous window around the reading
    // position (kContinuousWordStudyChapters) and any other whose rows are built.
    QList<PrefetchChapter> window;
    // The loaded chapter joins only when its future is ready and carries a value; otherwise the
    // window is made of the continuous segments alone.
    if (m_chapterFuture && m_chapterFuture->isReady() && m_chapterFuture->state()->value) {
        window.append(PrefetchChapter{bookId, chapter, *m_chapterFuture->state()->value});
    }
    // The reading position is the line shown in the continuous window, else the requested chapter,
    // else the chapter passed in.
    const int reading = m_continuousDisplayLine.value_or(m_requestedChapter.value_or(chapter));
    auto [first, last] = continuousMountedLines();
    first = std::min(first, reading - kContinuousWordStudyChapters);
    last = std::max(last, reading + kContinuousWordStudyChapters);
    for (const QList<ContinuousSegment> *segments : {&m_continuousAbove, &m_continuousBelow}) {
        for (const ContinuousSegment &segment : *segments) {
            if (segment.line >= first && segment.line <= last) {
                window.append(PrefetchChapter{segment.place.book.id, segment.place.chapter, segment.verses});
            }
        }
    }
    // An empty window is not handed on, so the prefetch never receives a request without chapters.
    if (!window.isEmpty()) {
        m_wordStudy->prefetch().prefetchWindow(translationId, window);
    }
}

void BibleScreenState::syncDesktopInspectorWithLayout()
{
    // A changed fold has already scheduled the sources to be closed and opened again after this
    // frame. Syncing the inspector now would work on a view about to be replaced.
    if (carrySourcesAcrossFold()) {
        return;
    }
    if (m_desktopInspector) {
        m_desktopInspector->syncWithLayout();
        m_desktopInspector->refreshKey();
    }
}

bool BibleScreenState::useInspectorPanel() const
{
    return useDesktopShell(&m_screen);
}

bool BibleScreenState::isPinchInProgress() const
{
    return ReaderPinchSignal::instance().multiTouchActive();
}

void BibleScreenState::openVerseSourcesSheet(
    const QString &bookId, int chapter, const QString &translationId, int verse, const std::optional<QString> &tab)
{
    VerseSourcesOptions options;
    options.initialTab = tab;
    openVerseSourcesSheet(bookId, chapter, translationId, verse, options);
}

void BibleScreenState::openVerseMarkPicker(
    const QString &bookId, const QString &bookName, int chapter, const QString &translationId, int verse)
{
    VerseMarkPickerInputs inputs;
    inputs.bookId = bookId;
    inputs.bookName = bookName;
    inputs.chapter = chapter;
    inputs.firstVerse = verse;
    inputs.translationId = translationId;
    const std::optional<QString> selected = m_marks->selectedMarkId();
    std::optional<Markup> selectedMark;
    // Only the id is filled in: this mark serves to tell the lookup which mark is selected, not to
    // carry its content.
    if (selected) {
        selectedMark = Markup();
        selectedMark->id = *selected;
    }
    inputs.mark = m_marks->markToEditForVerse(bookId, chapter, selectedMark, verse);
    // The selected mark may belong to another verse. A result without a selection, or whose
    // selection leaves this verse out, is dropped and the lookup runs again with no preference.
    // With a mark on verses 3 to 5 selected, opening the picker on verse 8 takes this second
    // lookup.
    if (inputs.mark && !(inputs.mark->selection && includesVerse(*inputs.mark->selection, verse))) {
        inputs.mark = m_marks->markToEditForVerse(bookId, chapter, std::nullopt, verse);
    }
    // Until the verse sheet has its mark page, the page is a sheet of its own in the reader's frame.
    auto *body = new QWidget;
    BibleInspectorSurfaceFrame::Options frame;
    frame.hugContent = true;
    BibleInspectorSurfaceFrame::install(body, frame, new VerseMarkPicker(inputs));
    SheetHost::open(&m_screen, body, SheetHost::defaultOptions());
}

void BibleScreenState::shareVerse(const QString &bookId, const QString &bookName, int chapter, const QString &translationId, int verse)
{
    // The screen is passed as a guarded pointer because the composer's task can outlast this call.
    fireAndForget(openVerseShareComposer(
                      QPointer<QWidget>(&m_screen), *m_deps.text, *m_deps.headings, bookName, bookId, chapter, translationId, verse),
        QStringLiteral("BibleScreen"));
}
