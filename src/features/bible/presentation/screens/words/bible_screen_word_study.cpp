/*
 * Turns each verse of the reader into a token plan and carries out what presses, taps and
 * selections on those tokens ask for. Each plan combines marks, quotations, small capitals,
 * lexical data and the current selection. Gestures come back through the host overrides, which
 * pass them to the selection and interaction members or on to the reader. Changes made through
 * updateState raise a revision, so rows can tell that their plan is stale, while the pressed word
 * is repainted through the press looks without a new plan. Press feedback waits in one queue
 * behind one timer, which has to be cancelled before the state it refers to is cleared.
 */
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/reading_surface/interactive_verse_lines.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/bible/domain/word_study/word_study_selection.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/screens/words/bible_screen_words_host.h"
#include "features/bible/presentation/widgets/reading_surface/selection_handles.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/verse_text/verse_tokens.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/scroll_position_hold.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

namespace {

// Takes the forms by value so that the coroutine owns them while it is suspended. The reply is a
// list; turning it into a set drops duplicates and makes later membership tests cheap.
Task<QSet<QString>> latinFormsWithEntries(QStringList forms)
{
    auto asking = AppStores::instance().latinLexicon().formsWithEntries(std::move(forms));
    const QStringList found = co_await asking;
    co_return QSet<QString>(found.begin(), found.end());
}

// Converts one for one and in order, non-interactive tokens included. Token indexes count all
// tokens, so skipping punctuation or spaces here would shift every later index and match marks to
// the wrong word.
QList<VerseMarkToken> markTokensOf(const QList<VerseInteractiveToken> &tokens)
{
    QList<VerseMarkToken> marks;
    marks.reserve(tokens.size());
    for (const VerseInteractiveToken &token : tokens) {
        marks.append(VerseMarkToken{token.text, token.interactive});
    }
    return marks;
}

} // namespace

// The members are built in the order the class declares them, and later ones take references to
// earlier ones: the selection uses the registry, and the interaction and handle rectangles use the
// selection. Reordering the declarations would hand out references to members not yet constructed.
// The callbacks set below capture this object, so it must stay at one address for its whole life.
BibleScreenWordStudy::BibleScreenWordStudy(BibleScreenWordsHost &reader)
    : m_reader(reader)
    , m_selection(*this, m_registry)
    , m_interaction(*this, m_selection)
    , m_handleRects(*this, m_selection)
{
    m_registry.handleRect = [this](bool start) { return handleGlobalRect(start); };
    WordStudyPrefetchDeps deps;
    deps.alignVerseTokens = [](QString bookId, int chapter, QString translationId, int verse) {
        return WordStudyService::instance().alignVerseTokens(std::move(bookId), chapter, std::move(translationId), verse);
    };
    deps.formsWithEntries = [](QStringList forms) { return latinFormsWithEntries(std::move(forms)); };
    deps.normalizeLatin = [](const QString &word) { return LatinLexiconService::normalizeLatin(word); };
    deps.updateState = [this](std::function<void()> change) { updateState(change); };
    m_prefetch = std::make_unique<WordStudyPrefetch>(std::move(deps));
    // Falls back to the system ticker when the reader supplies none, so the press looks always
    // have one to run on.
    m_pressLooks = std::make_unique<WordPressLooks>(m_reader.deps().ticker ? *m_reader.deps().ticker : TickerProvider::system());
}

// Everything that can call back is stopped while the members are still whole: first the feedback
// timer, then the layer and the scroll hold, last the registry's callback. Both widgets are held
// by QPointer, so one already deleted by its parent reads as null and deleting it again does
// nothing.
BibleScreenWordStudy::~BibleScreenWordStudy()
{
    cancelPressFeedback();
    // The layer's connections and the hold's filter call back into this object.
    delete m_handlesLayer.data();
    delete m_scrollHold.data();
    m_registry.handleRect = nullptr;
}

