#pragma once

#include <optional>

// The laid-out part of a lazy list: the first and last built row and the offsets of the
// first row's top and the last row's bottom.
struct BuiltRowSpan
{
    int first = 0;
    int last = -1;
    double leading = 0.0;
    double trailing = 0.0;
};

// What a lazy list knows about its rows beyond the built ones.
struct ExtentEstimateInput
{
    int childCount = 0;
    // Rows at the end whose height is known up front (a bottom spacer, a notice), and
    // their total height; they count at that height, not at the average row height.
    int tailRows = 0;
    double tailExtent = 0.0;
};

// The estimated end offset of a lazy list. `mark` is the high-water mark the caller keeps
// across layouts: while unbuilt rows remain the estimate never drops below it, so the
// scroll range only grows as rows of other heights are measured; once the last row is
// built its exact end replaces the mark, even when that is smaller. Without built rows the
// mark is the best answer there is.
double estimateMaxScrollOffset(const ExtentEstimateInput &input, const std::optional<BuiltRowSpan> &built, double &mark);
