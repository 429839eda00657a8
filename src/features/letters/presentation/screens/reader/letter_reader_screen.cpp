/*
 * Builds the page for one letter and drives it from loading to scrolling. The constructor fills
 * unset dependencies from the app's stores, wires the text view, makes a first set of rows and
 * starts the load coroutine. When the data arrives, the anchors, frame and rows are made in that
 * order, and a requested paragraph is revealed after the next frame. Style changes make the rows
 * again, while crossing the desktop breakpoint makes both frame and rows again. A shared alive
 * flag, cleared by the destructor, tells work that resumes later whether the members may still be
 * touched.
 */
#include "features/letters/presentation/screens/reader/letter_reader_screen.h"

#include "features/letters/presentation/screens/reader/letter_reader_masthead.h"
#include "features/letters/presentation/screens/reader/letter_reader_mobile_scaffold.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/recent_letters_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/pinch_font_size_gesture.h"
#include "shared/widgets/read_to_end_scroll_watch.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/screen_factory.h"
#include "utils/clock.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

Task<LetterLibrary> readerAppCatalog()
{
    co_return co_await LetterDataService::instance().loadCatalog();
}

Task<LetterLibrary> readerAppCatalogFull()
{
    co_return co_await LetterDataService::instance().loadCatalogFull();
}

// The id is taken by value, so the coroutine holds its own copy while it is suspended.
Task<> readerAppRecordRecent(QString id)
{
    co_await AppStores::instance().recentLetters().record(std::move(id));
}

Task<> readerAppInitializeLinks()
{
    co_await AppStores::instance().personalLetterRefs().initialize();
}

Task<> readerAppInitializeTags()
{
    co_await AppStores::instance().personalLetterTopics().initialize();
}

Task<std::optional<LetterBody>> readerAppBody(Letter letter)
{
    co_return co_await LetterDataService::instance().loadBody(std::move(letter));
}

Task<std::optional<QHash<QString, QStringList>>> readerAppTopics()
{
    auto &service = TopicAssociationsService::instance();
    // The association map is read after this wait, so the result reflects loaded data.
    co_await service.ensureLoaded();
    co_return std::optional<QHash<QString, QStringList>>(service.letterTopicIds());
}

// The default steps, used by load() when the dependencies bring none of their own.
LetterReaderLoadSteps readerAppSteps()
{
    LetterReaderLoadSteps steps;
    steps.loadCatalog = readerAppCatalog;
    steps.loadCatalogFull = readerAppCatalogFull;
    steps.recordRecent = readerAppRecordRecent;
    steps.initializeLinks = readerAppInitializeLinks;
    steps.initializeTags = readerAppInitializeTags;
    steps.loadBody = readerAppBody;
    steps.topicAssociations = readerAppTopics;
    return steps;
}

} // namespace

