#pragma once

#include <QString>

// A word count for display: from 1000 up rounded to the nearest hundred (halves away from
// zero), then grouped in threes with ",": 999, "1,200" for 1234, "1,000,000".
QString roundedWords(qint64 count);
