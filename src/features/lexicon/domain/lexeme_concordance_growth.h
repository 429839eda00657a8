#pragma once

#include <optional>

// When the lexeme page's scroll asks the concordance for its next lines: within 600 of the
// end of the scrolled content, once the loaded list has filled the window. The bound is
// the occurrence total when known, else the loaded lines and 15 more. None: nothing to do
// (not near the end, no list yet, or the list is shorter than the window).
namespace LexemeConcordanceGrowth {

inline constexpr double kFromEnd = 600;

std::optional<int> bound(double pixels, double maxScrollExtent, std::optional<int> loaded, int window, std::optional<int> total);

} // namespace LexemeConcordanceGrowth