// The initialisers read m_deps, not the moved-from parameter; this works because m_deps is
// declared before m_follow and so is set first.
LetterReaderScreen::LetterReaderScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_source(std::make_unique<LetterReaderRowSource>())
    , m_page(new ReaderScrollView(this))
    , m_follow(m_deps.clock ? *m_deps.clock : Clock::system())
{
    setObjectName(QStringLiteral("LetterReaderScreen"));
    if (!m_deps.reading) {
        m_deps.reading = &AppStores::instance().reading();
    }
    if (!m_deps.navStore) {
        m_deps.navStore = &AppStores::instance().bottomNav();
    }
    m_audio = m_deps.audio ? m_deps.audio : &AppStores::instance().audio();
    if (m_deps.ticker) {
        m_page->setTickerProvider(m_deps.ticker);
    }
    m_page->setFrameShape(QFrame::NoFrame);
    // Every row stays built, so every anchor answers at all times.
    m_page->setCacheExtent(1.0e9);
    // The page gets a bare pointer while the screen keeps ownership, so the destructor has to take
    // the source away again.
    m_page->setSources(nullptr, m_source.get());
    if (!m_deps.annotations.reading) {
        m_deps.annotations.reading = m_deps.reading;
    }
    connect(m_deps.reading, &ReadingPreferencesStore::changed, this, [this] {
        // The separator belongs to the comparison: without it, a key ending in 2 would also match
        // a page key that goes on as 24.
        const QString key = readingStyle().layoutKey();
        // A new style, or the links switch turned: the rows are made again.
        if (!m_page->layoutKey().startsWith(key + QLatin1Char('|')) || m_deps.reading->showLetterLinks() != m_linksShown) {
            rebuildRows();
        }
    });
    ReadToEndWatcherDeps watch;
    watch.clock = m_deps.clock;
    watch.review = m_deps.review;
    m_readToEnd = watchReadToEnd(m_page->verticalScrollBar(), AppReviewTrigger::letterReadToEnd, watch);
    // Recorded before connecting, so a track already playing at opening is the starting point and
    // not a change to follow.
    m_audioSelection = audioSelection();
    connect(m_audio, &HymnAudioPlaybackStore::changed, this, &LetterReaderScreen::onAudioChanged);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // It only watches the page's touches and pinches; the page keeps every event.
    m_pinch = new PinchFontSizeGesture(m_page, kPinchMinimum, kPinchMaximum, this, PinchFontSizeGesture::Hold::watch);
    m_pinch->setStores(m_deps.reading, m_deps.drawer ? m_deps.drawer : &AppStores::instance().drawerAnimation());
    rebuildRows();
    // The returned task is not kept; load() checks for itself whether the screen is still there
    // when it resumes.
    load();
}

LetterReaderScreen::~LetterReaderScreen()
{
    *m_alive = false;
    // This letter's narration stops before the page lets go of its scroll view.
    if (m_audio) {
        stopLetterAudioOnLeave();
        disconnect(m_audio, nullptr, this, nullptr);
    }
    // m_source is destroyed with the members, before the QWidget base deletes the child page.
    // Detaching here keeps the page from holding a dangling source in between.
    m_page->setSources(nullptr, nullptr);
}

// A missing letterId becomes an empty string. The opening place needs both arguments: a route with
// a section but no paragraph leaves opensAt unset, and the letter opens at its top.
void LetterReaderScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LetterReaderScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        Deps deps;
        const RouteArgument *id = match.argument(QStringLiteral("letterId"));
        deps.letterId = id ? id->value.toString() : QString();
        const RouteArgument *section = match.argument(QStringLiteral("section"));
        const RouteArgument *paragraph = match.argument(QStringLiteral("paragraph"));
        if (section && paragraph && section->value.isValid() && paragraph->value.isValid()) {
            deps.opensAt = LetterTextPlace{section->value.toString(), paragraph->value.toInt()};
        }
        deps.navigation = &router;
        return new LetterReaderScreen(deps);
    });
}

// Read afresh from the store at each call, so comparing its layout key with the page's shows
// whether the rows are out of date.
LetterReadingStyle LetterReaderScreen::readingStyle() const
{
    LetterReadingStyle style;
    style.family = m_deps.reading->fontFamily();
    style.size = m_deps.reading->fontSize();
    style.weight = m_deps.reading->fontWeight();
    return style;
}

