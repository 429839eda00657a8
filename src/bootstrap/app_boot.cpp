#include "bootstrap/app_boot.h"

#include "app/app_theme.h"
#include "app/boot_failure_app.h"
#include "app/main_window.h"
#include "app/vellumar_app.h"
#include "bootstrap/daily_content_surfaces.h"
#include "config/build_config.h"
#include "constants/bible_theme_palettes.h"
#include "features/auth/application/auth_store.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/insights/application/insights_telemetry.h"
#include "features/journal/presentation/journal_audio_picker.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/application/theme_telemetry.h"
#include "routes/build_router.h"
#include "routes/router.h"
#include "services/assets/asset_source.h"
#include "services/assets/license_registry.h"
#include "services/assets/open_data_gaps.h"
#include "services/backend/supabase_service.h"
#include "services/bible/translation_store.h"
#include "services/commentary/commentary_patch_service.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/connectivity/connectivity_service.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/desktop_update/desktop_update_linux.h"
#include "services/lifecycle/start_notices.h"
#include "services/lifecycle/startup_marks.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/preferences/kept_aside_values.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/preferences/sqlite_preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/session/namespace_migrations.h"
#include "services/session/offline_grace_service.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/sync/sync_service.h"
#include "services/telemetry/feature_telemetry.h"
#include "services/telemetry/telemetry_online_flush.h"
#include "shared/desktop/desktop_window_setup.h"
#include "shared/platform/device_rotation_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/app_review_thanks_dialog.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/kept_aside_dialog.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/freed_memory.h"
#include "utils/log.h"
#include "utils/process_uptime.h"
#include "utils/scheduler.h"

#include <QTimer>

using namespace std::chrono_literals;

namespace {

// How long the phase after the first frame waits for a first paint that does not come.
constexpr auto kAfterFirstFrameFallback = 2s;

} // namespace

bool BootResult::isUsable() const
{
    return router != nullptr && diagnostics && !diagnostics->hasCriticalFailure();
}

