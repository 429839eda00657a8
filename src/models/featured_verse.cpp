/*
 * Formats a passage's label and gathers a featured verse's passages into one list.
 */
#include "models/featured_verse.h"

QString PassageRef::label() const
{
    QString text = book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verseStart);
    if (verseEnd && *verseEnd != verseStart) {
        text += QStringLiteral("\u2013") + QString::number(*verseEnd);
    }
    return text;
}

QList<PassageRef> FeaturedVerse::allPassages() const
{
    // Builds a new list, leaving `companions` untouched.
    return QList<PassageRef>{passage} + companions;
}
