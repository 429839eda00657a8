/*
 * Ranks the content words of a book or chapter and prepares them for display. `rank` loads the
 * term scan and, for the distinctive ranking, the corpus statistics; `candidates` filters, scores
 * and cuts the list, and `termOf` combines each survivor with its lexicon entry. Without corpus
 * statistics the distinctive ranking is empty, while a failed lexicon lookup merely leaves that
 * word with the scan's own text. Candidates point into the scan, which must therefore outlive
 * them.
 */
#include "features/insights/application/top_terms_service.h"

#include "services/word_study/lexicon_service.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// A term below the minimum for its scope is not ranked: a word used twice can appear for a chapter
// but not for a book.
constexpr int kTopTermsBookMinimum = 3;
constexpr int kTopTermsChapterMinimum = 2;
constexpr qsizetype kTopTermsGlossLength = 28;

// `strong` is taken by value because a coroutine keeps its own copy of such a parameter, which
// stays valid while the lookup is suspended.
Task<std::optional<LexiconEntryRecord>> topTermsLexiconEntry(QString strong)
{
    auto looking = LexiconService::instance().lookupByStrong(strong);
    co_return co_await looking;
}

// Absent and blank text both come back empty, so `termOf` needs a single check before falling
// back.
QString topTermsTrimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

TopTermsService::TopTermsService(TopTermsDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.scan) {
        m_deps.scan = &BookTermScan::loaded;
    }
    if (!m_deps.lemmas) {
        m_deps.lemmas = &LexemeIndex::load;
    }
    if (!m_deps.lexicon) {
        m_deps.lexicon = &topTermsLexiconEntry;
    }
}

TopTermsService &TopTermsService::instance()
{
    static TopTermsService service;
    return service;
}

