// The word-study sheet of the reader: which surface a word selection opens, the lookup
// behind it and the alignment group it highlights.

#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/persistent_sheet.h"
#include "shared/widgets/reader_scroll_view.h"
#include "theme/color_conversion.h"
#include "utils/curves.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The arguments are taken by value because the coroutine outlives its caller's frame: a reference
// to the selection could dangle once it suspends.
Task<> applyFastAlignment(QPointer<BibleScreenWordStudySheets> self, SharedFuture<WordStudyResult> fast, SelectedWord selection)
{
    std::optional<WordStudyResult> result;
    // A failed lookup is swallowed and leaves the result empty, which below removes the highlight
    // instead of keeping one for another word.
    try {
        result = co_await fast;
    } catch (...) { }
    // The owner may have been destroyed during the wait, so it is checked after the co_await and
    // before any use.
    if (!self) {
        co_return;
    }
    if (result) {
        self->applyWordStudyAlignment(*result, selection);
    } else {
        self->clearActiveAlignmentGroup();
    }
}

// The sheet pointer serves as an identity for onClosed to compare and is not dereferenced here,
// since the sheet may be gone by then. onClosed captures its owner bare, which is why self is
// tested first.
Task<> whenSheetCloses(QPointer<BibleScreenWordStudySheets> self, PersistentSheetController *sheet, SharedFuture<void> closed,
    std::function<void(PersistentSheetController *)> onClosed)
{
    co_await closed;
    if (self) {
        onClosed(sheet);
    }
}

// Without the reader's word actions: the word or phrase and a way to close.
QWidget *minimalWordActions(const SelectedWord &selection, const std::optional<StudyRange> &range, std::function<void()> onClose)
{
    auto *body = new QWidget;
    auto *content = new QWidget;
    BibleInspectorSurfaceFrame::Options frame;
    frame.hugContent = true;
    BibleInspectorSurfaceFrame::install(body, frame, content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    auto *word = new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), std::move(onClose), 36, content);
    QLabel *title = plainLabel(selection.word, 22, toQColor(AppColors::text()), content, 700);
    // The stretch gives the title the free width and keeps the close button, held in the local
    // named word, at the right edge.
    row->addWidget(title, 1);
    row->addWidget(word, 0, Qt::AlignTop);
    column->addLayout(row);
    // A range adds one line, such as "Verses 3–5" for first verse 3 and last verse 5.
    if (range) {
        column->addWidget(plainLabel(
            QStringLiteral("Verses %1–%2").arg(range->firstVerse).arg(range->lastVerse), 13, toQColor(AppColors::textMuted()), content));
    }
    return body;
}

} // namespace

