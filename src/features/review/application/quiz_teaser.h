#pragma once

#include "features/review/application/leitner.h"
#include "features/review/application/sentence_exercise.h"
#include "services/daily/daily_rotation.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

// The one question of the day that a daily surface shows: a card's exercise and the small
// line above it ("TODAY'S WORD · GREEK").
struct QuizTeaser
{
    QString cardId;
    SentenceExercise exercise;
    QString kicker;

    bool operator==(const QuizTeaser &) const = default;
};

// The first teaser `build` makes, trying the items in the order of the day's cycle of the
// shared daily walk (which `build` also receives as the day index); none for an empty
// list or when no item makes one. The same list and day give the same teaser, successive
// days start at successive places of the walk, and every item is tried once a day.
template<typename Item, typename Result = QuizTeaser>
std::optional<Result> pickDailyTeaser(const QList<Item> &items, const QDate &localDate,
    const std::type_identity_t<std::function<std::optional<Result>(const Item &item, qint64 dayIndex)>> &build)
{
    if (items.isEmpty()) {
        return std::nullopt;
    }
    const qint64 day = dailyRotationDayIndex(localDate);
    const qint64 count = items.size();
    for (qint64 i = 0; i < count; ++i) {
        // Offsets within the day's own cycle: stepping to day + i would cross into the next
        // cycle's order, trying one item twice and another never.
        const qint64 at = shuffledIndexForStep(day, 0, count, i);
        if (std::optional<Result> teaser = build(items.at(qsizetype(at)), day)) {
            return teaser;
        }
    }
    return std::nullopt;
}

// The text around a teaser's blank, cut to a short window.
struct TeaserWindow
{
    QString before;
    QString after;

    bool operator==(const TeaserWindow &) const = default;
};

// `before` longer than the limit: "…" and its last `before` characters, from just after
// the first space there; `after` longer than its limit: cut at its last space within the
// limit (unless that is at 0), trailing blanks, commas, semicolons and colons dropped, and
// "…" added.
TeaserWindow teaserWindow(const SentenceExercise &exercise, int before = 80, int after = 64);

// The due and learned counts a teaser card shows for a deck.
struct QuizProgress
{
    int due = 0;
    int learned = 0;

    bool operator==(const QuizProgress &) const = default;
};

// Over the states of a deck's cards (none for a card never graded, which never counts): box
// 5 or above is learned and never due; below that a card is due with no due day or one up
// to today's.
QuizProgress quizProgress(const QList<std::optional<LeitnerState>> &states, const QDateTime &now);

// A round's length: a third of a minute a question, halves rounded up, at least 1.
int quizRoundMinutes(int questions);
