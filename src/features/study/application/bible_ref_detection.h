#pragma once

#include <QString>

#include <optional>

// A Bible reference the user has just finished typing in a note: `start` is where the
// typed reference begins and `end` the caret after the blank or line break that ended it,
// both offsets into the note's plain text (one U+FFFC per embed, so also into the
// document).
struct DetectedBibleRef
{
    int start = 0;
    int end = 0;
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;

    bool operator==(const DetectedBibleRef &) const = default;
};

// The reference that ends right before the caret, when the character before the caret is
// the space or line break typed after it: "John 3:16 ", "1 John 1:9\n", "Rom 8:28-30 ".
// The book is one word of ASCII letters and dots, optionally led by 1, 2 or 3 and blanks
// (so "1John 1:9" is John 1:9 after the "1", and "Song of Solomon 2:1" is read from
// "Solomon"), and must be a book the reference parser knows. A caret outside
// 1 … length, a comma or stop after the verse, a missing verse or a blank before the
// colon give none.
std::optional<DetectedBibleRef> detectBibleRefAtCaret(const QString &plainText, int caret);
