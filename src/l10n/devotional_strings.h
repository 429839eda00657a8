#pragma once

#include "l10n/study_language_lookup.h"

// The devotional texts in one study language: the English family (DevotionalStringsEn) or the Spanish one
// (DevotionalStringsEs), picked by the study language in scope. The views carry their own English and
// Spanish wording and choose it by which family they got (isSpanish).
struct DevotionalStrings : StudyStringFamily<DevotionalStrings>
{
    static const DevotionalStrings &english();
    static const DevotionalStrings &spanish();
};