AppBoot::AppBoot(AppBootDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_scheduler(m_deps.scheduler ? *m_deps.scheduler : Scheduler::system())
{
    Q_ASSERT(m_deps.window);
}

AppBoot::~AppBoot()
{
    // The installed root view reads the router this boot owns when it goes, so it goes
    // first, whoever owns the window (the app takes it down itself before the boot).
    delete m_app;
    // The provider container must not hand out stores that go with this boot.
    AppStores &providers = AppStores::instance();
    if (m_stores.study && providers.overrides().study == m_stores.study.get()) {
        providers.install(ProviderOverrides{});
    }
}

void AppBoot::shutDown()
{
    if (m_deps.window) {
        delete m_deps.window->takeCentralWidget();
    }
    delete m_app;
    m_pendingRouter.reset();
    m_router.reset();
}

VellumarApp *AppBoot::app() const
{
    return m_app;
}

BootFailureApp *AppBoot::failureScreen() const
{
    return m_failure;
}

BootStepBody AppBoot::body(const QString &step, BootStepBody standard) const
{
    const auto replaced = m_deps.stepBodies.constFind(step);
    return replaced != m_deps.stepBodies.constEnd() ? *replaced : std::move(standard);
}

namespace {

Task<> enforceGrace(SupabaseClient *client)
{
    auto enforcing = OfflineGraceService::instance().enforce(*client);
    co_await enforcing;
}

Task<> runStep(
    QString name, BootStepBody body, BootDeadline *deadline, BootDiagnostics *diagnostics, BootStepOptions options, bool *ok)
{
    auto running = bootStep(std::move(name), std::move(body), *deadline, *diagnostics, options);
    const bool done = co_await running;
    if (ok) {
        *ok = done;
    }
}

} // namespace

Task<> AppBoot::bootPlatform(BootDeadline &deadline, BootDiagnostics &diagnostics)
{
    LicenseRegistry::registerReadingFontLicense();
    MainWindow *window = m_deps.window;
    {
        // The desktop accepts the back-gesture and orientation requests without effect.
        auto step = runStep(QStringLiteral("orientation"), body(QStringLiteral("orientation"), syncStep([window] {
            preferredDeviceOrientations(DisplayMetrics::current(window), PhoneLandscapeUnlocked::instance().value());
        })),
            &deadline, &diagnostics, {3s, false}, nullptr);
        co_await step;
    }
    {
        bool *ready = &m_windowReady;
        auto step = runStep(QStringLiteral("desktopWindow"), body(QStringLiteral("desktopWindow"), syncStep([window, ready] {
            // Once per process: a retry must not stack a second placement keeper.
            if (!*ready) {
                initDesktopWindow(*window, *window, PreferenceStore::instance());
                *ready = true;
            }
        })),
            &deadline, &diagnostics, {3s, false}, nullptr);
        co_await step;
    }
    // Whatever the window step did, the window shows while the boot goes on.
    if (!window->isVisible()) {
        window->show();
    }
    {
        auto step = runStep(QStringLiteral("supabase"),
            body(QStringLiteral("supabase"), syncStep([] { SupabaseService::instance().initialize(); })), &deadline, &diagnostics,
            {10s, true}, nullptr);
        co_await step;
    }
}

Task<> AppBoot::bootSession(BootDeadline &deadline, BootDiagnostics &diagnostics)
{
    BootStores *s = &m_stores;
    {
        auto step = runStep(QStringLiteral("legacyNamespaceMigration"),
            body(QStringLiteral("legacyNamespaceMigration"), syncStep([] { migrateLegacyDataToAdminUser(); })), &deadline, &diagnostics, {},
            nullptr);
        co_await step;
    }
    {
        auto step = runStep(QStringLiteral("onboardingFlag"),
            body(QStringLiteral("onboardingFlag"), syncStep([s] { s->onboarding->initialize(); })), &deadline, &diagnostics, {5s, true},
            nullptr);
        co_await step;
    }
    {
        auto step = runStep(QStringLiteral("authStore"), body(QStringLiteral("authStore"), syncStep([s] { s->auth->initialize(); })),
            &deadline, &diagnostics, {}, nullptr);
        co_await step;
    }
    SupabaseService &backend = SupabaseService::instance();
    if (s->auth->session() && !s->auth->session()->user.id.isEmpty() && backend.isInitialized()) {
        SupabaseClient *client = &backend.client();
        auto step = runStep(QStringLiteral("offlineGrace"), body(QStringLiteral("offlineGrace"), [client] { return enforceGrace(client); }),
            &deadline, &diagnostics, {}, nullptr);
        co_await step;
    }
    // The grace check may have signed the user out: ask the client again.
    const QString userId = backend.isInitialized() ? backend.client().currentUserId() : QString();
    if (!userId.isEmpty()) {
        UserSession::setFromSupabaseUserId(userId);
        auto step = runStep(QStringLiteral("namespaceMigration"),
            body(QStringLiteral("namespaceMigration"), syncStep([] { migrateAdminNamespaceTo(UserSession::currentNamespace()); })),
            &deadline, &diagnostics, {}, nullptr);
        co_await step;
        fireAndForget(SyncService::instance().initialize(), QStringLiteral("boot sync initialize"));
    }
}

Task<BootResult> AppBoot::bootstrapApp()
{
    ++m_attempts;
    if (m_deps.preferences) {
        m_deps.preferences->retryOpen();
    }
    BootDeadline deadline(BootDeadline::kMainBoot, m_scheduler);
    auto diagnostics = std::make_shared<BootDiagnostics>();

    {
        auto platform = bootPlatform(deadline, *diagnostics);
        co_await platform;
    }
    BootResult result;
    result.diagnostics = diagnostics;
    if (diagnostics->hasCriticalFailure()) {
        result.afterFirstFrame = [] { return []() -> Task<> { co_return; }(); };
        co_return result;
    }

    // The stores are made before the steps that read the preference store, so a store
    // that cannot be read fails its step rather than the boot.
    PreferenceStore &prefs = PreferenceStore::instance();
    m_stores.makeSessionStores(prefs);
    {
        auto session = bootSession(deadline, *diagnostics);
        co_await session;
    }
    {
        auto storesPhase = initializeStores(m_stores, deadline, *diagnostics, m_deps.stepBodies);
        co_await storesPhase;
    }
    BootStores *s = &m_stores;
    {
        auto step = runStep(QStringLiteral("sessionLifecycle"), body(QStringLiteral("sessionLifecycle"), syncStep([s] {
            attachUserSessionLifecycle(userSessionLifecycleActions(*s), SupabaseService::instance().client());
        })),
            &deadline, diagnostics.get(), {}, nullptr);
        co_await step;
    }

    // Screens built while the router starts read the provider container: it must hand
    // out this boot's stores from here on.
    AppStores &providers = AppStores::instance();
    providers.install(m_stores.overrides());
    // Pages the router builds now read the colour slots as they are made: give them the
    // reader's palette, which the root view keeps applied from then on. The application's
    // palette follows it here, before the pages are there: set later, every page built by
    // then would take it again before the first frame (the app's style sheet, held by
    // main, comes once the pages are in the window).
    runGuarded(
        [s] {
            AppColors::applyPalette(s->reading->themePalette());
            AppTheme::build()->applyToApplication();
        },
        QStringLiteral("boot palette"));
    std::unique_ptr<Router> *built = &m_pendingRouter;
    m_pendingRouter.reset();
    {
        auto step = runStep(QStringLiteral("router"), body(QStringLiteral("router"), syncStep([s, built, &providers] {
            AppRouterDeps deps;
            deps.stores = ShellStores{&providers.bottomNav(), &providers.readingMode(), &providers.navigationPreferences(),
                &providers.tabConfig(), &providers.sidebar(), s->auth.get(), &providers.audio()};
            deps.translations = s->translations.get();
            TranslationStore *translations = s->translations.get();
            deps.currentTranslationId = [translations] { return translations->translationId(); };
            *built = buildRouter(*s->onboarding, deps);
        })),
            &deadline, diagnostics.get(), {5s, true}, nullptr);
        co_await step;
    }
    result.router = std::move(m_pendingRouter);
    result.overrides = m_stores.overrides();
    Router *router = result.router.get();
    result.afterFirstFrame = [this, diagnostics, router] { return afterFirstFrame(diagnostics, router); };
    co_return result;
}

Task<bool> AppBoot::boot()
{
    BootResult result;
    std::exception_ptr thrown;
    try {
        auto booting = bootstrapApp();
        result = co_await booting;
    } catch (...) {
        thrown = std::current_exception();
    }
    if (thrown) {
        debugPrint(QStringLiteral("[boot] bootstrap threw: ") + errorMessage(thrown) + QStringLiteral("\n"));
        auto diagnostics = std::make_shared<BootDiagnostics>();
        diagnostics->record(BootFailure{QStringLiteral("bootstrap"), BootFailureKind::threw, true, thrown});
        installFailure(diagnostics);
        co_return false;
    }
    m_diagnostics = result.diagnostics;
    if (!result.isUsable()) {
        // The failed attempt's router goes; its stores stay for the next attempt.
        result.router.reset();
        installFailure(result.diagnostics);
        co_return false;
    }
    if (!result.diagnostics->failures().isEmpty()) {
        debugPrint(QStringLiteral("[boot] completed with warnings:\n") + result.diagnostics->summary());
    }
    installApp(std::move(result));
    co_return true;
}

Task<bool> AppBoot::startWithFreshProfile()
{
    if (!m_deps.preferences || m_deps.preferencesPath.isEmpty()) {
        co_return false;
    }
    m_deps.preferences->release();
    const Clock &clock = m_deps.clock ? *m_deps.clock : Clock::system();
    const std::optional<QString> kept = SqlitePreferenceStore::moveAside(m_deps.preferencesPath, clock.now().toLocalTime());
    if (!kept) {
        debugPrint(QStringLiteral("[boot] %1 could not be moved aside; starting with it again").arg(m_deps.preferencesPath));
    } else {
        debugPrint(QStringLiteral("[boot] the damaged profile was kept as %1; starting with a fresh one").arg(*kept));
        m_lastFailure.clear();
        m_sameFailures = 0;
    }
    auto booting = boot();
    const bool installed = co_await booting;
    co_return installed &&kept.has_value();
}

void AppBoot::installFailure(std::shared_ptr<BootDiagnostics> diagnostics)
{
    m_diagnostics = diagnostics;
    // A failure that comes back the same way on a retry will not go on its own: from the
    // second time on, the screen also offers a fresh profile.
    const QString failure = diagnostics->summary();
    m_sameFailures = failure == m_lastFailure ? m_sameFailures + 1 : 1;
    m_lastFailure = failure;
    const bool offerFresh = m_sameFailures >= 2 && m_deps.preferences && !m_deps.preferencesPath.isEmpty();
    MainWindow *window = m_deps.window;
    AppTheme::releaseStyleSheet();
    if (!window->isVisible()) {
        window->show();
    }
    if (m_failure && window->centralWidget() == m_failure) {
        // A failed retry: the same screen shows the new details and the button again.
        m_failure->setDiagnostics(*diagnostics);
        m_failure->setFreshStart(offerFresh ? BootFailureApp::Retry([this] { return startWithFreshProfile(); }) : nullptr);
        return;
    }
    auto *screen = new BootFailureApp(*diagnostics, [this] { return boot(); });
    screen->setFreshStart(offerFresh ? BootFailureApp::Retry([this] { return startWithFreshProfile(); }) : nullptr);
    window->setCentralWidget(screen);
    m_failure = screen;
    m_app = nullptr;
}

void AppBoot::installApp(BootResult result)
{
    std::unique_ptr<Router> previous = std::move(m_router);
    m_router = std::move(result.router);

    VellumarAppDeps deps;
    deps.router = m_router.get();
    deps.links = m_deps.links;
    if (m_deps.configureApp) {
        m_deps.configureApp(deps);
    }
    auto *app = new VellumarApp(deps);
    StartupMarks::trace(QStringLiteral("root view made"));
    QPointer<VellumarApp> guard(app);
    DesktopUpdateLinux::setPauseFlush([guard] {
        if (guard) {
            guard->flushOnPause();
        }
    });
    connect(app, &VellumarApp::firstFrame, this, [] {
        const qint64 ms = processUptimeMs();
        debugPrint(QStringLiteral("[startup] first frame %1 ms").arg(ms));
    });
    // What this or an earlier run kept aside and the user has not yet saved or discarded
    // is said once the window shows; what a later reload (a change of user) keeps aside,
    // after the frame that follows it. The snack's dialog goes on the root navigator, the
    // router's view.
    PreferenceStore *prefs = &PreferenceStore::instance();
    const QPointer<QWidget> pages(m_router->view());
    connect(app, &VellumarApp::firstFrame, app, [pages, prefs] {
        FrameScheduler::instance().postFrame(pages, [pages, prefs] {
            if (pages) {
                announceKeptAsideAtStart(pages, prefs);
            }
        });
    });
    connect(&KeptAsideValues::instance(), &KeptAsideValues::keptAside, app, [pages, prefs] {
        FrameScheduler::instance().postFrame(pages, [pages, prefs] {
            if (pages) {
                announceKeptAside(pages, prefs);
            }
        });
    });
    // The reader's spinner phase ends here: timed from the reader's own start.
    connect(&StartupMarks::instance(), &StartupMarks::firstChapterText, app,
        [] { debugPrint(StartupMarks::instance().chapterTextLine(processUptimeMs())); });
    AppReviewService::instance().setThanksPresenter(appReviewThanksPresenter(m_router->view()));
    installJournalAudioPicker(m_router->view());
    MainWindow *window = m_deps.window;
    // Installing replaces whatever was installed, the failure screen included.
    window->setCentralWidget(app);
    if (AppTheme::styleSheetStylesAnyShownIn(window)) {
        AppTheme::releaseStyleSheet();
    }
    StartupMarks::trace(QStringLiteral("root view installed"));
    m_app = app;
    m_failure = nullptr;
    if (!m_rotation) {
        m_rotation = std::make_unique<DeviceRotationPolicy>(window);
    }
    if (!window->isVisible()) {
        window->show();
    }
    // The slower phase starts on the frame after the root view's first paint, so that it
    // takes nothing from that paint (a frame posted now runs before the window is even
    // exposed). A window that is never painted, started minimised, starts it all the same
    // after a while.
    auto start = [after = std::move(result.afterFirstFrame), app, started = std::make_shared<bool>(false)] {
        if (*started) {
            return;
        }
        *started = true;
        // Held until now when the first frame showed nothing it styles.
        AppTheme::releaseStyleSheet();
        if (after) {
            fireAndForget(after(), QStringLiteral("boot after first frame"));
        }
        showBackendNoticeOnce(app);
        // What the start found (a preference file moved aside, a sign-in that could not be
        // read) is said now, and what a later step finds as it comes.
        showStartNotices(app);
        connect(&StartNotices::instance(), &StartNotices::posted, app, [app] { showStartNotices(app); });
    };
    connect(app, &VellumarApp::firstFrame, app, [app, start] { FrameScheduler::instance().postFrame(app, start); });
    QTimer::singleShot(kAfterFirstFrameFallback, app, start);
}

void AppBoot::showBackendNoticeOnce(QWidget *view)
{
    // Told once per start, however often the boot is retried.
    static bool shown = false;
    const QString notice = BuildConfig::runTimeBackendNotice();
    if (shown || notice.isEmpty()) {
        return;
    }
    shown = true;
    debugPrint(QStringLiteral("[backend] ") + notice);
    fireAndForget(SnackHost::show(view, SnackSpec{notice, SnackDuration::persistent, {}, {}, true, QStringLiteral("Close")}),
        QStringLiteral("backend notice"));
}

void AppBoot::showStartNotices(QWidget *view)
{
    for (const QString &notice : StartNotices::instance().take()) {
        fireAndForget(SnackHost::show(view, SnackSpec{notice, SnackDuration::persistent, {}, {}, true, QStringLiteral("Close")}),
            QStringLiteral("start notice"));
    }
}

void AppBoot::bootTelemetry()
{
    const QList<TelemetryOnlineFlush::FlushCallback> flushes = {
        [] { return OnboardingTelemetry::instance().flushPendingOnBoot(); },
        [] { return DevotionalTelemetry::instance().flushPendingOnBoot(); },
        [] { return FeatureTelemetry::instance().flushPendingOnBoot(); },
        [] { return PathsTelemetry::instance().flushPendingOnBoot(); },
        [] { return InsightsTelemetry::instance().flushPendingOnBoot(); },
        [] { return BibleTelemetry::instance().flushPendingOnBoot(); },
        [] { return ThemeTelemetry::instance().flushPendingOnBoot(); },
    };
    for (const auto &flush : flushes) {
        fireAndForget(flush(), QStringLiteral("telemetry flush"));
    }
    TelemetryOnlineFlush::instance().start(flushes);
    const ReadingPreferencesStore &reading = *m_stores.reading;
    runGuarded([&reading] { ThemeTelemetry::instance().inUse(reading.themePalette().id, reading.themeChosen()); },
        QStringLiteral("theme telemetry"));
}

Task<> AppBoot::afterFirstFrame(std::shared_ptr<BootDiagnostics> diagnostics, Router *router)
{
    ++m_afterFirstFrameRuns;
    BootDeadline deadline(BootDeadline::kAfterFirstFrame, m_scheduler);
    ConnectivityService::instance().start();
    if (m_stores.reading) {
        warmReadingFonts(*m_stores.reading);
    }
    // The loader read the program's relocation table as it started and never reads it again.
    FreedMemory::releaseStartupRelocations();
    bootTelemetry();
    // A build without the open data says so once, so a missing text reads as the build's choice.
    fireAndForget(OpenDataGaps::logOnce(AssetSource::instance()), QStringLiteral("open data gaps"));
    // Every view that names a commentator reads it; read once, off the first frame's path.
    CommentatorDirectoryProvider::instance().start();
    BootStores *s = &m_stores;
    {
        auto step
            = runStep(QStringLiteral("hymnLibrary"), body(QStringLiteral("hymnLibrary"), [s] { return s->study->hydrateHymnLibrary(); }),
                &deadline, diagnostics.get(), {20s, false}, nullptr);
        co_await step;
    }
    if (router) {
        BibleStudyStore *study = s->study.get();
        VerseHasStudy verseTest
            = [study](const QString &bookId, int chapter, int verse) { return study->hasStudyForVerse(bookId, chapter, verse); };
        auto step = runStep(QStringLiteral("dailySurfaces"),
            body(QStringLiteral("dailySurfaces"),
                [s, router, verseTest] {
                    return bootDailyContentSurfaces(*s->hymnPreferences, *s->reminderPreferences, router, verseTest, *s->widgetPreferences);
                }),
            &deadline, diagnostics.get(), {6s, false}, nullptr);
        co_await step;
    }
    {
        auto step
            = runStep(QStringLiteral("commentaries"), body(QStringLiteral("commentaries"), [s] { return s->study->hydrateCommentaries(); }),
                &deadline, diagnostics.get(), {90s, false}, nullptr);
        co_await step;
    }
    fireAndForget(CommentaryPatchService::instance().refreshOutdatedInstalls(), QStringLiteral("commentary patches"));
    Q_EMIT afterFirstFrameFinished();
}
