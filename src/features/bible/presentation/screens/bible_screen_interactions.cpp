// The reader's side of the verse sources sheet: opening it for a verse (from a word, the
// verse or word study), banding the verse's words while it is open, going back to the word
// it was opened from, closing and dismissing it, keeping its verse selected when the
// chapter or the translation on screen is built again, and ending a selection on a tap
// beside it.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/bible_verse_clip_controller.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/translation/translation_tips.h"
#include "features/bible/application/verse_sheet/verse_sheet_tabs.h"
#include "features/bible/presentation/bible_passage_copy.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "features/bible/presentation/widgets/marks/verse_bookmark_action.h"
#include "features/bible/presentation/widgets/translation/translation_tips_link.h"
#include "services/bible/bible_text_source.h"
#include "services/connectivity/connectivity_store.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/persistent_sheet.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

namespace {

// Holds one open verse at a time in the m_sources fields and shows it either in the desktop
// inspector or in a sheet. Each opening goes through showVerseSources, which clears word study,
// selects the verse's words, records the state and then builds the inputs. Changes of translation
// or fold do not alter the view directly: they wait for the frame to end, check that the same
// verse is still open and open it again with the stored options. Closing forgets the stored state
// before the controller is closed, which is how a sheet dismissed by itself is told from one
// closed here.
Task<bool> verseSheetWithoutClip()
{
    co_return false;
}

// The arguments are taken by value because they must live across the wait. The state is checked
// again afterwards, so onClosed, which uses the state, does not run for a screen that has gone;
// the sheet it receives may be null by then.
Task<> whenSourcesSheetCloses(QPointer<BibleScreenState> state, QPointer<PersistentSheetController> sheet, SharedFuture<void> closed,
    std::function<void(PersistentSheetController *)> onClosed)
{
    co_await closed;
    if (state && state->mounted()) {
        onClosed(sheet.data());
    }
}

} // namespace

PersistentSheetController *BibleScreenState::sourcesSheetController() const
{
    return m_sourcesSheetController.data();
}

void BibleScreenState::openVerseSourcesSheet(
    const QString &bookId, int chapter, const QString &translationId, int verse, const VerseSourcesOptions &options)
{
    // Callers are taps and timers: nothing may leave them. A failure leaves the state as
    // the clearing step left it, with no sheet.
    try {
        showVerseSources(bookId, chapter, translationId, verse, options);
    } catch (const StateError &error) {
        debugPrint(QStringLiteral("[BibleScreen] verse sources for %1 %2:%3 not opened: %4")
                       .arg(bookId)
                       .arg(chapter)
                       .arg(verse)
                       .arg(error.message()));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleScreen] verse sources for %1 %2:%3 not opened: %4")
                       .arg(bookId)
                       .arg(chapter)
                       .arg(verse)
                       .arg(QString::fromUtf8(error.what())));
    }
}

