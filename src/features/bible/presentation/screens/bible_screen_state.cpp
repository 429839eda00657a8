#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/words/bible_screen_word_actions.h"

#include "features/bible/presentation/screens/bible_screen_verse_rows.h"
#include "features/chronology/application/chronology_index.h"

#include "features/bible/application/audio/bible_audio_availability.h"
#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/bible/domain/reading_surface/verse_plates.h"
#include "features/bible/presentation/screens/chronology/bible_screen_chronology.h"
#include "features/bible/presentation/screens/coachmark/bible_screen_coachmark.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/parallel/bible_screen_parallel.h"
#include "features/bible/presentation/screens/plates/bible_screen_plates.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/audio/bible_listen_coordinator.h"
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_glass.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_page_leave.h"
#include "features/bible/presentation/widgets/reading_surface/chapter_unavailable_notice.h"
#include "features/bible/presentation/widgets/translation/translation_picker_list.h"
#include "features/bible/presentation/widgets/translation/translation_pill.h"
#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"
#include "features/chronology/application/harmony_index.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "features/plates/application/plate_index.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/connectivity/connectivity_store.h"
#include "services/lifecycle/startup_marks.h"
#include "services/preferences/preference_store.h"
#include "services/reading/reading_progress_service.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/hideable_header.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_keys.h"
#include "shared/widgets/pinch_font_size_gesture.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/route.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/process_uptime.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

BibleScreenState *g_activeReader = nullptr;

// Moves the reading surface's floating controls whenever the surface changes size.
class ResizeWatcher : public QObject
{
public:
    ResizeWatcher(QObject *parent, std::function<void()> onResize)
        : QObject(parent)
        , m_onResize(std::move(onResize))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            m_onResize();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

// The user's hand on the list: a press, a key, the wheel or a pinch.
class ReaderInputWatcher : public QObject
{
public:
    ReaderInputWatcher(QObject *parent, std::function<void()> onInput)
        : QObject(parent)
        , m_onInput(std::move(onInput))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::NativeGesture:
            m_onInput();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onInput;
};

template<typename T>
Task<> rebuildAfter(QPointer<BibleScreenState> state, SharedFuture<T> future)
{
    try {
        co_await future;
    } catch (...) {
        // The views show the failure; nothing more to do here.
    }
    if (state && state->mounted()) {
        state->updateState();
    }
}

} // namespace

BibleScreenState *BibleScreenState::activeReader()
{
    return g_activeReader;
}

