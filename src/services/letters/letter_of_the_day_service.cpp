/*
 * Turns a date into one letter by two chained picks: the day index chooses an author, and the
 * number of the block of days it falls in chooses among that author's letters. Nothing is stored
 * between calls.
 */
#include "services/letters/letter_of_the_day_service.h"

#include "services/daily/daily_rotation.h"
#include "utils/clock.h"

#include <QMap>

#include <algorithm>

LetterOfTheDayService &LetterOfTheDayService::instance()
{
    static LetterOfTheDayService service;
    return service;
}

LetterOfTheDayService::LetterOfTheDayService(const Clock *clock)
    : m_clock(clock ? *clock : Clock::system())
{ }

qint64 LetterOfTheDayService::authorSeed(const QString &author)
{
    quint64 hash = 0x811C9DC5;
    for (const QChar unit : author) {
        // The mask keeps the hash under 32 bits, so the next product with a 25-bit factor fits in
        // 64.
        hash = ((hash ^ unit.unicode()) * 16777619U) & 0x7FFFFFFFU;
    }
    return qint64(hash);
}

std::optional<Letter> LetterOfTheDayService::letterForDay(QList<Letter> letters, std::optional<QDateTime> now) const
{
    if (letters.isEmpty()) {
        return std::nullopt;
    }
    const qint64 day = dailyRotationDayIndex(now.value_or(m_clock.now()).toLocalTime().date());
    // QMap keeps its keys in plain UTF-16 order. Positions, not copies: the letters stay
    // shared with the caller's list, which is the whole library on every rebuild of the
    // letters room.
    const QList<Letter> &all = letters;
    QMap<QString, QList<qsizetype>> byAuthor;
    for (qsizetype i = 0; i < all.size(); ++i) {
        byAuthor[all[i].author].append(i);
    }
    const qint64 authorCount = byAuthor.size();
    const auto chosen = std::next(byAuthor.cbegin(), qsizetype(shuffledIndexForStep(day, kAuthorSalt, authorCount)));
    const QString &author = chosen.key();
    QList<qsizetype> own = chosen.value();
    // The list's order must not decide the pick, hence the sort by id.
    std::sort(own.begin(), own.end(), [&all](qsizetype a, qsizetype b) { return all[a].id < all[b].id; });
    // With 5 authors, days 10 to 14 all give cycle 2, and day 15 starts cycle 3.
    const qint64 cycle = day / authorCount;
    return all.at(own.at(qsizetype(shuffledIndexForStep(cycle, authorSeed(author) ^ kLetterSalt, own.size()))));
}