Task<> LetterReaderScreen::load()
{
    // A local copy keeps the flag itself alive after the screen is deleted; reading m_alive after
    // the wait would go through a dead object.
    std::shared_ptr<bool> alive = m_alive;
    LetterReaderLoadSteps steps = m_deps.steps ? *m_deps.steps : readerAppSteps();
    std::function<bool()> stillShown = [alive] { return *alive; };
    auto task = loadLetterReaderData(std::move(steps), m_deps.letterId, std::move(stillShown));
    LetterReaderData data = co_await task;
    // This check must come before any member is touched, since the screen may have gone during the
    // wait.
    if (!*alive) {
        co_return;
    }
    m_loaded = true;
    // When nothing is found m_data stays empty while m_loaded is true, the pair from which
    // shownMessage() tells that the letter is missing.
    if (data.found()) {
        if (data.body) {
            // A jump from the rail or the sheet seeks this letter's narration while it plays.
            QPointer<LetterReaderScreen> self = this;
            // Built before data is moved into m_data below, as the body is read from the local
            // value.
            m_anchors = buildLetterReaderAnchors(*data.body, [self](int index) {
                if (self) {
                    self->seekNarrationToAnchor(index);
                }
            });
        }
        m_data = std::move(data);
    }
    // The frame is made anew now that the letter is known, then the rows, the same order as in
    // resizeEvent(). The reveal comes last because it needs the new rows laid out.
    m_framed = false;
    buildFrame();
    rebuildRows();
    revealOpeningParagraph();
}

// Does nothing without a requested place, a body or anchors, or when the letter lacks that place.
// m_openedAt is set after the jump, so it stays empty if the paragraph could not be located.
void LetterReaderScreen::revealOpeningParagraph()
{
    if (!m_deps.opensAt || !m_data || !m_data->body || !m_anchors) {
        return;
    }
    const std::optional<QString> key = letterParagraphKeyOf(*m_data->body, *m_deps.opensAt);
    if (!key) {
        return;
    }
    revealParagraphAfterFrame(*key, [this, key = *key](double offset) {
        m_page->jumpTo(offset);
        m_openedAt = key;
    });
}

void LetterReaderScreen::revealParagraphAfterFrame(const QString &key, std::function<void(double offset)> reveal)
{
    // After the frame, so that the paragraph is laid out; the page may have gone by then.
    FrameScheduler::instance().postFrame(this, [this, key, reveal = std::move(reveal)] {
        if (!*m_alive || !m_anchors) {
            return;
        }
        const auto found = m_anchors->paragraphKeys.constFind(key);
        if (found == m_anchors->paragraphKeys.cend()) {
            return;
        }
        if (const std::optional<double> offset = m_page->revealOffset(*found, LetterNarrationFollow::kAlignment)) {
            reveal(*offset);
        }
    });
}

void LetterReaderScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The page opened takes the keys itself, as a click gives them. Otherwise hiding the
    // tapped row of the list underneath passes the focus along the Tab chain, and the page
    // would wear the keyboard's focus ring although nobody pressed Tab.
    FrameScheduler::instance().postFrame(this, [this] {
        // Checked after the frame, as the page may have been hidden or focused meanwhile.
        if (!isVisible() || m_page->hasFocus()) {
            return;
        }
        QWidget *focused = QApplication::focusWidget();
        // Focus elsewhere in the window, in another window or nowhere does not count, and the page
        // then takes it.
        if (focused && focused->window() == window() && isAncestorOf(focused)) {
            // Something inside the page already has the keys.
            return;
        }
        m_page->setFocus(Qt::OtherFocusReason);
    });
}

// The order of the tests matters: m_data is also empty while loading, so m_loaded is asked first
// to avoid a premature "not found". A letter without a body gets the other message, and one with a
// body gives an empty string.
QString LetterReaderScreen::shownMessage() const
{
    if (!m_loaded) {
        return QString();
    }
    if (!m_data) {
        return kNotFoundMessage;
    }
    return m_data->body ? QString() : kBodyMissingMessage;
}

void LetterReaderScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window's width decides, not this widget's own. Resizing within one layout keeps the
    // frame and rows and skips to the pinch geometry.
    if (!m_framed || useDesktopShell(window()->width()) != m_desktop) {
        buildFrame();
        rebuildRows();
    }
    // The pinch widget is in no layout, so it is sized by hand, and raised because siblings
    // created later stack above it.
    m_pinch->setGeometry(rect());
    m_pinch->raise();
}
