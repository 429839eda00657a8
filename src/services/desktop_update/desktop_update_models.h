#pragma once

#include "utils/errors.h"
#include "utils/json.h"

#include <QString>

#include <optional>

// One published desktop build, as the manifest beside the image describes it.
struct DesktopUpdateManifest
{
    qint64 build = 0;
    QString version;
    QString url;
    std::optional<qint64> sizeBytes;
    // Lower-case hexadecimal SHA-256 of the image.
    std::optional<QString> sha256;

    // nullopt when `value` is not an object, the build is not above 0 or the url is
    // empty. A key holding the wrong JSON type throws JsonDecodeError. A digest that is
    // not 64 hexadecimal digits counts as absent.
    static std::optional<DesktopUpdateManifest> fromJson(const Json &value);

    bool operator==(const DesktopUpdateManifest &) const = default;
};

// The answer of one look for a newer build.
struct DesktopUpdateCheck
{
    // The manifest was fetched and parsed as JSON, whatever it held.
    bool reachable = false;
    // A build newer than the running one.
    std::optional<DesktopUpdateManifest> manifest;

    // The answer when no check was possible.
    static DesktopUpdateCheck noCheck() { return {}; }
};

// A verified download ready to install.
struct StagedDesktopUpdate
{
    DesktopUpdateManifest manifest;
    QString path;

    bool operator==(const StagedDesktopUpdate &) const = default;
};

// The one error of the self-update; its message is written for the user.
class DesktopUpdateException : public VellumarError
{
public:
    using VellumarError::VellumarError;
};

// How a staged update gets installed on this machine.
enum class DesktopUpdateApply {
    silent, // swapped in place when the app closes, or on request
    manual, // the user downloads the new image from the web site
};

namespace DesktopUpdateMessages {

QString notAnImage(); // names the web site's domain
inline const QString kIncomplete = QStringLiteral("The update download was incomplete.");
inline const QString kFailedVerification = QStringLiteral("The update download failed verification.");
inline const QString kRetryLater = QStringLiteral("Couldn't download the update — it will retry later.");
inline const QString kNotBesideApp = QStringLiteral("The update wasn't saved beside the app — it will download again.");
inline const QString kInstallerFailed = QStringLiteral("Couldn't start the installer — try again later.");

} // namespace DesktopUpdateMessages

// The build number compiled into this release; only newer published builds are offered.
qint64 runningDesktopBuild();
