#pragma once

#include <QDate>

// The day arithmetic that every daily pick shares (verse, catechism, hymn, letter,
// quiz and history of the day), so that all of them turn over on the same calendar day
// and walk their lists in the same reproducible order on every device.

// The non-negative remainder of value by a positive modulus: the index of a daily pick.
qint64 floorMod(qint64 value, qint64 modulus);

// Whole days from 1 January 2020 to the date, both taken as calendar days (negative
// before 2020). The date's own fields count: time zones and daylight saving never move it.
qint64 dailyRotationDayIndex(const QDate &date);

// The index for `step` of a walk over 0..count-1 that visits every index once per cycle
// of `count` consecutive steps, in an order that changes from cycle to cycle and with
// the salt. Steps may be negative. A count of 0 or 1 answers 0.
qint64 shuffledIndexForStep(qint64 step, qint64 salt, qint64 count, qint64 positionOffset = 0);

// The shuffled walk indexed by the date's rotation day.
qint64 shuffledVerseIndex(const QDate &date, qint64 salt, qint64 count, qint64 offset);
