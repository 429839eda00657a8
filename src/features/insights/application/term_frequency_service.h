#pragma once

#include "features/insights/domain/frequency_seed.h"
#include "features/insights/domain/insights_scope.h"
#include "features/lexicon/domain/book_term_scan.h"
#include "services/insights/book_insights_index.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Occurrences, or occurrences per 1,000 words.
enum class InsightsMeasure { count, rate };

// One value per chapter of a book (or per verse of a chapter), keys ascending.
struct FrequencySeries
{
    QList<int> keys;
    QList<double> values;

    // 0 for no values.
    double max() const;
    // Every value is 0 (no values too).
    bool isEmpty() const;

    bool operator==(const FrequencySeries &) const = default;
};

// Which seeds a chart draws, by key.
struct SeriesSelection
{
    // The picked keys still offered, in picked order.
    static QStringList prune(const QStringList &offered, const QStringList &picked);
    // Removes a picked key (never the last one) or appends a new one, dropping the oldest
    // beyond `cap`.
    static QStringList toggle(const QStringList &picked, const QString &key, int cap);
};

struct TermFrequencyDeps
{
    // Default: BookTermScan::load.
    std::function<Task<BookTermScan::Ptr>(QString bookId)> scan;
    // Default: BookInsightsIndex::load; read for topic seeds only.
    BookInsightsIndex::Loader index;
};

// How often a lexeme or a topic occurs across a book's chapters or a chapter's verses.
// Keeps no state.
class TermFrequencyService
{
public:
    explicit TermFrequencyService(TermFrequencyDeps deps = {});

    static TermFrequencyService &instance();

    // An empty series (no keys) for a book without tagged text or a chapter the scan lacks;
    // a lexeme the book lacks, or a topic without links, gives zeros.
    Task<FrequencySeries> series(InsightsMeasure measure, InsightsScope scope, FrequencySeed seed) const;

    // The values for counts already made, one per key.
    static FrequencySeries seriesOf(
        InsightsMeasure measure, const InsightsScope &scope, const BookTermScan &scan, const QList<int> &keys, const QList<int> &counts);
    // Per key of the scope: a lexeme's occurrences.
    static QList<int> lemmaCounts(const InsightsScope &scope, const BookTermScan &scan, const QString &strong, const QList<int> &keys);
    // Per key: the verses (of a chapter, or the verse itself) linked to the topic.
    static QList<int> topicCounts(
        const InsightsScope &scope, const BookInsightsIndex &index, const QString &topicId, const QList<int> &keys);

private:
    TermFrequencyDeps m_deps;
};
