#pragma once

#include <QString>

// The reader flashes the verse a user lands on from elsewhere in the app. A landing is
// marked by the reader route's `flash` parameter, whose value only has to be new: the
// reader arms the flash when it differs from the last one it armed, so opening the same
// verse twice flashes it twice.

// "&flash=" and the next value of a process-wide counter (1 first), for a "/bible?"
// location that already has a parameter.
QString verseLandingFlashQuery();

// A "/bible" location naming a verse, with its `flash` parameter renewed (the others kept
// in their order); any other location as it is.
QString withVerseLandingFlash(const QString &location);
