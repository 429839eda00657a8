#pragma once

#include "features/lexicon/application/author_share.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexeme_stats.h"

#include <QList>
#include <QString>
#include <QStringList>

// One compared word.
struct ComparisonRow
{
    // The Strong's id as passed in.
    QString id;
    // The finder's transliteration, else its lemma, else the id.
    QString label;
    LexemeStats stats;
    AuthorShare authorShare;
};

// Words of one corpus side by side on one scale. A comparison never mixes Greek and Hebrew:
// the first word kept decides the corpus, and words of the other are skipped, as are words
// the lemma index lacks.
struct LexemeComparison
{
    // In the order of the ids given.
    QList<ComparisonRow> rows;

    // Fewer than two rows: nothing to compare.
    bool isEmpty() const { return rows.size() < 2; }
    // The largest book rate over every row: the one scale every word is drawn on.
    double sharedMax() const;

    // The selected word first, then the pinned or suggested ones.
    static LexemeComparison build(const LexiconFinderIndex &finder, const LexemeIndex &index, const QStringList &ids);
};
