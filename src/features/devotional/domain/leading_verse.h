#pragma once

#include <QString>

#include <optional>

// The first verse of a verse or range text ("16" of "16-18"): the integer before the first
// "-"; none when the text is none or that part is not a number. Stands in for the
// devotional feature's own helper until that feature lands.
std::optional<int> leadingVerseOf(const std::optional<QString> &verse);
