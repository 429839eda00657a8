#pragma once

#include <QDate>
#include <QList>

// The analyze hub's daily rails, read by the lexicon's and the quiz's rails as well:
// `count` consecutive items of `items` for the day: the whole list when `count` is at
// least its length; otherwise starting at (dayOrdinal(localDate) × count) mod length and
// wrapping round the end. The date's own fields count (callers pass the local date), so
// every rail turns over at the same midnight.
qsizetype dailyRailStart(qsizetype length, qsizetype count, const QDate &localDate);

template<typename T>
QList<T> dailyRailPick(const QList<T> &items, qsizetype count, const QDate &localDate)
{
    if (count >= items.size()) {
        return items;
    }
    QList<T> picked;
    if (count <= 0) {
        return picked;
    }
    picked.reserve(count);
    const qsizetype start = dailyRailStart(items.size(), count, localDate);
    for (qsizetype i = 0; i < count; ++i) {
        picked.append(items.at((start + i) % items.size()));
    }
    return picked;
}

// For today's local date.
template<typename T>
QList<T> dailyRailPick(const QList<T> &items, qsizetype count)
{
    return dailyRailPick(items, count, QDate::currentDate());
}