// Gathers everything one verse needs into a context and lets planInteractiveVerse decide. It is
// not a pure query: the selection model is passed along and the registry may receive its view
// here. The lexical test is a callback, so it is answered per token from data fetched once for the
// verse.
InteractiveVersePlan BibleScreenWordStudy::planVerse(const QString &translationId, const QString &bookId, int chapter, int verse,
    const QString &text, std::optional<int> inlineNumber, bool pilcrow, const QMap<int, VerseMarkDecoration> &marks)
{
    if (m_reader.list()) {
        m_registry.setViewOnce(m_reader.list());
    }
    InteractiveVerseContext context;
    context.translationId = translationId;
    context.bookId = bookId;
    context.chapter = chapter;
    context.verse = verse;
    context.inlineNumber = inlineNumber;
    context.pilcrow = pilcrow;
    // The verse the sources sheet shows is banded whole.
    context.sourcesVerse = m_reader.sourcesVerseId() && *m_reader.sourcesVerseId() == buildVerseInteractionId(bookId, chapter, verse);
    context.marks = marks;
    context.quotedWords = quotedWords(translationId, bookId, chapter, verse);
    context.smallCapsRuns = smallCapsRuns(translationId, bookId, chapter, verse);
    // Asked for every word: the verse's numbers are looked up once. The plan is made and
    // used in this call, before any reply could replace the map.
    const bool latin = isLatinWordStudyTranslation(translationId);
    // Latin translations are looked up by word form and need no alignment, so the pointer stays
    // null for them and the callback returns before using it.
    const VerseAlignmentMap *alignment = latin ? nullptr : m_prefetch->verseAlignment(translationId, bookId, chapter, verse);
    context.hasLexicalData = [this, latin, alignment, translationId](int, const VerseInteractiveToken &token) {
        if (!token.interactive) {
            return false;
        }
        if (latin) {
            return m_prefetch->latinTokenHasData(token.text);
        }
        // The normalized word alone is not enough, because a word repeated in one verse can stand
        // for different original words; the occurrence tells the repeats apart.
        return wordHasLexicalData(translationId,
            WordStudyPrefetch::strongInVerse(alignment, WordStudyService::normalizeWord(token.text), token.occurrence), false);
    };
    const bool surfaceOpen = m_reader.isWordStudySurfaceOpen();
    context.surfaceOpen = surfaceOpen;
    context.underlineMode = lexiconUnderlineMode(
        lexiconUnderlinesPinned(), int(m_selection.wordSelections().size()), activeWordId() && activeIsLongPress(), surfaceOpen);
    context.activeWordId = activeWordId();
    context.activeIsLongPress = activeIsLongPress();
    return planInteractiveVerse(text, context, m_selection);
}

// Supplies the line planner with callbacks rather than results, so paragraph data is only looked
// up for the questions it asks. The callbacks capture locals by reference, including the inputs
// object itself, and are valid only until this method returns. Without preferences or a paragraph
// service the result is empty.
VerseLineStarts BibleScreenWordStudy::verseLines(
    const QString &translationId, const QString &bookId, int chapter, int verse, const QString &text, bool inlineNumber) const
{
    const BibleScreenDeps &deps = m_reader.deps();
    if (!deps.reading || !deps.paragraphs) {
        return {};
    }
    BibleParagraphService &paragraphs = *deps.paragraphs;
    const bool poetryLines = deps.reading->poetryLines();
    InteractiveVerseLineInputs inputs;
    inputs.bookId = bookId;
    inputs.inlineNumber = inlineNumber;
    inputs.fontSize = deps.reading->fontSize();
    inputs.completeLineStarts = [&] { return verseLineStarts(paragraphs, poetryLines, bookId, chapter, translationId, verse, text); };
    inputs.isPoetry = [&] { return paragraphs.isPoetry(bookId, chapter, translationId, verse); };
    inputs.poeticLineStarts = [&] {
        const QList<PoeticLine> lines = paragraphs.poeticLines(bookId, chapter, translationId, verse);
        // With no poetic lines there is nothing to match against the words, so the verse is not
        // tokenized.
        if (lines.isEmpty()) {
            return QMap<int, int>();
        }
        const QList<VerseInteractiveToken> tokens = tokenizeVerseText(text);
        return poeticLineStartTokens(
            [&tokens](int i) { return tokens[i].interactive; }, lines, [&tokens](int i) { return tokens[i].text; }, int(tokens.size()));
    };
    inputs.flowLines = [&](const QMap<int, int> &starts) {
        FlowLinesContext context;
        context.poetryLinesOn = poetryLines;
        context.deepestLevel = paragraphs.deepestLineLevel(bookId, chapter, translationId);
        context.completeLines = paragraphs.hasCompleteLines(bookId, chapter, translationId);
        context.bookId = bookId;
        context.unit = verseLineIndent(inputs.fontSize);
        return verseFlowLines(starts, context);
    };
    return interactiveVerseLines(inputs);
}

