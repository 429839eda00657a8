#include "features/lexicon/application/grammar/grammar_reading.h"

#include <algorithm>
#include <set>

QList<int> GrammarMatch::words() const
{
    std::set<int> all;
    for (const GrammarSlot &slot : grammarSlots) {
        all.insert(slot.words.cbegin(), slot.words.cend());
    }
    return QList<int>(all.cbegin(), all.cend());
}

int GrammarMatch::first() const
{
    const QList<int> all = words();
    return all.isEmpty() ? kNoWord : all.constFirst();
}

GrammarReading GrammarReading::of(const GrammarVerse &verse)
{
    GrammarReading reading;
    reading.verse = verse;
    for (const GrammarWord &word : verse.words) {
        reading.numbers.insert(word.index, {});
    }
    return reading;
}

GrammarReading GrammarReading::withMatches(const GrammarVerse &verse, QList<GrammarMatch> matches)
{
    GrammarReading reading = of(verse);
    reading.matches = std::move(matches);
    for (int k = 0; k < reading.matches.size(); ++k) {
        for (int word : reading.matches.at(k).words()) {
            if (reading.numbers.contains(word)) {
                reading.numbers[word].append(k + 1);
            }
        }
    }
    return reading;
}
