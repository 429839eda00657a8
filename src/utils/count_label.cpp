/*
 * Picks a noun's singular or plural form by a count and can put the number before it. Both labels
 * take the noun from countNoun, so number and noun agree.
 */
#include "utils/count_label.h"

QString countNoun(qint64 count, const QString &singular, const QString &plural)
{
    return count == 1 ? singular : plural;
}

QString countNoun(qint64 count, const QString &singular)
{
    return count == 1 ? singular : singular + QLatin1Char('s');
}

QString countLabel(qint64 count, const QString &singular, const QString &plural)
{
    return QString::number(count) + QLatin1Char(' ') + countNoun(count, singular, plural);
}

QString countLabel(qint64 count, const QString &singular)
{
    return QString::number(count) + QLatin1Char(' ') + countNoun(count, singular);
}
