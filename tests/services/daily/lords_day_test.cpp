/*
 * Checks how a weekly window turns a date and time into one of three display states, and how a
 * window survives being stored as text. The first test runs a table of moments through the shared
 * LordsDayService, mostly on either side of an edge. The second encodes a window, decodes it again
 * and then gives decode text it cannot use.
 */
#include "services/daily/lords_day.h"

#include <gtest/gtest.h>

namespace {

// 2026-01-02 is a Friday, the 3rd a Saturday, the 4th a Sunday.
QDateTime januaryAt(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute));
}

const char *nameOf(LordsDayDisplayState state)
{
    switch (state) {
    case LordsDayDisplayState::lordsDay:
        return "lordsDay";
    case LordsDayDisplayState::sabbathPrep:
        return "sabbathPrep";
    case LordsDayDisplayState::ordinary:
        return "ordinary";
    }
    return "?";
}

} // namespace

TEST(LordsDayWindow, StatesAcrossTheWeek)
{
    const LordsDayWindow sunday;
    const LordsDayWindow evening = LordsDayWindow::eveningWindow();
    // Start and end are both Wednesday at 600 minutes, which is 10:00. Equal ends mean a full
    // week, not an empty window, so Friday 09:00 and Wednesday 10:00 are both lordsDay.
    const LordsDayWindow wholeWeek{true, 3, 600, 3, 600, false};
    const LordsDayWindow off = sunday.copyWith(false);
    const LordsDayWindow eveningOff = evening.copyWith(false);
    struct Case
    {
        const LordsDayWindow *window;
        QDateTime when;
        LordsDayDisplayState expected;
    };
    using S = LordsDayDisplayState;
    // The start minute belongs to the window and the end minute does not. Prep is the 24 hours
    // before the start: for a Saturday 18:00 start it runs from Friday 18:00 to Saturday 17:59.
    const Case cases[] = {
        {&sunday, januaryAt(4, 0, 0), S::lordsDay},
        {&sunday, januaryAt(4, 23, 59), S::lordsDay},
        {&sunday, januaryAt(3, 0, 0), S::sabbathPrep},
        {&sunday, januaryAt(3, 23, 59), S::sabbathPrep},
        {&sunday, januaryAt(2, 23, 59), S::ordinary},
        {&sunday, januaryAt(5, 0, 0), S::ordinary},
        {&evening, januaryAt(3, 18, 0), S::lordsDay},
        {&evening, januaryAt(4, 17, 59), S::lordsDay},
        {&evening, januaryAt(4, 18, 0), S::ordinary},
        {&evening, januaryAt(2, 18, 0), S::sabbathPrep},
        {&evening, januaryAt(3, 17, 59), S::sabbathPrep},
        {&evening, januaryAt(2, 17, 59), S::ordinary},
        {&wholeWeek, januaryAt(2, 9, 0), S::lordsDay},
        {&wholeWeek, januaryAt(7, 10, 0), S::lordsDay},
        {&off, januaryAt(4, 12, 0), S::ordinary},
        {&off, januaryAt(3, 12, 0), S::ordinary},
        {&eveningOff, januaryAt(3, 19, 0), S::ordinary},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(nameOf(LordsDayService::instance().stateFor(c.when, *c.window)), nameOf(c.expected))
            << c.when.toString(Qt::ISODate).toStdString() << " start " << c.window->startWeekday << " enabled " << c.window->enabled;
    }
}

TEST(LordsDayWindow, StoredFormAndUnreadableValues)
{
    const LordsDayWindow evening = LordsDayWindow::eveningWindow();
    EXPECT_EQ(evening.encode(),
        R"({"enabled":true,"startWeekday":6,"startMinutes":1080,"endWeekday":7,"endMinutes":1080,"eveningToEvening":true})");
    EXPECT_EQ(LordsDayWindow::decode(evening.encode()), evening);
    // Missing keys take their defaults.
    EXPECT_EQ(LordsDayWindow::decode(QStringLiteral(R"({"enabled":false})")), LordsDayWindow().copyWith(false));

    // A missing key costs only that key, but one value of the wrong type costs the whole text: the
    // row with startWeekday as a string also loses its enabled false.
    const std::optional<QString> unreadable[] = {
        std::nullopt,
        QString(),
        QStringLiteral("not json"),
        QStringLiteral("[1,2]"),
        QStringLiteral(R"({"startWeekday":"6","enabled":false})"),
        QStringLiteral(R"({"enabled":1})"),
        QStringLiteral(R"({"startMinutes":30.5})"),
    };
    for (const auto &text : unreadable) {
        EXPECT_EQ(LordsDayWindow::decode(text), LordsDayWindow()) << (text ? text->toStdString() : "<absent>");
    }
}
