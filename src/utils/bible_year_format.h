#pragma once

#include <QString>

// Bible years count BC as positive and AD as zero or negative (1446 is 1446 BC, -30 is
// AD 30); year 0 prints as AD 1.

// The year rounded: "1446 BC", "AD 30".
QString formatBibleYear(double year);
// "1000 – 970 BC", "6 BC – AD 30", "AD 30 – 33"; equal years print once.
QString formatBibleYearRange(qint64 a, qint64 b);
