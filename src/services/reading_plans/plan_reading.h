#pragma once

#include <QString>

// One chapter to read: what a reading plan answers for a date, and what the daily verse
// takes as the chapter in force.
struct PlanReading
{
    QString bookId;
    int chapter = 0;

    bool operator==(const PlanReading &) const = default;
};
