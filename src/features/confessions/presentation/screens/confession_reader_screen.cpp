// The reader screen and its state's life: what it is given, the header and the scroll
// view it owns, the actions' host, and what leaving it stops.

#include "features/confessions/presentation/screens/confession_reader_screen.h"

#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/screens/confession_reader_pinned.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/confessions/confession_library_service.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/read_to_end_scroll_watch.h"
#include "shared/widgets/reader_row.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Members are set up in the order the header declares them, whatever the list says. m_deps has to
// stand before m_scheduler and m_ticker, which read it, and m_scheduler before m_place, which
// binds to it. All three hold on by reference, so the scheduler and ticker chosen here stay for
// the life of the state.
ConfessionReaderState::ConfessionReaderState(QWidget *screen, ConfessionReaderRequest request, ConfessionReaderScreenDeps deps)
    : QObject(screen)
    , m_screen(screen)
    , m_request(std::move(request))
    , m_deps(std::move(deps))
    , m_scheduler(m_deps.scheduler ? *m_deps.scheduler : Scheduler::system())
    , m_ticker(m_deps.ticker ? *m_deps.ticker : TickerProvider::system())
    , m_place(m_scheduler)
{
    // Dependencies left null are filled in once here, so the rest of the class uses these four
    // without a null check. push gets no default and is tested where it is called.
    if (!m_deps.library)
        m_deps.library = &ConfessionLibraryService::instance();
    if (!m_deps.store)
        m_deps.store = &AppStores::instance().confessionReader();
    if (!m_deps.highlights)
        m_deps.highlights = &ConfessionHighlightStore::instance();
    if (!m_deps.audio)
        m_deps.audio = &AppStores::instance().audio();

    ConfessionLibraryService *library = m_deps.library;
    ConfessionReaderActionsDeps actions;
    actions.store = m_deps.store;
    actions.audio = m_deps.audio;
    // The actions take their time from the scheduler's clock, so a scheduler handed in through the
    // deps governs them as well as this state's timers.
    actions.clock = &m_scheduler.clock();
    actions.loadCatalog = [library]() -> Task<QList<ConfessionDocument>> { co_return co_await library->loadCatalog(); };
    m_actions = std::make_unique<ConfessionReaderActions>(*this, std::move(actions));

    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *headerRow = new QHBoxLayout();
    headerRow->setContentsMargins(16, 12, 16, 4);
    m_header = new PageHeader(QString(), 22, nullptr, nullptr, screen);
    headerRow->addWidget(m_header);
    column->addLayout(headerRow);
    // The frame's margins are the list's padding; the rail floats in the right one.
    m_pageFrame = new QWidget(screen);
    auto *frame = new QHBoxLayout(m_pageFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    m_scroll = new ReaderScrollView(m_pageFrame);
    // _measurePlace finds sections only among the rows that builtRows lists, so this extent bears
    // on which sections a place can be measured from.
    m_scroll->setCacheExtent(100000);
    if (m_deps.scheduler)
        m_scroll->setScheduler(m_deps.scheduler);
    if (m_deps.ticker)
        m_scroll->setTickerProvider(m_deps.ticker);
    frame->addWidget(m_scroll);
    column->addWidget(m_pageFrame, 1);
    // The failure text has the same stretch as the page frame. A hidden widget takes no room in
    // the layout, so while it is hidden the frame fills the space under the header.
    m_failure = new QLabel(screen);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_failure->hide();
    column->addWidget(m_failure, 1);

    AppStores &stores = AppStores::instance();
    // Only a pinned tab gets the pill. On a plain route m_pill stays null, and code that uses it
    // has to check.
    if (m_request.pinned) {
        m_pill = new _HideBarPill(stores.readingMode(), stores.bottomNav(), screen, m_deps.ticker);
        m_pill->hide();
    }
    m_aidsClearance = new _AidsClearOfBar(screen, m_request.pinned, stores.readingMode(), stores.bottomNav(), m_deps.ticker, this);
    screen->installEventFilter(this);

    watchReadToEnd(m_scroll, AppReviewTrigger::confessionReadToEnd);
    // Highlights mark cards once known; the page does not wait for them.
    fireAndForget(m_deps.highlights->initialize(), QStringLiteral("[ConfessionReader] highlights"));
    connect(m_deps.highlights, &ConfessionHighlightStore::changed, this, [this] { rebuild(); });
    connect(m_deps.store, &ConfessionReaderStore::changed, this, [this] { rebuild(); });
    // A position tick changes nothing the page shows: rebuild only when the narrated
    // track or queue item does.
    auto projectionOf = [](const HymnAudioPlaybackStore &audio) {
        // Track "abc" at queue index 2 gives "abc|2", and no track at index 0 gives "|0". The same
        // track queued twice still differs by its index.
        const auto &track = audio.currentTrack();
        return (track ? track->id : QString()) + QLatin1Char('|') + QString::number(audio.queueIndex());
    };
    // As the player stands now, so the first notification that changes nothing shown
    // rebuilds nothing either.
    m_audioProjection = projectionOf(*m_deps.audio);
    // Ticks with an equal projection end at the comparison. On a real change the new value is
    // stored first, then the page is rebuilt, and only then is the narration followed, on the page
    // built for the new track.
    connect(m_deps.audio, &HymnAudioPlaybackStore::changed, this, [this, projectionOf] {
        const QString projection = projectionOf(*m_deps.audio);
        if (projection == m_audioProjection)
            return;
        m_audioProjection = projection;
        rebuild();
        _followNarration();
    });

    // The order matters: the opening request is applied first, then the offset of a saved place is
    // taken, then the scroll signals are connected. Loading starts last, so however soon it gets
    // on, it finds the widgets, the connections and the initial offset ready.
    applyOpening();
    m_initialOffset = _openOnSavedPlace();
    _startArrivalHighlightTimer();
    _watchingScroll();
    fireAndForget(load(), QStringLiteral("[ConfessionReader] load"));
}

// The flag is cleared first: a delayed callback holds its own shared copy of it, which outlives
// this object, and returns when it reads false. The two arrival timers are cancelled here, while
// m_place cancels its own in its destructor, which runs after this body.
ConfessionReaderState::~ConfessionReaderState()
{
    *m_alive = false;
    if (m_arrivalHighlightTimer)
        m_scheduler.cancel(*m_arrivalHighlightTimer);
    if (m_arrivalHoldTimer)
        m_scheduler.cancel(*m_arrivalHoldTimer);
}

void ConfessionReaderState::setState(const std::function<void(ConfessionReaderActionState &)> &change)
{
    // A copy, because the change edits the state in place. Going from section "a" to "b" drops the
    // arrival highlight; staying on "a" or going to no section keeps it. The rebuild follows in
    // every case.
    const std::optional<QString> before = m_actionState.activeSectionId;
    change(m_actionState);
    if (m_actionState.activeSectionId && m_actionState.activeSectionId != before)
        m_arrivalHighlight.clear();
    rebuild();
}

void ConfessionReaderState::clearSearchField()
{
    // The field can be gone, for instance when the controls row was made anew; the QPointer is
    // then null and there is nothing to clear.
    if (m_searchField)
        m_searchField->clear();
}

void ConfessionReaderState::showSnack(const QString &text)
{
    SnackSpec spec;
    spec.text = text;
    spec.duration = SnackDuration::brief;
    fireAndForget(SnackHost::show(m_screen, std::move(spec)), QStringLiteral("[ConfessionReader] snack"));
}

void ConfessionReaderState::setClipboardText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void ConfessionReaderState::push(const QString &location)
{
    if (m_deps.push)
        m_deps.push(location);
}

void ConfessionReaderState::shareText(const QString &, const QString &, const QRect &)
{
    // Sections are shared through shareConfessionSection, which builds its own text.
}

QRect ConfessionReaderState::globalBox() const
{
    // A screen without width or height gives a null rectangle, so a caller can tell that there is
    // no usable position.
    if (m_screen->size().isEmpty())
        return QRect();
    return QRect(m_screen->mapToGlobal(QPoint(0, 0)), m_screen->size());
}

void ConfessionReaderState::stopNarrationOnLeave()
{
    // There may be no current track at all, and a track of another kind is left playing.
    const auto &track = m_deps.audio->currentTrack();
    if (track && track->kind == HymnTrack::kConfession)
        m_deps.audio->stopAndClear();
}

bool ConfessionReaderState::eventFilter(QObject *watched, QEvent *event)
{
    // The size is already the new one when the resize event arrives. Padding is set first, then
    // the aids are remade if their kind changed, and the overlays are laid out last so that they
    // include aids made just now. The event is not consumed and still reaches the screen.
    if (watched == m_screen && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        applyPadding();
        // Across the desktop shell's width the aids change kind: the rail or the narrow set.
        if (m_aids && m_aidsDesktop != useDesktopShell(m_screen))
            rebuild();
        layoutOverlays();
    }
    return QObject::eventFilter(watched, event);
}

// The state is a QObject child of this screen, so m_state is a plain pointer and must not be
// deleted by hand.
ConfessionReaderScreen::ConfessionReaderScreen(ConfessionReaderRequest request, ConfessionReaderScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_state(new ConfessionReaderState(this, std::move(request), std::move(deps)))
{
    setObjectName(QStringLiteral("ConfessionReaderScreen"));
}

ConfessionReaderScreen::~ConfessionReaderScreen()
{
    // This has to happen in the destructor's body: the child state is deleted only later, by the
    // QWidget base, so m_state is still valid here.
    m_state->stopNarrationOnLeave();
}

namespace {

// A missing, an invalid and an empty argument all count as absent, so an empty "q" opens the
// reader just as no "q" does.
std::optional<QString> nonEmptyArgument(const RouteMatch &match, const QString &name)
{
    const RouteArgument *argument = match.argument(name);
    if (!argument || !argument->value.isValid())
        return std::nullopt;
    const QString text = argument->value.toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool flagArgument(const RouteMatch &match, const QString &name)
{
    const RouteArgument *argument = match.argument(name);
    return argument && argument->value.toBool();
}

} // namespace

void registerConfessionReaderScreens(ScreenFactory &screens, ConfessionReaderScreenDeps deps)
{
    screens.registerScreen(QStringLiteral("ConfessionReaderScreen"), [deps](const RouteMatch &match, AppRouter &router) -> QWidget * {
        ConfessionReaderRequest request;
        // Without an id the screen still opens, with an empty documentId.
        request.documentId = nonEmptyArgument(match, QStringLiteral("documentId")).value_or(QString());
        request.sectionId = nonEmptyArgument(match, QStringLiteral("section"));
        request.highlightQuery = nonEmptyArgument(match, QStringLiteral("q"));
        request.fullView = flagArgument(match, QStringLiteral("fullView"));
        request.pinned = flagArgument(match, QStringLiteral("pinned"));
        // The registered deps are shared by all openings, so each one gets a copy, and the router
        // is filled into that copy only. A push supplied at registration is kept.
        ConfessionReaderScreenDeps screenDeps = deps;
        if (!screenDeps.push) {
            // The callback may be kept longer than the router lives; the QPointer then turns the
            // push into nothing.
            QPointer<AppRouter> routed(&router);
            screenDeps.push = [routed](const QString &location) {
                if (routed)
                    routed->push(location);
            };
        }
        return new ConfessionReaderScreen(std::move(request), std::move(screenDeps));
    });
}
