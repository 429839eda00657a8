/*
 * Turns stored widget and reminder settings into the texts and times shown on screen, and picked
 * values back into stored ones. A Lord's-day window maps to a choice string and back, and clock
 * times travel as minutes after midnight. The functions keep no state apart from one constant list
 * of translations.
 */
#include "features/settings/application/reminder_widget_rules.h"

#include "utils/time_of_day_format.h"

const QList<WidgetTranslationOption> &widgetTranslations()
{
    static const QList<WidgetTranslationOption> list{
        {QStringLiteral("kjv"), QStringLiteral("King James Version")},
        {QStringLiteral("bsb"), QStringLiteral("Berean Standard Bible")},
        {QStringLiteral("geneva"), QStringLiteral("Geneva Bible (1599)")},
        {QStringLiteral("rv"), QStringLiteral("English Revised Version")},
        {QStringLiteral("web"), QStringLiteral("World English Bible")},
    };
    return list;
}

QString widgetTranslationLabel(const QString &id)
{
    for (const WidgetTranslationOption &option : widgetTranslations()) {
        if (option.id == id) {
            return option.label;
        }
    }
    return QStringLiteral("King James Version");
}

QString widgetContentBadge(WidgetContentType type)
{
    return type == WidgetContentType::catechism ? QStringLiteral("Q&A") : QStringLiteral("VOTD");
}

QString widgetContentSubtitle(WidgetContentType type)
{
    return type == WidgetContentType::catechism ? QStringLiteral("Catechism Q&A") : QStringLiteral("Verse of the Day");
}

QString lordsDayChoiceOf(const LordsDayWindow &window)
{
    // The enabled flag decides first, so a disabled window gives "off" even when its evening flag
    // is set.
    if (!window.enabled) {
        return kLordsDayChoiceOff;
    }
    return window.eveningToEvening ? kLordsDayChoiceEvening : kLordsDayChoiceSunday;
}

LordsDayWindow lordsDayWindowOf(const QString &choice)
{
    if (choice == kLordsDayChoiceEvening) {
        return LordsDayWindow{true, 6, 1080, 7, 1080, true};
    }
    // "Off" reuses these Sunday hours, so switching off after "evening" does not keep the evening
    // hours. 1440 is 24 × 60, the end of day 7.
    LordsDayWindow sunday{true, 7, 0, 7, 1440, false};
    if (choice == kLordsDayChoiceOff) {
        sunday.enabled = false;
    }
    return sunday;
}

QString lordsDayWindowText(const LordsDayWindow &window)
{
    if (!window.enabled) {
        return QStringLiteral("Off");
    }
    return window.eveningToEvening ? QStringLiteral("Sat eve – Sun eve") : QStringLiteral("Sunday (all day)");
}

QTime reminderTimeOf(int minutes)
{
    // The remainder of a negative number is negative in C++: -30 % 60 is -30, which the added 60
    // turns into 30.
    const int minute = ((minutes % 60) + 60) % 60;
    // Taking the minute off first makes the division exact below zero too: -30 gives -60 / 60 =
    // -1, wrapped to 23, so 23:30. 1500 gives 25, wrapped to 1, so 01:00.
    const int hour = (((minutes - minute) / 60) % 24 + 24) % 24;
    return QTime(hour, minute);
}

QString reminderTimeLabel(int minutes, const QLocale &locale)
{
    return locale.toString(reminderTimeOf(minutes), hourMinuteFormat(locale));
}

int reminderMinutesOf(const QTime &time)
{
    return time.hour() * 60 + time.minute();
}