// The order matters: the mark is selected first, then an opening of the verse already shown ends
// early, and only after that is word study cleared and the new state recorded. The last part
// splits into the inspector, which returns, and the sheet, which also watches for its own closing.
void BibleScreenState::showVerseSources(
    const QString &bookId, int chapter, const QString &translationId, int verse, const VerseSourcesOptions &options)
{
    const QString verseId = buildVerseInteractionId(bookId, chapter, verse);

    // Stays empty when no mark id was given or when the chapter has no mark with that id.
    std::optional<Markup> initialMark;
    if (options.initialMarkId) {
        for (const Markup &mark : m_marks->study().getReaderMarksForChapter(bookId, chapter)) {
            if (mark.id == *options.initialMarkId) {
                initialMark = mark;
            }
        }
    }
    // Done before the early return below, so choosing another mark on the verse already open still
    // changes the selected mark.
    m_marks->selectMarkCoveringVerse(bookId, chapter, initialMark, verse);

    using Reopen = VerseSourcesOptions::Reopen;
    // The verse id is built from book, chapter and verse without the translation. A change of
    // translation would therefore stop here, which is why the reopening paths set another reopen
    // value.
    if (m_sourcesSheetOpen && m_sourcesVerseId == verseId && options.reopen == Reopen::no) {
        return;
    }

    m_wordStudySheets->clearActiveAlignmentGroup();
    m_wordStudySheets->closeWordStudySheet();
    // The pressed word is cleared by its own id, so only an interaction still matching that word
    // is ended.
    if (const std::optional<QString> pressed = m_wordStudy->activeWordId()) {
        m_wordStudy->clearWordInteractionIfMatches(*pressed);
    }

    const BibleIndex &index = m_deps.text->getBibleIndex(translationId);
    QString bookName = bookId;
    if (!index.books.isEmpty()) {
        bookName = index.books.first().name;
    }
    for (const BibleBookMeta &book : index.books) {
        if (book.id == bookId) {
            bookName = book.name;
            break;
        }
    }
    // Commentaries are looked up by the book's name rather than its id, hence the search through
    // this translation's index above.
    const QList<CommentaryEntry> commentaries = m_marks->study().getCommentariesForVerse(bookName, chapter, verse);
    if (m_deps.telemetry) {
        m_deps.telemetry->sheetOpened(QStringLiteral("verse"));
    }

    // The open flag and the verse id belong together: steps delayed to a later frame test both to
    // learn whether this verse is still the one shown.
    m_sourcesSheetOpen = true;
    updateState([this, verseId] { m_sourcesVerseId = verseId; });

    WordSelectionModel &selection = m_wordStudy->selection();
    selection.selectAllWordsInVerse(bookId, chapter, translationId, verse, verseId);
    // The verse's first word, from its tokens: the selection may wait for the frame.
    std::optional<WordStudySelection> firstWord;
    // A verse with no registered scope yields no first word. Then nothing is scrolled, and no
    // fallback word is there for the switch to word study.
    if (const VisibleVerseSelectionScope *scope = selection.verseScope(verseId)) {
        for (int i = 0; i < scope->tokens.size(); ++i) {
            // Tokens that cannot be pressed are skipped, but the index still counts them: if token
            // 0 is not interactive and token 1 is, the first word has index 1 and its id is built
            // from 1.
            if (scope->tokens[i].interactive) {
                firstWord = WordStudySelection{buildWordInteractionId(verseId, i), translationId, bookId, chapter, verse,
                    scope->tokens[i].text, scope->tokens[i].occurrence, i};
                break;
            }
        }
    }
    if (firstWord) {
        // The header names the verse at the top: the last one to start on the top line. The
        // selected verse is brought to that line, so the header names it rather than the
        // verse whose end stands above it, and it stays named there while the list rests
        // where the scroll left it (when two verses start on the top line, the first would
        // be named otherwise).
        const int line = lineOf(bookId, chapter).value_or(chapter);
        QPointer<BibleScreenState> self(this);
        m_wordStudySheets->scrollSelectedWordIntoView(firstWord->interactionId, 0.0, false, [self, line, verse, verseId] {
            // Another verse may have been opened before the scroll reports back; its header must
            // not be pinned to this one.
            if (self && self->mounted() && self->m_sourcesVerseId == verseId) {
                self->pinTopVerse(line, verse);
                self->restTopVersePin();
            }
        });
    }

    m_sourcesSourceWord = options.sourceWord;
    // The fallback gives the reader a word to switch to even when the view was opened from the
    // verse itself. Callers that want no such route turn it off in the options.
    if (!m_sourcesSourceWord && options.allowWordFallback) {
        m_sourcesSourceWord = firstWord;
    }
    m_sourcesVerse = VerseReference{bookId, chapter, verse};
    m_sourcesTranslationId = translationId;
    m_sourcesOptions = options;
    // The reopen value describes this one call only. The stored options are reused by later
    // reopenings, which each set their own.
    m_sourcesOptions.reopen = Reopen::no;
    // Kept for carrySourcesAcrossFold, which compares it with the current fold to see whether the
    // view must be opened again.
    m_sourcesFold = FoldableStateNotifier::instance().value();

    QPointer<BibleScreenState> self(this);
    // Stays empty without a source word, so the sheet then receives no switch to word study.
    std::function<void()> studyWord;
    if (m_sourcesSourceWord) {
        studyWord = [self] {
            if (self && self->mounted()) {
                self->switchSourcesToWordStudy();
            }
        };
    }
    std::optional<std::pair<int, QString>> sourcePair;
    // Taken from the options and not from m_sourcesSourceWord: a fallback word allows the switch
    // to word study but is not presented to the sheet as the word it was opened from.
    if (options.sourceWord) {
        sourcePair = std::make_pair(options.sourceWord->occurrence, options.sourceWord->word);
    }

    CommentarySheetInputs inputs;
    inputs.bookId = bookId;
    inputs.bookName = bookName;
    inputs.chapter = chapter;
    inputs.verse = verse;
    inputs.translationId = translationId;
    inputs.commentaries = std::make_shared<const QList<CommentaryEntry>>(commentaries);
    if (initialMark) {
        inputs.initialMark = std::make_shared<const Markup>(*initialMark);
    }
    inputs.sourceWord = sourcePair;
    inputs.initialTab = options.initialTab ? sheetTabForKey(*options.initialTab) : std::nullopt;
    inputs.onSwitchToWord = studyWord;
    inputs.study = &m_marks->study();
    // Asked anew on each call, so the sheet gets the mark as the marks stand then and not as they
    // stood at opening.
    inputs.markToEdit = [self, bookId, chapter, initialMark, verse]() -> std::optional<Markup> {
        if (!self || !self->mounted()) {
            return std::nullopt;
        }
        return self->m_marks->markToEditForVerse(bookId, chapter, initialMark, verse);
    };
    inputs.onCopy = [self, bookId, bookName, chapter, translationId, verse] {
        if (self && self->mounted()) {
            fireAndForget(
                copyBiblePassage(QPointer<QWidget>(&self->m_screen), *self->m_deps.text, bookName, bookId, chapter, translationId, verse),
                QStringLiteral("BibleScreen"));
        }
    };
    inputs.onShare = [self, bookId, bookName, chapter, translationId, verse] {
        if (self && self->mounted()) {
            self->shareVerse(bookId, bookName, chapter, translationId, verse);
        }
    };
    VerseBookmarkActionInputs bookmark;
    bookmark.translationId = translationId;
    bookmark.bookId = bookId;
    bookmark.chapter = chapter;
    bookmark.verse = verse;
    bookmark.store = m_deps.bookmarks;
    bookmark.telemetry = m_deps.telemetry;
    inputs.bookmarkAction = new VerseBookmarkAction(std::move(bookmark));
    inputs.hasNarration = m_deps.translationHasAudio;
    if (BibleVerseClipController *clips = m_deps.clips) {
        // The sheet's callbacks hold a guarded pointer. If the clip controller is gone when play
        // is pressed, the call still returns a task, one that ends in false.
        QPointer<BibleVerseClipController> player(clips);
        inputs.clips = clips;
        inputs.listen.play = [player](QString book, int atChapter, bool otherChapter, QString translation, int atVerse) {
            return player ? player->play(std::move(book), atChapter, otherChapter, std::move(translation), atVerse)
                          : verseSheetWithoutClip();
        };
        inputs.listen.stop = [player] {
            if (player) {
                player->finish();
            }
        };
    }
    QPointer<ConnectivityStore> connectivity(m_deps.connectivity);
    // With no connectivity store the reader counts as online.
    inputs.listen.isOnline = [connectivity] { return !connectivity || connectivity->online(); };
    // Read when the sheet asks, since the reader may have scrolled on: the chapter shown in the
    // continuous window comes first, the requested chapter second.
    inputs.listen.readerChapter = [self]() -> std::optional<int> {
        if (!self || !self->mounted()) {
            return std::nullopt;
        }
        if (const std::optional<int> shown = self->continuousDisplayChapter()) {
            return shown;
        }
        return self->m_requestedChapter;
    };
    inputs.listen.dropPendingSeek = [self] {
        if (self && self->mounted()) {
            self->m_pendingAudioSeek.reset();
        }
    };
    QPointer<BibleListenStore> listen(m_deps.listen);
    inputs.listenTo = [listen](std::optional<int> listenChapter) {
        if (listen) {
            listen->listenTo(listenChapter);
        }
    };
    inputs.ticker = m_deps.ticker;
    if (BibleTelemetry *telemetry = m_deps.telemetry) {
        // The sheet reports to the reader's telemetry, as its own panel.
        QPointer<BibleTelemetry> counter(telemetry);
        // This object has no content and serves as the panel's identity: shown and hidden must
        // pass the same pointer. Both callbacks share ownership, so it lives as long as either of
        // them.
        auto owner = std::make_shared<QObject>();
        inputs.model.panelShown = [counter, owner](const QString &kind) {
            if (counter) {
                counter->panelShown(owner.get(), kind);
            }
        };
        inputs.model.panelHidden = [counter, owner] {
            if (counter) {
                counter->panelHidden(owner.get());
            }
        };
        inputs.model.countAction = [counter](const QString &name) {
            if (counter) {
                counter->action(name);
            }
        };
    }
    // The translators' notes are offered only where the site is set.
    if (const std::optional<QUrl> site = TranslationTips::site(*m_deps.prefs)) {
        TranslationTipsLinkDeps tips;
        tips.scheduler = m_deps.scheduler;
        tips.ticker = m_deps.ticker;
        const TranslationTipsLink::Inputs link{bookId, bookName, chapter, verse, *site};
        // This one widget is for the sheet, while the callback below makes another on each call,
        // because a widget can stand in only one place.
        inputs.tipsLink = new TranslationTipsLink(link, tips);
        // The interlinear tab's header carries a link of its own.
        inputs.makeTipsLink = [link, tips]() -> QWidget * { return new TranslationTipsLink(link, tips); };
    }

    if (m_wordStudySheets->useInspectorPanel() && m_desktopInspector) {
        // Beside the column the view is closed by its own button, which also lets the
        // verse's selection go unless word study still shows.
        inputs.surface = InspectorSurfaceMode::desktopPanel;
        // The translation is left out of the key on purpose of reuse: chapter 3, verse 16 gives a
        // key ending in 3:16 in every translation, so the body can be kept when only the
        // translation changes.
        inputs.key = QStringLiteral("desktop:%1:%2:%3").arg(bookId).arg(chapter).arg(verse);
        inputs.onClose = [self] {
            if (self && self->mounted()) {
                self->m_desktopInspector->dismissSources();
            }
        };
        // The stored controller is emptied before the sheet is closed. When its closed future
        // completes, it no longer matches the stored one and the verse selected above is not
        // dismissed.
        if (QPointer<PersistentSheetController> previous = std::exchange(m_sourcesSheetController, nullptr)) {
            previous->close();
        }
        auto *shown = qobject_cast<CommentarySheetBody *>(m_desktopInspector->content());
        // The body is reused only if the caller asked to keep its state, the inspector is showing
        // sources and the key is the same. The cast gives null for any other content, and a new
        // body is then shown.
        if (options.reopen == Reopen::keepState && shown && m_desktopInspector->scope() == DesktopInspectorScope::sources
            && shown->inputs().key == inputs.key) {
            // The same entries keep the body's state: only another list starts it afresh.
            if (shown->inputs().commentaries && *shown->inputs().commentaries == *inputs.commentaries) {
                // Handing back the very list the body already holds lets it see that the entries
                // are unchanged; an equal copy would be a different pointer.
                inputs.commentaries = shown->inputs().commentaries;
            }
            shown->setInputs(std::move(inputs));
        } else {
            m_desktopInspector->showSources(new CommentarySheetBody(std::move(inputs)), verseId);
        }
        markNeedsBuild();
        m_wordStudy->kickSelectionHandlesResolve({150, 400});
        return;
    }

    inputs.onClose = [self] {
        if (self && self->mounted()) {
            self->closeSourcesSheet();
        }
    };

    // A sheet of another verse goes: this one takes its place.
    QPointer<PersistentSheetController> previous = m_sourcesSheetController;
    PersistentSheetController *sheet = openCommentarySheet(&m_screen, std::move(inputs), m_deps.ticker);
    // Stored before the previous sheet is closed, so that the closing of the old one finds another
    // controller here and leaves the new verse's state alone.
    m_sourcesSheetController = sheet;
    // The opening may hand back the controller already in use; closing that would close the sheet
    // just shown.
    if (previous && previous != sheet) {
        previous->close();
    }
    markNeedsBuild();
    // The handles find the verse's words again once the sheet has risen.
    m_wordStudy->kickSelectionHandlesResolve({150, 400});
    if (!sheet) {
        return;
    }
    std::function<void(PersistentSheetController *)> onClosed = [this](PersistentSheetController *closed) {
        // Only the sheet still stored was dismissed by itself; one replaced or closed here was not.
        if (closed && m_sourcesSheetController.data() == closed) {
            handleSourcesSheetDismissed();
        }
        m_wordStudy->kickSelectionHandlesResolve({50});
    };
    fireAndForget(whenSourcesSheetCloses(self, QPointer<PersistentSheetController>(sheet), sheet->closed(), std::move(onClosed)),
        QStringLiteral("BibleScreen"));
}

