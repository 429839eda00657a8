/*
 * Runs a table of rules over a verse and turns what they find into a sorted, numbered reading.
 * Matches pass through a filter for empty ones and one for duplicates, then a stable sort, and
 * only then get their numbers, because a number is just a position in the final list.
 */
#include "features/lexicon/application/grammar/grammar_reading.h"

#include "features/lexicon/application/grammar/grammar_rules.h"

#include <QSet>

#include <algorithm>

namespace {

// Tells a wordless match that rests on another verse, which is kept, from one that rests on
// nothing, which is dropped.
bool grammarLeansOutside(const GrammarMatch &match)
{
    for (const GrammarSlot &slot : match.grammarSlots) {
        if (slot.outside) {
            return true;
        }
    }
    return false;
}

} // namespace

QList<int> GrammarMatch::words() const
{
    QList<int> all;
    for (const GrammarSlot &slot : grammarSlots) {
        all.append(slot.words);
    }
    // Slots may overlap and come in any order; unique() drops only neighbouring repeats, so the
    // sort has to come first. Slots {5, 2} and {2} give 2, 5.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

int GrammarMatch::first() const
{
    const QList<int> all = words();
    return all.isEmpty() ? kNoWord : all.constFirst();
}

GrammarReading GrammarReading::of(const GrammarVerse &verse)
{
    return grammarReadingOver(verse, verse.isHebrew ? kHebrewGrammarRules() : kGreekGrammarRules());
}

GrammarReading grammarReadingOver(const GrammarVerse &verse, const std::vector<GrammarRuleDef> &table)
{
    QSet<QString> seen;
    // Each kept match with its words, so that sorting computes them once.
    QList<std::pair<QList<int>, GrammarMatch>> kept;
    for (const GrammarRuleDef &def : table) {
        for (GrammarMatch &match : def.match(verse)) {
            const QList<int> words = match.words();
            if (words.isEmpty() && !grammarLeansOutside(match)) {
                continue;
            }
            // Rule id and word list, such as "id:2,5". A wordless match has the key "id:", so at
            // most one of those survives per rule.
            QString key = match.rule.id + QLatin1Char(':');
            for (qsizetype k = 0; k < words.size(); ++k) {
                if (k > 0) {
                    key += QLatin1Char(',');
                }
                key += QString::number(words.at(k));
            }
            if (seen.contains(key)) {
                continue;
            }
            seen.insert(key);
            // The match is moved away here, so its words and key have to be taken before this.
            kept.append({words, std::move(match)});
        }
    }
    // Stable: matches equal on both keys keep the order the table found them in.
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        // Word lists {2,5}, {}, {2}, {0,7,8} sort to {0,7,8}, {2}, {2,5}, {}.
        const int firstA = a.first.isEmpty() ? GrammarMatch::kNoWord : a.first.constFirst();
        const int firstB = b.first.isEmpty() ? GrammarMatch::kNoWord : b.first.constFirst();
        if (firstA != firstB) {
            return firstA < firstB;
        }
        return a.first.size() < b.first.size();
    });
    QList<GrammarMatch> sorted;
    sorted.reserve(kept.size());
    for (auto &entry : kept) {
        sorted.append(std::move(entry.second));
    }
    return GrammarReading::withMatches(verse, std::move(sorted));
}

GrammarReading GrammarReading::withMatches(const GrammarVerse &verse, QList<GrammarMatch> matches)
{
    GrammarReading reading;
    reading.verse = verse;
    for (int i = 0; i < int(verse.words.size()); ++i) {
        reading.numbers.insert(i, {});
    }
    reading.matches = std::move(matches);
    for (int k = 0; k < reading.matches.size(); ++k) {
        for (int word : reading.matches.at(k).words()) {
            // Without this test, operator[] would add an entry for an index the verse does not
            // have. Matches over {0,1} and {1} give word 0 the number 1 and word 1 the numbers 1
            // and 2.
            if (reading.numbers.contains(word)) {
                reading.numbers[word].append(k + 1);
            }
        }
    }
    return reading;
}
