/*
 * Builds the chart values for a lexeme or a topic over a book's chapters or a chapter's verses.
 * `series` loads the book's scan, takes the keys from the scope, has the occurrences counted and
 * hands them to `seriesOf`, which keeps them or turns them into rates. Counts and keys are matched
 * by position, so both lists must keep the same order. `SeriesSelection` works apart from this, on
 * the lists of picked keys.
 */
#include "features/insights/application/term_frequency_service.h"

#include <algorithm>

double FrequencySeries::max() const
{
    // `max_element` returns the end iterator for an empty range, which must not be dereferenced.
    return values.isEmpty() ? 0.0 : *std::max_element(values.cbegin(), values.cend());
}

bool FrequencySeries::isEmpty() const
{
    return std::all_of(values.cbegin(), values.cend(), [](double value) { return value == 0.0; });
}

QStringList SeriesSelection::prune(const QStringList &offered, const QStringList &picked)
{
    // Nothing replaces the keys that drop out, so the result is empty when no picked key is still
    // offered.
    QStringList kept;
    for (const QString &key : picked) {
        if (offered.contains(key)) {
            kept.append(key);
        }
    }
    return kept;
}

QStringList SeriesSelection::toggle(const QStringList &picked, const QString &key, int cap)
{
    QStringList next = picked;
    // `removeAll` both removes the key and tells whether it was picked; 0 means it is new and gets
    // appended below.
    if (next.removeAll(key) > 0) {
        // The chart always draws something: the last picked seed stays.
        return next.isEmpty() ? QStringList{key} : next;
    }
    next.append(key);
    // With a cap of 3, adding d to a, b, c leaves b, c, d. The check for an empty list ends the
    // loop even for a negative cap.
    while (next.size() > cap && !next.isEmpty()) {
        next.removeFirst();
    }
    return next;
}

TermFrequencyService::TermFrequencyService(TermFrequencyDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.scan) {
        m_deps.scan = &BookTermScan::loaded;
    }
    if (!m_deps.index) {
        m_deps.index = &BookInsightsIndex::load;
    }
}

TermFrequencyService &TermFrequencyService::instance()
{
    static TermFrequencyService service;
    return service;
}

Task<FrequencySeries> TermFrequencyService::series(InsightsMeasure measure, InsightsScope scope, FrequencySeed seed) const
{
    auto scanning = m_deps.scan(scope.bookId);
    const BookTermScan::Ptr scan = co_await scanning;
    // The keys are verse numbers when the scope has a chapter and chapter numbers otherwise; the
    // counting methods and `seriesOf` branch on the same condition and must agree with it.
    const QList<int> keys = scope.chapter ? scan->versesIn(*scope.chapter) : scan->chapters();
    if (keys.isEmpty()) {
        co_return FrequencySeries{};
    }
    QList<int> counts;
    // A seed with `strong` set is counted as a lexeme even if it also has a topic. For a topic, a
    // null index gives one zero per key, so the series keeps its full length.
    if (seed.strong) {
        counts = lemmaCounts(scope, *scan, *seed.strong, keys);
    } else {
        auto loading = m_deps.index(scope.bookId);
        const BookInsightsIndex::Ptr index = co_await loading;
        counts = index ? topicCounts(scope, *index, seed.topic.value_or(QString()), keys) : QList<int>(keys.size(), 0);
    }
    co_return seriesOf(measure, scope, *scan, keys, counts);
}

FrequencySeries TermFrequencyService::seriesOf(
    InsightsMeasure measure, const InsightsScope &scope, const BookTermScan &scan, const QList<int> &keys, const QList<int> &counts)
{
    FrequencySeries series;
    series.keys = keys;
    series.values.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // `value` gives 0 past the end, so a `counts` list shorter than `keys` is filled up with
        // zeros.
        const int count = counts.value(i);
        if (measure == InsightsMeasure::count) {
            series.values.append(count);
            continue;
        }
        // The divisor is the word count of the same verse or chapter: 3 occurrences in 600 words
        // give 5.0. For a topic the count is of verses, so the rate is linked verses per 1,000
        // words. A key without words gives 0 instead of a division by zero.
        const int words = scope.chapter ? scan.wordsInVerse(*scope.chapter, keys.at(i)) : scan.wordsIn(keys.at(i));
        series.values.append(words == 0 ? 0.0 : double(count) / double(words) * 1000.0);
    }
    return series;
}

QList<int> TermFrequencyService::lemmaCounts(
    const InsightsScope &scope, const BookTermScan &scan, const QString &strong, const QList<int> &keys)
{
    QList<int> counts(keys.size(), 0);
    const TermScan *term = scan.term(strong);
    if (!term) {
        return counts;
    }
    // The chapter's verse counts are fetched once, ahead of the loop. A chapter or verse in which
    // the term does not occur falls back to 0.
    const QMap<int, int> verses = scope.chapter ? term->byVerse.value(*scope.chapter) : QMap<int, int>();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        counts[i] = scope.chapter ? verses.value(keys.at(i)) : term->byChapter.value(keys.at(i));
    }
    return counts;
}

QList<int> TermFrequencyService::topicCounts(
    const InsightsScope &scope, const BookInsightsIndex &index, const QString &topicId, const QList<int> &keys)
{
    const auto linked = [&topicId](const QList<VerseTopicLink> &links) {
        return std::any_of(links.cbegin(), links.cend(), [&topicId](const VerseTopicLink &link) { return link.topicId == topicId; });
    };
    QList<int> counts(keys.size(), 0);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (scope.chapter) {
            counts[i] = linked(index.linksFor(*scope.chapter, keys.at(i))) ? 1 : 0;
            continue;
        }
        // Verses, not links: a verse tied twice to the topic counts once.
        const QMap<int, QList<VerseTopicLink>> verses = index.topics().value(keys.at(i));
        // Iterating a `QMap` yields its values, so `linked` receives the list of links of one
        // verse at a time.
        counts[i] = int(std::count_if(verses.cbegin(), verses.cend(), linked));
    }
    return counts;
}
