/*
 * Decides where a moment stands relative to a weekly window. Weekday and time become minutes
 * counted from Monday 00:00, and differences are taken modulo one week, so a window may run across
 * the end of the week. The window answers the two questions of inside and of the day before; the
 * service turns these into one display state. Windows are plain values that are stored as JSON
 * text.
 */
#include "services/daily/lords_day.h"

using namespace JsonRead;

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kMinutesPerWeek = 7 * kMinutesPerDay;

int weekMod(int minutes)
{
    // The remainder takes the sign of the dividend, so -60 is moved up by a week to 10020.
    const int remainder = minutes % kMinutesPerWeek;
    return remainder < 0 ? remainder + kMinutesPerWeek : remainder;
}

// Monday 00:00 is minute 0.
int minuteOfWeek(int weekday, int minutes)
{
    // One day is subtracted because weekdays count from 1. The result may reach a full week:
    // Sunday with 1440 minutes gives 10080, which weekMod treats as Monday 00:00.
    return weekday * kMinutesPerDay + minutes - kMinutesPerDay;
}

int nowOfWeek(const QDateTime &when)
{
    const QTime time = when.time();
    return minuteOfWeek(when.date().dayOfWeek(), time.hour() * 60 + time.minute());
}

} // namespace

LordsDayWindow LordsDayWindow::eveningWindow()
{
    return LordsDayWindow{true, 6, 1080, 7, 1080, true};
}

LordsDayWindow LordsDayWindow::fromJson(const Json &json)
{
    requireObject(json, "lordsDayWindow");
    const LordsDayWindow defaults;
    LordsDayWindow window;
    window.enabled = boolOr(json, "enabled", defaults.enabled);
    window.startWeekday = int(intOr(json, "startWeekday", defaults.startWeekday));
    window.startMinutes = int(intOr(json, "startMinutes", defaults.startMinutes));
    window.endWeekday = int(intOr(json, "endWeekday", defaults.endWeekday));
    window.endMinutes = int(intOr(json, "endMinutes", defaults.endMinutes));
    window.eveningToEvening = boolOr(json, "eveningToEvening", defaults.eveningToEvening);
    return window;
}

Json LordsDayWindow::toJson() const
{
    return Json{{"enabled", enabled}, {"startWeekday", startWeekday}, {"startMinutes", startMinutes}, {"endWeekday", endWeekday},
        {"endMinutes", endMinutes}, {"eveningToEvening", eveningToEvening}};
}

QString LordsDayWindow::encode() const
{
    return toJsonString(toJson());
}

LordsDayWindow LordsDayWindow::decode(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) {
        return {};
    }
    try {
        return fromJson(parseJsonObject(*text));
    } catch (const FormatError &) {
        return {};
    }
}

bool LordsDayWindow::contains(const QDateTime &when) const
{
    if (!enabled) {
        return false;
    }
    const int start = minuteOfWeek(startWeekday, startMinutes);
    int duration = weekMod(minuteOfWeek(endWeekday, endMinutes) - start);
    // Equal ends give a length of 0, which would contain no minute, so it is read as the full
    // week.
    if (duration == 0) {
        duration = kMinutesPerWeek;
    }
    // The start minute is inside and the end minute outside. The evening window starts at 8280 and
    // lasts 1440: Sunday 17:59 is 1439 minutes in and belongs, 18:00 is 1440 and does not.
    return weekMod(nowOfWeek(when) - start) < duration;
}

bool LordsDayWindow::isPreparation(const QDateTime &when) const
{
    if (!enabled || contains(when)) {
        return false;
    }
    // For the default window Saturday 00:00 is 1440 minutes ahead and counts as preparation, while
    // Friday 23:59 is 1441 ahead and does not.
    const int untilStart = weekMod(minuteOfWeek(startWeekday, startMinutes) - nowOfWeek(when));
    return untilStart >= 1 && untilStart <= kMinutesPerDay;
}

LordsDayWindow LordsDayWindow::copyWith(std::optional<bool> enabled) const
{
    LordsDayWindow copy = *this;
    if (enabled) {
        copy.enabled = *enabled;
    }
    return copy;
}

LordsDayService &LordsDayService::instance()
{
    static LordsDayService service;
    return service;
}

LordsDayDisplayState LordsDayService::stateFor(const QDateTime &when, const LordsDayWindow &window) const
{
    // A disabled window answers false to both questions, so every time is ordinary.
    if (window.contains(when)) {
        return LordsDayDisplayState::lordsDay;
    }
    if (window.isPreparation(when)) {
        return LordsDayDisplayState::sabbathPrep;
    }
    return LordsDayDisplayState::ordinary;
}
