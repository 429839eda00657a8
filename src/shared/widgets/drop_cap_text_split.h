#pragma once

#include <QFont>
#include <QString>

// Where the text beside a chapter's drop numeral is cut (text mode): the character index
// at which the third line of `text` begins when laid out `width` wide in `font`; the
// whole length when it takes fewer than kDropCapSplitMinLines lines. The reader's plain
// previews and the reading settings' sample cut alike.
int dropCapThirdLineIndex(const QString &text, const QFont &font, double width);

// Lays `text` out `width` wide, left to right, word-wrapped, and answers its line count.
int wrappedLineCount(const QString &text, const QFont &font, double width);
