#pragma once

#include <QString>

// The word-study service's Latin letter class: A–Z, a–z, 0–9, U+00C0–U+00D6,
// U+00D8–U+00F6 and U+00F8–U+00FF. Words of Latin-script text are compared on it.
bool isLatinWordChar(QChar c);

// The comparison form of a Latin-script word: the runs outside the class at both ends cut
// off, lower-cased, every inner run outside the class removed ("LORD’s" → "lords").
QString normalizeLatinWord(const QString &token);
