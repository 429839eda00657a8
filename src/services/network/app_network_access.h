#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

// The network access manager every part of the app sends its requests through. A build
// without a backend still carries the placeholder base URL ("https://YOUR_PROJECT...");
// a request for it must never leave the machine, not even as a name lookup, so this is
// the one place that refuses it: the reply finishes at once with the error
// "Supabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY." and no
// status. Callers test BackendConfig::isConfigured first and answer as their feature
// does without a backend; this guard catches the caller that forgot.
class AppNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

    // The process's one manager for requests that are nobody's own: a view's picture, a
    // sheet's lookup, whose replies may outlive what asked. It goes with the application
    // object (ApplicationScoped), taking any reply still out with it.
    static AppNetworkAccessManager &shared();

    // The URL still holds the placeholder (host or path, in any case: a URL's host is
    // lower-cased when it is parsed).
    static bool isPlaceholderBackendUrl(const QUrl &url);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

// While one exists, every request that an AppNetworkAccessManager sends or refuses is
// listed here (tests).
class ScopedNetworkRequestLog
{
public:
    ScopedNetworkRequestLog();
    ~ScopedNetworkRequestLog();
    ScopedNetworkRequestLog(const ScopedNetworkRequestLog &) = delete;
    ScopedNetworkRequestLog &operator=(const ScopedNetworkRequestLog &) = delete;

    const QList<QUrl> &sent() const { return m_sent; }
    const QList<QUrl> &refused() const { return m_refused; }

private:
    friend class AppNetworkAccessManager;
    QList<QUrl> m_sent;
    QList<QUrl> m_refused;
};
