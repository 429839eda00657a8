#pragma once

#include "features/bible/application/navigation/chapter_line.h"
#include "features/bible/application/navigation/reader_jump_history.h"
#include "features/bible/application/reader_chrome/reader_tab.h"
#include "features/bible/application/reading_surface/press_feedback.h"
#include "features/bible/application/word_study/word_interaction_state.h"
#include "features/bible/domain/reader_route_query.h"
#include "features/bible/domain/reading_surface/continuous_window.h"
#include "features/bible/domain/reading_surface/prose_plan.h"
#include "features/bible/domain/reading_surface/reading_spot.h"
#include "features/bible/domain/word_study/word_study_selection.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/bible_screen_row_builder.h"
#include "features/bible/presentation/screens/chronology/bible_screen_chronology_host.h"
#include "features/bible/presentation/screens/coachmark/bible_screen_coachmark_host.h"
#include "features/bible/presentation/screens/parallel/bible_screen_parallel_host.h"
#include "features/bible/presentation/screens/plates/bible_screen_plates_host.h"
#include "features/bible/presentation/screens/words/bible_screen_words_host.h"
#include "features/bible/presentation/widgets/marks/verse_bookmark_flags.h"
#include "features/bible/presentation/widgets/reading_surface/reader_column_row.h"
#include "models/bible_models.h"
#include "shared/state/foldable_state.h"
#include "shared/widgets/reader_row.h"
#include "utils/async.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class AnimationController;
class BibleScreenAboveRows;
class BibleScreenChronology;
class BibleScreenCoachmark;
class BibleScreenParallel;
class BibleScreenPlates;
class BibleScreenVerseRows;
enum class ReaderTailKind;
struct ReaderTailRow;
class BibleListenCoordinator;
class BibleReaderControlBar;
class BibleScreenVerseMarks;
class BibleScreenWordStudy;
class BibleScreenWordStudySheets;
class BibleScreenWordActions;
class PersistentSheetController;
struct SelectedWord;
class BibleScreenInspector;
class InspectorSpotHold;
class ReaderWordSelection;
class VerseTextWordSelection;
class ReaderChronologyRail;
class VersePlateSets;
class ReaderPlateMotion;
struct BibleEra;
struct Pericope;
class ChapterUnavailableNotice;
class BibleWordVerseCoachmark;
class PressFeedback;
class VerseLandingFlashController;
class VerseLandingWash;
class CircularProgress;
class ConcordanceTrailBar;
struct ConcordanceTrailViewDeps;
class ConcordanceTrailPanel;
class HideableHeader;
class PinchFontSizeGesture;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReaderEdgeTabs;
class ReaderHeaderReference;
class ReaderScrollView;
class TranslationPill;
struct VerseTileStyle;
struct ProseRowStyle;
struct BibleTranslation;
struct WordStudyResult;

