#include "features/lexicon/application/grammar/grammar_english_paint.h"

#include <QSet>

namespace {

// Translated in nearly every verse, so a rule would paint half the English line.
const QSet<QString> &paintFunctionStrongs()
{
    static const QSet<QString> ids{QStringLiteral("G3588"), QStringLiteral("G2532"), QStringLiteral("H0853")};
    return ids;
}

int paintRuleFor(const QString &strong, const QStringList &sourceStrongs, const GrammarReading &reading, int openRule)
{
    for (int k = 1; k <= reading.matches.size(); ++k) {
        if (openRule != 0 && k != openRule) {
            continue;
        }
        for (int word : reading.matches.at(k - 1).words()) {
            if (word >= 0 && word < sourceStrongs.size() && sourceStrongs.at(word) == strong) {
                return k;
            }
        }
    }
    return 0;
}

// Only spaces, punctuation and words that name no word of their own (function words,
// untagged ones) lie between: a word the source tags otherwise ends the stretch, so two
// occurrences of one rule far apart in the verse stay two stretches.
bool paintGapJoins(const QList<PaintEnglishToken> &english, int from, int to)
{
    for (int j = from + 1; j < to; ++j) {
        const PaintEnglishToken &token = english.at(j);
        if (token.isWord && token.strong && !token.strong->isEmpty() && !paintFunctionStrongs().contains(*token.strong)) {
            return false;
        }
    }
    return true;
}

} // namespace

QList<int> paintEnglish(
    const QList<PaintEnglishToken> &english, const QStringList &sourceStrongs, const GrammarReading &reading, int openRule)
{
    QList<int> numbers(english.size(), 0);
    for (int i = 0; i < english.size(); ++i) {
        const PaintEnglishToken &token = english.at(i);
        if (token.isWord && token.strong && !token.strong->isEmpty() && !paintFunctionStrongs().contains(*token.strong)) {
            numbers[i] = paintRuleFor(*token.strong, sourceStrongs, reading, openRule);
        }
    }
    int last = -1;
    for (int i = 0; i < numbers.size(); ++i) {
        if (numbers.at(i) == 0) {
            continue;
        }
        if (last >= 0 && numbers.at(last) == numbers.at(i) && paintGapJoins(english, last, i)) {
            for (int j = last + 1; j < i; ++j) {
                numbers[j] = numbers.at(i);
            }
        }
        last = i;
    }
    return numbers;
}
