#pragma once

#include <QDate>
#include <QString>

// The church year of the 1662 prayer book on calendar dates: its anchors and the collect
// that belongs to each day. Dates only, no time of day or zone.

// Easter Day of a Gregorian year (the anonymous Gregorian algorithm).
QDate easterDay(int year);
// The first Sunday on or after 27 November of the year.
QDate adventSunday(int year);
// How many Sundays follow Trinity Sunday before Advent Sunday; the last of them is the
// Sunday next before Advent.
int sundaysAfterTrinity(int year);
// The collect id of a date ("advent-1", "christmas", "trinity-25", ...): the season's,
// from the Sunday after Christmas Day "christmas-1", and on a saint's day of fixed date
// ("st-andrew", "all-saints", ...) the saint's, unless the day is a Sunday, Ash Wednesday,
// in Holy Week or Easter week, Ascension Day or in Whitsun week.
QString collectIdForDay(const QDate &date);
