#pragma once

#include "services/daily/lords_day.h"
#include "services/preferences/widget_preferences_store.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>

// What the widget and reminder settings show and write, apart from their views.

struct WidgetTranslationOption
{
    QString id;
    QString label;
};

// The five translations the home-screen widget offers, in the sheet's order.
const QList<WidgetTranslationOption> &widgetTranslations();
// The label of the widget translation with the id; "King James Version" for any other id.
QString widgetTranslationLabel(const QString &id);

// "VOTD" / "Q&A" and "Verse of the Day" / "Catechism Q&A".
QString widgetContentBadge(WidgetContentType type);
QString widgetContentSubtitle(WidgetContentType type);

// The Lord's-day choices of the reminder settings.
inline const QString kLordsDayChoiceSunday = QStringLiteral("sunday");
inline const QString kLordsDayChoiceEvening = QStringLiteral("evening");
inline const QString kLordsDayChoiceOff = QStringLiteral("off");

// "off" for a disabled window, "evening" for an evening-to-evening one, else "sunday".
QString lordsDayChoiceOf(const LordsDayWindow &window);
// The window a choice stores: Sunday midnight to midnight, Saturday 18:00 to Sunday 18:00,
// or the Sunday window disabled ("off", and any unknown choice is "sunday").
LordsDayWindow lordsDayWindowOf(const QString &choice);
// "Off", "Sat eve – Sun eve" or "Sunday (all day)".
QString lordsDayWindowText(const LordsDayWindow &window);

// The time of `minutes` after midnight (hour = minutes / 60, minute = minutes mod 60, never
// negative), with a stored value past a day wrapped onto the clock.
QTime reminderTimeOf(int minutes);
// That time in the locale's short format ("8:00 AM", "08:00").
QString reminderTimeLabel(int minutes, const QLocale &locale = QLocale());
// The minutes a picked time stores: hour × 60 + minute.
int reminderMinutesOf(const QTime &time);
