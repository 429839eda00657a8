#include "features/onboarding/application/onboarding_slide_dwell.h"

namespace {

// "medianMs" and "n" are not kept, but a row whose figures are not numbers is no row.
void requireNumberOrAbsent(const Json &row, std::string_view key)
{
    (void)JsonRead::optionalNumber(row, key);
}

} // namespace

std::optional<OnboardingSlideDwell> OnboardingSlideDwell::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    OnboardingSlideDwell dwell;
    const Json &slide = JsonRead::memberOrNull(value, "slide");
    dwell.slide = slide.is_string() ? qs(slide.get<std::string>()) : qs(slide.dump());
    dwell.avgMs = JsonRead::truncatedIntOr(value, "avgMs", 0);
    requireNumberOrAbsent(value, "medianMs");
    requireNumberOrAbsent(value, "n");
    return dwell;
}