Task<QList<TopTerm>> TopTermsService::rank(InsightsRank rank, InsightsScope scope) const
{
    auto scanning = m_deps.scan(scope.bookId);
    // This pointer has to be held until the last lexicon lookup is done, since the entries of
    // `kept` point into the scan.
    const BookTermScan::Ptr scan = co_await scanning;
    if (!scan || scan->isEmpty()) {
        co_return QList<TopTerm>{};
    }
    std::shared_ptr<const LexemeIndex> lemmas;
    if (rank == InsightsRank::distinctive) {
        // A failure here is logged and leaves `lemmas` null, so `candidates` returns nothing and
        // the caller gets an empty list, not an error.
        try {
            auto loading = m_deps.lemmas();
            lemmas = co_await loading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[TopTermsService] lemma index unavailable: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    // The statistics are chosen by the scan's source, and a source without any leaves this null.
    // The pointer leads into data held by `lemmas`, which must stay alive while it is used.
    const LexemeCorpus *corpus = nullptr;
    if (lemmas) {
        const auto found = lemmas->corpora().constFind(scan->source());
        corpus = found == lemmas->corpora().constEnd() ? nullptr : &found.value();
    }
    const QList<Candidate> kept = candidates(rank, scope, *scan, corpus);
    if (kept.isEmpty()) {
        co_return QList<TopTerm>{};
    }
    QList<TopTerm> terms;
    terms.reserve(kept.size());
    // Lookups run one after another, which keeps the ranking order. The list is sorted, so the
    // first score is the highest and serves as the 100 percent mark.
    for (const Candidate &candidate : kept) {
        std::optional<LexiconEntryRecord> entry;
        try {
            auto looking = m_deps.lexicon(candidate.term->strong);
            entry = co_await looking;
        } catch (const std::exception &) {
            // No entry: the scan's own words stand.
        }
        terms.append(termOf(candidate, entry, kept.first().score));
    }
    co_return terms;
}

QList<TopTermsService::Candidate> TopTermsService::candidates(
    InsightsRank rank, const InsightsScope &scope, const BookTermScan &scan, const LexemeCorpus *corpus)
{
    const int words = scope.chapter ? scan.wordsIn(*scope.chapter) : scan.totalWords();
    // Also keeps the division by `words` further down from dividing by zero.
    if (words == 0) {
        return {};
    }
    // The frequent ranking passes with a null corpus, because `corpus` is read only in the
    // distinctive branch of the loop.
    if (rank == InsightsRank::distinctive && (!corpus || corpus->totalWords == 0)) {
        return {};
    }
    const int minimum = scope.chapter ? kTopTermsChapterMinimum : kTopTermsBookMinimum;
    QList<Candidate> found;
    for (const TermScan &term : scan.terms()) {
        if (!BookTermScan::isContentMorphology(term.morphology)) {
            continue;
        }
        const int count = scope.chapter ? term.inChapter(*scope.chapter) : term.total();
        if (count < minimum) {
            continue;
        }
        double score = count;
        if (rank == InsightsRank::distinctive) {
            // A term the corpus does not count has no share to compare with, and 0 would end up as
            // a divisor below.
            const int inCorpus = corpus->totalOf(term.strong);
            if (inCorpus <= 0) {
                continue;
            }
            // Compares the word's share of the scope with its share of the corpus. 4 uses in 1,000
            // words against 100 in 400,000 is 0.004 / 0.00025 = 16; the logarithm makes that 4,
            // and the root of the count, 2, gives a score of 8.
            const double ratio = (double(count) / double(words)) / (double(inCorpus) / double(corpus->totalWords));
            const double concentration = std::log2(ratio);
            // Drops words no more common here than in the corpus, whose logarithm is 0 or less.
            // Written as a negation, the test rejects NaN as well, which would break the sort's
            // ordering.
            if (!(concentration > 0.0)) {
                continue;
            }
            // The root lets frequency matter without dominating: at equal concentration, a word
            // used 16 times scores twice as high as one used 4 times.
            score = concentration * std::sqrt(double(count));
        }
        found.append(Candidate{&term, count, score});
    }
    std::stable_sort(found.begin(), found.end(), [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    if (found.size() > kLimit) {
        found.resize(kLimit);
    }
    return found;
}

TopTerm TopTermsService::termOf(const Candidate &candidate, const std::optional<LexiconEntryRecord> &entry, double firstScore)
{
    const TermScan &term = *candidate.term;
    TopTerm top;
    top.strong = term.strong;
    // The entry's text is used unless it is blank after trimming; `transliteration` follows the
    // same rule.
    const QString lemma = entry ? topTermsTrimmed(entry->lemma) : QString();
    top.lemma = lemma.isEmpty() ? term.lemma : lemma;
    const QString transliteration = entry ? topTermsTrimmed(entry->transliteration) : QString();
    top.transliteration = transliteration.isEmpty() ? term.transliteration : transliteration;
    // The scan's gloss is the English its first token was aligned with ("be" for φρόνημα in
    // "to be carnally minded"); where that is only function words it says nothing of the
    // word, and the lexicon's gloss stands in.
    const QString lexiconGloss = entry ? topTermsTrimmed(entry->gloss) : QString();
    // A scan gloss of "be" gives way to a lexicon gloss of "mind", but stays if the lexicon has
    // none. An empty scan gloss takes the lexicon's, even when that is empty too.
    const bool aligned = !term.gloss.isEmpty() && !(isFunctionWordGloss(term.gloss) && !lexiconGloss.isEmpty());
    top.gloss = shortGloss(aligned ? term.gloss : lexiconGloss);
    top.count = candidate.count;
    // For the frequent ranking the score is the count, so 10 uses against a leader with 40 give
    // 25. A first score of 0 gives 0 and avoids the division.
    top.share = firstScore == 0.0 ? 0.0 : candidate.score / firstScore * 100.0;
    return top;
}

bool TopTermsService::isFunctionWordGloss(const QString &gloss)
{
    static const QSet<QString> functionWords{QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("the"), QStringLiteral("of"),
        QStringLiteral("to"), QStringLiteral("in"), QStringLiteral("on"), QStringLiteral("at"), QStringLiteral("by"), QStringLiteral("for"),
        QStringLiteral("with"), QStringLiteral("from"), QStringLiteral("into"), QStringLiteral("and"), QStringLiteral("or"),
        QStringLiteral("but"), QStringLiteral("not"), QStringLiteral("as"), QStringLiteral("so"), QStringLiteral("that"),
        QStringLiteral("this"), QStringLiteral("be"), QStringLiteral("is"), QStringLiteral("are"), QStringLiteral("was"),
        QStringLiteral("were"), QStringLiteral("been"), QStringLiteral("being"), QStringLiteral("am"), QStringLiteral("do"),
        QStringLiteral("does"), QStringLiteral("did"), QStringLiteral("have"), QStringLiteral("has"), QStringLiteral("had"),
        QStringLiteral("will"), QStringLiteral("shall"), QStringLiteral("may"), QStringLiteral("can"), QStringLiteral("he"),
        QStringLiteral("she"), QStringLiteral("it"), QStringLiteral("they"), QStringLiteral("we"), QStringLiteral("you"),
        QStringLiteral("i"), QStringLiteral("him"), QStringLiteral("her"), QStringLiteral("them"), QStringLiteral("his"),
        QStringLiteral("its"), QStringLiteral("their"), QStringLiteral("who"), QStringLiteral("which")};
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}]+"));
    // The set is in lower case, hence `toLower`. Splitting at anything but letters turns "to be"
    // into two words that are both looked up.
    const QStringList words = gloss.toLower().split(separators, Qt::SkipEmptyParts);
    // `all_of` is true for an empty list, so without the first check a gloss of digits or
    // punctuation alone would pass as function words.
    return !words.isEmpty() && std::all_of(words.begin(), words.end(), [](const QString &word) { return functionWords.contains(word); });
}

QString TopTermsService::shortGloss(const QString &gloss)
{
    static const QRegularExpression stop(QStringLiteral("[;,(]"));
    const qsizetype at = gloss.indexOf(stop);
    QString cut = (at < 0 ? gloss : gloss.left(at)).trimmed();
    // The length is in UTF-16 units, not visible characters. A text of 29 units keeps 27 and gains
    // the ellipsis, so the result has 28; one of exactly 28 stays whole.
    if (cut.size() > kTopTermsGlossLength) {
        cut = cut.left(kTopTermsGlossLength - 1) + QStringLiteral("…");
    }
    return cut;
}
