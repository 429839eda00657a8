/*
 * Runs the full player page as a view over the shared playback store. Store changes feed the score
 * sync, the score sync refreshes the sheet, and a change in size or full screen goes through a
 * queued build that remakes the page when the layout decision differs. A requested hymn is
 * launched by a coroutine after the first frame, and `m_launching` keeps the spinner up until it
 * settles. Both paths that end the screen set `m_closing` and post the close to a later frame.
 */
#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"

#include "features/hymns/application/hymn_playback_launcher.h"
#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/application/hymn_sheet_fullscreen.h"
#include "features/hymns/presentation/hymn_assistant_question.h"
#include "features/hymns/presentation/hymn_playback_actions.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_fold_layout.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_top_bar.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_transport.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/route.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPainter>
#include <QVBoxLayout>

// Starts the hymn of `play`; when it cannot play, its reader takes the screen's place,
// else the screen says so and closes.
struct HymnNowPlayingLaunch
{
    // `screen` must be alive on entry, since it is used before the first check. After each
    // `co_await` it may have been deleted, so the QPointer is tested again before any member is
    // touched.
    static Task<> run(QPointer<HymnNowPlayingScreen> screen, QString hymnId, std::optional<QString> instrument)
    {
        bool played = false;
        try {
            auto launching = screen->m_deps.launch(hymnId, instrument);
            played = co_await launching;
        } catch (const std::exception &error) {
            // A launch that throws leaves `played` false and so takes the same path as one that
            // returns false: the reader is tried next.
            debugPrint(QStringLiteral("[HymnNowPlaying] launch failed: ") + errorMessage(error));
        }
        if (!screen) {
            co_return;
        }
        if (!played) {
            bool opened = false;
            try {
                auto reading = screen->m_deps.readInstead(hymnId);
                opened = co_await reading;
            } catch (const std::exception &error) {
                debugPrint(QStringLiteral("[HymnNowPlaying] reader fallback failed: ") + errorMessage(error));
            }
            // Once the reader has opened there is nothing left to do here, and the launching flag
            // stays set, so no player page is built for a screen being replaced.
            if (!screen || opened) {
                co_return;
            }
            screen->m_deps.unavailable(screen);
            screen->m_launching = false;
            // Set before the close is posted, so that a store change arriving in between finds
            // `m_closing` true in onStoreChanged and does not post a second close.
            screen->m_closing = true;
            FrameScheduler::instance().postFrame(screen, [screen] {
                if (screen) {
                    screen->m_deps.nav.close();
                }
            });
            co_return;
        }
        // From here loadingScore() depends on the score sync alone. The rebuild is what makes
        // updateSheet notice the change and swap the spinner for the sheet.
        screen->m_launching = false;
        screen->markNeedsBuild();
    }
};

