/*
 * Holds a fixed table of Strong's numbers and tells whether a given number is in it. The list is
 * the only source: the lookup set is filled from it on first use, so an entry added to the list is
 * found by the lookup as well. Both are function-local statics, built once and not changed
 * afterwards.
 */
#include "features/bible/application/word_study/word_study_stop_list.h"

#include <QSet>

const QStringList &wordStudyStopNumbers()
{
    static const QStringList numbers = {
        QStringLiteral("G3588"),
        QStringLiteral("G2532"),
        QStringLiteral("G1722"),
        QStringLiteral("G1519"),
        QStringLiteral("G1537"),
        QStringLiteral("G1909"),
        QStringLiteral("G3754"),
        QStringLiteral("G3756"),
        QStringLiteral("G3361"),
        QStringLiteral("G1161"),
        QStringLiteral("G1063"),
        QStringLiteral("G3739"),
        QStringLiteral("G846"),
        QStringLiteral("G0846"),
        QStringLiteral("G1473"),
        QStringLiteral("G4771"),
        QStringLiteral("H853"),
        QStringLiteral("H0853"),
        QStringLiteral("H834"),
        QStringLiteral("H0834"),
        QStringLiteral("H3605"),
        QStringLiteral("H4480"),
        QStringLiteral("H5921"),
        QStringLiteral("H413"),
        QStringLiteral("H0413"),
        QStringLiteral("H3808"),
    };
    return numbers;
}

bool isWordStudyStopNumber(const QString &strongNumber)
{
    // Both iterators come from the same static list, so they form one valid range.
    static const QSet<QString> numbers(wordStudyStopNumbers().cbegin(), wordStudyStopNumbers().cend());
    return numbers.contains(strongNumber);
}
