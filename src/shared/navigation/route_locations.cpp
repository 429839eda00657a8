/*
 * Joins fixed paths with percent-encoded ids to form locations; a flag that is off or a mode that
 * is empty leaves no trace in the result.
 */
#include "shared/navigation/route_locations.h"

#include <QStringList>
#include <QUrl>

QString encodedRouteComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString nowPlayingLocation(const QString &hymnId)
{
    return QStringLiteral("/now-playing?play=") + encodedRouteComponent(hymnId);
}

QString diagramLocation(const QString &passageId, const QString &mode, bool animate)
{
    // Collected first and joined later, so "?" precedes whichever parameter comes first: with no
    // mode, an animated opening gives "/diagram/john_3_16?animate=1", and with neither the path
    // stands alone.
    QStringList query;
    if (!mode.isEmpty()) {
        query << QStringLiteral("mode=") + encodedRouteComponent(mode);
    }
    if (animate) {
        query << QStringLiteral("animate=1");
    }
    QString location = QStringLiteral("/diagram/") + encodedRouteComponent(passageId);
    if (!query.isEmpty()) {
        location += QLatin1Char('?') + query.join(QLatin1Char('&'));
    }
    return location;
}

QString addNoteLocation(const QString &passageId, bool instant)
{
    QString location = QStringLiteral("/add-note?passageId=") + encodedRouteComponent(passageId);
    if (instant) {
        location += QStringLiteral("&instant=1");
    }
    return location;
}

QString addReferenceLocation(const QString &passageId)
{
    return QStringLiteral("/add-reference?passageId=") + encodedRouteComponent(passageId);
}
