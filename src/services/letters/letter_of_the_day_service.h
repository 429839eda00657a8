#pragma once

#include "models/letters/letter.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Clock;

// Picks the letter of a day: every author gets one day in each block of days as long as
// the number of authors (counted from 1 January 2020), in a new order per block, and each
// author's letters come round one per block in a shuffled order before any repeats. The
// same day and list always give the same letter, whatever the list's order.
class LetterOfTheDayService
{
public:
    static constexpr qint64 kAuthorSalt = 0x4C455454; // "LETT"
    static constexpr qint64 kLetterSalt = 0x574F524B; // "WORK"

    static LetterOfTheDayService &instance();
    explicit LetterOfTheDayService(const Clock *clock = nullptr);

    // `now` left out is the clock's time; its local date is the day. None for no letters.
    std::optional<Letter> letterForDay(QList<Letter> letters, std::optional<QDateTime> now = std::nullopt) const;

    // FNV-1a over the author's UTF-16 code units, kept to 31 bits at every step.
    static qint64 authorSeed(const QString &author);

private:
    const Clock &m_clock;
};
