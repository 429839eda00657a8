#pragma once

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/morphology_decoder.h"
#include "features/lexicon/data/lexicon_finder_index.h"

#include <QList>
#include <QString>

// A content word found near the studied word.
struct Collocate
{
    // The Strong's id as tagged in the text.
    QString id;
    // The finder's lemma, else the id.
    QString lemma;
    QString transliteration;
    QString gloss;
    MorphPos pos = MorphPos::other;
    int count = 0;

    bool operator==(const Collocate &) const = default;
};

// The collocates the lexeme page shows, and how many distinct ones were found before the
// list was cut (at least the list's length).
struct CollocationField
{
    CollocationField() = default;
    CollocationField(QList<Collocate> collocates, int total)
        : collocates(std::move(collocates))
        , total(total)
    { }

    // In display order.
    QList<Collocate> collocates;
    int total = 0;

    bool isEmpty() const { return collocates.isEmpty(); }
    // The largest count in the list; 0 for an empty list.
    int maxCount() const;
    bool operator==(const CollocationField &) const = default;
};

// The nouns, verbs and adjectives within five words either side of each use of a word,
// inside its verse.
namespace LexemeCollocation {
inline constexpr int kWindow = 5;
inline constexpr int kShown = 12;

// Counted per distinct Strong's id (the word itself left out), a word inside two windows
// of one verse counted for each; the twelve most frequent, nouns first, then verbs, then
// adjectives, each by count.
CollocationField build(const LexiconFinderIndex &finder, const QList<LexemeOccurrence> &occurrences, const QString &strongId);
} // namespace LexemeCollocation
