// Where the word-study sheet meets the rest of the reader: the verse texts its selection
// reads, the verse sources sheet it switches to and the reader's telemetry.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/widgets/word_study/word_study_verses_drawer.h"

#include "features/bible/application/word_study/verse_text_word_selection.h"
#include "features/bible/application/word_study/word_selection_model.h"
#include "features/bible/application/word_study/word_study_prefetch.h"
#include "features/bible/presentation/screens/words/bible_screen_word_actions.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/word_study/word_token_registry.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/sheet_host.h"

#include <map>

namespace {

// Turns a reader selection into the value the sheets work with. The initialiser is positional, so
// its order has to match SelectedWord's member order; a new member in the middle of that struct
// would shift the values after it.
SelectedWord selectedWordOf(const WordStudySelection &s)
{
    return SelectedWord{s.interactionId, s.translationId, s.bookId, s.chapter, s.verse, s.word, s.occurrence, s.tokenIndex};
}

// The reader's word selection and its prefetched numbers, as the sheets read them.
class ReaderTokenSelection final : public ReaderWordSelection
{
public:
    ReaderTokenSelection(BibleScreenWordStudy &words, std::function<ReaderScrollView *()> list)
        : m_words(words)
        , m_list(std::move(list))
    { }

    // Builds a fresh list on each call, in the order the selection model keeps its words. Callers
    // get a snapshot that doesn't follow later changes to the selection.
    QList<SelectedWord> selectedWords() const override
    {
        QList<SelectedWord> words;
        for (const WordStudySelection &s : m_words.selection().wordSelections()) {
            words.append(selectedWordOf(s));
        }
        return words;
    }
    // Copies a visible verse's tokens down to the three fields the sheets use, keeping their order
    // so that a token index means the same in both. Null means the selection model has no scope
    // for that verse. A second call for the same verse overwrites the stored copy in place, so a
    // pointer from the first call then shows the newer tokens.
    const VerseTokenScope *verseScope(const QString &verseId) const override
    {
        const VisibleVerseSelectionScope *scope = m_words.selection().verseScope(verseId);
        if (!scope) {
            return nullptr;
        }
        VerseTokenScope cut;
        for (const VerseInteractiveToken &token : scope->tokens) {
            cut.tokens.append({token.text, token.interactive, token.occurrence});
        }
        // Node-based, so that a scope handed out stays valid while others are cut.
        return &(m_scopes[verseId] = std::move(cut));
    }
    // The prefetch is looked up by word key and not by the text as printed, so the word goes
    // through wordKey first. The occurrence then tells repeats of the same word in a verse apart.
    std::optional<QString> strongForWord(const SelectedWord &word) const override
    {
        return m_words.prefetch().strongForVerseToken(
            word.bookId, word.chapter, VerseTextWordSelection::wordKey(word.word), word.occurrence, word.translationId, word.verse);
    }
    bool latinWordHasData(const QString &word) const override { return m_words.prefetch().latinTokenHasData(word); }
    void clearSelection() override { m_words.interaction().resetWordStudyState(); }
    // Answers in the list's scroll coordinates. The token's rectangle is global, so the list's own
    // global top is taken off and the current scroll position added: scrolled to 500, with the
    // list at y 100 and the word at y 300, the result is 700. Empty when there is no list, no
    // separator in the id or no measured rectangle for the token.
    std::optional<double> wordRevealOffset(const QString &wordId) const override
    {
        ReaderScrollView *list = m_list ? m_list() : nullptr;
        // The part after the last bar is the token index and everything before it is the verse's
        // id, so "x|3" means token 3 of verse "x". Searching from the end keeps a bar inside the
        // verse id harmless.
        const qsizetype bar = wordId.lastIndexOf(QLatin1Char('|'));
        if (!list || bar < 0) {
            return std::nullopt;
        }
        const std::optional<QRectF> rect = m_words.registry().wordTokenGlobalRect(wordId.left(bar), wordId.mid(bar + 1).toInt());
        if (!rect) {
            return std::nullopt;
        }
        return list->pixels() + rect->top() - list->mapToGlobal(QPoint(0, 0)).y();
    }
    int selectionHandleTouches() const override { return m_words.interaction().selectionHandleTouches(); }
    std::optional<QString> activeWordInteractionId() const override { return m_words.activeWordId(); }
    // Every sync places the handles again at once (the whole-verse kicks are the model's).
    void placeHandlesAgain() override { m_words.handleRects().bump(); }

private:
    BibleScreenWordStudy &m_words;
    // A function and not a pointer, so that the list is looked up at the moment of each call and
    // may be null then.
    std::function<ReaderScrollView *()> m_list;
    // Mutable because verseScope is const yet has to keep what it hands out. Entries are not
    // erased while this object lives.
    mutable std::map<QString, VerseTokenScope> m_scopes;
};

} // namespace

