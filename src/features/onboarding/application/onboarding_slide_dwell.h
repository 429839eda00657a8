#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// One row of the onboarding funnel's dwell list as the backend answers it: a slide and
// the average time it was in front.
struct OnboardingSlideDwell
{
    QString slide;
    qint64 avgMs = 0;

    // None for a value that is no object. A missing "slide" reads "null", a missing or
    // null "avgMs" 0 (a decimal is cut toward zero). A non-numeric "avgMs", "medianMs" or
    // "n" throws JsonDecodeError.
    static std::optional<OnboardingSlideDwell> fromJson(const Json &value);
};
