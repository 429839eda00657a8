#pragma once

#include <QList>
#include <QString>

#include <optional>

// The app's reading of a word-study USFM source, twinned on the generator side so that
// what is written can be checked the way the app will read it: the verse walk, the
// tagged-word tokens, the word normaliser and the display cleaner, with the app's own
// patterns.
namespace WordStudyText {

struct Token
{
    QString surface;
    QString normalized;
    QString strong; // empty when the word carries none
};

struct Verse
{
    int chapter = 0;
    int verse = 0;
    QString text; // raw USFM of the verse, its lines joined
    QList<Token> tokens;
};

// The lookup form of a word: Greek and Hebrew folded, English without edge punctuation,
// lower-cased, with inner non-word runs (apostrophes, hyphens) removed. May be empty.
QString normalizeWord(const QString &word);

// The plain display text of a USFM verse: superscription split off, footnotes,
// attributes, "\add" and other markers, and asterisks gone; white space collapsed.
QString cleanDisplayText(const QString &usfm);

// A word's surface with leading and trailing punctuation removed.
QString withoutEdgePunctuation(const QString &word);

// The verses of a USFM file in file order.
QList<Verse> parse(const QString &usfm);

QList<Token> tokens(const QString &verseText);

// Two normalised words differing only by a short ending: the shorter has four characters
// or more, the longer adds at most three and begins with it.
bool stemMatch(const QString &a, const QString &b);

// The USFM book code in a source file name ("73-JHNeng-kjv2006.usfm" gives "JHN"), when
// the name has the form the app lists.
std::optional<QString> bookCodeOfFileName(const QString &fileName);

} // namespace WordStudyText
