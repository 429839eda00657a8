#pragma once

#include <QString>

class Clock;

// A new record id: the prefix, "-" and the clock's epoch milliseconds. Further ids in the
// same millisecond get "-2", "-3", ... whatever their prefix: the last millisecond and its
// counter are kept once for the whole process, not per prefix or per store.
QString mintId(const QString &prefix, const Clock &clock);