// Gaps in `deps` are filled from the app's own stores. `m_store` is a reference bound in the
// initializer list from `m_deps`, so `m_deps` must stay declared before it in the class.
HymnNowPlayingScreen::HymnNowPlayingScreen(std::optional<QString> playId, std::optional<QString> instrument, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_store(m_deps.store ? *m_deps.store : AppStores::instance().audio())
{
    if (!m_deps.preferences) {
        m_deps.preferences = &AppStores::instance().hymnPreferences();
    }
    if (!m_deps.sidebar) {
        m_deps.sidebar = &AppStores::instance().sidebar();
    }
    // The default launcher captures the store pointer and not the screen, so the function itself
    // does not depend on the screen's lifetime.
    HymnAudioPlaybackStore *store = &m_store;
    if (!m_deps.launch) {
        m_deps.launch = [store](QString hymnId, std::optional<QString> preferred) {
            return HymnPlaybackLauncher::playById(std::move(hymnId), std::move(preferred), store);
        };
    }
    if (!m_deps.readInstead) {
        AppRouter *router = m_deps.nav.router;
        m_deps.readInstead = [router](QString hymnId) { return openHymnReaderInstead(router, std::move(hymnId), true); };
    }
    if (!m_deps.unavailable) {
        m_deps.unavailable = [](QWidget *context) { showHymnAudioUnavailable(context); };
    }
    m_sync = std::make_unique<HymnScoreSync>(m_store, m_deps.sync);
    // Comes after the sidebar default above, because the pointer is handed over here as it stands.
    m_full = std::make_unique<HymnSheetFullscreen>(m_deps.sidebar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    connect(&m_store, &HymnAudioPlaybackStore::changed, this, &HymnNowPlayingScreen::onStoreChanged);
    connect(m_sync.get(), &HymnScoreSync::changed, this, &HymnNowPlayingScreen::updateSheet);
    connect(m_full.get(), &HymnSheetFullscreen::changed, this, &HymnNowPlayingScreen::markNeedsBuild);

    // An absent or empty id, or the id of the track already loaded, starts nothing and just
    // follows the store. Opening the page for the hymn that is playing therefore does not restart
    // it.
    if (playId && !playId->isEmpty() && !m_store.isCurrentTrack(*playId)) {
        // Launching runs after the first frame, never inside it.
        m_launching = true;
        QPointer<HymnNowPlayingScreen> self(this);
        const QString hymnId = *playId;
        FrameScheduler::instance().postFrame(this, [self, hymnId, instrument] {
            if (self) {
                fireAndForget(HymnNowPlayingLaunch::run(self, hymnId, instrument), QStringLiteral("HymnNowPlayingScreen"));
            }
        });
        // The store does not hold the requested hymn yet, so the full sync with it is left to
        // onStoreChanged, which runs it when the store reports a track.
        m_sync->recomputeCursor();
    } else {
        m_sync->syncWithStore();
    }
    // The page is built for the first size the screen is given (or when first shown).
}

// Members are destroyed before the QWidget base deletes its child widgets. Left to Qt, the page
// would outlive `m_sync` and keep a pointer to its progress, hence the explicit delete here.
HymnNowPlayingScreen::~HymnNowPlayingScreen()
{
    // The views let go of the progress before the score sync that owns it goes.
    delete m_root;
    m_root = nullptr;
}

bool HymnNowPlayingScreen::loadingScore() const
{
    return m_launching || m_sync->loadingScore();
}

bool HymnNowPlayingScreen::fullscreen() const
{
    return m_full->fullscreen();
}

void HymnNowPlayingScreen::setFullscreen(bool on)
{
    m_full->setFullscreen(on);
}

// With a track loaded this passes the change on to the score sync and the meta bar; with none it
// closes the screen. `m_closing` is not reset, so further empty notifications are ignored.
void HymnNowPlayingScreen::onStoreChanged()
{
    if (m_store.track()) {
        m_sync->syncWithStore();
        if (m_meta) {
            const auto &track = *m_store.track();
            m_meta->setHymnId(track.isHymn() ? track.hymnId : std::nullopt);
        }
        // The sheet follows the score sync (a new hymn, the stanza); position reports
        // move only the transport and the cursor.
        return;
    }
    if (m_closing) {
        return;
    }
    m_closing = true;
    // The pop veto added in showEvent refuses to go back while full screen is on, so full screen
    // is left before the close is posted.
    m_full->setFullscreen(false);
    // Closing deletes this screen: never from inside the store's notification.
    QPointer<HymnNowPlayingScreen> self(this);
    FrameScheduler::instance().postFrame(this, [self] {
        if (self) {
            self->m_deps.nav.close();
        }
    });
}

void HymnNowPlayingScreen::markNeedsBuild()
{
    m_buildQueue.request();
}

// The page is remade just when the layout decision differs from the one last built. Resizing
// within the same layout keeps the widgets, while updateSheet runs either way.
void HymnNowPlayingScreen::build()
{
    m_layout = HymnNowPlayingLayout::decide(width(), height(), m_full->fullscreen());
    if (!m_builtLayout || !(*m_builtLayout == m_layout)) {
        buildPage();
    }
    updateSheet();
}

void HymnNowPlayingScreen::buildPage()
{
    m_builtLayout = m_layout;
    // Deleting the root also deletes the widgets inside it, so the pointers to them are cleared at
    // once. `m_sheetArea` is given its new value further down, before updateSheet can read it.
    delete m_root;
    m_sheet = nullptr;
    m_meta = nullptr;
    m_transport = nullptr;
    m_topBar = nullptr;
    // An empty value equals neither true nor false, so the next updateSheet fills the new, empty
    // sheet area whichever state the score is in.
    m_builtSpinner.reset();

    const bool full = m_full->fullscreen();
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!full) {
        const HymnScreenNav nav = m_deps.nav;
        m_topBar = new HymnNowPlayingTopBar([nav] { nav.close(); }, page);
        column->addWidget(m_topBar);
    }
    m_sheetArea = new QWidget(page);
    auto *area = new QVBoxLayout(m_sheetArea);
    area->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_sheetArea, 1);
    if (!m_layout.compact) {
        const auto &track = m_store.track();
        m_meta = new HymnNowPlayingMetaBar(track && track->isHymn() ? track->hymnId : std::nullopt, m_deps.meta, page);
        column->addWidget(m_meta);
    }
    // With a side transport `m_transport` stays null, and updateSheet hands the sheet a factory
    // that makes the controls inside it instead.
    if (!m_layout.sideTransport) {
        auto *holder = new QWidget(page);
        auto *margins = new QVBoxLayout(holder);
        if (m_layout.compact) {
            margins->setContentsMargins(12, 0, 12, 4);
        } else {
            margins->setContentsMargins(20, 4, 20, 16);
        }
        m_transport = new HymnNowPlayingTransport(m_store, m_layout.compact, holder);
        margins->addWidget(m_transport);
        column->addWidget(holder);
    }
    // `page` was made without a parent. It gets one through the fold layout or, in full screen,
    // straight from this screen's layout, and is then deleted along with `m_root`.
    m_root = full ? page : new HymnNowPlayingFoldLayout(page);
    layout()->addWidget(m_root);
}

