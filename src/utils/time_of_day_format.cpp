/*
 * Cuts the seconds, with the separator before them, out of the locale's short time format.
 */
#include "utils/time_of_day_format.h"

#include <QRegularExpression>

QString hourMinuteFormat(const QLocale &locale)
{
    static const QRegularExpression seconds(QStringLiteral("[:.]s{1,2}"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}
