/*
 * Turns a letter's stored year and author into the short texts a card shows.
 */
#include "features/topic_orbit/domain/orbit_payloads.h"

QString OrbitLetterPayload::yearLabel() const
{
    if (!year) {
        return {};
    }
    if (*year > 999) {
        return QString::number(*year);
    }
    return QStringLiteral("AD ") + QString::number(*year);
}

QString OrbitLetterPayload::shortAuthor() const
{
    const QString name = author.trimmed();
    if (name.isEmpty()) {
        return QStringLiteral("Letter");
    }
    // Tested before " of ", so a name holding both stays whole.
    if (name.contains(QStringLiteral(" the "))) {
        return name;
    }
    const qsizetype of = name.indexOf(QStringLiteral(" of "));
    if (of >= 0) {
        return name.left(of);
    }
    // The blank case has returned above, so at least one part exists for constLast.
    return name.split(QLatin1Char(' '), Qt::SkipEmptyParts).constLast();
}
