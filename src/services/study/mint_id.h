#pragma once

#include <QString>

class Clock;

// A new record id: the prefix, "-" and the clock's epoch milliseconds. Further ids in the
// same millisecond get "-2", "-3", ... whatever their prefix: the last millisecond and its
// counter are kept once for the whole process, not per prefix or per store.
QString mintId(const QString &prefix, const Clock &clock);

// A new id of the personal link stores: the prefix and the clock's epoch microseconds in
// base 36, lower case ("phr_" + "lq3x9k2a1"). The clock counts whole milliseconds, so a
// later id of the process that would not come after the last one takes the last one's
// number plus one: ids stay unique and keep their order of creation.
QString mintBase36Id(const QString &prefix, const Clock &clock);