// Does nothing unless sources are open in a different translation. The view is opened again after
// the frame, keeping its state.
void BibleScreenState::followTranslationInSources(const QString &translationId)
{
    if (!m_sourcesSheetOpen || !m_sourcesVerse || !m_sourcesTranslationId || *m_sourcesTranslationId == translationId) {
        return;
    }
    const VerseReference verse = *m_sourcesVerse;
    QPointer<BibleScreenState> self(this);
    scheduleAfterFrame([self, verse, translationId] {
        // Everything is checked again because the frame may have closed the view or changed its
        // verse. If two calls were scheduled for one translation, the first records it and the
        // second stops here.
        if (!self || !self->mounted() || !self->m_sourcesSheetOpen || self->m_sourcesVerse != verse
            || self->m_sourcesTranslationId == translationId) {
            return;
        }
        VerseSourcesOptions options = self->m_sourcesOptions;
        options.reopen = VerseSourcesOptions::Reopen::keepState;
        // A word of the other translation is no word of this one: the verse's first word
        // stands in for it where the options allow.
        if (options.sourceWord && options.sourceWord->translationId != translationId) {
            options.sourceWord.reset();
        }
        self->openVerseSourcesSheet(verse.bookId, verse.chapter, translationId, verse.verse, options);
    });
}

