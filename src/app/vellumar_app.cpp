/*
 * Builds the root widget and keeps it in step with the reading preferences and the lifecycle. The
 * constructor fills each empty dependency except the links with a default, builds once, then
 * starts the deep links and the updater if asked to. Later preference changes come back through
 * build(), which decides between keeping the tree, rebuilding it and re-pushing the widgets. The
 * router's view is only borrowed: it is moved out of an overlay before that overlay is deleted, on
 * a rebuild as on destruction.
 */
#include "app/vellumar_app.h"

#include "app/app_root_overlay.h"
#include "app/app_theme.h"
#include "config/build_config.h"
#include "constants/bible_theme_palettes.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/application/navigation/bible_places.h"
#include "features/bible/application/translation/linked_translation.h"
#include "features/devotional/application/daily_chapter_resolver.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/data/devotional_sync.h"
#include "features/journal/application/journal_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "routes/router.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/daily_surfaces/widget_bridge_service.h"
#include "services/deep_links/deep_link_service.h"
#include "services/desktop_update/desktop_update_controller.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/sync/sync_service.h"
#include "services/sync/user_row_sync.h"
#include "shared/platform/screen_keep_awake.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/desktop_update_banner.h"
#include "shared/widgets/popup_fit.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QEvent>

namespace {

// Reads the settings when called, not when the callback is set, so a push after a theme change
// carries the values of that moment.
Task<> defaultRepush()
{
    AppStores &stores = AppStores::instance();
    WidgetPreferencesStore &widget = stores.widgetPreferences();
    const DevotionalProfileStore &profiles = DevotionalProfileStore::instance();
    const DevotionalProfile &profile = profiles.profile();
    auto pushing = WidgetBridgeService::instance().rebuildAndPush(widget.catechismSourceId(), widgetContentTypeName(widget.contentType()),
        widget.lordsDayDisplay(), widget.translationId(), dailyChapterResolver(profiles), profile.votdPool(), profile.votdShuffleSalt(),
        stores.reminderPreferences().lordsDayWindow());
    co_await pushing;
}

// The task holds the raw pointer across the await, so the places must outlive it.
Task<> flushPlaces(BiblePlaces *places)
{
    auto flushing = places->flush();
    co_await flushing;
}

} // namespace

VellumarApp::VellumarApp(VellumarAppDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.router);
    setObjectName(QStringLiteral("VellumarApp"));
    if (!m_deps.reading) {
        m_deps.reading = &AppStores::instance().reading();
    }
    if (!m_deps.connectivity) {
        m_deps.connectivity = &AppStores::instance().connectivity();
    }
    if (!m_deps.updates) {
        m_deps.updates = &AppStores::instance().desktopUpdateController();
    }
    if (!m_deps.lifecycle) {
        m_deps.lifecycle = &AppLifecycle::instance();
    }
    if (!m_deps.translations) {
        m_deps.translations = &AppStores::instance().translations();
    }
    if (!m_deps.ticker) {
        m_deps.ticker = &TickerProvider::system();
    }
    if (!m_deps.repushWidgets) {
        m_deps.repushWidgets = [] { return defaultRepush(); };
    }
    // The inhibitor is made only when the caller gives no callback. The lambda keeps a raw pointer
    // to it, valid as long as this view holds m_keepAwake.
    if (!m_deps.keepAwake) {
        m_keepAwake = std::make_unique<ScreenKeepAwake>();
        ScreenKeepAwake *keepAwake = m_keepAwake.get();
        m_deps.keepAwake = [keepAwake](bool on) { keepAwake->setEnabled(on); };
    }
    // Taken after the default above is filled in, so the resume callback gets the final controller
    // and needs no pointer to this view.
    DesktopUpdateController *updates = m_deps.updates;
    if (!m_deps.onResumed) {
        m_deps.onResumed = [updates] {
            AppStores &app = AppStores::instance();
            fireAndForget(SyncService::instance().pullAndRefresh(app.study()), QStringLiteral("resume study pull"));
            fireAndForget(JournalStoreSync::syncFromRemote(app.journal()), QStringLiteral("resume journal"));
            fireAndForget(UserRowSyncRefresh::refreshAll(), QStringLiteral("resume rows"));
            fireAndForget(DevotionalSync::instance().pullAndMerge(), QStringLiteral("resume devotional"));
            updates->onResumed();
        };
    }
    if (!m_deps.onPaused) {
        m_deps.onPaused = [] {
            AppStores &app = AppStores::instance();
            app.location().flush();
            fireAndForget(flushPlaces(&app.places()), QStringLiteral("pause places"));
        };
    }

    connect(m_deps.reading, &ReadingPreferencesStore::changed, this,
        [this] { runGuarded([this] { build(); }, QStringLiteral("VellumarApp")); });
    connect(m_deps.lifecycle, &AppLifecycle::stateChanged, this,
        [this](AppLifecycleState state) { runGuarded([this, state] { onLifecycle(state); }, QStringLiteral("VellumarApp lifecycle")); });
    // Needs the callbacks set above. This first call finds no overlay and no theme id, so it
    // builds the tree and pushes the widgets: both counters stand at 1 afterwards.
    build();
    // Installed on the application because paint events go to the individual child widgets, where
    // a filter on this widget alone would not see them.
    qApp->installEventFilter(this);
    keepToolTipsInsideWindows();

    if (m_deps.startServices) {
        if (m_deps.links) {
            m_deepLinks = std::make_unique<DeepLinkService>(*m_deps.router, *m_deps.links);
            connect(m_deepLinks.get(), &DeepLinkService::opened, this, [store = m_deps.translations](const QString &location) {
                fireAndForget(followLinkedTranslation(store, &BibleTextSource::app(), location), QStringLiteral("VellumarApp"));
            });
            // Called after the connection is made, so a link reported while this runs is not
            // missed.
            m_deepLinks->initialize();
        }
        fireAndForget(m_deps.updates->start(), QStringLiteral("DesktopUpdateController"));
    }
}

