#pragma once

#include <QString>

// The short preview of a commentary entry: white space collapsed to single spaces and
// trimmed, then, past `max` UTF-16 units, cut before the last space that still keeps more
// than half of `max` (a word-sized cut) or else at `max` itself, with "…" appended.
QString leadingSnippet(const QString &text, int max = 170);
