#include "shared/navigation/route_locations.h"

#include <QUrl>

QString nowPlayingLocation(const QString &hymnId)
{
    return QStringLiteral("/now-playing?play=") + QString::fromLatin1(QUrl::toPercentEncoding(hymnId));
}
