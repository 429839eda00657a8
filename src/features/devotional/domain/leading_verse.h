#pragma once

#include <QString>

#include <optional>

// The first verse of a verse or range text ("16" of "16-18"): the integer before the first
// "-"; none when the text is none or that part is not a number. The synthesis route
// reads a step link's verse range through it.
std::optional<int> leadingVerseOf(const std::optional<QString> &verse);
