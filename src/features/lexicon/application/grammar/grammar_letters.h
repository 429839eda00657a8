#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The one-letter strings the grammar tags hold, shared: a tag is parsed for every word of
// every verse the rules read, and a shared letter costs no allocation.
namespace GrammarLetters {
const QString &of(QChar letter);

// Whether the character is one of the ASCII letters given ("NGDAV").
inline bool isOneOf(QChar c, const char *letters)
{
    for (const char *p = letters; *p; ++p) {
        if (c.unicode() == char16_t(*p)) {
            return true;
        }
    }
    return false;
}

// A Hebrew consonant, final forms included (U+05D0 to U+05EA): the letters a word's
// preposition is told by and its repetition compared by, without points or accents.
inline bool isHebrewConsonant(QChar c)
{
    return c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA;
}

// Optional letters in a row, each from its set, that must use up the text: the hand-written
// form of the tags' "^([set1])?([set2])?...$", matched per token without a pattern. Each
// letter is taken by the first set it fits, as the pattern's first match takes it; a slot
// left untaken is the null character. False, with every slot null, when letters are left.
bool readOptional(QStringView text, const char *const sets[], int count, QChar out[]);
} // namespace GrammarLetters
