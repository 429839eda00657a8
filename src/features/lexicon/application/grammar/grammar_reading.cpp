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