// Returns true when a reopening has been scheduled, which tells the caller to leave the inspector
// alone for now.
bool BibleScreenState::carrySourcesAcrossFold()
{
    const FoldableState &fold = FoldableStateNotifier::instance().value();
    if (!m_sourcesSheetOpen || !m_sourcesVerse || !m_sourcesFold || *m_sourcesFold == fold) {
        return false;
    }
    // Recorded at once, before the delayed step, so another layout pass in the same fold state
    // returns false and schedules nothing more.
    m_sourcesFold = fold;
    const VerseReference verse = *m_sourcesVerse;
    QPointer<BibleScreenState> self(this);
    scheduleAfterFrame([self, verse] {
        if (!self || !self->mounted() || !self->m_sourcesSheetOpen || self->m_sourcesVerse != verse) {
            return;
        }
        // The loaded translation comes first, then the one the view was opened with. It is read
        // before the close below, which resets the latter.
        const QString translationId = self->m_loadedTranslationId.value_or(self->m_sourcesTranslationId.value_or(QString()));
        VerseSourcesOptions options = self->m_sourcesOptions;
        // Replaces the tab first asked for with the last one shown, so the reader stays on the
        // same tab across the fold.
        options.initialTab = routeKey(VerseSheetState::lastSheetTab());
        options.reopen = VerseSourcesOptions::Reopen::fresh;
        if (options.sourceWord && options.sourceWord->translationId != translationId) {
            options.sourceWord.reset();
        }
        // The old surface goes first, because the opening chooses between inspector and sheet from
        // the layout as it is now. The verse and options are copies, so the reset does not reach
        // them.
        self->closeSourcesSheet();
        self->openVerseSourcesSheet(verse.bookId, verse.chapter, translationId, verse.verse, options);
    });
    return true;
}

