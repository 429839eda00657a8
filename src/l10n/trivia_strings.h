#pragma once

#include "l10n/study_language_lookup.h"

// The Bible trivia texts in one study language: the English family (TriviaStringsEn) or the Spanish one
// (TriviaStringsEs), picked by the study language in scope. The views carry their own English and
// Spanish wording and choose it by which family they got (isSpanish).
struct TriviaStrings : StudyStringFamily<TriviaStrings>
{
    static const TriviaStrings &english();
    static const TriviaStrings &spanish();
};
