/*
 * Prepares the rows of a distribution card, namely their order, the length of their bars and the
 * book names, from nothing but the values passed in.
 */
#include "shared/state/canon_card_rows.h"

#include <QStringList>

#include <algorithm>

QList<std::pair<BibleCanonDivision, int>> sortedDivisionRows(QList<std::pair<BibleCanonDivision, int>> counts)
{
    // Sorts the by-value copy, so the caller's list keeps its order.
    std::stable_sort(
        counts.begin(), counts.end(), [](const auto &a, const auto &b) { return divisionOrder(a.first) < divisionOrder(b.first); });
    return counts;
}

QList<std::pair<QString, int>> sortedBookRows(QList<std::pair<QString, int>> counts)
{
    std::stable_sort(counts.begin(), counts.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return counts;
}

double canonBarFraction(int count, int largest)
{
    // Guards the division, since an empty list has a largest count of 0. Otherwise 3 of 12 gives
    // 0.25.
    if (largest == 0) {
        return 0;
    }
    return std::clamp(double(count) / double(largest), 0.0, 1.0);
}

QString bookIdTitleCase(const QString &bookId)
{
    QStringList pieces = bookId.split(QLatin1Char('-'));
    for (QString &piece : pieces) {
        // Two hyphens in a row give an empty piece, which has no first letter to raise.
        if (!piece.isEmpty()) {
            piece[0] = piece.at(0).toUpper();
        }
    }
    return pieces.join(QLatin1Char(' '));
}

QString canonBookName(const QString &bookId, const QHash<QString, QString> &displayNames)
{
    const auto it = displayNames.constFind(bookId);
    return it != displayNames.constEnd() ? *it : bookIdTitleCase(bookId);
}
