#pragma once

#include <QString>

// A text cut for a decorated initial: what stands before the first letter or digit
// (quotes, brackets), that character, and the rest. Whole user-perceived characters.
struct ShareCardDropCap
{
    QString lead;
    QString initial;
    QString rest;

    bool operator==(const ShareCardDropCap &) const = default;
};

// Without any letter or digit the first character is the initial.
ShareCardDropCap splitDropCap(const QString &text);

// The number of user-perceived characters (grapheme clusters) of `text`.
int graphemeClusterCount(const QString &text);
