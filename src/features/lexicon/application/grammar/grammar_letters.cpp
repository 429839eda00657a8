/*
 * Supplies shared one-letter strings from a table built on first use, and splits a run of optional
 * tag letters into slots in a single pass.
 */
#include "features/lexicon/application/grammar/grammar_letters.h"

#include <array>

const QString &GrammarLetters::of(QChar letter)
{
    static const std::array<QString, 128> ascii = [] {
        std::array<QString, 128> table;
        for (int i = 0; i < 128; ++i) {
            table[size_t(i)] = QString(QChar(char16_t(i)));
        }
        return table;
    }();
    if (letter.unicode() < 128) {
        return ascii[letter.unicode()];
    }
    // Tags are ASCII; anything else is rare enough to keep one at a time.
    thread_local QString other;
    // The returned reference points at this one slot, so the next non-ASCII letter asked for on
    // the same thread overwrites it.
    other = QString(letter);
    return other;
}

// With sets "NG" and "SP", the text "S" leaves slot 0 null and puts S in slot 1. "SN" fails,
// because N comes after its set has been passed.
bool GrammarLetters::readOptional(QStringView text, const char *const sets[], int count, QChar out[])
{
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        out[i] = QChar();
        if (at < text.size() && isOneOf(text[at], sets[i])) {
            out[i] = text[at++];
        }
    }
    if (at == text.size()) {
        return true;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = QChar();
    }
    return false;
}
