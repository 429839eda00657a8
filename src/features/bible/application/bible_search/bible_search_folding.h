#pragma once

#include <QString>
#include <QStringView>

// The one folding rule of Bible search. Verse texts and typed queries are cut into words
// by the same scanner and every word is folded to a plain lower-case form, so that case,
// accents, apostrophes and the points and accents of Hebrew and Greek do not matter.
//
// A word is a maximal run of letters of any script, combining marks, numbers, the
// apostrophe (U+0027) and the right single quotation mark (U+2019); everything else
// separates words ("well-pleased" is two words).

// Whether a code point can be part of a word.
bool isSearchWordCodePoint(char32_t codePoint);

// Calls `visit(start, length)` for every word of `text` in order; offsets and lengths
// are in UTF-16 units of `text`.
template<typename Visit>
void forEachSearchWord(QStringView text, Visit &&visit)
{
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        qsizetype start = -1;
        while (at < size) {
            const char16_t unit = text.at(at).unicode();
            char32_t codePoint = unit;
            qsizetype width = 1;
            if (QChar::isHighSurrogate(unit) && at + 1 < size && QChar::isLowSurrogate(text.at(at + 1).unicode())) {
                codePoint = QChar::surrogateToUcs4(unit, text.at(at + 1).unicode());
                width = 2;
            }
            const bool inWord = isSearchWordCodePoint(codePoint);
            if (inWord && start < 0) {
                start = at;
            } else if (!inWord && start >= 0) {
                break;
            }
            at += width;
        }
        if (start >= 0) {
            visit(start, at - start);
        }
    }
}

// The folded form of one word, possibly empty. A Hebrew or Greek word (one holding a
// character of U+0370–U+03FF, U+1F00–U+1FFF or U+0590–U+05FF) gets the comparison form of
// the source-language texts; any other word is lower-cased, loses its apostrophes and
// combining accents, and has the accented Latin letters of a fixed table replaced by
// plain ones ("æ" by "ae"). Other characters stay as they are ("ß", "ð").
QString foldSearchWord(QStringView word);

// A single space, then every non-empty folded word of `text` followed by a single space:
// " in the beginning ". A text without words gives " ". The spaces around every word let
// a search test word beginnings by looking for a space followed by a word.
QString normalizeForSearch(QStringView text);
