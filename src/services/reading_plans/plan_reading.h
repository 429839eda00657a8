#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// One chapter to read: what a reading plan answers for a date, and what the daily verse
// takes as the chapter in force.
struct PlanReading
{
    QString bookId;
    int chapter = 0;

    bool operator==(const PlanReading &) const = default;
};

// The day's chapter under the reading plan in force, or none on a day without one.
using DailyChapterResolver = std::function<std::optional<PlanReading>(const QDate &)>;
