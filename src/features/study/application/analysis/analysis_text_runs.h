#pragma once

#include "utils/color.h"

#include <QList>
#include <optional>

// One stretch [start, end) of a passage's text as a result card lays it out: plain (no
// background, the card's own weight) or tinted (an opaque background, semi-bold unless
// the tint is a faint one), optionally in a colour of its own. Runs of one list cover the
// text end to end, in order.
struct AnalysisTextRun
{
    int start = 0;
    int end = 0;
    std::optional<Color> background = {};
    bool semiBold = false;
    // The run's own text colour; the view's when none.
    std::optional<Color> foreground = std::nullopt;

    bool isTinted() const { return background.has_value(); }
    bool operator==(const AnalysisTextRun &) const = default;
};

using AnalysisTextRuns = QList<AnalysisTextRun>;
