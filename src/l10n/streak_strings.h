#pragma once

#include "l10n/study_language_lookup.h"

// The devotional streak texts in one study language: the English family (StreakStringsEn) or the Spanish one
// (StreakStringsEs), picked by the study language in scope. The views carry their own English and
// Spanish wording and choose it by which family they got (isSpanish).
struct StreakStrings : StudyStringFamily<StreakStrings>
{
    static const StreakStrings &english();
    static const StreakStrings &spanish();
};