// Brings the sheet area in line with the score sync: a spinner while loading, else a sheet made
// once and then updated in place. Signals can arrive before the first build, when there is no area
// to fill.
void HymnNowPlayingScreen::updateSheet()
{
    if (!m_sheetArea) {
        return;
    }
    const bool spinner = loadingScore();
    // Widgets are swapped only when the state flips. Going from false to true deletes the sheet
    // and shows the spinner; a second true skips this block and returns below, leaving the spinner
    // as it is.
    if (m_builtSpinner != spinner) {
        m_builtSpinner = spinner;
        delete m_sheet;
        m_sheet = nullptr;
        clearLayoutWidgets(m_sheetArea->layout());
        if (spinner) {
            m_sheetArea->layout()->addWidget(new CircularProgress(36.0, 3.0, m_sheetArea, m_deps.ticker));
            return;
        }
    }
    if (spinner) {
        return;
    }
    HymnNowPlayingSheet::Inputs inputs;
    const auto &track = m_store.track();
    inputs.content = HymnSheetContent{m_sync->svg(), m_sync->map(), m_sync->lyrics(), track ? track->artwork : std::nullopt};
    // Borrowed from `m_sync`, so a sheet must not outlive the score sync.
    inputs.progress = &m_sync->progress();
    inputs.verse = m_sync->verse();
    inputs.verseCount = m_sync->verses();
    QPointer<HymnNowPlayingScreen> self(this);
    inputs.onAsk = [self] {
        if (self && self->m_store.track()) {
            fireAndForget(askAssistantAboutHymn(self.data(), *self->m_store.track()), QStringLiteral("HymnAssistant"));
        }
    };
    inputs.onToggleFullscreen = [self] {
        if (self) {
            self->m_full->toggleFullscreen();
        }
    };
    inputs.fullscreen = m_full->fullscreen();
    if (m_layout.sideTransport) {
        HymnAudioPlaybackStore *store = &m_store;
        inputs.transport = [store](QWidget *parent) -> QWidget * { return new HymnNowPlayingTransport(*store, true, parent); };
    }
    // An existing sheet takes the new inputs, so a change of stanza or of full screen does not by
    // itself replace the widget.
    if (!m_sheet) {
        m_sheet = new HymnNowPlayingSheet(std::move(inputs), HymnNowPlayingSheet::Deps{m_deps.preferences, m_deps.ticker}, m_sheetArea);
        m_sheetArea->layout()->addWidget(m_sheet);
    } else {
        m_sheet->setInputs(std::move(inputs));
    }
}

void HymnNowPlayingScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first size builds at once, so the page exists without waiting for the queue. Later sizes
    // queue a build only when they lead to another layout.
    if (!m_builtLayout) {
        build();
    } else if (!(HymnNowPlayingLayout::decide(width(), height(), m_full->fullscreen()) == m_layout)) {
        markNeedsBuild();
    }
}

void HymnNowPlayingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_builtLayout) {
        build();
    }
    // A widget can be shown many times but needs one veto. The flag is set only once a route is
    // found, so a show without a route tries again next time.
    if (m_vetoAdded) {
        return;
    }
    if (Route *route = Route::of(this)) {
        m_vetoAdded = true;
        QPointer<HymnNowPlayingScreen> self(this);
        // Back leaves full screen first.
        route->addPopVeto(this, [self] {
            if (self && self->m_full->fullscreen()) {
                self->m_full->setFullscreen(false);
                return false;
            }
            return true;
        });
    }
}

void HymnNowPlayingScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}
