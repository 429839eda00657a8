#pragma once

#include "l10n/study_language_lookup.h"

#include <QString>

// The Bible trivia texts in one study language: the English family (TriviaStringsEn) or the Spanish one
// (TriviaStringsEs), picked by the study language in scope. The views carry their own English and
// Spanish wording and choose it by which family they got (isSpanish).
struct TriviaStrings : StudyStringFamily<TriviaStrings>
{
    // Go before a level's chapter range: one chapter ("Chapter 3"), several ("Chapters 5–8").
    QString levelChapterPrefix;
    QString levelChaptersPrefix;

    static const TriviaStrings &english();
    static const TriviaStrings &spanish();
};