// The reader's one state object: the loaded translation and chapter, the list and its
// scroll position, and the working state of each concern of the screen. The concerns live
// in files named after them (bible_screen_content.cpp: route in and chapter loading;
// bible_screen_content_verses.cpp: the verse list; bible_screen_navigation.cpp: the
// chapter steps; bible_screen_content_header.cpp; bible_screen_trail_dock.cpp: the
// layouts; bible_screen_nav_dock.cpp: the reading surface and its dock;
// bible_screen_continuous.cpp and bible_screen_continuous_rows.cpp: the window of chapters
// in continuous reading; bible_screen_prose.cpp: prose blocks; bible_screen_top_verse.cpp;
// bible_screen_telemetry.cpp; bible_screen_hooks.cpp: the points where later concerns
// attach). They all read and write this one object. The concerns that are objects of
// their own reach it only through a narrow face it implements: the marks through
// BibleScreenStateUpdates, word study and the word actions through BibleScreenWordsHost,
// the verse list's row sources through BibleScreenRowBuilder, the first-run coachmark
// through BibleScreenCoachmarkHost, the inline artwork through BibleScreenPlatesHost,
// the second text through BibleScreenParallelHost, the chronology rail through
// BibleScreenChronologyHost; none of them includes this header.
//
// A build reads the route and the stores and brings the views up to date; it runs on
// the next turn of the event loop after any change (markNeedsBuild), and work that needs
// laid-out rows runs after the following frame (FrameScheduler).
class BibleScreenState : public QObject,
                         public BibleScreenWordsHost,
                         public BibleScreenRowBuilder,
                         public BibleScreenCoachmarkHost,
                         public BibleScreenPlatesHost,
                         public BibleScreenParallelHost,
                         public BibleScreenChronologyHost
{
    Q_OBJECT

public:
    enum class Page { loading, loadError, content };
    enum class Section { loading, unavailable, verses };

    BibleScreenState(BibleScreen &screen, BibleScreenDeps deps);
    ~BibleScreenState() override;

    // The mounted reader, for sheets and pickers that reach its place without being handed
    // it; the latest of two mounted readers.
    static BibleScreenState *activeReader();

    bool mounted() const override { return !m_disposed; }
    void dispose();
    // Applies `change` and rebuilds; while a layout runs, both wait for the end of the
    // frame, and nothing happens if the reader is gone by then.
    void updateState(std::function<void()> change = {}) override;
    void markNeedsBuild() override;
    // Runs a pending build now (tests, and the first show).
    void buildNow();
    // The reader's own location as its route last matched it; until one is given, the
    // router's current location.
    void setRouteLocation(const QString &location);
    // Closes the word-study sheet and the sources sheet and resets word study.
    void closeAllWordStudyChrome();

    // What is on screen.
    Page page() const { return m_page; }
    Section section() const { return m_section; }
    ReaderScrollView *list() const override { return m_list; }
    ReaderHeaderReference *headerReference() const { return m_reference; }
    TranslationPill *pill() const { return m_pill; }
    BibleReaderControlBar *controlBar() const { return m_controlBar; }
    QWidget *tabsColumn() const { return m_tabsColumn; }
    ReaderEdgeTabs *edgeTabs() const { return m_edgeTabs; }
    QWidget *readingSurface() const { return m_surface; }
    QWidget *readingColumn() const { return m_column; }
    QWidget *inspectorColumn() const { return m_inspector; }
    ChapterUnavailableNotice *unavailableNotice() const { return m_unavailable; }
    QLabel *loadErrorText() const { return m_loadErrorText; }
    QPushButton *loadErrorRetry() const { return m_loadErrorRetry; }
    // Null until the trail first docks beside the column.
    ConcordanceTrailPanel *trailPanel() const { return m_trailPanel; }
    ConcordanceTrailBar *trailBar() const { return m_trailBar; }
    // The chapter bar's distance from the bottom now (it animates to a new place).
    double dockOffset() const;

    const std::optional<QString> &loadedTranslationId() const override { return m_loadedTranslationId; }
    const std::optional<QString> &requestedBookId() const override { return m_requestedBookId; }
    std::optional<int> requestedChapter() const override { return m_requestedChapter; }
    std::optional<int> routeVerse() const override { return m_routeVerse; }
    const std::optional<QString> &lastJumpKey() const { return m_lastJumpKey; }
    const VerseLandingFlashController *landingFlash() const { return m_landingFlash.get(); }
    BibleWordVerseCoachmark *coachmark() const;
    const PressedState &pressed() const override { return m_pressed; }
    bool sourcesSheetOpen() const override { return m_sourcesSheetOpen; }
    // bible_screen_interactions.cpp: the verse sources sheet of one verse, opened from a
    // word, the verse or word study; its words stay selected and banded while it is open.
    using VerseSourcesOptions = ::VerseSourcesOptions;
    // A failure (the translation's index not loaded) is logged and opens nothing.
    void openVerseSourcesSheet(
        const QString &bookId, int chapter, const QString &translationId, int verse, const VerseSourcesOptions &options) override;
    // Closes the sheet and keeps the word selection.
    void closeSourcesSheet();
    // Closes the sheet, or its view beside the column, as the user leaves it (its close
    // button, or "Mark" handing over to the mark page): the verse's words are let go unless
    // word study still shows.
    void dismissSourcesSheet();
    void switchWordStudyToSources(const SelectedWord &selection, bool captureSourceWord = true) override;
    void switchSourcesToWordStudy();
    const std::optional<QString> &sourcesVerseId() const override { return m_sourcesVerseId; }
    const std::optional<VerseReference> &sourcesVerse() const { return m_sourcesVerse; }
    const std::optional<WordStudySelection> &sourcesSourceWord() const { return m_sourcesSourceWord; }
    PersistentSheetController *sourcesSheetController() const;
    // bible_screen_word_actions.cpp: the word actions of a word or phrase.
    BibleScreenWordActions &wordActions() const { return *m_wordActions; }
    // The key the row of verse `verse` of the chapter carries (created on first use).
    AnchorKey verseAnchorKey(const QString &bookId, int chapter, int verse);
    const AnchorKey &targetVerseKey() const override { return m_targetVerseKey; }

    // Continuous reading: the chapters loaded above and below the requested one, and the
    // chapter at the top of the viewport (none while it is the requested chapter).
    struct ContinuousSegment
    {
        int line = 0;
        ChapterPlace place;
        QList<BibleVerseData> verses;
        AnchorKey dividerKey;
        std::optional<double> reveal;
    };
    const QList<ContinuousSegment> &continuousBelow() const { return m_continuousBelow; }
    const QList<ContinuousSegment> &continuousAbove() const { return m_continuousAbove; }
    bool appendingContinuous() const { return m_appendingContinuous; }
    bool prependingContinuous() const { return m_prependingContinuous; }
    bool continuousLoadOpen() const { return m_continuousLoadOpen; }
    bool continuousUserScrolled() const { return m_continuousUserScrolled; }
    const QString &continuousWindowKeyNow() const { return m_continuousWindowKey; }
    std::optional<int> continuousDisplayLine() const { return m_continuousDisplayLine; }
    std::optional<int> continuousDisplayChapter() const;
    // The place of a chapter-line position; the line position of a chapter.
    std::optional<ChapterPlace> placeOnLine(int position) const;
    std::optional<int> lineOf(const QString &bookId, int chapter) const;
    // The prose blocks last planned for a chapter's line position; 1 when never planned.
    int proseRowCount(int line) const;
    const QHash<int, QList<ProseBlock>> &prosePlans() const { return m_continuousProsePlans; }
    // Times the verse list's rows were rebuilt or changed by a build (a display-chapter
    // change alone rebuilds nothing).
    int listRebuilds() const { return m_listRebuilds; }

    // The verse at the top of the view, as the header shows it ({chapter, verse}).
    struct ShownVerse
    {
        int chapter = 0;
        int verse = 0;
        bool operator==(const ShownVerse &) const = default;
    };
    std::optional<ShownVerse> topVerseShown() const;
    std::optional<QPair<int, int>> topVerse() const { return m_topVerse; }
    bool topVersePinned() const { return m_topVersePin.has_value(); }

    // Window spans and the verse estimate that jumps, spot restore and audio follow use.
    QList<WindowSpan> continuousWindowSpans() const;
    std::optional<double> estimatedAudioFollowOffset(int line, int verse) const;
    std::optional<double> offsetFromMountedAnchors(int line, int verse) const;
    std::optional<double> offsetFromChapterSpan(int line, int verse) const;
    // The top of the row that shows the verse (its tile, or its paragraph), measured at the
    // list's width now even where no row is built; none outside the window.
    std::optional<double> measuredVerseRowTop(int line, int verse);

    // A tap on a verse (tile, word, verse number, drop cap) while Bible narration is loaded
    // seeks it there; true when the tap was used so.
    bool seekAudioToVerse(const QString &bookId, int chapter, const QString &translationId, int verse) override;

    // Word sheets opened, for the reader's telemetry.
    void countWordSheetOpen(const QList<WordStudySelection> &selections, bool surfaceAlreadyOpen);
    // Word study's answers over the prefetched numbers (tests may script them).
    std::function<bool(const WordStudySelection &)> isLexicalSelection;
    std::function<bool(const QList<WordStudySelection> &)> allSelectionsInSameVerse;

    void handleResize();
    // Esc on the reader: puts the first-run coachmark away for good, else closes the word
    // study (sheet or panel), else the verse sources, else the book insights beside the
    // column, else lets the selected words go. False when there was nothing to close.
    bool closeOnEscape();
    // bible_screen_keys.cpp: the reader's keys beyond scrolling. Alt+Left and Alt+Right go
    // back and forward through the places the reader has jumped between (the place left
    // is kept when the route names another chapter or verse; reading on by itself, as
    // narration moves it, is no jump); Left and Right step to the previous and next
    // chapter; Ctrl+L and "/" open the passage picker on its search. The window's keys
    // reach them through PageKeys while the reader is the shown page.
    bool stepBack() { return stepThroughJumps(true); }
    bool stepForward() { return stepThroughJumps(false); }
    bool stepChapter(int direction);
    void openGoTo();
    const ReaderJumpHistory &jumps() const { return m_jumps; }
    // Where the reader stands now: the chapter at the top and its top verse.
    std::optional<ReaderPlace> readingPlaceNow() const;
    // Gives the verse list the keyboard, unless a text field or another page has it, so
    // that the arrows, Page Up/Down, Home and End scroll the text without a click first.
    // `fromTheReadersControls`: also from the reader's own header and bars (the screen was
    // just shown, and the window focused its first control).
    void takeKeyboardFocus(bool fromTheReadersControls);

    // The user's marks on the verses (bible_screen_verse_marks.cpp).
    BibleScreenVerseMarks &verseMarks() const override { return *m_marks; }
    // The words of the verses: selection, tokens on screen, taps (bible_screen_word_study.cpp).
    BibleScreenWordStudy &wordStudy() const override { return *m_wordStudy; }

    // bible_screen_word_study_wiring.cpp: the word-study sheet and the word selection it
    // follows (over the verse texts until the word tokens take over).
    BibleScreenWordStudySheets &wordStudySheets() const override { return *m_wordStudySheets; }
    BibleScreenInspector &desktopInspector() const { return *m_desktopInspector; }
    InspectorSpotHold &inspectorSpotHold() const { return *m_inspectorSpot; }
    // The verses drawer of a word study, from its verse-count pill.
    void openWordStudyVersesDrawer(QWidget *context, const WordStudyResult &full, const QString &translationId);
    VerseTextWordSelection &verseTextSelection() const { return *m_verseTextSelection; }
    // The verse-text selection as the sheets read it (tests hand it to the sheets).
    ReaderWordSelection &verseTextReaderSelection() const;

    // The date strip under the header and the dated headings
    // (chronology/bible_screen_chronology.cpp).
    ReaderChronologyRail *chronologyRail() const;
    QWidget *chronologyRailSlot() const override { return m_rail; }
    void ensureChronologyIndex();
    QMap<int, Pericope> pericopeHeadingsFor(const QString &bookId, int chapter) const;
    void seekChronology(const QString &translationId, double fraction);
    void openChronologyTarget(const Pericope &pericope, const QString &translationId);
    void openEra(const BibleEra &era);

    // Artwork opened inline below its verse in the prose (plates/bible_screen_plates.cpp).
    // Carried by the open artwork's block, so that it can be scrolled into view.
    const AnchorKey &openPlateKey() const;
    const VersePlateSets &plateSets() const;

    // bible_screen_translation_switch.cpp: the list is hidden while a reading spot is
    // brought back after a switch.
    bool spotVeiled() const;
    void openTranslationPicker(QWidget *pill);
    // The spot at the viewport top captured now and the offset one restore attempt would
    // take for it against the rows laid out now; none when nothing is captured or its verse
    // is not laid out. Moves nothing and holds nothing.
    std::optional<double> spotRestoreOffsetNow(bool sameTranslation);

private:
    friend class BibleScreen;

    // What the reader's words reach of it beyond the calls above.
    QObject &lifetime() override { return *this; }
    bool isActiveReader() const override { return activeReader() == this; }
    const BibleScreenDeps &deps() const override { return m_deps; }
    QWidget &screenWidget() const override { return m_screen; }
    AnchorKey builtVerseAnchorKey(int line, int verse) const override;

    // The place a build shows.
    struct Place
    {
        QString translationId;
        QString bookId;
        int chapter = 1;
        std::optional<int> verse;
    };
    // The book entry the content builds, after the fallback to the first book.
    struct ContentPlace
    {
        QString translationId;
        BibleBookMeta book;
        int chapter = 1;
        std::optional<int> verse;
        bool lacksBook = false;
    };
    using TailKind = ReaderTailKind;
    using TailRow = ReaderTailRow;
    using VerseRows = BibleScreenVerseRows;

    // bible_screen_state.cpp: the views and the lifecycle.
    void createViews();
    void initState();
    void saveScrollLocation();
    void flushScrollLocation();
    void finishBuild();
    void showPage(Page page);
    void showSection(Section section);
    // Rebuilds when the future completes, if the reader is still there.
    void rebuildWhenDone(const SharedFuture<void> &future);
    void rebuildWhenDone(const SharedFuture<QList<BibleVerseData>> &future);
    void scheduleAfterFrame(std::function<void()> work) override;
    // The next attempt of a retry bounded in frames: after the next frame of a running
    // animation (the reader's ticker), so that the bound holds in frames drawn.
    void scheduleRetryFrame(std::function<void()> work) override;

    // bible_screen_content.cpp: route in, chapter on screen.
    ReaderRouteQuery currentQuery();
    void build(const ReaderRouteQuery &query);
    void buildContent(const Place &place);
    void buildTranslationLoadError();
    void retryTranslationLoad();
    void prefetch(const QString &bookId, int chapter, const QString &translationId);

    // bible_screen_content_verses.cpp: the verses section.
    void buildVersesSection(const ContentPlace &place);
    // Loads a translation's paragraph sidecar once and builds again when it ends: a sidecar
    // that cannot be read must not rebuild forever, and without it the rows read the same.
    void ensureParagraphs(const QString &translationId) override;
    void updateVerseRows(const ContentPlace &place, const QList<BibleVerseData> &verses, const QList<TailRow> &tail);
    std::shared_ptr<const VerseTileStyle> verseTileStyle(const ContentPlace &place, int lastVerse);
    std::unique_ptr<ReaderRow> buildVerseTile(int index) override;
    std::unique_ptr<ReaderRow> buildTailRow(int index) override;
    ReaderColumnRow::Frame rowFrame(int index) const;
    void tryScroll(QString jumpKey, QString bookId, int chapter, std::optional<int> verse, int attempt);
    // Puts the landed verse back at the top while rows above it settle, until anyone else
    // moves the list.
    void settleJump(int attempt);
    // The saved offset, put back after every build until the reader moves: the rows above
    // it reach their real heights only as the sidecars and the window's chapters arrive.
    void holdSavedOffset(quint64 generation, int attempt);
    void dropSavedOffset();
    void snapTop(int attempt);
    void buildChapterUnavailable(const QString &translationId);
    void retryChapterLoad();
    void onVerseTapUp(int verse);
    // A tap beside the selected words (on another verse or on the page around the verses)
    // ends the selection while the sources sheet is closed; while it is open, a tapped
    // verse takes its place. True when it ended one.
    bool endSelectionOnTap();

    // bible_screen_navigation.cpp: the chapter bar and scrolling inside the chapter.
    void buildChapterNavigation(
        const QString &requestedBookId, int requestedChapter, const QString &shownBookId, int shownChapter, const QString &translationId);
    void goToPlace(const QString &bookId, int chapter, const QString &translationId);
    void scrollWindowToVerse(int chapter, int verse, int attempt = 0) override;
    bool jumpTowardVerse(int chapter, int verse);
    void settleWindowScroll();

    // bible_screen_content_header.cpp.
    void buildContentHeader(int requestedChapter, const QString &bookName, const QString &translationId);
    std::optional<int> lastVerseOf(const QString &translationId, int chapter) const;
    void openPassagePicker(std::optional<QRectF> from = std::nullopt, bool newTab = false, bool startInSearch = false);
    // True once the picker opened a passage (in a new tab, in new-tab mode).
    Task<bool> passagePicker(std::optional<QRectF> from, bool newTab, bool startInSearch = false);

    // bible_screen_keys.cpp.
    void noteRoutePlace(const QString &translationId, const QString &bookId, int chapter, std::optional<int> verse);
    bool stepThroughJumps(bool back);
    // The reader goes to `location` by itself (narration reading on, a history step):
    // the build it causes keeps no place in the history.
    void goQuietly(const QString &location);
    // The order Tab takes through the reader's own controls, set again after each build.
    void orderTabStops();
    // Tab from the text goes to the header's first control that shows, whatever the
    // window's chain has become since (the shell moves views between parents, which
    // sends them to the chain's end); the chain is set again on the way.
    void watchTabFromText();
    bool tabFromText();

    // bible_screen_trail_dock.cpp: where the reading column stands, and what the trail's
    // bar and panel read and lead through.
    void buildLayout();
    ConcordanceTrailViewDeps trailViewDeps() const;

    // bible_screen_nav_dock.cpp: the reading surface with the chapter bar and the tabs.
    void buildReadingSurface(const QString &bookId, int chapter, const QString &translationId, double raisedOffset, double loweredOffset);
    void placeSurfaceControls();
    // Whether a piece of the chapter bar (its top at `barTop`) stands over the text column:
    // the centred lexicon and listen buttons, or an arrow on a narrow window.
    bool controlBarOverText(int barTop) const;

    // bible_screen_audio.cpp: the listen button and the verse being read.
    void refreshListenOffer(const QString &translationId);
    void forgetListenOffer();
    void refreshAudioLooks();
    // bible_screen_audio_follow.cpp: audio follow and audio seek.
    void followAudioVerse(const QString &bookId, int chapter, const QString &translationId, std::optional<int> verse);
    void scrollAudioVerseIntoView(QPair<int, int> target, int attempt);
    void jumpAudioToOtherChapter(const QString &bookId, int chapter, const QString &translationId, int verse);
    qint64 nowMsForAudioFollow() const;
    std::optional<int> audioLineOf(const QString &bookId, int chapter) const;
    bool audioChapterOnScreen(int line) const;
    AnchorKey audioAnchorFor(int line, int verse);

    // bible_screen_tabs.cpp: the reader's moves reported to the tab store, and the edge tabs.
    struct TabPlace
    {
        QString bookId;
        int chapter = 0;
    };
    bool tabsSwitchedOff();
    void tabReadOn(const QString &fromBookId, int fromChapter, const QString &toBookId, int toChapter);
    std::optional<TabPlace> shownTabPlace() const;
    bool readerIsOn(const ReaderTab &tab) const;
    void openTab(const ReaderTab &tab, const QString &translationId);
    std::optional<ReaderTab> closeTab(const ReaderTab &tab, const QString &translationId);
    void goToTab(const ReaderTab &tab, const QString &translationId);
    bool edgeTabsOnLeft() const;
    void buildEdgeTabs(const QString &shownBookId, int shownChapter, const QString &translationId);

    // bible_screen_bookmarks.cpp: ribbons on bookmarked verses, the sheet's header buttons.
    void watchBookmarks();
    VerseBookmarkLookup bookmarkLookup(const QString &bookId, int chapter) const;

    // bible_screen_hooks.cpp: where later concerns attach; each does nothing yet, or
    // answers what a reader without that concern answers.
    Place anchorAcrossTranslationSwitch(const Place &place);
    // The place's verse held to its chapter's verses (see clampReaderVerse); `held` says
    // whether they were known (true too without a verse).
    std::optional<int> verseWithinChapter(const Place &place, bool *held) const;
    void armLandingFlash(const std::optional<QString> &flash, const QString &bookId, int chapter, std::optional<int> verse);
    void playLandingFlash(const QString &bookId, int chapter, std::optional<int> verse);
    // The first-run coachmark (coachmark/bible_screen_coachmark.cpp).
    void tickCoachmark(const QString &bookId, int chapter, std::optional<int> verse);
    void loadCoachmarkFlag();
    void dismissCoachmark();
    void removeCoachmark();
    void tabAnchored(const QString &bookId, int chapter, std::optional<int> verse);
    void tabSettled();
    void resetTopVerse();
    void pinTopVerse(int line, int verse);
    void restTopVersePin();
    void refreshTopVerse();
    std::optional<int> headerVerse(int line) const override;
    void resetContinuousWindow();
    void onContinuousScrollTick();
    bool continuousWindowHasSegments() const { return !m_continuousBelow.isEmpty() || !m_continuousAbove.isEmpty(); }
    std::optional<QString> displayBookId() const;
    std::optional<QString> parallelTranslationId(const QString &translationId) const;
    void clearWordInteractionsAndSelections(WordInteractionState::OpenStudy study = WordInteractionState::OpenStudy::close);
    // Whether new content for `content` keeps the open word study: the same chapter in
    // another translation, whose word the study already shows in that translation.
    bool keepsWordStudyFor(const ContentPlace &content) const;
    void resetAudioFollowForChapter();
    void dropPendingAudioSeekUnlessFor(const QString &bookId, int chapter);
    void applyPendingAudioSeek();
    void followAudioVerse();
    void recordChapterVerseCount(const QString &bookId, int chapter, int count);
    void prefetchWindowWordStudyData(int chapter, const QString &bookId, const QString &translationId);
    void ensureSourcesSelectionAnchored(int chapter, const QString &translationId);
    // The open verse sheet in the translation now read (after the frame): the view beside
    // the column keeps its tab and state, a bottom sheet starts afresh.
    void followTranslationInSources(const QString &translationId);
    // After a change of the device's fold while the verse sheet is open, moves it to the
    // surface now in use (after the frame), on the tab last shown. True when it does.
    bool carrySourcesAcrossFold();
    // The word of a word study kept across a translation switch is selected again once its
    // chapter is built in the study's translation.
    void ensureWordStudySelectionAnchored(const QString &bookId, int chapter, const QString &translationId);
    void syncDesktopInspectorWithLayout();
    void restoreSpotOnceMounted(const QString &bookId, int chapter, bool jumpPending);
    bool useInspectorPanel() const;
    bool hasActiveWordSelection() const override;
    // A word-study bottom sheet is up, or the inspector shows word study (or word actions).
    bool isWordStudySurfaceOpen() const override;
    int heldSelectionHandles() const { return 0; }
    bool isPinchInProgress() const override;
    void schedulePressFeedback(int verse);
    void dropPressFeedbackForScroll();
    void noteUserVerseScroll();
    void noteContinuousUserScroll();
    void cancelPressFeedback(int verse) override;
    void openVerseSourcesSheet(
        const QString &bookId, int chapter, const QString &translationId, int verse, const std::optional<QString> &tab);
    void showVerseSources(const QString &bookId, int chapter, const QString &translationId, int verse, const VerseSourcesOptions &options);
    void handleSourcesSheetDismissed();
    // Forgets the sources sheet and what it showed; the verse it marks stays the caller's.
    void forgetSourcesSheet();
    // bible_screen_word_study_sheet.cpp: where the word-study sheet follows the selection.
    void syncWordStudySheetForSelection() override;
    void scrollSelectedWordIntoView(const QString &wordId) override;
    // The verse sheet's mark, copy and share actions.
    void openVerseMarkPicker(const QString &bookId, const QString &bookName, int chapter, const QString &translationId, int verse);
    void shareVerse(const QString &bookId, const QString &bookName, int chapter, const QString &translationId, int verse);

    // bible_screen_continuous.cpp: the window of chapters, its loads and its edges.
    using AboveRows = BibleScreenAboveRows;
    void syncContinuousWindow(const QString &bookId, int chapter, const QString &translationId);
    void onContinuousScroll();
    void reachedContinuousEdge(bool below) override;
    void appendNextContinuousChapter();
    void prependPreviousContinuousChapter();
    Task<> loadContinuousChapter(bool below, int line, ChapterPlace place);
    std::optional<QString> continuousDisplayBookName() const;
    std::unique_ptr<ReaderRow> buildVerseTileFor(const QString &bookId, const QString &bookName, int chapter, const QString &translationId,
        const QList<BibleVerseData> &verses, int index, std::optional<int> targetVerse, const ReaderColumnRow::Frame &frame);
    ReaderColumnRow::Frame aboveRowFrame() const;
    void addContinuousSegment(bool below, int line, const ChapterPlace &place, const QList<BibleVerseData> &verses);
    void warmContinuousChapter(int position);
    void spendContinuousLoad();
    bool readerInTopChapter() const;
    double extentAfterViewport() const;
    double extentBeforeViewport() const;
    // bible_screen_continuous_rows.cpp: the two lists, the row mapping and the display chapter.
    ContinuousWindowShape continuousShape() const;
    int continuousBodyRows(const ContinuousSegment &segment, bool tiles) const;
    std::unique_ptr<ReaderRow> buildContinuousAboveRow(int index) override;
    std::unique_ptr<ReaderRow> buildContinuousExtraRow(int index) override;
    std::unique_ptr<ReaderRow> buildContinuousSegmentBody(int row, const ContinuousSegment &segment);
    std::unique_ptr<ReaderRow> continuousDivider(const AnchorKey &key, int position, const QString &bookName, int chapter);
    void updateContinuousDisplayChapter();
    void setContinuousDisplayChapter(std::optional<int> line, bool rebuildPanels = true);
    void publishContinuousDisplay();
    std::optional<int> continuousChapterAtViewportTop() const;
    std::optional<int> continuousChapterFromCaches(double offset) const;
    std::optional<ChapterPlace> displayPlace() const;
    bool isChapterOnScreen(int position) const;
    void checkContinuousLayoutKey(bool tiles);
    // The chapters' starts and the extent marks, measured for rows laid out otherwise.
    void forgetContinuousMeasures();
    void forgetRevealsMeasuredAtAnotherWidth();
    // The starts of the chapters whose dividers are laid out now.
    void refreshContinuousReveals();
    // Rows scrolled out of range are kept only for the chapters within
    // kContinuousKeptChapters of the one at the top; a lone chapter keeps any.
    void keepRowsNearReadingPosition();
    // The word flows, selection scopes and mark tokens of verses whose rows are gone are
    // forgotten: after a layout pass that built rows, and as the reading position moves.
    void forgetReleasedVersesAfterLayout();
    void forgetReleasedVerses();
    // The line positions [first, last] whose rows are built or kept: the chapters within
    // kContinuousKeptChapters of the one at the top, and any chapter on screen.
    std::pair<int, int> continuousMountedLines() const;
    // bible_screen_prose.cpp: the prose plan and the block rows.
    QList<ProseBlock> proseBlocksFor(const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses);
    QList<ProseBlock> planProseBlocks(
        const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses);
    int dropCapOpeningHoldChars(int chapter) const;
    std::shared_ptr<const ProseRowStyle> proseRowStyle(const QString &translationId);
    std::unique_ptr<ReaderRow> buildProseBlockRow(int blockIndex, const QList<ProseBlock> &blocks, const QString &bookId, int chapter,
        const QString &translationId, const QList<BibleVerseData> &verses, std::optional<int> targetVerse, bool withTarget, int frameIndex,
        bool centre) override;
    bool tilesLayout() const;
    // bible_screen_top_verse.cpp.
    AnchorKey audioFollowKeyFor(int line, int verse);
    std::optional<double> revealOffsetOf(const AnchorKey &key) const;
    std::optional<double> verseReveal(int line, int verse) const;
    bool verseHasRow(int line, int verse) const;
    std::optional<int> topVisibleVerse(int line) const;
    void setTopVerse(int line, int verse);
    void shareTopVerse();
    void releaseTopVersePin();
    void publishTopVerse();
    void showHeaderPlace();
    // bible_screen_translation_switch.cpp: the reading spot across a switch.
    struct TranslationSwitchHold;
    TranslationSwitchHold &switchHold();
    std::optional<ReadingSpot> captureReadingSpot(bool sameTranslation);
    QList<VerseTop> spotVerseTops(const QString &bookId, int chapter, bool sameTranslation) const;
    void restoreReadingSpot(quint64 generation, int attempt);
    void finishSpotRestore();
    void spotAfterSecondTextLanded() override;
    void releaseSpotIfScrolledOn();
    void rewriteRouteToMovedAnchor();
    bool moreChaptersComing() const;
    void applySpotVeil();
    std::shared_ptr<TranslationSwitchHold> m_switchHold;
    // The second translation beneath each verse (parallel/bible_screen_parallel.cpp).
    std::unique_ptr<BibleScreenParallel> m_parallel;
    // bible_screen_landing_flash.cpp: the wash over the verse a link landed on.
    VerseLandingFlashController &landingFlashController();
    VerseLandingWash landingWashFor(const QString &bookId, int chapter, int verse);
    std::shared_ptr<VerseLandingFlashController> m_landingFlash;
    std::unique_ptr<BibleScreenCoachmark> m_coachmark;
    // bible_screen_press_feedback.cpp: pressed verses and words, 110 ms late.
    PressFeedback &pressFeedback();
    bool isReaderScrolling() const;
    QString pressedVerseIdFor(int verse) const;
    void dropPressStateForPinch();
    void setPressedState(const PressedState &state) override;
    void applyPressedLook();
    bool isPressedTile(const AnchorKey &key, int verse) const;
    std::shared_ptr<PressFeedback> m_pressFeedback;
    PressedState m_pressed;

    BibleScreen &m_screen;
    BibleScreenDeps m_deps;
    bool m_disposed = false;
    bool m_buildPending = false;
    Page m_page = Page::loading;
    Section m_section = Section::loading;

    // The spine of the reader.
    std::optional<QString> m_loadedTranslationId;
    std::optional<SharedFuture<void>> m_translationLoad;
    std::optional<QString> m_requestedBookId;
    std::optional<int> m_requestedChapter;
    // The chapter asked for before a new translation made it load again; none once the
    // content for the new translation is built.
    std::optional<ReaderChapterRef> m_chapterBeforeSwitch;
    std::optional<SharedFuture<QList<BibleVerseData>>> m_chapterFuture;
    std::optional<QString> m_locationKey;
    std::optional<QString> m_drawerKey;
    std::optional<int> m_routeVerse;
    std::optional<QString> m_progressKey;
    bool m_snapToTop = false;
    bool m_restoreOffsetOnLoad = true;
    struct SavedOffsetHold
    {
        QString bookId;
        int chapter = 0;
        double offset = 0.0;
        quint64 generation = 0;
        // Instead of the offset: the verse to put at the top.
        std::optional<int> verse;
        // The list has stood where it was to be put: from then on the reader reads from
        // there, and a new width keeps the verse at the top rather than the offset.
        bool placed = false;
    };
    std::optional<SavedOffsetHold> m_savedOffset;
    std::optional<QString> m_lastJumpKey;
    // The places jumped between, the place the route last named and the location the
    // reader went to by itself (bible_screen_keys.cpp).
    ReaderJumpHistory m_jumps;
    std::optional<ReaderPlace> m_routePlace;
    QString m_quietLocation;
    // The chapter bar's steps, which Left and Right take too.
    std::function<void()> m_previousChapter;
    std::function<void()> m_nextChapter;
    std::optional<QString> m_pendingJumpKey;
    bool m_jumpWindowReset = false;
    std::optional<QString> m_jumpInFlight;
    // The landed jump whose verse is held at the top, and where the list was left for it.
    struct JumpSettle
    {
        QString key;
        double pixels = 0.0;
    };
    std::optional<JumpSettle> m_jumpSettle;
    // The word-study chrome is being closed after a change of place.
    bool m_leavingPlace = false;
    // The screen was shown while its verses were still loading.
    bool m_focusWhenVersesShow = false;
    // The verse at the top when the reader was left last (another tab, a restart).
    struct VersePlace
    {
        QString bookId;
        int chapter = 0;
        int verse = 0;
    };
    std::optional<VersePlace> m_verseLeftAt;
    QHash<QPair<int, int>, AnchorKey> m_verseAnchorKeys;
    AnchorKey m_targetVerseKey;
    int m_chapterVerseCount = 0;
    std::optional<ReaderRouteQuery> m_lastQuery;
    // Whether the route's verse was held to its chapter's verses in the last build.
    bool m_routeVerseHeld = true;
    QString m_routeLocation;
    // The last place a build asked the header for, for the passage picker.
    std::optional<ContentPlace> m_contentPlace;
    QSet<QString> m_paragraphLoads;
    bool m_sourcesSheetOpen = false;
    QPointer<PersistentSheetController> m_sourcesSheetController;
    std::optional<QString> m_sourcesVerseId;
    std::optional<VerseReference> m_sourcesVerse;
    std::optional<WordStudySelection> m_sourcesSourceWord;
    // What the open sheet was opened with: its translation, its options and the device's
    // fold then.
    std::optional<QString> m_sourcesTranslationId;
    VerseSourcesOptions m_sourcesOptions;
    std::optional<FoldableState> m_sourcesFold;
    // Audio follow: the (line position, verse) followed last, and the wall-clock time in
    // ms before which it does not scroll (a user scroll holds it off).
    std::optional<QPair<int, int>> m_audioFollowTarget;
    qint64 m_audioFollowHoldUntil = 0;
    // A tap on another chapter of the narrated book, completed once the player is there.
    struct PendingAudioSeek
    {
        QString translationId;
        QString bookId;
        int chapter = 0;
        int verse = 0;
    };
    std::optional<PendingAudioSeek> m_pendingAudioSeek;
    struct AudioSeekTrigger
    {
        QString trackId;
        int queueIndex = 0;
        bool hasDuration = false;
        bool operator==(const AudioSeekTrigger &) const = default;
    };
    std::optional<AudioSeekTrigger> m_audioSeekTrigger;
    // Whether the translation last asked about offers narration.
    std::optional<QString> m_listenOfferFor;
    bool m_listenOffered = false;

    std::unique_ptr<BibleScreenVerseMarks> m_marks;
    std::unique_ptr<BibleScreenWordStudy> m_wordStudy;
    void initWordStudySheets();
    void initDesktopInspector();
    // The verse tops the inspector's spot hold reads, and where it saves its place.
    std::optional<ReadingSpot> captureInspectorSpot() const;
    std::unique_ptr<VerseTextWordSelection> m_verseTextSelection;
    std::unique_ptr<ReaderWordSelection> m_sheetSelection;
    std::unique_ptr<ReaderWordSelection> m_tokenSelection;
    std::unique_ptr<BibleScreenWordStudySheets> m_wordStudySheets;
    std::unique_ptr<BibleScreenWordActions> m_wordActions;
    std::unique_ptr<InspectorSpotHold> m_inspectorSpot;
    // The screen's width at its last resize: a new one reflows the verses, and the spot at
    // the top is held across it.
    int m_resizedWidth = 0;
    std::unique_ptr<BibleScreenInspector> m_desktopInspector;
    std::unique_ptr<BibleScreenChronology> m_chronology;
    std::unique_ptr<BibleScreenPlates> m_plates;

    // The verse list's rows: what they show and how.
    std::unique_ptr<VerseRows> m_rows;
    std::unique_ptr<AboveRows> m_aboveRows;
    int m_listRebuilds = 0;
    // rowsBuiltCount() of the list when the released verses were last forgotten.
    quint64 m_rowsBuiltAtForget = 0;

    // The continuous window.
    QList<ContinuousSegment> m_continuousBelow;
    QList<ContinuousSegment> m_continuousAbove;
    bool m_appendingContinuous = false;
    bool m_prependingContinuous = false;
    bool m_continuousUserScrolled = false;
    bool m_continuousLoadOpen = true;
    std::optional<quint64> m_continuousCooldown;
    bool m_continuousCooldownActive = false;
    std::optional<ChapterLine> m_chapterLine;
    QString m_continuousWindowKey;
    std::optional<int> m_continuousDisplayLine;
    std::optional<int> m_publishedDisplayLine;
    AnchorKey m_anchorDividerKey;
    std::optional<double> m_anchorReveal;
    // The list's width when the reveals above were measured.
    double m_revealsWidth = 0.0;
    QString m_continuousLayoutKey;
    int m_continuousCentreRows = 0;
    bool m_continuousTiles = true;
    bool m_continuousMode = false;
    quint64 m_windowGeneration = 0;
    // Prose blocks by line position, and the inputs each plan was made from.
    QHash<int, QList<ProseBlock>> m_continuousProsePlans;
    QHash<int, QString> m_prosePlanInputs;
    std::shared_ptr<const ProseRowStyle> m_proseStyle;
    QString m_proseStyleKey;

    // Top-verse tracking.
    struct TopVersePin
    {
        int chapter = 0;
        std::optional<double> pixels;
        int verse = 0;
    };
    std::optional<QPair<int, int>> m_topVerse;
    std::optional<TopVersePin> m_topVersePin;
    std::optional<ShownVerse> m_topVerseNotified;

    // Views.
    BibleListenCoordinator *m_coordinator = nullptr;
    QStackedWidget *m_pages = nullptr;
    CircularProgress *m_loading = nullptr;
    QWidget *m_loadError = nullptr;
    QLabel *m_loadErrorText = nullptr;
    QPushButton *m_loadErrorRetry = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_trailArea = nullptr;
    ConcordanceTrailPanel *m_trailPanel = nullptr;
    QWidget *m_column = nullptr;
    HideableHeader *m_header = nullptr;
    QWidget *m_headerRow = nullptr;
    QWidget *m_drawerToggle = nullptr;
    ReaderHeaderReference *m_reference = nullptr;
    TranslationPill *m_pill = nullptr;
    QWidget *m_rail = nullptr;
    ConcordanceTrailBar *m_trailBar = nullptr;
    QStackedWidget *m_versesSection = nullptr;
    CircularProgress *m_chapterLoading = nullptr;
    ChapterUnavailableNotice *m_unavailable = nullptr;
    QWidget *m_surface = nullptr;
    PinchFontSizeGesture *m_pinch = nullptr;
    ReaderScrollView *m_list = nullptr;
    QWidget *m_tabsColumn = nullptr;
    ReaderEdgeTabs *m_edgeTabs = nullptr;
    BibleReaderControlBar *m_controlBar = nullptr;
    QWidget *m_inspector = nullptr;
    std::unique_ptr<AnimationController> m_dock;
    std::optional<double> m_dockTarget;
    double m_tabsBottom = 0.0;
};
