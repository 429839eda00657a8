/*
 * Rebuilds a publisher's address from its leniently parsed host and path, so the other parts drop
 * out.
 */
#include "features/bible/domain/publisher_notice.h"

#include <QUrl>

QString publisherNoticeText(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        return QString();
    }
    const QUrl url(trimmed, QUrl::TolerantMode);
    QString host = url.isValid() ? url.host() : trimmed;
    QString path = url.isValid() ? url.path() : QString();
    // A loop, since "/permissions//" must lose both slashes; a bare "/" leaves the host alone.
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    if (!host.startsWith(QStringLiteral("www."))) {
        host.prepend(QStringLiteral("www."));
    }
    return host + path;
}
