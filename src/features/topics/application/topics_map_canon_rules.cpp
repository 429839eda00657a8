/*
 * Turns verse counts per book into what the strip shows: the split of its width, the colour and
 * label of a cell, and the readout line. The functions hold no state. The largest count scales the
 * intensity, which in turn sets how far a cell's fill moves from the pale tint to the topic's
 * colour. Absent counts, still being gathered, get their own fill and readout, apart from a count
 * of zero.
 */
#include "features/topics/application/topics_map_canon_rules.h"

#include "features/topics/application/topic_cloud_texts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTopicsMapOldTestamentBooks = 39;

} // namespace

TopicsMapCanonSplit topicsMapCanonSplit(int bookCount)
{
    // 66 books give 39 and 27; 20 books give 20 and a flex of 1, so the right part keeps a share
    // even when it has no books.
    const int oldBooks = std::min(std::max(bookCount, 0), kTopicsMapOldTestamentBooks);
    return TopicsMapCanonSplit{oldBooks, std::max(bookCount - oldBooks, 1)};
}

int topicsMapCanonMax(const TopicsMapBookCounts &counts)
{
    if (!counts || counts->isEmpty()) {
        return 1;
    }
    int max = 0;
    for (const int count : *counts) {
        max = std::max(max, count);
    }
    return max;
}

int topicsMapCanonCount(const TopicsMapBookCounts &counts, const QString &bookId)
{
    return counts ? counts->value(bookId, 0) : 0;
}

double topicsMapCanonIntensity(int count, int max)
{
    if (count <= 0) {
        return 0;
    }
    // The logarithm keeps small counts visible beside a large one: with a maximum of 99, a count
    // of 9 gives 0.18 + 0.82 × 0.5 = 0.59. Raising max to at least 1 keeps the divisor at ln 2 or
    // more, and the cap holds the result at 1 when count exceeds max.
    const double span = std::log(double(std::max(max, 1)) + 1);
    return std::min(1.0, 0.18 + 0.82 * std::log(double(count) + 1) / span);
}

Color topicsMapCanonPale(Color topic, Color background)
{
    return lerpColor(topic, background, 0.84);
}

Color topicsMapCanonFill(const TopicsMapBookCounts &counts, int count, int max, Color topic, Color background, Color text)
{
    if (!counts) {
        return text.withOpacity(0.03);
    }
    if (count <= 0) {
        return text.withOpacity(0.06);
    }
    return lerpColor(topicsMapCanonPale(topic, background), topic, topicsMapCanonIntensity(count, max));
}

QString topicsMapCanonCellLabel(const QString &bookName, int count)
{
    return bookName + QStringLiteral(": ") + (count > 0 ? topicCloudCount(count) + QStringLiteral(" verses") : QStringLiteral("no verses"));
}

QList<TopicsMapReadoutRun> topicsMapCanonReadout(const TopicsMapBooks &books, const TopicsMapBookCounts &counts, std::optional<int> hovered)
{
    if (!counts) {
        return {{QStringLiteral("Counting its verses…"), false}};
    }
    // An index outside the books is treated like no hover and falls through to the summary.
    if (hovered && *hovered >= 0 && *hovered < books.size()) {
        const auto &[bookId, bookName] = books.at(*hovered);
        const int count = topicsMapCanonCount(counts, bookId);
        if (count <= 0) {
            return {{bookName, true}, {QStringLiteral(" · no verses linked"), false}};
        }
        return {{bookName, true},
            {QStringLiteral(" · ") + topicCloudCount(count) + (count == 1 ? QStringLiteral(" verse") : QStringLiteral(" verses"))
                    + QStringLiteral(" linked"),
                false}};
    }
    QList<QPair<QString, int>> linked;
    for (const auto &[bookId, bookName] : books) {
        const int count = topicsMapCanonCount(counts, bookId);
        if (count > 0) {
            linked.append({bookName, count});
        }
    }
    if (linked.isEmpty()) {
        return {{QStringLiteral("No verses linked yet."), false}};
    }
    // Only the leading three need ordering. The bound is clamped to the list's size, so two linked
    // books are both sorted and shown.
    const auto top = linked.begin() + std::min<qsizetype>(3, linked.size());
    std::partial_sort(linked.begin(), top, linked.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QList<TopicsMapReadoutRun> runs{{QStringLiteral("Most in "), false}};
    for (auto it = linked.begin(); it != top; ++it) {
        if (it != linked.begin()) {
            runs.append({QStringLiteral(" · "), false});
        }
        runs.append({it->first, true});
        runs.append({QStringLiteral(" ") + topicCloudCount(it->second), false});
    }
    return runs;
}

QString topicsMapReadoutText(const QList<TopicsMapReadoutRun> &runs)
{
    QString text;
    for (const TopicsMapReadoutRun &run : runs) {
        text += run.text;
    }
    return text;
}