BibleScreenWordStudySheets::BibleScreenWordStudySheets(QWidget &host, WordStudySheetsDeps deps, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_deps(std::move(deps))
{
    // The service and the scheduler are used further down without null checks, so they get
    // defaults here. A later configure() must leave both set.
    if (!m_deps.service) {
        m_deps.service = &WordStudyService::instance();
    }
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
}

BibleScreenWordStudySheets::~BibleScreenWordStudySheets()
{
    m_sheetKey.reset();
    if (PersistentSheetController *sheet = m_sheet.data()) {
        // m_sheet is emptied before close(). QPointers to this object are still set while this
        // destructor body runs, so if the closing is reported at once, the handler from
        // watchClosing() finds no matching sheet and leaves the selection alone.
        m_sheet = nullptr;
        sheet->close();
    }
}

VerseScopeLookup BibleScreenWordStudySheets::scopeLookup() const
{
    // The lookup captures the pointer as it is now: a later setSelection() does not reach it, and
    // the selection must live as long as the lookup is used. Without a selection it finds no
    // scope.
    ReaderWordSelection *selection = m_selection;
    return [selection](const QString &verseId) { return selection ? selection->verseScope(verseId) : nullptr; };
}

LexicalLookups BibleScreenWordStudySheets::lexicalLookups() const
{
    ReaderWordSelection *selection = m_selection;
    return {[selection](const SelectedWord &word) { return selection ? selection->strongForWord(word) : std::nullopt; },
        [selection](const QString &word) { return selection && selection->latinWordHasData(word); }};
}

bool BibleScreenWordStudySheets::isLexicalSelection(const SelectedWord &word) const
{
    // The leading :: picks the free function; without it the name would resolve to this class's
    // own member.
    return ::isLexicalSelection(word, lexicalLookups());
}

bool BibleScreenWordStudySheets::isWordStudySurfaceOpen() const
{
    // A sheet that is already closing does not count as open, so a word picked during its closing
    // is treated as a new opening.
    return (m_sheet && !m_sheet->isClosing()) || (m_deps.panelShowsWordStudy && m_deps.panelShowsWordStudy());
}

std::optional<SelectedWord> BibleScreenWordStudySheets::studiedWord() const
{
    // The key must match as well as the study being alive, because the widget can outlast its turn
    // as the open surface. An empty key matches no word.
    if (!m_study || !isWordStudySurfaceOpen() || m_sheetKey != m_study->selection().id) {
        return std::nullopt;
    }
    return m_study->selection();
}

void BibleScreenWordStudySheets::studiedWordReselected()
{
    if (const std::optional<SelectedWord> studied = studiedWord()) {
        // The study's shared future is used again, so no second lookup starts; if it has already
        // finished, its result is applied. studiedWord() having a value means m_study is set.
        fireAndForget(
            applyFastAlignment(QPointer<BibleScreenWordStudySheets>(this), m_study->lookup().fast, *studied), QStringLiteral("WordStudy"));
    }
}

// Brings the open surface in line with the selection: decide, close what is open, then open what
// was decided in the panel or a sheet. Everything the decision needs from the old surface must be
// read before the closing.
void BibleScreenWordStudySheets::syncWordStudySheetForSelection()
{
    if (!m_selection) {
        return;
    }
    // This stands before the early returns, so the handles are placed even when the surface stays
    // as it is.
    m_selection->placeHandlesAgain();
    const QList<SelectedWord> selections = m_selection->selectedWords();
    if (selections.isEmpty()) {
        clearActiveAlignmentGroup();
        closeWordStudySheet();
        m_lastDecision = WordStudySurfaceDecision();
        return;
    }
    // The decision compares the selection with the key of the open surface, so it has to come
    // before closeWordStudySheet() resets that key.
    const WordStudySurfaceDecision decision
        = decideWordStudySurface(selections, m_sheetKey, isWordStudySurfaceOpen(), scopeLookup(), lexicalLookups());
    m_lastDecision = decision;
    if (decision.kind == WordStudySurfaceDecision::Kind::unchanged) {
        return;
    }
    // Read before the closing below, after which the old surface would no longer count.
    const bool wasOpen = isWordStudySurfaceOpen();
    if (m_deps.closeVerseSources) {
        m_deps.closeVerseSources();
    }
    // The old group goes before new content is built, because a new study's lookup sets a group of
    // its own that a later clear would wipe out.
    clearActiveAlignmentGroup();
    closeWordStudySheet();

    if (decision.kind == WordStudySurfaceDecision::Kind::verseSources) {
        const SelectedWord &first = decision.sorted.first();
        if (m_deps.openVerseSources) {
            m_deps.openVerseSources(first.bookId, first.chapter, first.translationId, first.verse);
        }
        // No sheet or key is stored on this path, so the next sync starts with no word-study
        // surface open.
        return;
    }
    // An opening is counted when none was open before, so going from word to word in an open
    // surface adds nothing. Two words of one verse that open the word actions count as
    // "word_actions", words of verses 3 and 4 as "range".
    if (!wasOpen && m_deps.telemetry) {
        const bool several = decision.sorted.size() > 1;
        m_deps.telemetry->sheetOpened(decision.kind == WordStudySurfaceDecision::Kind::wordStudy ? QStringLiteral("word")
                : several && decision.multiVerse                                                 ? QStringLiteral("range")
                                                                                                 : QStringLiteral("word_actions"));
    }
    if (useInspectorPanel() && m_deps.showInPanel) {
        QWidget *body = decision.kind == WordStudySurfaceDecision::Kind::wordStudy
            ? wordStudyContent(decision.selection, WordStudySurfaceMode::desktopPanel)
            : wordActionsContent(
                decision.selection, decision.allowToggleBack, decision.showToggle, decision.range, WordStudySurfaceMode::desktopPanel);
        // In the panel m_sheet stays empty and the key alone tells which selection is shown;
        // studiedWord() relies on it.
        m_sheetKey = decision.sheetKey;
        m_deps.showInPanel(body, decision.sheetKey);
        return;
    }
    PersistentSheetController *sheet = nullptr;
    if (decision.kind == WordStudySurfaceDecision::Kind::wordStudy) {
        sheet = showWordStudySheet(decision.selection);
    } else {
        sheet = showWordActionsSheet(decision.selection, decision.allowToggleBack, decision.showToggle, decision.range);
    }
    m_sheet = sheet;
    m_sheetKey = decision.sheetKey;
    watchClosing(sheet);
}

void BibleScreenWordStudySheets::watchClosing(PersistentSheetController *sheet)
{
    if (!sheet) {
        return;
    }
    // Handles a sheet that closed by itself, for instance when dismissed. Closings made through
    // closeWordStudySheet() have emptied m_sheet beforehand and fall out at the comparison.
    std::function<void(PersistentSheetController *)> onClosed = [this](PersistentSheetController *closed) {
        // A later sync has stored another sheet already: this closing resets nothing.
        if (m_sheet.data() != closed || !closed) {
            return;
        }
        // The fields are emptied before the selection is cleared, so a sync set off by that
        // clearing finds no sheet left to close.
        m_sheet = nullptr;
        m_sheetKey.reset();
        m_study = nullptr;
        resetWordStudyState();
    };
    fireAndForget(
        whenSheetCloses(QPointer<BibleScreenWordStudySheets>(this), sheet, sheet->closed(), onClosed), QStringLiteral("WordStudy"));
}

// Closes the surface but keeps the selection and the alignment group; callers that want those gone
// call resetWordStudyState() too.
void BibleScreenWordStudySheets::closeWordStudySheet()
{
    m_sheetKey.reset();
    m_study = nullptr;
    if (PersistentSheetController *sheet = m_sheet.data()) {
        // Emptied before close(), so the watcher does not take this for a dismissal and clear the
        // selection that the next surface is about to show.
        m_sheet = nullptr;
        sheet->close();
    }
    // The panel can show other things, so it is cleared just while it shows word study.
    if (m_deps.clearPanel && m_deps.panelShowsWordStudy && m_deps.panelShowsWordStudy()) {
        m_deps.clearPanel();
    }
}

void BibleScreenWordStudySheets::resetWordStudyState()
{
    if (m_selection) {
        m_selection->clearSelection();
    }
    clearActiveAlignmentGroup();
}

WordLookup BibleScreenWordStudySheets::lookupWordStudy(const SelectedWord &selection)
{
    const QStringList preferred = m_deps.preferredSourceIds ? m_deps.preferredSourceIds() : QStringList();
    WordLookup lookup = m_deps.service->lookupWord(
        selection.bookId, selection.chapter, selection.word, selection.occurrence, selection.translationId, selection.verse, preferred);
    // The fast part of the lookup drives the highlight in the text, while the whole lookup goes
    // back to the caller for its own display.
    fireAndForget(applyFastAlignment(QPointer<BibleScreenWordStudySheets>(this), lookup.fast, selection), QStringLiteral("WordStudy"));
    return lookup;
}

void BibleScreenWordStudySheets::applyWordStudyAlignment(const WordStudyResult &result, const SelectedWord &selection)
{
    if (!m_selection) {
        return;
    }
    const QString verseId = verseInteractionId(selection.bookId, selection.chapter, selection.verse);
    // The words selected now are passed along with the word looked up, since the selection may
    // have changed while the lookup ran. When no group comes out, the current one stays.
    const std::optional<QSet<QString>> group
        = alignmentGroupFor(result, selection, m_selection->selectedWords(), m_selection->verseScope(verseId));
    if (group) {
        setActiveAlignmentGroup(verseId, *group);
    }
}

void BibleScreenWordStudySheets::setActiveAlignmentGroup(const QString &verseId, const QSet<QString> &wordIds)
{
    m_alignmentVerseId = verseId;
    m_alignmentWordIds = wordIds;
    Q_EMIT alignmentGroupChanged();
}

void BibleScreenWordStudySheets::clearActiveAlignmentGroup()
{
    // Several paths clear twice, as a sync for an emptied selection can follow a reset. Returning
    // here spares the verse text a repaint with nothing to change.
    if (m_alignmentWordIds.isEmpty() && !m_alignmentVerseId) {
        return;
    }
    m_alignmentWordIds.clear();
    m_alignmentVerseId.reset();
    Q_EMIT alignmentGroupChanged();
}

PersistentSheetController *BibleScreenWordStudySheets::showWordStudySheet(const SelectedWord &selection)
{
    QWidget *content = wordStudyContent(selection, WordStudySurfaceMode::bottomSheet);
    return showFramedSheet(&m_host, content, m_deps.ticker);
}

QWidget *BibleScreenWordStudySheets::wordStudyContent(const SelectedWord &selection, WordStudySurfaceMode mode)
{
    QPointer<BibleScreenWordStudySheets> self(this);
    LiveWordStudySheetDeps deps;
    // The content can outlive this object, so each callback holds a QPointer; the lookup then
    // gives an empty result.
    deps.lookup = [self](const SelectedWord &shown) { return self ? self->lookupWordStudy(shown) : WordLookup(); };
    deps.onClose = [self] {
        if (self) {
            self->resetWordStudyState();
            self->closeWordStudySheet();
        }
    };
    deps.onSwitchToVerse = [self](const SelectedWord &shown) {
        if (!self) {
            return;
        }
        // When this hook is set it takes over completely: the count, the closing and the opening
        // below are left to it.
        if (self->m_deps.switchToSources) {
            self->m_deps.switchToSources(shown, true);
            return;
        }
        if (self->m_deps.telemetry) {
            self->m_deps.telemetry->action(QStringLiteral("word_to_verse"));
        }
        // Unlike onClose, this keeps the word selection: just the surface and the highlight go
        // before the verse sources open.
        self->closeWordStudySheet();
        self->clearActiveAlignmentGroup();
        if (self->m_deps.openVerseSources) {
            self->m_deps.openVerseSources(shown.bookId, shown.chapter, shown.translationId, shown.verse);
        }
    };
    deps.bookName = m_deps.bookName;
    deps.translations = m_deps.translations;
    deps.telemetry = m_deps.telemetry;
    deps.hooks = m_deps.hooks;
    // A hook supplied from outside wins, and telemetry fills in for a missing one. deps.hooks is a
    // copy, so m_deps.hooks stays as it was given.
    if (!deps.hooks.countAction && m_deps.telemetry) {
        BibleTelemetry *telemetry = m_deps.telemetry;
        deps.hooks.countAction = [telemetry](const QString &action) { telemetry->action(action); };
    }
    if (!deps.hooks.sources.preferredSourceIds && m_deps.preferredSourceIds) {
        deps.hooks.sources.preferredSourceIds = m_deps.preferredSourceIds;
    }
    deps.mode = mode;
    // m_study is a QPointer and does not own the widget; it turns null by itself when the widget
    // is destroyed.
    m_study = new LiveWordStudySheet(selection, deps);
    return m_study;
}

PersistentSheetController *BibleScreenWordStudySheets::showWordActionsSheet(
    const SelectedWord &selection, bool allowToggleBack, bool showToggle, const std::optional<StudyRange> &range)
{
    QWidget *content = wordActionsContent(selection, allowToggleBack, showToggle, range, WordStudySurfaceMode::bottomSheet);
    return showFramedSheet(&m_host, content, m_deps.ticker);
}

QWidget *BibleScreenWordStudySheets::wordActionsContent(
    const SelectedWord &selection, bool allowToggleBack, bool showToggle, const std::optional<StudyRange> &range, WordStudySurfaceMode mode)
{
    QPointer<BibleScreenWordStudySheets> self(this);
    std::function<void()> close = [self] {
        if (self) {
            self->resetWordStudyState();
            self->closeWordStudySheet();
        }
    };
    // Without a builder for this mode the minimal content is used. m_study is not set here, so
    // studiedWord() gives nothing while word actions are shown.
    const auto &build = mode == WordStudySurfaceMode::desktopPanel ? m_deps.desktopWordActions : m_deps.wordActions;
    return build ? build(selection, allowToggleBack, showToggle, range, close) : minimalWordActions(selection, range, close);
}

void BibleScreenWordStudySheets::scrollSelectedWordIntoView(
    const QString &wordId, double alignment, bool allowDuringHandleTouch, std::function<void()> landed)
{
    if (!m_selection) {
        return;
    }
    // While a finger is on a selection handle the list stays put, unless the caller allows the
    // movement, so the text does not slide away under the drag.
    if (m_selection->selectionHandleTouches() > 0 && !allowDuringHandleTouch) {
        return;
    }
    if (m_selection->selectedWords().isEmpty() && !m_selection->activeWordInteractionId()) {
        return;
    }
    // The sheet's rise and the column's relayout move the word meanwhile: look again.
    QPointer<BibleScreenWordStudySheets> self(this);
    // The word's position is measured anew at each step, so later steps correct the earlier ones.
    // With three steps landed can run up to three times.
    for (const int delay : {16, 180, 360}) {
        m_deps.scheduler->schedule(std::chrono::milliseconds(delay), [self, wordId, alignment, allowDuringHandleTouch, landed] {
            if (self) {
                self->scrollStep(wordId, alignment, allowDuringHandleTouch, landed);
            }
        });
    }
}

void BibleScreenWordStudySheets::scrollStep(
    const QString &wordId, double alignment, bool allowDuringHandleTouch, const std::function<void()> &landed)
{
    // Checked again because a handle may have been touched, or the selection taken away, since the
    // step was scheduled.
    if (!m_selection || (m_selection->selectionHandleTouches() > 0 && !allowDuringHandleTouch)) {
        return;
    }
    ReaderScrollView *list = m_deps.list ? m_deps.list() : nullptr;
    const std::optional<double> top = m_selection->wordRevealOffset(wordId);
    // A word that is not laid out has no offset, so this step is skipped; a later one may find it.
    if (!list || !top) {
        return;
    }
    // With the word at 1000, alignment 0.04 and a height of 800 the target is 1000 - 32 = 968. A
    // word at 20 would give -12, which is raised to the minimum extent.
    const double target = std::clamp(*top - alignment * list->viewportHeight(), list->minScrollExtent(), list->maxScrollExtent());
    // The animation takes 240 ms but the steps are at most 180 ms apart, so one can begin while
    // the previous scroll is still running.
    const SharedFuture<bool> done = list->animateTo(target, 240, Curves::easeInOut());
    if (landed) {
        whenSettled(this, done, [done, landed] {
            // A scroll that settles without a value counts as not landed, the same as one that
            // reports false.
            if (settledValue(done).value_or(false)) {
                landed();
            }
        });
    }
}
