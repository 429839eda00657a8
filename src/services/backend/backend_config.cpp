/*
 * Combines the build's URL and key into a BackendConfig, tests whether that URL names a real
 * backend, and builds request addresses from it.
 */
#include "services/backend/backend_config.h"

#include "config/build_config.h"

BackendConfig BackendConfig::fromBuild()
{
    return BackendConfig{BuildConfig::supabaseUrl(), BuildConfig::supabasePublishableKey()};
}

bool BackendConfig::isConfigured() const
{
    return BuildConfig::isBackendUrlConfigured(url);
}

QUrl BackendConfig::endpoint(const QString &path) const
{
    QString base = url;
    // A loop, so a base ending in "//" loses both slashes.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return QUrl(base + path, QUrl::StrictMode);
}

bool isBackendConfigured()
{
    return BackendConfig::fromBuild().isConfigured();
}