// Leaves m_sourcesVerseId to the callers, who clear it through updateState. The stored options
// also remain until the next opening overwrites them; they are read only after a check that
// sources are open.
void BibleScreenState::forgetSourcesSheet()
{
    m_sourcesSheetController = nullptr;
    m_sourcesSheetOpen = false;
    m_sourcesSourceWord.reset();
    m_sourcesVerse.reset();
    m_sourcesTranslationId.reset();
    m_sourcesFold.reset();
}

// Runs for a sheet that has already closed, so it only clears state. The word selection goes too,
// unless a word study surface is open and still needs it.
void BibleScreenState::handleSourcesSheetDismissed()
{
    forgetSourcesSheet();
    updateState([this] { m_sourcesVerseId.reset(); });
    if (!m_wordStudySheets->isWordStudySurfaceOpen()) {
        m_wordStudy->dismissWordSelection();
    }
}

// Closes the view but does not itself end the word selection, so switching to word study and
// carrying across a fold can build on it. dismissSourcesSheet is the variant that also resets word
// study.
void BibleScreenState::closeSourcesSheet()
{
    // Both are read before the state is forgotten: the pointer is needed for the close at the end,
    // the flag for the steps between.
    QPointer<PersistentSheetController> sheet = m_sourcesSheetController;
    const bool wasOpen = m_sourcesSheetOpen;
    forgetSourcesSheet();
    if (m_sourcesVerseId) {
        updateState([this] { m_sourcesVerseId.reset(); });
    } else if (wasOpen) {
        markNeedsBuild();
    }
    if (wasOpen && m_desktopInspector) {
        m_desktopInspector->clear(DesktopInspectorScope::sources);
    }
    // A sheet already gone is no error: its closed future finds no controller stored.
    if (sheet) {
        sheet->close();
    }
}

