#pragma once

#include "models/bible_mark_models.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The one rule that cuts every verse into tokens: words, runs of white space and runs of
// anything else. Words can be tapped and marked, the layouts break lines between tokens,
// and every part of the reader that counts words counts them on these tokens.
//
// A word is a run of word characters (ASCII letters and digits, the Latin-1 letters, the
// ASCII apostrophe, combining marks, the zero-width (non-)joiner, Greek, Hebrew, Syriac
// and Coptic), with U+2019 and U+02BC allowed only between word characters: "LORD’s" and
// "don't" are one word, "’Tis" is "’" then "Tis". White space is Unicode white space.

// The rule as one expression, compiled once per process, for code that matches with it.
const QRegularExpression &verseTokenRegExp();

// The matches of verseTokenRegExp() in order (cut without the expression's overhead);
// joined, they give the text back.
QStringList splitVerseTokens(const QString &text);

// Whether a token of splitVerseTokens is a word / is white space.
bool isVerseWordToken(QStringView token);
bool isVerseWhiteSpaceToken(QStringView token);

using TokenTest = std::function<bool(int index)>;
using TokenText = std::function<QString(int index)>;

// The last token a mark ending on token `start` covers: the punctuation glued after the
// word is taken in, up to the next word or white space. "world" in "world, and" ends on ",".
int markEndTokenIndex(const TokenTest &isWord, int start, const TokenText &textAt, int count);

// Token index → indent level, one entry per poetry line that starts in the verse. A line
// starts at its first word, moved back over opening quotation marks and brackets that
// stand right before it, so they go to the new line with their word.
QMap<int, int> poeticLineStartTokens(const TokenTest &isWord, const QList<PoeticLine> &lines, const TokenText &textAt, int count);

// The same, with every level above 0 raised by one when `deepen` is set (books whose poetry
// is not the whole book indent their lines one step further).
QMap<int, int> completeLineStartTokens(
    bool deepen, const TokenTest &isWord, const QList<PoeticLine> &lines, const TokenText &textAt, int count);
