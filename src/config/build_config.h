#pragma once

#include "config/build_config_values.h"

#include <QString>
#include <QStringList>

#include <optional>

class QProcessEnvironment;

// Build-time settings of the system (see CMake cache variables SUPABASE_URL,
// SUPABASE_PUBLISHABLE_KEY, VELLUMAR_BUILD_NUMBER, VELLUMAR_WEB_DOMAIN,
// VELLUMAR_WEB_SITE_URL, VELLUMAR_SUPPORT_EMAIL, VELLUMAR_PRIVACY_EMAIL, VELLUMAR_SCRIPTURE_SERVICE_URL,
// VELLUMAR_SCRIPTURE_SERVICE_OPERATOR, VELLUMAR_COMMENTARY_SITE_HOST and the channel addresses VELLUMAR_INSTAGRAM_URL, ...).
namespace BuildConfig {

// The backend the process talks to: the one given at start (see applyRunTimeBackend),
// else the build's.
QString supabaseUrl();
QString supabasePublishableKey();

// A backend named when the app starts, so that one build serves a local backend started
// beside it on whatever port was free: "--supabase-url=<url>" and
// "--supabase-publishable-key=<key>" on the command line, else the environment values
// VELLUMAR_SUPABASE_URL and VELLUMAR_SUPABASE_PUBLISHABLE_KEY. Only an http or https
// address with a host counts, and only together with a key.
struct RunTimeBackend
{
    QString url;
    QString publishableKey;
    // What the local backend's launcher passes on for the user (VELLUMAR_BACKEND_NOTICE:
    // its saved data could not be read and it started empty); empty when nothing.
    QString notice;
};
std::optional<RunTimeBackend> runTimeBackendFrom(const QStringList &arguments, const QProcessEnvironment &environment);

// Read once by main before anything asks for the backend; later calls change nothing.
// Answers whether a backend was given.
bool applyRunTimeBackend(const QStringList &arguments, const QProcessEnvironment &environment);
// The notice of the backend given at start; empty without one.
QString runTimeBackendNotice();

inline QString appVersion()
{
    return QString::fromUtf8(BuildConfigValues::kAppVersion);
}

inline int buildNumber()
{
    return BuildConfigValues::kBuildNumber;
}

// The site the verse sheet sends a reader to for the NET Bible's notes on a verse.
inline QString netNotesHost()
{
    return QString::fromUtf8(BuildConfigValues::kNetNotesHost);
}

// The site of historical commentaries whose verse pages a commentator's source link
// opens instead of the address the commentary gives; empty: no such site.
inline QString commentarySiteHost()
{
    return QString::fromUtf8(BuildConfigValues::kCommentarySiteHost);
}

inline QString webDomain()
{
    return QString::fromUtf8(BuildConfigValues::kWebDomain);
}

// The product web site's home page and its channels on three social services.
inline QString webSiteUrl()
{
    return QString::fromUtf8(BuildConfigValues::kWebSiteUrl);
}

// Where users write for help and with privacy requests; the legal documents name them.
inline QString supportEmail()
{
    return QString::fromUtf8(BuildConfigValues::kSupportEmail);
}

inline QString privacyEmail()
{
    return QString::fromUtf8(BuildConfigValues::kPrivacyEmail);
}

// The web page of the service that streams the online translations, and who runs it:
// the legal notices credit them.
inline QString scriptureServiceUrl()
{
    return QString::fromUtf8(BuildConfigValues::kScriptureServiceUrl);
}

inline QString scriptureServiceOperator()
{
    return QString::fromUtf8(BuildConfigValues::kScriptureServiceOperator);
}

// The transcript vendor's account dashboard, where the operator changes the plan; empty:
// the admin dashboard's "Change plan" opens nothing.
inline QString supadataDashboardUrl()
{
    return QString::fromUtf8(BuildConfigValues::kSupadataDashboardUrl);
}

inline QString instagramUrl()
{
    return QString::fromUtf8(BuildConfigValues::kInstagramUrl);
}

inline QString facebookUrl()
{
    return QString::fromUtf8(BuildConfigValues::kFacebookUrl);
}

inline QString youTubeUrl()
{
    return QString::fromUtf8(BuildConfigValues::kYouTubeUrl);
}

// A base URL that still holds the placeholder means the build has no backend.
inline bool isBackendUrlConfigured(const QString &url)
{
    return !url.isEmpty() && !url.contains(QLatin1String("YOUR_PROJECT"));
}

} // namespace BuildConfig
