#include "app/app_root_overlay.h"
#include "app/lifecycle_flush.h"
#include "app/main_window.h"
#include "app/unix_signals.h"
#include "bootstrap/app_stores.h"
#include "config/build_config.h"
#include "features/audio/application/hymn_audio_playback_store.h"
#include "features/auth/application/auth_store.h"
#include "features/bible/application/translation_store.h"
#include "features/onboarding/application/onboarding_store.h"
#include "routes/build_router.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/deep_links/deep_link_service.h"
#include "services/deep_links/single_instance_channel.h"
#include "services/desktop_update/desktop_update_controller.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/sqlite_preference_store.h"
#include "shared/desktop/desktop_window_setup.h"
#include "shared/state/connectivity_store.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/app_review_thanks_dialog.h"
#include "shared/widgets/desktop_update_banner.h"
#include "shared/widgets/navigator.h"
#include "theme/app_theme.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QDesktopServices>

int main(int argc, char *argv[])
{
    // Qt 6.4's GStreamer media backend crashes without gstreamer plugins that Debian
    // does not pull in; the FFmpeg backend needs nothing further.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));

    // A launch with a link while an instance runs gives the link to that instance.
    const std::optional<QUrl> link = SingleInstanceChannel::linkFromArguments(QCoreApplication::arguments());
    const QString linkSocket = SingleInstanceChannel::defaultSocketPath();
    if (link && SingleInstanceChannel::handOver(linkSocket, *link)) {
        return 0;
    }
    SingleInstanceChannel links(SingleInstanceOptions{linkSocket, link});
    links.listen();

    UnixSignalWatcher signalWatcher;
    AppReviewService::instance().setUrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); });

    SqlitePreferenceStore preferences(SqlitePreferenceStore::defaultPath());
    PreferenceStore::setInstance(&preferences);
    AppTheme::build()->applyToApplication();

    QObject::connect(&app, &QGuiApplication::applicationStateChanged,
        [](Qt::ApplicationState state) { AppLifecycle::instance().setState(AppLifecycle::fromApplicationState(state)); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { AppLifecycle::instance().setState(AppLifecycleState::detached); });

    DesktopUpdateController updates;
    QObject::connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, &updates, [&updates](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed) {
            updates.onResumed();
        }
    });

    // The stores the shell reads. The timed boot will build and load them in its steps;
    // until then they are made here, in its order.
    OnboardingStore onboarding(preferences);
    onboarding.initialize();
    TranslationStore translations(preferences);
    translations.initialize();
    NavigationPreferencesStore navigationPreferences(preferences);
    navigationPreferences.initialize();
    DesktopSidebarStore sidebar(preferences);
    sidebar.initialize();
    TabConfigStore tabConfig(preferences);
    tabConfig.initialize();
    BottomNavVisibilityStore bottomNav;
    ReadingModeStore readingMode;
    HymnAudioPlaybackStore audio;
    AuthStore auth;
    auth.initialize();
    ConnectivityStore connectivity;

    installLifecycleFlush(AppLifecycle::instance(), AppStores::instance().location());

    AppRouterDeps routerDeps;
    routerDeps.stores = ShellStores{&bottomNav, &readingMode, &navigationPreferences, &tabConfig, &sidebar, &auth, &audio};
    routerDeps.translations = &translations;
    routerDeps.currentTranslationId = [&translations] { return translations.translationId(); };
    std::unique_ptr<Router> router = buildRouter(onboarding, routerDeps);

    MainWindow window;
    auto *overlay = new AppRootOverlay(router.get(), &connectivity, router->view());
    overlay->setNavigation(*router, TickerProvider::system());
    AppReviewService::instance().setThanksPresenter(appReviewThanksPresenter(router->view()));
    overlay->setUpdateBanner(new DesktopUpdateBanner(updates, overlay, BuildConfig::appVersion()));
    overlay->refreshPalette();
    window.setCentralWidget(overlay);
    QObject::connect(&links, &IncomingLinkSource::linkReceived, &window, &MainWindow::bringToFront);
    DeepLinkService deepLinks(*router, links);
    deepLinks.initialize();
    initDesktopWindow(window, window, PreferenceStore::instance());
    window.show();
    fireAndForget(updates.start(), QStringLiteral("DesktopUpdateController"));

    return app.exec();
}