QList<QuotationSpan> BibleScreenWordStudy::quotedWords(const QString &translationId, const QString &bookId, int chapter, int verse) const
{
    // The services the text source hands each loaded chapter's marks to.
    return BibleQuotationService::instance().quotedWords(bookId, chapter, translationId, verse);
}

QList<SmallCapsRun> BibleScreenWordStudy::smallCapsRuns(const QString &translationId, const QString &bookId, int chapter, int verse) const
{
    return BibleSmallCapsService::instance().runsFor(bookId, chapter, translationId, verse);
}

bool BibleScreenWordStudy::showsPilcrow(const QString &translationId, const QString &bookId, int chapter, int verse) const
{
    const BibleScreenDeps &deps = m_reader.deps();
    return deps.reading && deps.reading->pilcrows() && deps.paragraphs
        && deps.paragraphs->isParagraphStart(bookId, chapter, translationId, verse);
}

// Builds a gesture that names the verse but leaves its word selection at the default, since a
// number is not a word. Taps during a pinch are dropped.
void BibleScreenWordStudy::tapInlineNumber(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    if (m_reader.isPinchInProgress()) {
        return;
    }
    WordTokenGesture gesture;
    gesture.bookId = bookId;
    gesture.chapter = chapter;
    gesture.verse = verse;
    gesture.translationId = translationId;
    gesture.verseId = buildVerseInteractionId(bookId, chapter, verse);
    WordTokenGestures::inlineNumberTap(*this, gesture);
}

// Answers for a single token what planVerse answers for a whole verse, by the same rules. This one
// looks the verse up again on each call, so a loop over a verse's tokens is better served by the
// approach in planVerse.
bool BibleScreenWordStudy::tokenHasLexicalData(
    const QString &translationId, const QString &bookId, int chapter, int verse, const VerseInteractiveToken &token) const
{
    if (!token.interactive) {
        return false;
    }
    if (isLatinWordStudyTranslation(translationId)) {
        return m_prefetch->latinTokenHasData(token.text);
    }
    return wordHasLexicalData(translationId,
        m_prefetch->strongForVerseToken(
            bookId, chapter, WordStudyService::normalizeWord(token.text), token.occurrence, translationId, verse),
        false);
}

// Pending feedback and the held long press go first, so that neither a queued callback nor a later
// finger lift acts on words that have been cleared. The revision is raised directly here, not by
// way of updateState.
void BibleScreenWordStudy::clearWordInteractionsAndSelections(WordInteractionState::OpenStudy study)
{
    cancelPressFeedback();
    m_heldLongPress.reset();
    m_interaction.clearWordInteractionsAndSelections(study);
    ++m_revision;
}

void BibleScreenWordStudy::dispose()
{
    cancelPressFeedback();
    m_interaction.releaseAllHolds();
}

// The change runs inside the reader's own update, followed by the revision and then the handle
// rectangles, so both reflect the new state. An empty change is allowed and still raises the
// revision, which makes it a way to ask for fresh plans.
void BibleScreenWordStudy::updateState(const std::function<void()> &change)
{
    m_reader.updateState([this, change] {
        if (change) {
            change();
        }
        ++m_revision;
        // Whatever changed the words may have moved their ends.
        m_handleRects.bump();
    });
}