// Needs initWordStudySheets to have run, as the sheets are used here without a null check.
void BibleScreenState::syncWordStudySheetForSelection()
{
    m_wordStudySheets->syncWordStudySheetForSelection();
}

// May be asked before initWordStudySheets has made the sheets; the answer is then false.
bool BibleScreenState::isWordStudySurfaceOpen() const
{
    return m_wordStudySheets && m_wordStudySheets->isWordStudySurfaceOpen();
}

void BibleScreenState::scrollSelectedWordIntoView(const QString &wordId)
{
    m_wordStudySheets->scrollSelectedWordIntoView(wordId);
}

// The selection built over the plain verse texts, not the one over the reader's interactive
// tokens. It stays owned by this state and exists from initWordStudySheets on.
ReaderWordSelection &BibleScreenState::verseTextReaderSelection() const
{
    return *m_sheetSelection;
}

// Builds the sheets and everything they call back into. The callbacks that need the reader hold it
// through a QPointer, so one that fires after the reader is gone yields null, false or nothing
// instead of touching it. Objects are made in dependency order: the verse text selection before
// its adapter, the sheets before the selection handed to them.
void BibleScreenState::initWordStudySheets()
{
    BibleTextSource *text = m_deps.text;
    QPointer<BibleScreenState> self(this);
    // The translation is read when a text is asked for, not here, so the answers follow a later
    // change of translation. No loaded translation, no chapter from the synchronous lookup and no
    // verse with that number all give an empty result.
    m_verseTextSelection
        = std::make_unique<VerseTextWordSelection>([self, text](const QString &bookId, int chapter, int verse) -> std::optional<QString> {
              if (!self || !self->m_loadedTranslationId) {
                  return std::nullopt;
              }
              const std::optional<QList<BibleVerseData>> verses = text->getChapterVersesSync(bookId, chapter, *self->m_loadedTranslationId);
              if (!verses) {
                  return std::nullopt;
              }
              for (const BibleVerseData &data : *verses) {
                  if (data.number == verse) {
                      return data.text;
                  }
              }
              return std::nullopt;
          });
    m_sheetSelection = std::make_unique<VerseTextReaderSelection>(*m_verseTextSelection);

    WordStudySheetsDeps deps;
    deps.telemetry = m_deps.telemetry;
    deps.translations = m_deps.translations;
    deps.ticker = m_deps.ticker;
    deps.scheduler = m_deps.scheduler;
    deps.preferredSourceIds = [] { return AppStores::instance().lexiconPreferences().preferredSourceIds(); };
    // References passed in with the screen's dependencies win; the app-wide store is only the
    // fallback.
    deps.hooks.sources.references = m_deps.wordStudyReferences ? m_deps.wordStudyReferences : &AppStores::instance().wordStudyReferences();
    deps.hooks.reading = m_deps.reading;
    // The renderings card's connections lead through the reader's router, in its font.
    deps.hooks.renderings.connections.router = m_deps.router;
    deps.hooks.renderings.connections.reading = m_deps.reading;
    // Falls back to the book id when the translation isn't loaded or its index lacks the book, so
    // a caller always has something to print.
    deps.bookName = [text](const QString &bookId, const QString &translationId) {
        if (text->isBibleLoaded(translationId)) {
            for (const BibleBookMeta &book : text->getBibleIndex(translationId).books) {
                if (book.id == bookId) {
                    return book.name;
                }
            }
        }
        return bookId;
    };
    deps.openVerseSources = [self](const QString &bookId, int chapter, const QString &translationId, int verse) {
        if (self && self->mounted()) {
            self->openVerseSourcesSheet(bookId, chapter, translationId, verse, std::nullopt);
        }
    };
    // Closing asks only that the reader still exists, whereas opening or switching also requires
    // it to be mounted.
    deps.closeVerseSources = [self] {
        if (self) {
            self->closeSourcesSheet();
        }
    };
    deps.switchToSources = [self](const SelectedWord &selection, bool captureSourceWord) {
        if (self && self->mounted()) {
            self->switchWordStudyToSources(selection, captureSourceWord);
        }
    };
    // The callbacks below reach m_wordActions through the reader when they run, so it has to exist
    // before the first of them is called.
    m_wordActions = std::make_unique<BibleScreenWordActions>(*this);
    deps.hooks.openShare = [](QWidget *context, const WordStudyShareRequest &request) { openWordShareComposer(context, request); };
    // Mark mode of the word study: the verse mark page for the word, in the sheet's place.
    deps.hooks.markPicker = [self](const WordMarkContext &mark, std::function<void()> close) -> QWidget * {
        return self ? self->m_wordActions->wordMarkPicker(mark, std::move(close)) : nullptr;
    };
    deps.wordActions = [self](const SelectedWord &selection, bool allowToggleBack, bool showToggle, const std::optional<StudyRange> &range,
                           std::function<void()> close) -> QWidget * {
        return self ? self->m_wordActions->buildSheetContent(selection, allowToggleBack, showToggle, range, std::move(close)) : nullptr;
    };
    // Takes the same arguments as wordActions but builds the body for the inspector panel instead
    // of the sheet.
    deps.desktopWordActions = [self](const SelectedWord &selection, bool allowToggleBack, bool showToggle,
                                  const std::optional<StudyRange> &range, std::function<void()> close) -> QWidget * {
        return self ? self->m_wordActions->buildDesktopInspectorBody(selection, allowToggleBack, showToggle, range, std::move(close))
                    : nullptr;
    };
    deps.list = [self]() -> ReaderScrollView * { return self ? self->m_list : nullptr; };
    deps.usePanel = [self] { return self && self->useInspectorPanel(); };
    // The callback takes over the body. With no reader or no inspector to show it, the widget is
    // deleted here, since nobody else would free it.
    deps.showInPanel = [self](QWidget *body, const QString &sheetKey) {
        if (self && self->m_desktopInspector) {
            self->m_desktopInspector->showWordStudy(body, sheetKey);
        } else {
            delete body;
        }
    };
    // Clears by scope, naming only the word study, so the call doesn't ask for other inspector
    // content to go.
    deps.clearPanel = [self] {
        if (self && self->m_desktopInspector) {
            self->m_desktopInspector->clear(DesktopInspectorScope::wordStudy);
        }
    };
    deps.panelShowsWordStudy
        = [self] { return self && self->m_desktopInspector && self->m_desktopInspector->scope() == DesktopInspectorScope::wordStudy; };
    deps.hooks.openVersesDrawer = [self](QWidget *context, const WordStudyResult &full, const QString &translationId) {
        if (self) {
            self->openWordStudyVersesDrawer(context, full, translationId);
        }
    };
    // The deps are passed without a move because deps.list is still needed for the token selection
    // on the next line.
    m_wordStudySheets = std::make_unique<BibleScreenWordStudySheets>(m_screen, deps);
    m_tokenSelection = std::make_unique<ReaderTokenSelection>(*m_wordStudy, deps.list);
    // Hands over a bare pointer; m_tokenSelection keeps the ownership, so replacing it means
    // calling setSelection again.
    m_wordStudySheets->setSelection(m_tokenSelection.get());
    connect(m_wordStudySheets.get(), &BibleScreenWordStudySheets::alignmentGroupChanged, this, [this] { markNeedsBuild(); });

    // The reader's telemetry reads the same answers as the sheets' sync.
    isLexicalSelection = [this](const WordStudySelection &word) { return m_wordStudySheets->isLexicalSelection(selectedWordOf(word)); };
    // The leading :: on the inner call picks the free function. Without it the name would find
    // this member, which takes the reader's own selection type.
    allSelectionsInSameVerse = [](const QList<WordStudySelection> &words) {
        QList<SelectedWord> selected;
        for (const WordStudySelection &word : words) {
            selected.append(selectedWordOf(word));
        }
        return ::allSelectionsInSameVerse(selected);
    };
}

