#pragma once

#include <QLocale>
#include <QString>

// The locale's short time format for an hour and a minute (12- or 24-hour as the locale
// has it). Some locales' short format still carries the seconds ("HH:mm:ss" in the C
// locale); they are left out.
QString hourMinuteFormat(const QLocale &locale = QLocale());
