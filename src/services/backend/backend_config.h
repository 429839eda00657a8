#pragma once

#include <QString>
#include <QUrl>

// Where the hosted backend is and the key that opens it, fixed at build time. A base URL
// that still holds the placeholder "YOUR_PROJECT" means the build has no backend.
struct BackendConfig
{
    QString url;
    QString publishableKey;

    static inline const QString kNotConfiguredMessage
        = QStringLiteral("Supabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY.");

    // The build's settings.
    static BackendConfig fromBuild();

    // A plain substring test, anywhere in the URL (host or path).
    bool isConfigured() const;

    // The base URL without trailing slashes, followed by `path` ("/rest/v1/user_devices").
    QUrl endpoint(const QString &path) const;
};

// The build's backend, as every feature that chooses between online and built-in data asks.
bool isBackendConfigured();
