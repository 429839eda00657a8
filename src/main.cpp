#include "app/main_window.h"
#include "app/unix_signals.h"
#include "config/build_config.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/deep_links/single_instance_channel.h"
#include "services/desktop_update/desktop_update_controller.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "shared/desktop/desktop_window_setup.h"
#include "shared/widgets/desktop_update_banner.h"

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

    QObject::connect(&app, &QGuiApplication::applicationStateChanged,
        [](Qt::ApplicationState state) { AppLifecycle::instance().setState(AppLifecycle::fromApplicationState(state)); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { AppLifecycle::instance().setState(AppLifecycleState::detached); });

    DesktopUpdateController updates;
    QObject::connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, &updates, [&updates](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed) {
            updates.onResumed();
        }
    });

    MainWindow window;
    QObject::connect(&links, &IncomingLinkSource::linkReceived, &window, &MainWindow::bringToFront);
    initDesktopWindow(window, window, PreferenceStore::instance());
    new DesktopUpdateBanner(updates, &window, BuildConfig::appVersion());
    window.show();
    fireAndForget(updates.start(), QStringLiteral("DesktopUpdateController"));

    return app.exec();
}
