#pragma once

#include "features/review/domain/sentence_exercise.h"
#include "services/daily/daily_rotation.h"
#include "utils/seeded_random.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <numeric>
#include <optional>
#include <type_traits>
#include <vector>

// The one question of the day that a daily surface shows: a card's exercise and the small
// line above it ("TODAY'S WORD · GREEK").
struct QuizTeaser
{
    QString cardId;
    SentenceExercise exercise;
    QString kicker;

    bool operator==(const QuizTeaser &) const = default;
};

// The first teaser `build` makes, trying the items in the day's shuffled order (a seeded
// shuffle drawn from the date's rotation day index, which `build` also receives); none for
// an empty list or when no item makes one. The same list and day give the same teaser.
template<typename T>
std::optional<QuizTeaser> pickDailyTeaser(const QList<T> &items, const QDate &localDate,
    const std::type_identity_t<std::function<std::optional<QuizTeaser>(const T &item, qint64 dayIndex)>> &build)
{
    if (items.isEmpty()) {
        return std::nullopt;
    }
    const qint64 dayIndex = dailyRotationDayIndex(localDate);
    std::vector<qsizetype> order(std::size_t(items.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    SeededRandom random{std::uint64_t(dayIndex)};
    seededShuffle(order, random);
    for (const qsizetype at : order) {
        if (std::optional<QuizTeaser> teaser = build(items.at(at), dayIndex)) {
            return teaser;
        }
    }
    return std::nullopt;
}