void BibleScreenState::dismissSourcesSheet()
{
    closeSourcesSheet();
    if (!m_wordStudySheets->isWordStudySurfaceOpen()) {
        m_wordStudySheets->resetWordStudyState();
    }
}

// Each press ends one layer, tried in order: coachmark, word study, verse sources, other inspector
// content, word selection. With the coachmark up over open sources, the first press ends only the
// coachmark and the second the sources. False means nothing was there to close.
bool BibleScreenState::closeOnEscape()
{
    if (coachmark()) {
        dismissCoachmark();
        return true;
    }
    if (isWordStudySurfaceOpen()) {
        m_wordStudySheets->closeWordStudySheet();
        m_wordStudySheets->resetWordStudyState();
        if (m_desktopInspector->isOpen() && m_desktopInspector->scope() == DesktopInspectorScope::wordStudy) {
            m_desktopInspector->clear(DesktopInspectorScope::wordStudy);
        }
        return true;
    }
    if (m_sourcesSheetOpen || (m_desktopInspector->isOpen() && m_desktopInspector->scope() == DesktopInspectorScope::sources)) {
        dismissSourcesSheet();
        m_desktopInspector->clear(DesktopInspectorScope::sources);
        return true;
    }
    if (m_desktopInspector->isOpen()) {
        m_desktopInspector->clear();
        return true;
    }
    if (hasActiveWordSelection()) {
        m_wordStudy->dismissWordSelection();
        return true;
    }
    return false;
}

