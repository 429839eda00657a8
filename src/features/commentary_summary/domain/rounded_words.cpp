/*
 * Rounds a count, then groups its digits with the sign set aside, so a minus is not counted as a
 * digit.
 */
#include "features/commentary_summary/domain/rounded_words.h"

QString roundedWords(qint64 count)
{
    qint64 shown = count;
    if (count >= 1000) {
        // Integer division truncates: 1250 becomes 1300, 1234 becomes 1200.
        shown = (count + 50) / 100 * 100;
    }
    const QString digits = QString::number(shown < 0 ? -shown : shown);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += QLatin1Char(',');
        }
        grouped += digits.at(i);
    }
    return shown < 0 ? QLatin1Char('-') + grouped : grouped;
}
