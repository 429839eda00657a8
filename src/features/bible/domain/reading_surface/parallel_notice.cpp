/*
 * Fills one fixed sentence, naming either the book or its whole testament.
 */
#include "features/bible/domain/reading_surface/parallel_notice.h"

QString parallelMissingBookNotice(
    const QString &secondLabel, const QString &mainLabel, const QString &bookName, const QString &testament, bool secondHasTestament)
{
    QString missing = bookName;
    // Any code other than "OT" or "NT" keeps the book's name.
    if (!secondHasTestament && (testament == QLatin1String("OT") || testament == QLatin1String("NT"))) {
        missing = testament == QLatin1String("OT") ? QStringLiteral("Old Testament") : QStringLiteral("New Testament");
    }
    // The multi-argument arg() substitutes in one pass, so a "%2" inside a label stays as text.
    return QStringLiteral("%1 has no %2; showing the %3 alone.").arg(secondLabel, missing, mainLabel);
}
