#pragma once

// A finished function answer served from memory, for benchmarks that read a streamed reply
// through the whole client path without a socket.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <cstring>

// Head, body and end arrive on the next turns of the event loop, as a fast local reply
// would.
class BenchBufferedReply final : public QNetworkReply
{
public:
    BenchBufferedReply(const QNetworkRequest &request, QByteArray body, QByteArray contentType, QObject *parent)
        : QNetworkReply(parent)
        , m_body(std::move(body))
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::PostOperation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QTimer::singleShot(0, this, [this, contentType] {
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
            setRawHeader("Content-Type", contentType);
            Q_EMIT metaDataChanged();
            QTimer::singleShot(0, this, [this] {
                m_available = true;
                Q_EMIT readyRead();
                QTimer::singleShot(0, this, [this] {
                    setFinished(true);
                    Q_EMIT finished();
                });
            });
        });
    }

    qint64 bytesAvailable() const override { return (m_available ? m_body.size() - m_read : 0) + QIODevice::bytesAvailable(); }
    void abort() override { }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_available) {
            return 0;
        }
        const qint64 n = std::min<qint64>(maxSize, m_body.size() - m_read);
        if (n <= 0) {
            return isFinished() ? -1 : 0;
        }
        memcpy(data, m_body.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_read = 0;
    bool m_available = false;
};

// Answers every request with `body` as an event stream (or `contentType`).
class BenchBufferedAccess final : public QNetworkAccessManager
{
public:
    QByteArray body;
    QByteArray contentType = "text/event-stream; charset=utf-8";

protected:
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *) override
    {
        return new BenchBufferedReply(request, body, contentType, this);
    }
};