void BibleScreenWordStudy::syncDrawerSelectionHoldWithWordSelection()
{
    m_interaction.syncDrawerSelectionHoldWithWordSelection();
}

void BibleScreenWordStudy::syncWordStudySheetForSelection()
{
    // Recorded before the call is forwarded, so recordedSheetCalls() lists requests in the order
    // they were made, even if one leads to another.
    m_sheetCalls.append(QStringLiteral("sync"));
    m_reader.syncWordStudySheetForSelection();
}

void BibleScreenWordStudy::scrollSelectedWordIntoView(const QString &wordId)
{
    m_sheetCalls.append(QStringLiteral("scroll ") + wordId);
    m_reader.scrollSelectedWordIntoView(wordId);
}

void BibleScreenWordStudy::kickSelectionHandlesResolve()
{
    // Selecting a whole verse: once now and once the verse sources view has risen.
    kickSelectionHandlesResolve({0, 250});
}

bool BibleScreenWordStudy::isPinchMultiTouch() const
{
    return m_reader.isPinchInProgress();
}

// Press state lives in several places: the feedback queued here, the reader's own feedback, the
// pressed verse and the pressed word. All are dropped together, and the queue goes first so that
// it cannot fire afterwards.
void BibleScreenWordStudy::dropPressStateForPinch()
{
    cancelPressFeedback();
    m_reader.cancelPressFeedback(0);
    clearPressedVerse();
    m_interaction.clearWordPressInteraction();
}

// Without an underline store the underlines count as not pinned.
bool BibleScreenWordStudy::lexiconUnderlinesPinned() const
{
    return m_reader.deps().underlines && m_reader.deps().underlines->isPinned();
}

bool BibleScreenWordStudy::seekAudioToVerse(const QString &bookId, int chapter, const QString &translationId, int verse)
{
    return m_reader.seekAudioToVerse(bookId, chapter, translationId, verse);
}

// Callbacks share one timer, started by the first and not extended by later ones. With 110 ms,
// callbacks arriving at 0 and 60 ms both run at 110 ms, in order of arrival. During a pinch or
// while the list scrolls a callback is discarded, not postponed.
void BibleScreenWordStudy::schedulePressFeedback(std::function<void()> callback)
{
    if (m_reader.isPinchInProgress() || (m_reader.list() && m_reader.list()->isScrolling())) {
        return;
    }
    m_feedbackQueue.append(std::move(callback));
    if (m_feedbackTimer != 0) {
        return;
    }
    Scheduler &scheduler = m_reader.deps().scheduler ? *m_reader.deps().scheduler : Scheduler::system();
    m_feedbackTimer = scheduler.schedule(std::chrono::milliseconds(kPressFeedbackMs), [this] {
        // The timer id is reset and the queue emptied before anything runs. A callback may
        // therefore schedule more feedback: it starts a new timer and is appended to a fresh queue
        // instead of the list being looped over.
        m_feedbackTimer = 0;
        const QList<std::function<void()>> queued = std::exchange(m_feedbackQueue, {});
        for (const std::function<void()> &run : queued) {
            runGuarded(run, QStringLiteral("BibleScreen"));
        }
    });
}

// Harmless when nothing is pending. The scheduler is chosen as in schedulePressFeedback, because a
// timer id only means something to the scheduler that issued it.
void BibleScreenWordStudy::cancelPressFeedback()
{
    if (m_feedbackTimer != 0) {
        Scheduler &scheduler = m_reader.deps().scheduler ? *m_reader.deps().scheduler : Scheduler::system();
        scheduler.cancel(m_feedbackTimer);
        m_feedbackTimer = 0;
    }
    m_feedbackQueue.clear();
}

// An id that does not parse is ignored. Only the verse number is passed on, not the book or
// chapter.
void BibleScreenWordStudy::clearPressedVerseIfMatches(const QString &verseId)
{
    if (const auto reference = parseVerseInteractionId(verseId)) {
        m_reader.cancelPressFeedback(reference->verse);
    }
}

