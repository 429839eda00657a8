#pragma once

// A stand-in for the system browser in provider sign-in tests: opening a URL fetches it
// and follows its redirects, as a browser does with the backend's authorize page and its
// return to the app's loopback listener. Header-only; every test program links Qt Network.

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class ScriptedBrowser
{
public:
    // The last page of one opening, after its redirects.
    struct Visit
    {
        QUrl url;
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        // The transfer's error text, empty when the page arrived.
        QString error;
    };

    ScriptedBrowser() { m_network.setProxy(QNetworkProxy::NoProxy); }

    // What the app hands a URL to. Answers `answer` without fetching when it is false.
    std::function<bool(const QUrl &)> opener()
    {
        return [this](const QUrl &url) { return open(url); };
    }

    bool open(const QUrl &url)
    {
        opened.append(url);
        if (!answer) {
            return false;
        }
        follow(url, 0);
        return true;
    }

    // The value of `name` in the query of the n-th URL opened.
    QString openedQueryValue(int index, const QString &name) const
    {
        return QUrlQuery(opened.value(index)).queryItemValue(name, QUrl::FullyDecoded);
    }

    // The port of the loopback address the n-th opened page sends the browser back to;
    // 0 when it names none.
    quint16 openedRedirectPort(int index) const { return redirectPortOf(opened.value(index)); }

    static quint16 redirectPortOf(const QUrl &page)
    {
        const int port = QUrl(QUrlQuery(page).queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded)).port();
        return port > 0 ? quint16(port) : 0;
    }

    bool answer = true;
    QList<QUrl> opened;
    QList<Visit> visits;

private:
    void follow(const QUrl &url, int hops)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = m_network.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, url, hops] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray location = reply->rawHeader("Location");
            if (status >= 300 && status < 400 && !location.isEmpty() && hops < 5) {
                follow(url.resolved(QUrl::fromEncoded(location)), hops + 1);
                return;
            }
            Visit visit;
            visit.url = url;
            visit.status = status;
            visit.contentType = reply->rawHeader("Content-Type");
            visit.body = reply->readAll();
            if (reply->error() != QNetworkReply::NoError && status == 0) {
                visit.error = reply->errorString();
            }
            visits.append(visit);
        });
    }

    QNetworkAccessManager m_network;
};