BibleScreenState::BibleScreenState(BibleScreen &screen, BibleScreenDeps deps)
    : m_screen(screen)
    , m_deps(deps)
{
    Q_ASSERT(m_deps.router);
    AppStores *stores = nullptr;
    auto app = [&stores]() -> AppStores & {
        if (!stores) {
            stores = &AppStores::instance();
        }
        return *stores;
    };
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    if (!m_deps.paragraphs) {
        m_deps.paragraphs = &BibleParagraphService::instance();
    }
    if (!m_deps.headings) {
        m_deps.headings = &BibleHeadingService::instance();
    }
    if (!m_deps.progress) {
        m_deps.progress = &ReadingProgressService::instance();
    }
    if (!m_deps.telemetry) {
        m_deps.telemetry = &BibleTelemetry::instance();
    }
    if (!m_deps.drawer) {
        m_deps.drawer = &DrawerAnimationStore::instance();
    }
    if (!m_deps.prefs) {
        m_deps.prefs = &PreferenceStore::instance();
    }
    if (!m_deps.ticker) {
        m_deps.ticker = &TickerProvider::system();
    }
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    // The shell's own stores have no second copy to fall back on.
    Q_ASSERT(m_deps.translations && m_deps.navigation && m_deps.readingMode && m_deps.bottomNav && m_deps.audio);
    if (!m_deps.location) {
        m_deps.location = &app().location();
    }
    if (!m_deps.reading) {
        m_deps.reading = &app().reading();
    }
    if (!m_deps.downloads) {
        m_deps.downloads = &app().downloads();
    }
    if (!m_deps.underlines) {
        m_deps.underlines = &app().underlines();
    }
    if (!m_deps.audioCursor) {
        m_deps.audioCursor = &app().audioCursor();
    }
    if (!m_deps.listen) {
        m_deps.listen = &app().listen();
    }
    if (!m_deps.clips) {
        m_deps.clips = &app().verseClips();
    }
    if (!m_deps.translationHasAudio) {
        BibleAudioAvailability *availability = &app().audioAvailability();
        m_deps.translationHasAudio
            = [availability](QString translationId) { return availability->translationHasAudio(std::move(translationId)); };
        connect(availability, &BibleAudioAvailability::changed, this, [this] { forgetListenOffer(); });
    }
    if (!m_deps.trail) {
        m_deps.trail = &app().trail();
    }
    if (!m_deps.bookmarks) {
        m_deps.bookmarks = &app().bookmarks();
    }
    if (!m_deps.tabs) {
        m_deps.tabs = &app().readerTabs();
    }
    if (!m_deps.study) {
        m_deps.study = &app().study();
    }
    if (!m_deps.connectivity) {
        m_deps.connectivity = &app().connectivity();
    }
    m_marks = std::make_unique<BibleScreenVerseMarks>(*this, *m_deps.study, *m_deps.ticker, *m_deps.telemetry);
    m_wordStudy = std::make_unique<BibleScreenWordStudy>(*this);
    m_coachmark = std::make_unique<BibleScreenCoachmark>(*this);
    m_chronology = std::make_unique<BibleScreenChronology>(*this);
    m_parallel = std::make_unique<BibleScreenParallel>(*this);
    initWordStudySheets();
    if (!m_deps.chronology) {
        m_deps.chronology = &ChronologyIndex::instance();
    }
    if (!m_deps.harmony) {
        m_deps.harmony = &HarmonyIndex::instance();
    }
    if (!m_deps.plates) {
        m_deps.plates = &PlateIndex::instance();
    }
    m_plates = std::make_unique<BibleScreenPlates>(*this);

    createViews();
    initState();

    // What a build reads; any change rebuilds.
    const auto rebuild = [this] { markNeedsBuild(); };
    connect(m_deps.router, &AppRouter::locationChanged, this, rebuild);
    connect(m_deps.reading, &ReadingPreferencesStore::changed, this, rebuild);
    connect(m_deps.translations, &TranslationStore::changed, this, rebuild);
    connect(m_deps.underlines, &LexiconUnderlineStore::changed, this, rebuild);
    connect(m_deps.navigation, &NavigationPreferencesStore::changed, this, rebuild);
    connect(m_deps.readingMode, &ReadingModeStore::changed, this, rebuild);
    connect(m_deps.bottomNav, &BottomNavVisibilityStore::changed, this, rebuild);
    connect(m_deps.downloads, &BibleDownloadStore::changed, this, rebuild);
    connect(m_deps.trail, &ConcordanceTrailStore::changed, this, rebuild);
    // An open verse sheet moves with the device's fold.
    connect(&FoldableStateNotifier::instance(), &FoldableStateNotifier::changed, this, rebuild);
    connect(m_marks.get(), &BibleScreenVerseMarks::changed, this, rebuild);
    connect(&ReaderPinchSignal::instance(), &ReaderPinchSignal::changed, this, [this] {
        if (ReaderPinchSignal::instance().multiTouchActive()) {
            dropPressStateForPinch();
        }
    });
    connect(m_deps.connectivity, &ConnectivityStore::changed, this, [this] {
        if (m_deps.connectivity->online()) {
            m_parallel->retryFailed();
        }
    });
    connect(m_deps.audioCursor, &BibleAudioCursorController::activeVerseChanged, this, [this] {
        refreshAudioLooks();
        markNeedsBuild();
        followAudioVerse();
    });
    // Narration of the Bible suspends the lexicon underlines while it is the player's track.
    connect(m_deps.audio, &HymnAudioPlaybackStore::changed, this, [this, bible = m_deps.audio->isBibleTrack()]() mutable {
        if (m_deps.audio->isBibleTrack() != bible) {
            bible = m_deps.audio->isBibleTrack();
            m_deps.underlines->setAudioActive(bible);
        }
        applyPendingAudioSeek();
    });
    markNeedsBuild();
}

