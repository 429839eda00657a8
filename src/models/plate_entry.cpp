#include "models/plate_entry.h"

#include <QRegularExpression>

bool plateIsCameraDate(const QString &date)
{
    const QString lower = date.toLower();
    if (lower.contains(QLatin1String("according to")) || lower.startsWith(QLatin1String("1 january 1970"))) {
        return true;
    }
    static const QRegularExpression clock(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d"));
    return clock.match(date).hasMatch() || isoDate.match(date.trimmed()).hasMatch();
}

QString plateCreditLine(const PlateEntry &plate)
{
    const QString artist = plate.artist.trimmed();
    const QString maker = artist.isEmpty() || plate.artist == QLatin1String("Unknown") ? QStringLiteral("Unknown maker") : plate.artist;
    const QString date = plate.date.trimmed();
    if (date.isEmpty() || plateIsCameraDate(plate.date)) {
        return maker;
    }
    return maker + QStringLiteral(", ") + date;
}