// The pressed word changes without a rebuild (see WordInteractionState); the rows of its
// verse repaint it through the press looks.
void BibleScreenWordStudy::setWordInteraction(const QString &wordId, bool longPress)
{
    m_interaction.setWordInteraction(wordId, longPress);
}

void BibleScreenWordStudy::wordInteractionChanged()
{
    // The press looks are created at the end of the constructor, after the interaction state that
    // reports here, hence the null check.
    if (m_pressLooks) {
        m_pressLooks->setPressedWord(m_interaction.activeWordId(), m_interaction.activeIsLongPress());
    }
}

// Clears at once unless the finger is down on this same long-pressed word; then the id is kept and
// pointerLifted clears it later. Ordinary presses are never held back.
void BibleScreenWordStudy::clearWordInteractionIfMatches(const QString &wordId)
{
    if (m_pointerDown && m_interaction.isLongPressWordInteraction(wordId)) {
        // The long press lasts while the finger stays down.
        m_heldLongPress = wordId;
        return;
    }
    m_interaction.clearWordInteractionIfMatches(wordId);
}

void BibleScreenWordStudy::pointerLifted()
{
    // Taking the id out while reading it means a second lift finds nothing to do. The interaction
    // state is called directly, since this class's own clearWordInteractionIfMatches could put the
    // word back on hold.
    if (const std::optional<QString> held = std::exchange(m_heldLongPress, std::nullopt)) {
        m_interaction.clearWordInteractionIfMatches(*held);
    }
}

void BibleScreenWordStudy::beginDrawerSelectionHold()
{
    m_interaction.beginDrawerSelectionHold();
}

void BibleScreenWordStudy::setSingleWordSelection(const WordStudySelection &selection, const QString &verseId, const QString &wordId)
{
    m_selection.setSingleWordSelection(selection, verseId, wordId);
}

// Any one of these is enough to go on: selected words, a selected verse, an active word, a drawer
// hold or an open sheet. State added to word study that a page tap should end needs its own test
// here, or the tap is ignored when only that state is set.
void BibleScreenWordStudy::dismissWordSelection()
{
    // A tap on the page with nothing selected: no rebuild for nothing.
    if (!m_selection.hasActiveWordSelection() && !m_selection.selectedVerseId() && !activeWordId()
        && m_interaction.drawerSelectionHolds() == 0 && !m_reader.wordStudySheets().sheet()) {
        return;
    }
    m_interaction.dismissWordSelection();
}

// Depends on the verse's scope being registered, because the scope supplies the tokens that the
// index refers to; without one there is no answer. When several marks cover the token, the first
// in the order given by marksAtToken wins.
std::optional<QString> BibleScreenWordStudy::firstMarkAtToken(const WordTokenGesture &gesture)
{
    const VisibleVerseSelectionScope *scope = m_selection.verseScope(gesture.verseId);
    if (!scope) {
        return std::nullopt;
    }
    const QList<Markup> marks = m_reader.verseMarks().marksAtToken(
        gesture.bookId, gesture.chapter, gesture.selection.tokenIndex, markTokensOf(scope->tokens), gesture.translationId, gesture.verse);
    if (marks.isEmpty()) {
        return std::nullopt;
    }
    return marks.first().id;
}

void BibleScreenWordStudy::openVerseSourcesSheet(
    const WordTokenGesture &gesture, const std::optional<WordStudySelection> &sourceWord, const std::optional<QString> &initialMarkId)
{
    // A missing word or mark is recorded as "-", so a call with neither ends in "word - mark -".
    // The three values are filled in by a single arg call, so a percent sign followed by a digit
    // inside a word is not taken for a placeholder.
    m_sheetCalls.append(
        QStringLiteral("sources %1 word %2 mark %3")
            .arg(gesture.verseId, sourceWord ? sourceWord->word : QStringLiteral("-"), initialMarkId.value_or(QStringLiteral("-"))));
    VerseSourcesOptions options;
    options.sourceWord = sourceWord;
    options.initialMarkId = initialMarkId;
    m_reader.openVerseSourcesSheet(gesture.bookId, gesture.chapter, gesture.translationId, gesture.verse, options);
}
