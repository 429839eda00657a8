#pragma once

#include <QString>

// Stand-in for the book overview's term scan: which books have a tagged source-language
// corpus for their insights. None until the insights land, so the reader offers no
// insights button.
class BookTermScan
{
public:
    static bool hasCorpus(const QString &) { return false; }
};

// "/insights/<book>?chapter=<n>".
QString insightsLocation(const QString &bookId, int chapter);
