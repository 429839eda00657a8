#include "features/lexicon/application/grammar/grammar_english_paint.h"

#include <QHash>
#include <QSet>

namespace {

// Rendered in nearly every verse and part of nearly every match: linked, they would paint
// half the English line.
const QSet<QString> &paintStopStrongs()
{
    static const QSet<QString> ids{QStringLiteral("G3588"), QStringLiteral("G2532"), QStringLiteral("G1161"), QStringLiteral("G3303"),
        QStringLiteral("G1063"), QStringLiteral("G3767"), QStringLiteral("H0853")};
    return ids;
}

// The token's id; none for a token without one (spaces, punctuation, untagged words).
const QString *paintStrongOf(const PaintEnglishToken &token)
{
    return token.isWord && token.strong && !token.strong->isEmpty() ? &*token.strong : nullptr;
}

QString paintSourceStrong(const QStringList &sourceStrongs, int word)
{
    return word >= 0 && word < sourceStrongs.size() ? sourceStrongs.at(word) : QString();
}

// Each content id of the painted matches to its match number, the lower number first.
QHash<QString, int> paintLinks(const QStringList &sourceStrongs, const GrammarReading &reading, int only)
{
    QHash<QString, int> links;
    const int first = only != 0 ? only : 1;
    const int last = only != 0 ? only : int(reading.matches.size());
    for (int number = first; number <= last; ++number) {
        if (number < 1 || number > reading.matches.size()) {
            continue;
        }
        for (const int word : reading.matches.at(number - 1).words()) {
            const QString id = paintSourceStrong(sourceStrongs, word);
            if (!id.isEmpty() && !paintStopStrongs().contains(id) && !links.contains(id)) {
                links.insert(id, number);
            }
        }
    }
    return links;
}

// Whether a word of the match carries the id, function words included.
bool paintMatchHolds(const QStringList &sourceStrongs, const GrammarReading &reading, int number, const QString &id)
{
    for (const int word : reading.matches.at(number - 1).words()) {
        if (paintSourceStrong(sourceStrongs, word) == id) {
            return true;
        }
    }
    return false;
}

} // namespace

QList<int> paintEnglish(const QList<PaintEnglishToken> &english, const QStringList &sourceStrongs, const GrammarReading &reading, int only)
{
    const QHash<QString, int> links = paintLinks(sourceStrongs, reading, only);
    QList<int> numbers(english.size(), 0);
    if (links.isEmpty()) {
        return numbers;
    }
    for (qsizetype j = 0; j < english.size(); ++j) {
        if (const QString *id = paintStrongOf(english.at(j))) {
            numbers[j] = links.value(*id, 0);
        }
    }

    // Bridges: what lies between two tokens of one match joins it, unless a content word
    // outside the match stands there.
    qsizetype lastPainted = -1;
    for (qsizetype j = 0; j < english.size(); ++j) {
        if (numbers.at(j) != 0) {
            if (lastPainted >= 0 && numbers.at(lastPainted) == numbers.at(j)) {
                for (qsizetype between = lastPainted + 1; between < j; ++between) {
                    numbers[between] = numbers.at(j);
                }
            }
            lastPainted = j;
        } else if (const QString *id = paintStrongOf(english.at(j)); id && !paintStopStrongs().contains(*id)) {
            lastPainted = -1;
        }
    }

    // A function word just before a run ("the" before "Word") joins it when the match holds
    // that word itself.
    for (qsizetype j = 0; j < english.size(); ++j) {
        const int number = numbers.at(j);
        if (number == 0 || (j > 0 && numbers.at(j - 1) == number)) {
            continue;
        }
        qsizetype before = j - 1;
        while (before >= 0 && !english.at(before).isWord) {
            --before;
        }
        if (before < 0 || numbers.at(before) != 0) {
            continue;
        }
        const QString *id = paintStrongOf(english.at(before));
        if (id && paintStopStrongs().contains(*id) && paintMatchHolds(sourceStrongs, reading, number, *id)) {
            for (qsizetype k = before; k < j; ++k) {
                numbers[k] = number;
            }
        }
    }

    // Spaces and punctuation at the end of a run stay plain.
    for (qsizetype j = 0; j < english.size(); ++j) {
        if (!english.at(j).isWord && numbers.at(j) != 0 && (j + 1 == english.size() || numbers.at(j + 1) != numbers.at(j))) {
            numbers[j] = 0;
        }
    }
    return numbers;
}
