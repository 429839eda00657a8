/*
 * Checks the rules that turn stored reminder and widget settings into what the user reads:
 * translation names, content labels, Lord's Day choices and times of day. Times are minutes since
 * midnight throughout, and weekdays run up to 7 for Sunday. Choices and times are checked in both
 * directions, and values outside the offered ones must still give something that can be shown.
 */
#include "features/settings/application/reminder_widget_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ReminderWidgetRules, WidgetTranslationsAndContent)
{
    QStringList ids;
    for (const WidgetTranslationOption &option : widgetTranslations()) {
        ids << option.id;
    }
    EXPECT_EQ(ids, (QStringList{"kjv", "bsb", "geneva", "rv", "web"}));
    EXPECT_EQ(widgetTranslationLabel(QStringLiteral("geneva")), QStringLiteral("Geneva Bible (1599)"));
    EXPECT_EQ(widgetTranslationLabel(QStringLiteral("rv")), QStringLiteral("English Revised Version"));
    // An id that is not in the list gets the label of the King James Version.
    EXPECT_EQ(widgetTranslationLabel(QStringLiteral("asv")), QStringLiteral("King James Version"));
    EXPECT_EQ(widgetContentBadge(WidgetContentType::votd), QStringLiteral("VOTD"));
    EXPECT_EQ(widgetContentBadge(WidgetContentType::catechism), QStringLiteral("Q&A"));
    EXPECT_EQ(widgetContentSubtitle(WidgetContentType::votd), QStringLiteral("Verse of the Day"));
    EXPECT_EQ(widgetContentSubtitle(WidgetContentType::catechism), QStringLiteral("Catechism Q&A"));
}

TEST(ReminderWidgetRules, LordsDayChoicesAndTheirWindows)
{
    // Each row is a round trip: the choice gives the window, and the window gives back the choice
    // and its text. 1080 is 18:00 and 1440 the end of the day.
    const struct
    {
        QString choice;
        LordsDayWindow window;
        QString text;
    } cases[] = {
        {"sunday", LordsDayWindow{true, 7, 0, 7, 1440, false}, "Sunday (all day)"},
        {"evening", LordsDayWindow{true, 6, 1080, 7, 1080, true}, "Sat eve – Sun eve"},
        {"off", LordsDayWindow{false, 7, 0, 7, 1440, false}, "Off"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lordsDayWindowOf(c.choice), c.window) << c.choice.toStdString();
        EXPECT_EQ(lordsDayChoiceOf(c.window), c.choice);
        EXPECT_EQ(lordsDayWindowText(c.window), c.text);
    }
    // A stored window of other times is still read by its flags.
    EXPECT_EQ(lordsDayChoiceOf(LordsDayWindow{true, 5, 600, 7, 600, true}), QStringLiteral("evening"));
    // The enabled flag is looked at before the evening flag, so a disabled evening window is off.
    EXPECT_EQ(lordsDayChoiceOf(LordsDayWindow{false, 6, 1080, 7, 1080, true}), QStringLiteral("off"));
    EXPECT_EQ(lordsDayWindowText(LordsDayWindow{false, 6, 1080, 7, 1080, true}), QStringLiteral("Off"));
}

TEST(ReminderWidgetRules, TimeLabelsFollowTheLocale)
{
    // Fixed locales keep the result independent of the machine's settings.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const struct
    {
        int minutes;
        const char *us;
        const char *de;
    } cases[] = {{0, "12:00 AM", "00:00"}, {480, "8:00 AM", "08:00"}, {1439, "11:59 PM", "23:59"}, {1110, "6:30 PM", "18:30"}};
    for (const auto &c : cases) {
        // Qt may put a narrow no-break space before the day period; the C locale shows no seconds.
        EXPECT_EQ(reminderTimeLabel(c.minutes, us).replace(QChar(0x202F), ' '), QString::fromLatin1(c.us)) << c.minutes;
        EXPECT_EQ(reminderTimeLabel(c.minutes, de), QString::fromLatin1(c.de)) << c.minutes;
    }
    EXPECT_EQ(reminderTimeLabel(480, QLocale::c()), QStringLiteral("08:00"));
    // Values no picker writes still show as a time of day, the minute never negative.
    EXPECT_EQ(reminderTimeOf(1500), QTime(1, 0));
    // Wraps backwards: -30 + 1440 = 1410, which is 23:30. The % of C++ keeps the minus sign, so a
    // remainder alone would not give a valid time. Forwards, 1500 - 1440 = 60 is 1:00.
    EXPECT_EQ(reminderTimeOf(-30), QTime(23, 30));
    // The way back: 18 * 60 + 30 = 1110.
    EXPECT_EQ(reminderMinutesOf(QTime(18, 30)), 1110);
    EXPECT_EQ(reminderMinutesOf(QTime(0, 0)), 0);
}

} // namespace
