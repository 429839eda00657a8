/*
 * Builds the texts that name the installed release, adding the build number in brackets when it
 * tells more than the version.
 */
#include "services/desktop_update/installed_app_release.h"

#include "config/build_config.h"

bool InstalledAppRelease::hasBuild() const
{
    const QString trimmed = build.trimmed();
    // With version "0.1.0", build "111" gives the suffix " (111)", while a blank build or "0.1.0"
    // gives none.
    return !trimmed.isEmpty() && trimmed != version;
}

QString InstalledAppRelease::buildSuffix() const
{
    return hasBuild() ? QStringLiteral(" (") + build + QLatin1Char(')') : QString();
}

QString InstalledAppRelease::label() const
{
    return QStringLiteral("Version ") + version + buildSuffix();
}

QString InstalledAppRelease::shortLabel() const
{
    return QStringLiteral("v") + version;
}

QString InstalledAppRelease::full() const
{
    return QStringLiteral("Vellumar ") + version + buildSuffix();
}

InstalledAppRelease InstalledAppRelease::resolve()
{
    return InstalledAppRelease{BuildConfig::appVersion(), QString::number(BuildConfig::buildNumber())};
}