bool BibleScreenState::endSelectionOnTap()
{
    // While sources are open the selection marks their verse, so a tap beside it must not take it
    // away.
    if (!hasActiveWordSelection() || m_sourcesSheetOpen) {
        return false;
    }
    m_wordStudy->dismissWordSelection();
    return true;
}

void BibleScreenState::switchWordStudyToSources(const SelectedWord &selection, bool captureSourceWord)
{
    if (m_deps.telemetry) {
        m_deps.telemetry->action(QStringLiteral("word_to_verse"));
    }
    VerseSourcesOptions options;
    // Without a captured word the view offers no switch back to word study, rather than one to the
    // verse's first word, which the reader did not choose.
    options.allowWordFallback = false;
    if (captureSourceWord) {
        options.sourceWord = WordStudySelection{selection.id, selection.translationId, selection.bookId, selection.chapter, selection.verse,
            selection.word, selection.occurrence, selection.tokenIndex};
    }
    openVerseSourcesSheet(selection.bookId, selection.chapter, selection.translationId, selection.verse, options);
}

void BibleScreenState::switchSourcesToWordStudy()
{
    if (!m_sourcesSourceWord) {
        return;
    }
    if (m_deps.telemetry) {
        m_deps.telemetry->action(QStringLiteral("verse_to_word"));
    }
    // Moved out before the close, which would reset it; the copy carries the word through the rest
    // of the switch.
    const WordStudySelection word = *std::exchange(m_sourcesSourceWord, std::nullopt);
    closeSourcesSheet();
    const QString verseId = buildVerseInteractionId(word.bookId, word.chapter, word.verse);
    // A phrase carries a merged id: the word it stands on is its first token.
    const QString wordId
        = isWordOfVerse(word.interactionId, verseId) ? word.interactionId : buildWordInteractionId(verseId, word.tokenIndex);
    // The selection is set before the sync, because the sync opens word study for whatever is
    // selected at that moment.
    m_wordStudy->setSingleWordSelection(word, verseId, wordId);
    m_wordStudySheets->syncWordStudySheetForSelection();
}

// Has three outcomes for an open verse. On screen with its words selected in this translation, it
// needs nothing more; on screen otherwise, its words are selected again after the frame; off
// screen, the word study surfaces are closed.
void BibleScreenState::ensureSourcesSelectionAnchored(int chapter, const QString &translationId)
{
    if (!m_sourcesSheetOpen || !m_sourcesVerseId) {
        return;
    }
    const std::optional<VerseReference> verse = parseVerseInteractionId(*m_sourcesVerseId);
    if (!verse) {
        return;
    }
    const QString verseId = *m_sourcesVerseId;
    const std::optional<int> position = lineOf(verse->bookId, verse->chapter);
    Q_UNUSED(chapter);
    if (position && isChapterOnScreen(*position)) {
        // Asked before the selection is looked at, so the view follows the translation even when
        // no selection work is left.
        followTranslationInSources(translationId);
        const QList<WordStudySelection> &selected = m_wordStudy->selection().wordSelections();
        // The emptiness test is needed because all_of is true for an empty list, which would pass
        // a lost selection off as complete.
        const bool allHere = !selected.isEmpty()
            && std::all_of(selected.begin(), selected.end(),
                [&translationId](const WordStudySelection &s) { return s.translationId == translationId; });
        if (allHere) {
            return;
        }
        scheduleAfterFrame([this, verseId, translationId, verse = *verse] {
            if (!m_sourcesSheetOpen || m_sourcesVerseId != verseId) {
                return;
            }
            const VisibleVerseSelectionScope *scope = m_wordStudy->selection().verseScope(verseId);
            // The verse may have no scope yet, or still one of the other translation; selecting
            // from that would mark words of the wrong text.
            if (!scope || scope->translationId != translationId) {
                return;
            }
            m_wordStudy->selection().selectAllWordsInVerse(verse.bookId, verse.chapter, translationId, verse.verse, verseId);
        });
        return;
    }
    scheduleAfterFrame([this, verseId] {
        // Checked again after the frame, so a verse opened in the meantime is not closed in place
        // of this one.
        if (m_sourcesSheetOpen && m_sourcesVerseId == verseId) {
            closeAllWordStudyChrome();
        }
    });
}

