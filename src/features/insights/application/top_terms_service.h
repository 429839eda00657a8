#pragma once

#include "features/insights/domain/insights_scope.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/book_term_scan.h"
#include "services/word_study/lexicon_sources.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Most distinctive against the whole canon, or most frequent.
enum class InsightsRank { distinctive, frequent };

// One ranked content word of a scope.
struct TopTerm
{
    QString strong;
    // The lexicon's, else the tagged text's.
    QString lemma;
    QString transliteration;
    // At most 28 long.
    QString gloss;
    int count = 0;
    // The score against the first term's, 0..100.
    double share = 0.0;

    bool operator==(const TopTerm &) const = default;
};

struct TopTermsDeps
{
    // Default: BookTermScan::load.
    std::function<Task<BookTermScan::Ptr>(QString bookId)> scan;
    // Default: LexemeIndex::load.
    std::function<Task<std::shared_ptr<const LexemeIndex>>()> lemmas;
    // Default: LexiconService::instance().lookupByStrong.
    std::function<Task<std::optional<LexiconEntryRecord>>(QString strong)> lexicon;
};

// The eight content words that characterise a book or a chapter. Keeps no state.
class TopTermsService
{
public:
    static constexpr int kLimit = 8;

    // A term before the lexicon dresses it.
    struct Candidate
    {
        const TermScan *term = nullptr;
        int count = 0;
        double score = 0.0;
    };

    explicit TopTermsService(TopTermsDeps deps = {});

    static TopTermsService &instance();

    // Best first; empty when there is nothing to rank (no tagged text, a chapter without
    // words, and for `distinctive` no corpus statistics).
    Task<QList<TopTerm>> rank(InsightsRank rank, InsightsScope scope) const;

    // The kept candidates, best first (equal scores in the scan's order); `corpus` may be
    // null, which leaves nothing distinctive. Points into `scan`.
    static QList<Candidate> candidates(InsightsRank rank, const InsightsScope &scope, const BookTermScan &scan, const LexemeCorpus *corpus);
    // A candidate dressed by its lexicon entry (none: the scan's own words); its gloss is the
    // scan's, unless that is only function words and the entry has one.
    static TopTerm termOf(const Candidate &candidate, const std::optional<LexiconEntryRecord> &entry, double firstScore);
    // The gloss is made of function words only ("be", "the", "to be"): an alignment that
    // says nothing of the word.
    static bool isFunctionWordGloss(const QString &gloss);
    // What comes before the first ";", "," or "(", cut to 27 and "…" past 28.
    static QString shortGloss(const QString &gloss);

private:
    TopTermsDeps m_deps;
};
