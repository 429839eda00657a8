#include "features/bible/domain/publisher_notice.h"

#include <QUrl>

QString publisherNoticeText(const QString &address)
{
    const QUrl url(address.trimmed());
    QString host = url.host();
    if (host.isEmpty()) {
        return QString();
    }
    if (!host.startsWith(QStringLiteral("www."))) {
        host.prepend(QStringLiteral("www."));
    }
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return host + path;
}