// True only when the content is the same chapter as before the switch and the studied word lies in
// it. Translation ids are compared without regard to case, so "abc" matches "ABC".
bool BibleScreenState::keepsWordStudyFor(const ContentPlace &content) const
{
    if (m_chapterBeforeSwitch != ReaderChapterRef{content.book.id, content.chapter}) {
        return false;
    }
    const std::optional<SelectedWord> studied = m_wordStudySheets->studiedWord();
    return studied && studied->bookId == content.book.id && studied->chapter == content.chapter
        && studied->translationId.compare(content.translationId, Qt::CaseInsensitive) == 0;
}

// Selects the studied word again when its chapter has been rebuilt and the selection was lost or
// belongs to another translation. A word studied in another chapter is left alone.
void BibleScreenState::ensureWordStudySelectionAnchored(const QString &bookId, int chapter, const QString &translationId)
{
    const std::optional<SelectedWord> studied = m_wordStudySheets->studiedWord();
    if (!studied || studied->bookId != bookId || studied->chapter != chapter) {
        return;
    }
    const QList<WordStudySelection> &selected = m_wordStudy->selection().wordSelections();
    const bool allHere = !selected.isEmpty()
        && std::all_of(
            selected.begin(), selected.end(), [&translationId](const WordStudySelection &s) { return s.translationId == translationId; });
    if (allHere) {
        return;
    }
    // The verses' scopes are registered as their rows build in this frame.
    scheduleAfterFrame([this, wordId = studied->id, translationId] {
        const std::optional<SelectedWord> now = m_wordStudySheets->studiedWord();
        // The reader may have moved to another word or made a selection during the frame; either
        // one takes precedence over restoring the old word.
        if (!now || now->id != wordId || now->translationId.compare(translationId, Qt::CaseInsensitive) != 0
            || m_wordStudy->selection().hasActiveWordSelection()) {
            return;
        }
        const QString verseId = buildVerseInteractionId(now->bookId, now->chapter, now->verse);
        const VisibleVerseSelectionScope *scope = m_wordStudy->selection().verseScope(verseId);
        // The stored index must fit the verse as now built: with 12 tokens only 0 to 11 are valid,
        // and the token must be one that can be pressed. Otherwise no word is selected.
        if (!scope || scope->translationId != translationId || now->tokenIndex < 0 || now->tokenIndex >= scope->tokens.size()
            || !scope->tokens.at(now->tokenIndex).interactive) {
            return;
        }
        const WordStudySelection word = WordSelectionModel::buildWordSelection(
            scope->bookId, scope->chapter, scope->tokens.at(now->tokenIndex), now->tokenIndex, translationId, scope->verse, wordId);
        m_wordStudy->setSingleWordSelection(word, verseId, wordId);
        // The surface already shows this word: the sync only places the handles again.
        m_wordStudySheets->syncWordStudySheetForSelection();
        m_wordStudySheets->studiedWordReselected();
    });
}
