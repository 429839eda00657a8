#pragma once

#include <QString>

class Clock;

// Today's local date, "yyyy-MM-dd": the day key of the usage reporters' day records.
QString themeTodayKey(const Clock &clock);
