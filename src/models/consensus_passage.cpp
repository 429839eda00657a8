/*
 * Expands a short passage into verse numbers and hashes it for use as a key.
 */
#include "models/consensus_passage.h"

#include <QHashFunctions>

#include <algorithm>

QList<int> ConsensusPassage::verses() const
{
    // The cap wins over a long range: 1 to 10 stops at 6; a reversed 5 to 3 gives just 5.
    const int last = std::min(std::max(fromVerse, toVerse), fromVerse + kMaxVerses - 1);
    QList<int> verses;
    for (int verse = fromVerse; verse <= last; ++verse) {
        verses.append(verse);
    }
    return verses;
}

size_t qHash(const ConsensusPassage &passage, size_t seed)
{
    // Covers the same four fields as operator==, so equal passages hash equally.
    return qHashMulti(seed, passage.bookId, passage.chapter, passage.fromVerse, passage.toVerse);
}
