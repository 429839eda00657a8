/*
 * Passes requests through one override that either answers locally with an already finished error
 * reply, when the URL holds the placeholder, or hands them on to Qt. Both branches first add the
 * URL to the log that g_log points to, if there is one.
 */
#include "services/network/app_network_access.h"

#include "services/backend/backend_config.h"
#include "utils/application_scoped.h"
#include "utils/log.h"

#include <QMetaObject>
#include <QNetworkReply>

namespace {

// Not owned. It points to the log constructed last and is null again once that log is gone.
ScopedNetworkRequestLog *g_log = nullptr;

// A reply that never touched the network: finished, with no status and the reason.
class RefusedReply final : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly);
        // Error and finished state are set inside the constructor, so a caller that polls
        // isFinished() gets the right answer without waiting for a signal.
        setError(QNetworkReply::ProtocolInvalidOperationError, BackendConfig::kNotConfiguredMessage);
        setFinished(true);
        // Waiters that connected after the request was made still hear the end.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The reply is the context object of this queued call, so deleting it first drops
                // the call.
                Q_EMIT errorOccurred(error());
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override { }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

AppNetworkAccessManager &AppNetworkAccessManager::shared()
{
    return ApplicationScoped<AppNetworkAccessManager>::instance();
}

bool AppNetworkAccessManager::isPlaceholderBackendUrl(const QUrl &url)
{
    return url.toString().contains(QLatin1String("your_project"), Qt::CaseInsensitive);
}

QNetworkReply *AppNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData)
{
    const QUrl url = request.url();
    if (isPlaceholderBackendUrl(url)) {
        if (g_log) {
            g_log->m_refused.append(url);
        }
        // Only the path is logged, which keeps the query out of the log.
        debugPrint(QStringLiteral("[Network] no backend is configured; refused a request for ") + url.path());
        // The manager is the parent, so a reply nobody deletes goes with it.
        return new RefusedReply(op, request, this);
    }
    if (g_log) {
        g_log->m_sent.append(url);
    }
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

ScopedNetworkRequestLog::ScopedNetworkRequestLog()
{
    g_log = this;
}

ScopedNetworkRequestLog::~ScopedNetworkRequestLog()
{
    // A newer log may have taken the pointer over, and then this one's end must leave it alone.
    if (g_log == this) {
        g_log = nullptr;
    }
}
