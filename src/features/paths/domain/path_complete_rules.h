#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/study_path.h"

#include <QString>

// The texts of the view that ends a study path.
struct PathCompleteTexts
{
    // "Path 3 complete" (the kicker upper-cases it).
    QString kicker;
    // "5 of 6 right on the first try".
    QString score;
    QString reminder;
    // "Start path 4", or "Back to Paths" on the last path.
    QString primary;
    QString back;
};

PathCompleteTexts pathCompleteTexts(int number, int correct, int total, const StudyPath *nextPath, StudyLanguage language);

// The next-path card's kicker: "Unlocked · path 4".
QString pathUnlockedKicker(int number, StudyLanguage language);
// "Q. 10–14 · 5 questions from the catechism", one question without the "s".
QString pathNextMeta(const StudyPath &path, StudyLanguage language);
