#pragma once

#include <QList>
#include <QString>

#include <cstddef>

// A short passage the commentators' consensus is wanted for. `reference` labels it (and
// heads its digest) but does not take part in equality.
struct ConsensusPassage
{
    QString reference;
    // An id, or a name that resolves to one ("Romans", "ROMANS").
    QString bookId;
    int chapter = 0;
    int fromVerse = 0;
    int toVerse = 0;

    static constexpr int kMaxVerses = 6;

    // From the first verse up to the larger of the two, at most kMaxVerses of them.
    QList<int> verses() const;

    bool operator==(const ConsensusPassage &other) const
    {
        return bookId == other.bookId && chapter == other.chapter && fromVerse == other.fromVerse && toVerse == other.toVerse;
    }
};

size_t qHash(const ConsensusPassage &passage, size_t seed = 0);