void BibleScreenState::openWordStudyVersesDrawer(QWidget *context, const WordStudyResult &full, const QString &translationId)
{
    QPointer<BibleScreenState> self(this);
    WordStudyVersesDrawerDeps deps;
    deps.trail = m_deps.trail;
    // Evaluated when the drawer asks, so it reflects the selection at that moment. With several
    // words selected the first one gives the place; with none there is no origin.
    deps.origin = [self]() -> std::optional<WordStudyTrailOrigin> {
        if (!self || !self->m_tokenSelection) {
            return std::nullopt;
        }
        const QList<SelectedWord> words = self->m_tokenSelection->selectedWords();
        if (words.isEmpty()) {
            return std::nullopt;
        }
        return WordStudyTrailOrigin{words.first().bookId, words.first().chapter, words.first().verse, words.first().translationId};
    };
    // Both surfaces are closed before the word study state is reset, so the reset comes when
    // neither is meant to be showing the selection any more.
    deps.closeWordStudyChrome = [self] {
        if (!self || !self->mounted()) {
            return;
        }
        self->m_wordStudySheets->closeWordStudySheet();
        self->closeSourcesSheet();
        self->m_wordStudySheets->resetWordStudyState();
    };
    deps.navigate = [self](const QString &location) {
        if (self) {
            self->m_deps.router->go(location);
        }
    };
    // The drawer opens over the screen itself when the caller has no widget to offer. Its task is
    // not awaited, so this method returns without waiting for the drawer's result.
    fireAndForget(showWordStudyVersesDrawer(context ? context : &m_screen, full, translationId, deps), QStringLiteral("BibleScreen"));
}