BibleScreenState::~BibleScreenState()
{
    dispose();
}

void BibleScreenState::createViews()
{
    auto *outer = new QVBoxLayout(&m_screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    BibleListenCoordinationDeps listening;
    listening.audio = m_deps.audio;
    listening.listen = m_deps.listen;
    listening.cursor = m_deps.audioCursor;
    listening.clips = m_deps.clips;
    listening.resolve = m_deps.listenSources;
    listening.bookMeta = [text = m_deps.text](QString bookId, QString translationId) -> std::optional<BibleBookMeta> {
        try {
            return text->getBookMeta(bookId, translationId);
        } catch (const std::exception &) {
            return std::nullopt; // the translation's index is not loaded yet
        }
    };
    m_coordinator = new BibleListenCoordinator(std::move(listening), &m_screen);
    outer->addWidget(m_coordinator);
    m_pages = new QStackedWidget;
    m_coordinator->setChild(m_pages);

    m_loading = new CircularProgress(36, 3, nullptr, m_deps.ticker);
    m_pages->addWidget(m_loading);

    m_loadError = new QWidget;
    auto *errorColumn = new QVBoxLayout(m_loadError);
    errorColumn->setContentsMargins(32, 0, 32, 0);
    errorColumn->setSpacing(12);
    errorColumn->addStretch();
    m_loadErrorText = new QLabel(m_loadError);
    m_loadErrorText->setWordWrap(true);
    m_loadErrorText->setAlignment(Qt::AlignCenter);
    m_loadErrorText->setFont(fontPx(15));
    errorColumn->addWidget(m_loadErrorText);
    m_loadErrorRetry = new QPushButton(QStringLiteral("Retry"), m_loadError);
    m_loadErrorRetry->setFlat(true);
    m_loadErrorRetry->setCursor(Qt::PointingHandCursor);
    errorColumn->addWidget(m_loadErrorRetry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    connect(m_loadErrorRetry, &QPushButton::clicked, this, [this] { retryTranslationLoad(); });
    m_pages->addWidget(m_loadError);

    m_content = new QWidget;
    auto *contentRow = new QHBoxLayout(m_content);
    contentRow->setContentsMargins(0, 0, 0, 0);
    contentRow->setSpacing(0);
    m_trailArea = new QWidget(m_content);
    auto *trailRow = new QHBoxLayout(m_trailArea);
    trailRow->setContentsMargins(0, 0, 0, 0);
    trailRow->setSpacing(0);
    // The trail's panel is made when the trail first docks beside the column.
    m_column = new QWidget(m_trailArea);
    trailRow->addWidget(m_column, 1);
    contentRow->addWidget(m_trailArea, 1);
    // The inspector's column beside the text on the desktop shell: word study, the verse
    // sources and the book insights open there.
    m_inspector = new DesktopInspectorSide(m_content, m_deps.ticker);
    m_inspector->hide();
    contentRow->addWidget(m_inspector);
    initDesktopInspector();
    m_pages->addWidget(m_content);

    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headerRow = new QWidget;
    auto *headerRow = new QHBoxLayout(m_headerRow);
    headerRow->setSpacing(0);
    auto *toggle = new DrawerToggleButton(false, m_headerRow, m_deps.drawer);
    m_drawerToggle = toggle;
    m_reference = new ReaderHeaderReference(m_headerRow);
    // Its name is the place; the keys that open the picker too, for a screen reader.
    m_reference->setAccessibleDescription(QStringLiteral("Go to a passage or search: Control L or slash"));
    m_pill = new TranslationPill(m_headerRow);
    // After the first frame, so that the chapter comes first: which texts read here, for
    // the picker the pill opens.
    FrameScheduler::instance().postFrame(m_pill, [] { probeReadingTranslations(); });
    headerRow->addWidget(toggle);
    headerRow->addSpacing(10);
    headerRow->addWidget(m_reference, 1);
    headerRow->addSpacing(4);
    // The reader's tour, as every feature page offers its own.
    headerRow->addWidget(new FeatureTourButton(FeatureTour::bible, true, m_headerRow), 0, Qt::AlignVCenter);
    headerRow->addSpacing(8);
    headerRow->addWidget(m_pill, 0, Qt::AlignVCenter);
    connect(m_reference, &QAbstractButton::clicked, this, [this] {
        // The picker grows out of the header, in the window's coordinates.
        openPassagePicker(QRectF(QRect(m_reference->mapTo(m_reference->window(), QPoint(0, 0)), m_reference->size())));
    });
    m_header = new HideableHeader(m_headerRow, *m_deps.bottomNav, true, *m_deps.ticker, m_column);
    column->addWidget(m_header);
    m_rail = new QWidget(m_column);
    m_rail->setFixedHeight(0);
    m_rail->hide();
    column->addWidget(m_rail);
    m_trailBar = new ConcordanceTrailBar(trailViewDeps(), m_column);
    column->addWidget(m_trailBar);
    m_versesSection = new QStackedWidget(m_column);
    column->addWidget(m_versesSection, 1);

    m_chapterLoading = new CircularProgress(36, 3, nullptr, m_deps.ticker);
    m_versesSection->addWidget(m_chapterLoading);
    // The notice is as tall as its content, centred in the page.
    auto *unavailablePage = new QWidget;
    auto *unavailableColumn = new QVBoxLayout(unavailablePage);
    unavailableColumn->setContentsMargins(0, 0, 0, 0);
    unavailableColumn->addStretch(1);
    m_unavailable = new ChapterUnavailableNotice(unavailablePage);
    unavailableColumn->addWidget(m_unavailable);
    unavailableColumn->addStretch(1);
    m_versesSection->addWidget(unavailablePage);
    m_surface = new QWidget;
    m_list = new ReaderScrollView;
    m_list->setTickerProvider(m_deps.ticker);
    m_list->setScheduler(m_deps.scheduler);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setAccessibleName(QStringLiteral("Verses"));
    // A click on the reader's surfaces that take no keys themselves (a panel's tabs and
    // cards, the margins) gives the keys to the text, not to the shell around the reader:
    // Esc then closes what the reader has open and the page keys scroll.
    m_screen.setFocusPolicy(Qt::ClickFocus);
    m_screen.setFocusProxy(m_list);
    m_pinch = new PinchFontSizeGesture(m_list, 12, 36, m_surface);
    m_pinch->setStores(m_deps.reading, m_deps.drawer);
    // Made before the tabs and the bar, so that it stacks between them and the page.
    new ReaderPageLeave(m_pinch, m_surface, m_deps.ticker);
    m_tabsColumn = new QWidget(m_surface);
    m_tabsColumn->setAttribute(Qt::WA_TransparentForMouseEvents);
    BibleReaderControlBarDeps bar;
    bar.audio = m_deps.audio;
    bar.listen = m_deps.listen;
    bar.cursor = m_deps.audioCursor;
    bar.underlines = m_deps.underlines;
    bar.readingMode = m_deps.readingMode;
    bar.bottomNav = m_deps.bottomNav;
    bar.telemetry = m_deps.telemetry;
    bar.ticker = m_deps.ticker;
    bar.router = m_deps.router;
    m_controlBar = new BibleReaderControlBar(std::move(bar), m_surface);
    // Its glass blurs the verses under it; a scroll moves them.
    m_controlBar->setBackdropSource(m_list->viewport());
    connect(m_list, &ReaderScrollView::pixelsChanged, m_controlBar, [bar = m_controlBar] { bar->backdrop()->invalidate(); });
    connect(m_deps.audioCursor, &BibleAudioCursorController::activeVerseChanged, m_controlBar,
        [bar = m_controlBar] { bar->backdrop()->invalidate(); });
    connect(m_controlBar, &BibleReaderControlBar::sizeHintChanged, this, [this] { placeSurfaceControls(); });
    m_surface->installEventFilter(new ResizeWatcher(this, [this] { placeSurfaceControls(); }));
    m_versesSection->addWidget(m_surface);

    AnimationController::Options dockRange;
    dockRange.upperBound = 100000.0;
    m_dock = std::make_unique<AnimationController>(*m_deps.ticker, std::chrono::milliseconds(400), dockRange);
    connect(m_dock.get(), &AnimationController::valueChanged, this, [this](double) { placeSurfaceControls(); });
}

void BibleScreenState::initState()
{
    g_activeReader = this;
    ReaderMarks::setActive(m_marks.get());
    // The verse that was at the top when the reader was last left, before this reader's
    // own tracking replaces it.
    if (const std::optional<int> verse = m_deps.location->verse(); verse && m_deps.location->bookId() && m_deps.location->chapter()) {
        m_verseLeftAt = VersePlace{*m_deps.location->bookId(), *m_deps.location->chapter(), *verse};
    }
    watchBookmarks();
    m_deps.telemetry->pageOpened();
    // The list's scroll listeners, in this order: the selection handles follow the text
    // (word study), the offset is saved, the continuous window looks at its edges, the
    // top verse is measured again.
    m_wordStudy->attachList(m_list);
    // Once the user takes the list in hand, the saved offset is no longer put back.
    auto *input = new ReaderInputWatcher(this, [this] { dropSavedOffset(); });
    m_list->installEventFilter(input);
    m_list->viewport()->installEventFilter(input);
    watchTabFromText();
    connect(m_list, &ReaderScrollView::pixelsChanged, this, [this] { saveScrollLocation(); });
    connect(m_list, &ReaderScrollView::pixelsChanged, this, [this] { onContinuousScrollTick(); });
    connect(m_list, &ReaderScrollView::pixelsChanged, this, [this] { refreshTopVerse(); });
    connect(m_list, &ReaderScrollView::laidOut, this, [this] {
        forgetRevealsMeasuredAtAnotherWidth();
        forgetReleasedVersesAfterLayout();
    });
    // Around the list: a scroll start drops press feedback and, when the user drags,
    // releases audio follow and the continuous window's hold; a scroll end of the list
    // settles the saved offset.
    connect(m_list, &ReaderScrollView::scrollStarted, this, [this](ScrollCause cause) {
        dropPressFeedbackForScroll();
        if (cause == ScrollCause::drag) {
            noteUserVerseScroll();
            noteContinuousUserScroll();
        }
    });
    connect(m_list, &ReaderScrollView::userScrolled, this, [this] {
        dropSavedOffset();
        noteUserVerseScroll();
        noteContinuousUserScroll();
    });
    connect(m_list, &ReaderScrollView::scrollEnded, this, [this] { flushScrollLocation(); });
    // A tap on the page around the verses (a margin, the blank end of a line, below the
    // last verse) ends a selection as a tap on another verse does.
    connect(m_list, &ReaderScrollView::pageTapped, this, [this] {
        if (!isPinchInProgress()) {
            endSelectionOnTap();
        }
    });
    loadCoachmarkFlag();
    scheduleAfterFrame([this] {
        if (m_deps.audio->isBibleTrack()) {
            m_deps.underlines->setAudioActive(true);
        }
    });
}

void BibleScreenState::dispose()
{
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    if (g_activeReader == this) {
        g_activeReader = nullptr;
        if (ReaderMarks::active() == m_marks.get()) {
            ReaderMarks::setActive(nullptr);
        }
    }
    m_deps.telemetry->pageLeft();
    if (m_list) {
        m_list->disconnect(this);
        m_list->setSources(nullptr, nullptr);
    }
    if (m_dock) {
        m_dock->stop();
    }
    m_wordStudySheets->closeWordStudySheet();
    // The drawer is never left disabled, nor the list frozen.
    m_wordStudy->dispose();
    if (m_pressFeedback) {
        m_pressFeedback->cancel();
    }
    // Disposal is no interaction: the coachmark stays due.
    removeCoachmark();
    // Nothing is flushed here: offsets are saved as the list scrolls, written when a
    // scroll settles and by the application's pause handler.
}

BibleWordVerseCoachmark *BibleScreenState::coachmark() const
{
    return m_coachmark->view();
}

void BibleScreenState::loadCoachmarkFlag()
{
    m_coachmark->loadFlag();
}

void BibleScreenState::tickCoachmark(const QString &bookId, int chapter, std::optional<int> verse)
{
    m_coachmark->tick(bookId, chapter, verse);
}

void BibleScreenState::dismissCoachmark()
{
    m_coachmark->dismiss();
}

void BibleScreenState::removeCoachmark()
{
    m_coachmark->remove();
}

const AnchorKey &BibleScreenState::openPlateKey() const
{
    return m_plates->openKey();
}

const VersePlateSets &BibleScreenState::plateSets() const
{
    return m_plates->sets();
}

ReaderChronologyRail *BibleScreenState::chronologyRail() const
{
    return m_chronology->rail();
}

void BibleScreenState::ensureChronologyIndex()
{
    m_chronology->ensureIndex();
}

QMap<int, Pericope> BibleScreenState::pericopeHeadingsFor(const QString &bookId, int chapter) const
{
    return m_chronology->pericopeHeadingsFor(bookId, chapter);
}

void BibleScreenState::seekChronology(const QString &translationId, double fraction)
{
    m_chronology->seek(translationId, fraction);
}

void BibleScreenState::openChronologyTarget(const Pericope &pericope, const QString &translationId)
{
    m_chronology->openTarget(pericope, translationId);
}

void BibleScreenState::openEra(const BibleEra &era)
{
    m_chronology->openEra(era);
}

std::optional<QString> BibleScreenState::parallelTranslationId(const QString &translationId) const
{
    return m_deps.translations->secondFor(translationId);
}

AnchorKey BibleScreenState::builtVerseAnchorKey(int line, int verse) const
{
    const auto key = m_verseAnchorKeys.constFind(qMakePair(line, verse));
    return key != m_verseAnchorKeys.constEnd() ? *key : AnchorKey();
}

void BibleScreenState::scheduleAfterFrame(std::function<void()> work)
{
    FrameScheduler::instance().postFrame(this, [this, work = std::move(work)] {
        if (mounted()) {
            work();
        }
    });
}

void BibleScreenState::scheduleRetryFrame(std::function<void()> work)
{
    FrameScheduler::instance().postAnimationFrame(this, *m_deps.ticker, [this, work = std::move(work)] {
        if (mounted()) {
            work();
        }
    });
}

void BibleScreenState::updateState(std::function<void()> change)
{
    if (!mounted()) {
        return;
    }
    if (FrameScheduler::instance().inLayoutPhase()) {
        scheduleAfterFrame([this, change = std::move(change)] {
            if (change) {
                change();
            }
            markNeedsBuild();
        });
        return;
    }
    if (change) {
        change();
    }
    markNeedsBuild();
}

void BibleScreenState::markNeedsBuild()
{
    if (m_buildPending || !mounted()) {
        return;
    }
    m_buildPending = true;
    QMetaObject::invokeMethod(
        this, [this] { buildNow(); }, Qt::QueuedConnection);
}

void BibleScreenState::buildNow()
{
    if (!m_buildPending || !mounted()) {
        return;
    }
    m_buildPending = false;
    build(currentQuery());
    // The rows under the control bar may be new.
    m_controlBar->backdrop()->invalidate();
}

void BibleScreenState::setRouteLocation(const QString &location)
{
    if (location == m_routeLocation) {
        return;
    }
    m_routeLocation = location;
    markNeedsBuild();
}

void BibleScreenState::rebuildWhenDone(const SharedFuture<void> &future)
{
    fireAndForget(rebuildAfter<void>(QPointer<BibleScreenState>(this), future), QStringLiteral("BibleScreen"));
}

void BibleScreenState::rebuildWhenDone(const SharedFuture<QList<BibleVerseData>> &future)
{
    fireAndForget(rebuildAfter<QList<BibleVerseData>>(QPointer<BibleScreenState>(this), future), QStringLiteral("BibleScreen"));
}

void BibleScreenState::handleResize()
{
    // The rows are still laid out for the old width (the list lays out in the next frame):
    // the verse at the top is taken from them and put back once they have reflowed, as a
    // closing panel does. A saved offset or a jump still being brought in place keeps the
    // list; once the saved offset stands, the verse it put at the top is what is held.
    const int width = m_screen.width();
    if (m_resizedWidth > 0 && width != m_resizedWidth && m_page == Page::content && m_section == Section::verses
        && (!m_savedOffset || m_savedOffset->placed) && !m_jumpInFlight && !spotVeiled()) {
        m_inspectorSpot->holdAcrossResize();
    }
    m_resizedWidth = width;
    // A width that takes the inspector's column away (or gives it back) changes the reading
    // column's width now, not in the build after this: the held verse is measured at the
    // column's one new width, never at the one in between.
    if (m_page == Page::content && m_inspector->isVisibleTo(m_content) != useInspectorPanel()) {
        buildLayout();
        if (QLayout *row = m_content->layout()) {
            row->activate();
        }
    }
    markNeedsBuild();
    placeSurfaceControls();
}

void BibleScreenState::saveScrollLocation()
{
    // While the saved offset is being put back, the offsets passed on the way are not the
    // reader's.
    if (!m_list || continuousDisplayChapter() || m_savedOffset) {
        return;
    }
    const BibleLocationStore &location = *m_deps.location;
    if (location.bookId() && location.chapter()) {
        m_deps.location->saveOffset(*location.bookId(), *location.chapter(), m_list->pixels());
    }
}

void BibleScreenState::flushScrollLocation()
{
    tabSettled();
    if (!continuousDisplayChapter()) {
        m_deps.location->flushSettled();
    }
}

void BibleScreenState::closeAllWordStudyChrome()
{
    m_wordStudySheets->closeWordStudySheet();
    m_wordStudySheets->resetWordStudyState();
    closeSourcesSheet();
}

void BibleScreenState::finishBuild()
{
    m_screen.update();
    // Once the chapter bar and the tabs have their pieces for this build.
    scheduleAfterFrame([this] { orderTabStops(); });
}

void BibleScreenState::showPage(Page page)
{
    m_page = page;
    m_pages->setCurrentIndex(int(page));
}

void BibleScreenState::showSection(Section section)
{
    const bool versesNow = section == Section::verses && m_section != Section::verses;
    m_section = section;
    m_versesSection->setCurrentIndex(int(section));
    if (versesNow) {
        takeKeyboardFocus(std::exchange(m_focusWhenVersesShow, false));
    }
}

void BibleScreenState::takeKeyboardFocus(bool fromTheReadersControls)
{
    scheduleAfterFrame([this, fromTheReadersControls] {
        if (!m_list || !m_screen.isVisible()) {
            return;
        }
        if (!m_list->isVisible()) {
            // Still loading: the verses take the keys once they show.
            m_focusWhenVersesShow = m_focusWhenVersesShow || fromTheReadersControls;
            return;
        }
        // The window's focus child: the one the keys reach once the window is active.
        const QWidget *focused = m_screen.window()->focusWidget() ? m_screen.window()->focusWidget() : QApplication::focusWidget();
        if (focused == m_list) {
            return;
        }
        // What a page or popup on its way out still holds (the picker's search field as it
        // closes) goes with it, and the window would pass the keys on to the next control
        // in its chain, the rail's first button.
        if (const Route *holder = focused ? Route::of(focused) : nullptr; holder && !holder->isActive()) {
            focused = nullptr;
        }
        // A control of the reader the user went to keeps the keys; one the window gave the
        // focus to as it was shown does not.
        if (focused && m_screen.isAncestorOf(focused) && !fromTheReadersControls) {
            return;
        }
        // A text being typed keeps the keyboard, and so does a page or a popup above the
        // reader (anything focused outside the shell's rail and bars).
        if (focused && (focused->inherits("QLineEdit") || focused->inherits("QTextEdit") || focused->inherits("QPlainTextEdit"))) {
            return;
        }
        if (const Route *route = Route::of(&m_screen); route && !route->isCurrent()) {
            return;
        }
        if (const Navigator *root = Navigator::rootOf(&m_screen); root && root->topRoute() && !root->topRoute()->isPageRoute()) {
            return;
        }
        m_list->setFocus(Qt::OtherFocusReason);
    });
}

double BibleScreenState::dockOffset() const
{
    return m_dock ? m_dock->value() : 0.0;
}

BibleScreen::BibleScreen(BibleScreenDeps deps, QWidget *parent)
    : QWidget(parent)
{
    // The "[startup] chapter text" time counts from here, not from a Welcome page before it.
    StartupMarks::instance().readerStarted(processUptimeMs());
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_state = std::make_unique<BibleScreenState>(*this, deps);
    // The window's keys, while this reader is the page shown.
    BibleScreenState *state = m_state.get();
    PageKeyActions keys;
    keys.back = [state] { return state->stepBack(); };
    keys.forward = [state] { return state->stepForward(); };
    keys.escape = [state] {
        if (!state->closeOnEscape()) {
            return false;
        }
        state->takeKeyboardFocus(true);
        return true;
    };
    keys.goTo = [state] {
        state->openGoTo();
        return true;
    };
    PageKeys::instance().set(this, std::move(keys));
}

void BibleScreen::routeChanged(const RouteMatch &match)
{
    m_state->setRouteLocation(match.state.uri);
}

void registerBibleScreens(ScreenFactory &screens, const BibleScreenDeps &shared)
{
    screens.registerScreen(QStringLiteral("BibleScreen"), [shared](const RouteMatch &match, AppRouter &router) -> QWidget * {
        BibleScreenDeps deps = shared;
        deps.router = &router;
        auto *screen = new BibleScreen(deps);
        screen->routeChanged(match);
        return screen;
    });
}

BibleScreen::~BibleScreen()
{
    PageKeys::instance().remove(this);
    m_state->dispose();
}

void BibleScreen::paintEvent(QPaintEvent *)
{
    // Every build ends on the app's background.
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

void BibleScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_state->handleResize();
}

void BibleScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown at start and again when its tab comes back.
    m_state->takeKeyboardFocus(true);
}

void BibleScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_state->closeOnEscape()) {
        event->accept();
        // What closed may have held the keyboard: the text takes it back, so the page keys
        // scroll the reader again.
        m_state->takeKeyboardFocus(true);
        return;
    }
    // Left and Right that no control of the reader took (the text never scrolls sideways)
    // step through the chapters, as the chapter bar's arrows do.
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && m_state->stepChapter(event->key() == Qt::Key_Left ? -1 : 1)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
