/*
 * Turns the published manifest's JSON into a checked value, and takes the running build number and
 * the web domain for a user message from the build configuration.
 */
#include "services/desktop_update/desktop_update_models.h"

#include "config/build_config.h"

#include <QRegularExpression>

std::optional<DesktopUpdateManifest> DesktopUpdateManifest::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    DesktopUpdateManifest manifest;
    manifest.build = JsonRead::truncatedIntOr(value, "build", 0);
    manifest.version = JsonRead::stringOr(value, "version", QString()).trimmed();
    manifest.url = JsonRead::stringOr(value, "url", QString()).trimmed();
    const auto size = JsonRead::optionalTruncatedInt(value, "size_bytes");
    // A size below 1 is dropped instead of failing the manifest; downloadInto then falls back to
    // the Content-Length.
    if (size && *size >= 1) {
        manifest.sizeBytes = size;
    }
    if (const auto digest = JsonRead::optionalString(value, "sha256")) {
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        // Lower case matters later: verifyDownload compares this text with toHex(), which writes
        // lower-case digits.
        const QString normal = digest->trimmed().toLower();
        if (hex.match(normal).hasMatch()) {
            manifest.sha256 = normal;
        }
    }
    // The fallback 0 makes a missing build number fail here too.
    if (manifest.build <= 0 || manifest.url.isEmpty()) {
        return std::nullopt;
    }
    return manifest;
}

QString DesktopUpdateMessages::notAnImage()
{
    return QStringLiteral("This copy cannot update itself — download the new AppImage from ") + BuildConfig::webDomain() + QLatin1Char('.');
}

qint64 runningDesktopBuild()
{
    return BuildConfig::buildNumber();
}