VellumarApp::~VellumarApp()
{
    if (m_deepLinks) {
        m_deepLinks->dispose();
    }
    // The router outlives this view: take its pages back before the overlay goes.
    if (QWidget *view = m_deps.router->view(); view && m_overlay && view->parentWidget() == m_overlay) {
        view->setParent(nullptr);
    }
}

void VellumarApp::build()
{
    const BibleThemePalette &palette = BibleThemePalette::byId(m_deps.reading->themeId());
    // Colours come before the tree, since widgets may read them while they are being made.
    AppColors::applyPalette(palette);
    AppTheme::build()->applyToApplication();
    m_deps.keepAwake(m_deps.reading->keepScreenOn());

    // Compares palette ids, not theme ids: two theme ids that resolve to one palette would re-push
    // the widgets below but keep the tree.
    if (!m_overlay || palette.id != m_paletteId) {
        m_paletteId = palette.id;
        buildTree();
    }
    const QString themeId = m_deps.reading->themeId();
    // An unset optional differs from any string, so the first build counts as a change even if the
    // theme id is empty. The id is stored before the push starts, so a failed push is not tried
    // again by the next build.
    if (m_themeId != themeId) {
        m_themeId = themeId;
        ++m_repushes;
        fireAndForget(m_deps.repushWidgets(), QStringLiteral("widget repush"));
    }
}

void VellumarApp::buildTree()
{
    QWidget *view = m_deps.router->view();
    // Deleting a widget deletes its children, so the router's view is parked on this widget first;
    // otherwise the router would lose its pages with the old overlay.
    if (m_overlay) {
        view->setParent(this);
        delete m_overlay;
    }
    auto *overlay = new AppRootOverlay(m_deps.router, m_deps.connectivity, view, this, m_deps.ticker);
    overlay->setNavigation(*m_deps.router, *m_deps.ticker);
    overlay->setUpdateBanner(new DesktopUpdateBanner(*m_deps.updates, overlay, BuildConfig::appVersion()));
    overlay->refreshPalette();
    // The overlay sits in no layout and a rebuild brings no resize event, so the size is copied
    // here as well as in resizeEvent().
    overlay->setGeometry(rect());
    overlay->show();
    // Changing a widget's parent hides it, so the view has to be shown again after the move.
    view->show();
    m_overlay = overlay;
    ++m_builds;
}

void VellumarApp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_overlay) {
        m_overlay->setGeometry(rect());
    }
}

// Sees the whole application's events until the first matching paint, then removes itself, so
// firstFrame goes out once, just before that paint is delivered. isAncestorOf() is false for the
// widget itself, hence the separate test, and isWidgetType() must hold before the cast.
bool VellumarApp::eventFilter(QObject *watched, QEvent *event)
{
    // Opaque pages keep paint events from the views above them, so the first paint of any
    // view inside this one marks the frame.
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
        && (watched == this || isAncestorOf(static_cast<QWidget *>(watched)))) {
        m_painted = true;
        qApp->removeEventFilter(this);
        Q_EMIT firstFrame();
    }
    return QWidget::eventFilter(watched, event);
}

void VellumarApp::flushOnPause()
{
    m_deps.onPaused();
}

// Two states in a row other than resumed flush twice, so a replacement for onPaused must bear
// repeated calls.
void VellumarApp::onLifecycle(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed) {
        m_deps.onResumed();
    } else {
        m_deps.onPaused();
    }
}

// A palette change replaces the overlay, so a raw pointer from here must not be kept across a
// preference change.
AppRootOverlay *VellumarApp::overlay() const
{
    return m_overlay;
}
