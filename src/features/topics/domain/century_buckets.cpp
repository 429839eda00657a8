/*
 * Groups a topic's letters into consecutive centuries with counts and a colour for each. Letters
 * are first cut down to those with a usable year and sorted, so the first and last of them fix the
 * range of buckets. A second pass files each letter by its century, and the colours are worked out
 * once the buckets are full.
 */
#include "features/topics/domain/century_buckets.h"

#include "models/letters/tradition_color.h"

#include <QHash>

#include <algorithm>

std::optional<int> boundedLetterYear(const TopicLetterSummary &letter)
{
    if (!letter.yearWritten || *letter.yearWritten < kEarliestLetterYear || *letter.yearWritten > kLatestLetterYear) {
        return std::nullopt;
    }
    return letter.yearWritten;
}

int centuryOfYear(int year)
{
    // One is taken off first because a century ends with its round year: 300 gives 299 / 100 + 1 =
    // 3, while 301 gives 4.
    return (year - 1) / 100 + 1;
}

namespace {

Color mostFrequentTraditionColor(const QList<TopicLetterSummary> &letters)
{
    if (letters.isEmpty()) {
        return kEmptyCenturyColor;
    }
    QHash<QString, int> counts;
    QList<QString> order;
    for (const TopicLetterSummary &letter : letters) {
        // operator[] starts an unseen tradition at 0, so the old count is 0 just once per
        // tradition. The list is needed because QHash has no defined order to break ties with.
        if (counts[letter.tradition]++ == 0) {
            order.append(letter.tradition);
        }
    }
    // max_element keeps the first of equal counts, which is the first met.
    const auto top = std::max_element(
        order.cbegin(), order.cend(), [&](const QString &a, const QString &b) { return counts.value(a) < counts.value(b); });
    return traditionColor(*top);
}

} // namespace

QList<CenturyBucket> bucketLettersByCentury(const QList<TopicLetterSummary> &letters)
{
    QList<TopicLetterSummary> dated;
    for (const TopicLetterSummary &letter : letters) {
        if (boundedLetterYear(letter)) {
            dated.append(letter);
        }
    }
    if (dated.isEmpty()) {
        return {};
    }
    std::stable_sort(dated.begin(), dated.end(),
        [](const TopicLetterSummary &a, const TopicLetterSummary &b) { return *a.yearWritten < *b.yearWritten; });

    const int first = centuryOfYear(*dated.first().yearWritten);
    const int last = centuryOfYear(*dated.last().yearWritten);
    // Letters of 150 and 420 fall in centuries 2 and 5 and give four buckets, with 3 and 4 left
    // empty. Century minus first is then a valid index for every dated letter.
    QList<CenturyBucket> buckets(last - first + 1);
    for (int i = 0; i < buckets.size(); ++i) {
        buckets[i].century = first + i;
    }
    for (const TopicLetterSummary &letter : dated) {
        CenturyBucket &bucket = buckets[centuryOfYear(*letter.yearWritten) - first];
        bucket.letters.append(letter);
        // A letter of another kind is still in the bucket, so the two counts may add up to less
        // than its letters.
        if (letter.attestationKind == QLatin1String("word")) {
            ++bucket.wordCount;
        } else if (letter.attestationKind == QLatin1String("definition")) {
            ++bucket.definitionCount;
        }
    }
    for (CenturyBucket &bucket : buckets) {
        bucket.color = mostFrequentTraditionColor(bucket.letters);
    }
    return buckets;
}
