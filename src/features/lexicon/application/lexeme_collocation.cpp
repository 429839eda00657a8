/*
 * Finds which content words keep company with a studied word. The build walks a window around each
 * match, tallies neighbours by Strong's id, cuts the tallies to the most frequent and only then
 * looks up their texts in the finder. Two sorts with different aims follow each other: the first
 * decides who is shown, the second in what order.
 */
#include "features/lexicon/application/lexeme_collocation.h"

#include <QHash>

#include <algorithm>

namespace {

struct CollocateTally
{
    QString id;
    int count = 0;
    MorphPos pos = MorphPos::other;
};

bool isCollocatePos(MorphPos pos)
{
    return pos == MorphPos::noun || pos == MorphPos::verb || pos == MorphPos::adjective;
}

int collocatePosRank(MorphPos pos)
{
    switch (pos) {
    case MorphPos::noun:
        return 0;
    case MorphPos::verb:
        return 1;
    case MorphPos::adjective:
        return 2;
    default:
        return 3;
    }
}

} // namespace

int CollocationField::maxCount() const
{
    int largest = 0;
    for (const Collocate &collocate : collocates) {
        largest = std::max(largest, collocate.count);
    }
    return largest;
}

CollocationField LexemeCollocation::build(
    const LexiconFinderIndex &finder, const QList<LexemeOccurrence> &occurrences, const QString &strongId)
{
    // First-seen order, so that a stable sort keeps it among equal counts.
    QList<CollocateTally> tallies;
    // Maps an id to its position in the tallies. A position stays valid when the list grows, where
    // a pointer or reference might not.
    QHash<QString, qsizetype> at;
    // A neighbour is often met again: decode each code once.
    QHash<QString, MorphPos> posOfCode;
    for (const LexemeOccurrence &occurrence : occurrences) {
        const qsizetype size = occurrence.tokens.size();
        for (const int match : occurrence.matchIndexes) {
            // The window is clamped to the verse: in 30 tokens, a match at 2 covers 0 to 7 and a
            // match at 28 covers 23 to 29.
            const qsizetype first = std::max<qsizetype>(0, match - kWindow);
            const qsizetype last = std::min<qsizetype>(size - 1, qsizetype(match) + kWindow);
            for (qsizetype i = first; i <= last; ++i) {
                const LexemeToken &token = occurrence.tokens[i];
                if (i == match || token.strong.isEmpty() || token.strong == strongId) {
                    continue;
                }
                auto code = posOfCode.constFind(token.morph);
                if (code == posOfCode.cend()) {
                    code = posOfCode.insert(token.morph, MorphologyDecoder::decode(token.morph).pos);
                }
                if (!isCollocatePos(*code)) {
                    continue;
                }
                auto it = at.constFind(token.strong);
                if (it == at.cend()) {
                    it = at.insert(token.strong, tallies.size());
                    tallies.append(CollocateTally{token.strong, 0, *code});
                }
                CollocateTally &tally = tallies[*it];
                ++tally.count;
                // The last counted use decides the part of speech, and so the group, of an id
                // tagged in more than one way.
                tally.pos = *code;
            }
        }
    }
    if (tallies.isEmpty()) {
        return {};
    }
    // Taken before the cut, so 40 distinct neighbours give a total of 40 with 12 shown.
    const int total = int(tallies.size());
    std::stable_sort(tallies.begin(), tallies.end(), [](const CollocateTally &a, const CollocateTally &b) { return a.count > b.count; });
    // The minimum matters because resize can also grow a list: five tallies would otherwise be
    // padded with empty ones.
    tallies.resize(std::min<qsizetype>(tallies.size(), kShown));

    QList<Collocate> shown;
    shown.reserve(tallies.size());
    for (const CollocateTally &tally : tallies) {
        // The id stands in as the lemma until the finder supplies one; a word it lacks keeps empty
        // transliteration and gloss.
        Collocate collocate{tally.id, tally.id, QString(), QString(), tally.pos, tally.count};
        if (const FinderLemma *lemma = finder.lemma(tally.id)) {
            if (!lemma->lemma.isEmpty()) {
                collocate.lemma = lemma->lemma;
            }
            collocate.transliteration = lemma->translit;
            collocate.gloss = lemma->gloss;
        }
        shown.append(std::move(collocate));
    }
    // Must follow the cut, or rare nouns would push out frequent verbs. Within the list a noun met
    // twice does come before a verb met nine times.
    std::stable_sort(shown.begin(), shown.end(), [](const Collocate &a, const Collocate &b) {
        const int rankA = collocatePosRank(a.pos);
        const int rankB = collocatePosRank(b.pos);
        return rankA != rankB ? rankA < rankB : a.count > b.count;
    });
    return CollocationField(std::move(shown), total);
}
