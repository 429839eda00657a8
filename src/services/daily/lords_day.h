#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The weekly span a user keeps as the Lord's day, by weekday (Monday 1 … Sunday 7) and
// minutes after midnight. The default is Sunday from midnight to midnight; an end equal
// to the start covers the whole week.
struct LordsDayWindow
{
    bool enabled = true;
    int startWeekday = 7;
    int startMinutes = 0;
    int endWeekday = 7;
    int endMinutes = 1440;
    bool eveningToEvening = false;

    // Saturday 18:00 to Sunday 18:00, offered beside the default.
    static LordsDayWindow eveningWindow();

    // Missing keys take their defaults; a key of the wrong type throws JsonDecodeError.
    static LordsDayWindow fromJson(const Json &json);
    Json toJson() const;
    QString encode() const;
    // Anything that cannot be read as a window (absent, empty, not JSON, not an object,
    // a mistyped key) is the default window.
    static LordsDayWindow decode(const std::optional<QString> &text);

    // Both read the weekday, hour and minute of the given time as they stand; callers
    // pass local time.
    bool contains(const QDateTime &when) const;
    // The 24 hours before the window opens, outside the window.
    bool isPreparation(const QDateTime &when) const;

    LordsDayWindow copyWith(std::optional<bool> enabled) const;

    bool operator==(const LordsDayWindow &) const = default;
};

enum class LordsDayDisplayState { lordsDay, sabbathPrep, ordinary };

class LordsDayService
{
public:
    static LordsDayService &instance();

    LordsDayDisplayState stateFor(const QDateTime &when, const LordsDayWindow &window) const;
};
