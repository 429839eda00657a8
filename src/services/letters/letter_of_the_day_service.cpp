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
    // QMap keeps its keys in plain UTF-16 order.
    QMap<QString, QList<Letter>> byAuthor;
    for (Letter &letter : letters) {
        byAuthor[letter.author].append(std::move(letter));
    }
    const QStringList authors = byAuthor.keys();
    const qint64 authorCount = authors.size();
    const QString &author = authors.at(qsizetype(shuffledIndexForStep(day, kAuthorSalt, authorCount)));
    QList<Letter> &own = byAuthor[author];
    std::sort(own.begin(), own.end(), [](const Letter &a, const Letter &b) { return a.id < b.id; });
    const qint64 cycle = day / authorCount;
    return own.at(qsizetype(shuffledIndexForStep(cycle, authorSeed(author) ^ kLetterSalt, own.size())));
}
