#include "services/desktop_update/desktop_update_card_copy.h"

#include "config/build_config.h"
#include "services/bible/reference_format.h"
#include "services/desktop_update/desktop_update_controller.h"

#include <cmath>

std::optional<int> DesktopUpdateCardCopy::percent() const
{
    if (!progress) {
        return std::nullopt;
    }
    return int(std::floor(*progress * 100));
}

DesktopUpdateCardCopy DesktopUpdateCardCopy::of(const DesktopUpdateController &controller, const std::optional<QString> &installedVersion)
{
    const auto manifest = controller.shownManifest();
    const QString version = manifest ? manifest->version : QString();
    const QString name = version.isEmpty() ? QStringLiteral("the update") : QStringLiteral("Vellumar ") + version;
    const auto &error = controller.error();

    DesktopUpdateCardCopy copy;
    switch (controller.phase()) {
    case DesktopUpdatePhase::idle:
    case DesktopUpdatePhase::checking:
        copy.title = QStringLiteral("Checking for updates…");
        copy.body = QStringLiteral("Looking for a newer build of Vellumar.");
        copy.indeterminate = true;
        break;
    case DesktopUpdatePhase::upToDate: {
        copy.title = QStringLiteral("Vellumar is up to date");
        const QString installed = installedVersion.value_or(QString()).trimmed();
        copy.body = installed.isEmpty() ? QStringLiteral("You're on the latest build.")
                                        : QStringLiteral("Version ") + installed + QStringLiteral(" is the latest build.");
        break;
    }
    case DesktopUpdatePhase::downloading: {
        copy.title = QStringLiteral("Downloading ") + name + QStringLiteral("…");
        const auto total = controller.totalBytes();
        const qint64 received = controller.receivedBytes();
        if (total && *total > 0) {
            copy.progress = std::clamp(double(received) / double(*total), 0.0, 1.0);
            copy.body = formatByteSize(received) + QStringLiteral(" of ") + formatByteSize(*total) + QStringLiteral(" · ")
                + QString::number(*copy.percent()) + QLatin1Char('%');
        } else {
            copy.body = formatByteSize(received) + QStringLiteral(" so far");
            copy.indeterminate = true;
        }
        break;
    }
    case DesktopUpdatePhase::ready: {
        copy.title = version.isEmpty() ? QStringLiteral("A new build is ready")
                                       : QStringLiteral("Vellumar ") + version + QStringLiteral(" is ready");
        const bool manual = controller.applyMode() == DesktopUpdateApply::manual;
        if (error) {
            copy.body = *error;
        } else if (manual) {
            copy.body = QStringLiteral("Download the new AppImage from ") + BuildConfig::webDomain() + QLatin1Char('.');
        } else {
            copy.body = QStringLiteral("It installs itself the next time you close the app.");
        }
        copy.action = manual ? QStringLiteral("Open download page") : error ? QStringLiteral("Try again") : QStringLiteral("Restart now");
        copy.warning = error.has_value();
        break;
    }
    case DesktopUpdatePhase::failed:
        copy.title = QStringLiteral("Couldn't download ") + name;
        copy.body = error.value_or(QStringLiteral("The download did not finish."));
        copy.action = QStringLiteral("Try again");
        copy.warning = true;
        break;
    }
    return copy;
}

QString desktopUpdateBannerKey(const DesktopUpdateController &controller)
{
    const DesktopUpdatePhase phase = controller.phase();
    if (controller.dismissed() || phase == DesktopUpdatePhase::idle || (phase == DesktopUpdatePhase::checking && !controller.announce())) {
        return QStringLiteral("no-update");
    }
    const auto manifest = controller.shownManifest();
    return desktopUpdatePhaseName(phase) + QLatin1Char('-') + QString::number(manifest ? manifest->build : 0);
}

QString desktopUpdateDownloadPage()
{
    return QStringLiteral("https://") + BuildConfig::webDomain() + QLatin1Char('/');
}
