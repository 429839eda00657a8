#include "app/app_theme.h"
#include "app/main_window.h"
#include "app/unix_signals.h"
#include "bootstrap/app_boot.h"
#include "bootstrap/feature_views.h"
#include "config/build_config.h"
#include "config/command_line.h"
#include "data/default_topics.h"
#include "features/atlas/application/atlas_assets.h"
#include "features/atlas/presentation/widgets/atlas_tile_decoder.h"
#include "features/devotional/presentation/widgets/devotional_chime.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/deep_links/instance_lock.h"
#include "services/deep_links/single_instance_channel.h"
#include "services/hymns/hymn_artwork_cache.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/lifecycle/startup_marks.h"
#include "services/local_backend/local_backend_launcher.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/preferences/sqlite_preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/platform/motion_policy.h"
#include "shared/platform/picture_downscale.h"
#include "shared/platform/qt_media_backend.h"
#include "shared/widgets/app_image.h"
#include "shared/widgets/reading_font.h"
#include "utils/app_paths.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcessEnvironment>
#include <QThreadPool>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // Answered before anything starts: it needs no display, profile or backend.
    QStringList given;
    for (int i = 0; i < argc; ++i) {
        given << QString::fromLocal8Bit(argv[i]);
    }
    switch (const CommandLine line = readCommandLine(given); line.action) {
    case CommandLine::Action::Help:
        std::fputs(qPrintable(commandLineUsage(BuildConfig::webDomain())), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("Vellumar %s (build %d)\n", qPrintable(BuildConfig::appVersion()), BuildConfig::buildNumber());
        return 0;
    case CommandLine::Action::Invalid:
        std::fprintf(stderr, "vellumar: unknown argument: %s\n\n%s", qPrintable(line.offending),
            qPrintable(commandLineUsage(BuildConfig::webDomain())));
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    // Qt 6.4's GStreamer media backend crashes without gstreamer plugins that Debian
    // does not pull in; the FFmpeg backend needs nothing further.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    // The desktop entry the package installs: the shell shows its name and icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("vellumar"));
    StartupMarks::trace(QStringLiteral("application"));
    warmFontDatabase();
    SqlitePreferenceStore::warmDriver();
    warmDefaultTopics();
    MotionPolicy::readDesktopSettingSoon();
    warmAppSeal();
    // Made at the first quiz answer, not here: a player probes the sound server.
    QuizSfx::installAppPlayer([] { return std::unique_ptr<MediaBackend>(std::make_unique<QtMediaBackend>()); });
    DevotionalChime::installPlayer([] { return std::unique_ptr<MediaBackend>(std::make_unique<QtMediaBackend>()); });
    // The player's built-in artwork is kept as a file 512 pixels wide, not at its full size.
    HymnArtworkCache::installAppDownscale(downscaledPng);
    // The atlas's relief tiles become pictures on a worker, as the map asks for them.
    AtlasAssets::installAppTileDecoder(decodeAtlasTile);
    // What one feature shows of another, before any screen is built.
    installFeatureViews();

    // One instance per profile: a later launch gives what it was started with (a link, or
    // nothing) to the running one, which raises its window, and ends.
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QByteArray(argv[i]));
    }
    const std::optional<QByteArray> link = SingleInstanceChannel::linkArgument(arguments);
    const QString profile = AppPaths::applicationData();
    const QString runtime = SingleInstanceChannel::profileRuntimeFolder(profile);
    const QString linkSocket = SingleInstanceChannel::socketPathIn(runtime);
    InstanceLock instance(InstanceLock::pathFor(runtime, profile));
    if (instance.tryTake() == InstanceLock::Outcome::heldElsewhere) {
        if (SingleInstanceChannel::handOver(linkSocket, link.value_or(QByteArray())) != SingleInstanceChannel::HandOver::failed) {
            return 0;
        }
        std::fprintf(stderr, "Vellumar is already running with this profile (%s) and did not answer.\n", qPrintable(profile));
        return 1;
    }
    SingleInstanceChannel links(SingleInstanceOptions{linkSocket, link ? SingleInstanceChannel::parseLink(*link) : std::nullopt});
    links.listen();

    // Before anything asks for the backend: `make run` names the local one it started, and
    // an installed copy given none starts the one installed beside it, once per profile.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<LocalBackendLauncher> localBackend;
    if (const auto layout = LocalBackendLauncher::installedLayout(QCoreApplication::applicationDirPath()); layout
        && LocalBackendLauncher::wanted(QCoreApplication::arguments(), environment, QString::fromUtf8(BuildConfigValues::kSupabaseUrl))) {
        localBackend = std::make_unique<LocalBackendLauncher>(*layout);
        if (const std::optional<BuildConfig::RunTimeBackend> started = localBackend->start()) {
            environment.insert(QStringLiteral("VELLUMAR_SUPABASE_URL"), started->url);
            environment.insert(QStringLiteral("VELLUMAR_SUPABASE_PUBLISHABLE_KEY"), started->publishableKey);
            if (!started->notice.isEmpty()) {
                environment.insert(QStringLiteral("VELLUMAR_BACKEND_NOTICE"), started->notice);
            }
        }
    }
    if (BuildConfig::applyRunTimeBackend(QCoreApplication::arguments(), environment)) {
        debugPrint(QStringLiteral("[backend] using the backend given at start: ") + BuildConfig::supabaseUrl());
    }

    UnixSignalWatcher signalWatcher;
    AppReviewService::instance().setUrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); });

    // Opened by the first boot step that reads it: a database that cannot be opened
    // fails those steps and shows the failure screen.
    const QString preferencesPath = SqlitePreferenceStore::defaultPath();
    LazyPreferenceStore preferences(LazyPreferenceStore::sqliteFile(preferencesPath));
    PreferenceStore::setInstance(&preferences);
    // The style sheet follows once the boot has put its pages in the window.
    AppTheme::holdStyleSheet();
    AppTheme::build()->applyToApplication();
    StartupMarks::trace(QStringLiteral("theme"));

    QObject::connect(&app, &QGuiApplication::applicationStateChanged,
        [](Qt::ApplicationState state) { AppLifecycle::instance().setState(AppLifecycle::fromApplicationState(state)); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { AppLifecycle::instance().setState(AppLifecycleState::detached); });

    MainWindow window;
    StartupMarks::trace(QStringLiteral("window"));
    QObject::connect(&links, &SingleInstanceChannel::activated, &window, &MainWindow::bringToFront);

    AppBootDeps deps;
    deps.window = &window;
    deps.links = &links;
    deps.preferences = &preferences;
    deps.preferencesPath = preferencesPath;
    AppBoot boot(deps);
    fireAndForget(boot.boot(), QStringLiteral("boot"));

    const int status = app.exec();
    // Work still running on a worker (a score page being drawn reaches the font database)
    // ends while the application it relies on is there.
    QThreadPool::globalInstance()->waitForDone();
    // The installed view leaves before the boot that owns its router, and the pages
    // before the stores and the preference store they save into.
    boot.shutDown();
    PreferenceStore::setInstance(nullptr);
    // Last: the pages' final saves may still have gone to it.
    if (localBackend) {
        localBackend->stop();
    }
    return status;
}
