/*
 * Builds comparison rows for several words of one corpus, in the order asked for, and gives the
 * largest rate among them as a common scale.
 */
#include "features/lexicon/application/lexeme_comparison.h"

#include <algorithm>

double LexemeComparison::sharedMax() const
{
    double most = 0.0;
    for (const ComparisonRow &row : rows) {
        most = std::max(most, row.stats.maxValueRate());
    }
    return most;
}

LexemeComparison LexemeComparison::build(const LexiconFinderIndex &finder, const LexemeIndex &index, const QStringList &ids)
{
    LexemeComparison comparison;
    QString corpusId;
    for (const QString &id : ids) {
        const LexemeCorpus *corpus = id.startsWith(QLatin1Char('H')) ? index.hebrew() : index.greek();
        const std::optional<LexemeRecord> record = corpus ? corpus->record(id) : std::nullopt;
        if (!record) {
            continue;
        }
        // The first id with a record fixes the corpus: G0026, H0157, G5368, all on record, give
        // rows for the two Greek words only.
        if (corpusId.isEmpty()) {
            corpusId = corpus->id;
        } else if (corpus->id != corpusId) {
            continue;
        }
        ComparisonRow row{id, id, LexemeStats::from(*corpus, *record), {}};
        row.authorShare = AuthorShare::from(row.stats);
        if (const FinderLemma *lemma = finder.lemma(id)) {
            // Prefers the transliteration, then the lemma; without a finder entry the label stays
            // the id.
            row.label = lemma->translit.isEmpty() ? lemma->lemma : lemma->translit;
        }
        comparison.rows.append(std::move(row));
    }
    return comparison;
}
