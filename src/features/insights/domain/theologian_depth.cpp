/*
 * Sorts books by entry count, keeps the busiest and turns each into a row with a label and a bar
 * share.
 */
#include "features/insights/domain/theologian_depth.h"

#include <algorithm>

QString TheologianDepthRow::spoken() const
{
    return label + QStringLiteral(", ") + QString::number(count) + QStringLiteral(" entries. Open the book.");
}

QList<TheologianDepthRow> theologianDepthRows(
    const QList<std::pair<QString, int>> &books, int limit, const std::function<QString(const QString &)> &nameOf)
{
    QList<std::pair<QString, int>> sorted = books;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    // A negative limit becomes 0, because mid would read −1 as everything to the end.
    sorted = sorted.mid(0, std::max(0, limit));
    QList<TheologianDepthRow> rows;
    // The first count is the largest after the sort: counts of 40 and 10 give shares of 1 and
    // 0.25.
    const int max = sorted.isEmpty() ? 0 : sorted.first().second;
    for (const auto &[bookId, count] : sorted) {
        const QString name = nameOf ? nameOf(bookId) : QString();
        rows.append(
            TheologianDepthRow{bookId, name.isEmpty() ? bookId : name, count, max > 0 ? std::clamp(double(count) / max, 0.0, 1.0) : 0.0});
    }
    return rows;
}
