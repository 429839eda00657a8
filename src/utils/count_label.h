#pragma once

#include <QString>

// Every label that puts a count before a noun ("1 topic", "21 topics") takes the noun's
// number from here, so that no screen reads "1 topics". The noun is singular for exactly
// one, plural for every other count, 0 among them.

// The noun alone, for a label that writes its number otherwise (grouped digits, a word).
QString countNoun(qint64 count, const QString &singular, const QString &plural);
// The noun with a plain "s" for its plural.
QString countNoun(qint64 count, const QString &singular);

// The count in plain digits, a blank and the noun: "0 hymns", "1 hymn", "2 hymns".
QString countLabel(qint64 count, const QString &singular, const QString &plural);
QString countLabel(qint64 count, const QString &singular);
