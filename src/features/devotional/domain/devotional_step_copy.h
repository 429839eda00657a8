#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_profile.h"

#include <QString>

// The wording of the plan's steps that depends on the user.
class DevotionalStepCopy
{
public:
    DevotionalStepCopy() = delete;

    // The fresh Scripture step's heading, by where the user stands in faith: "A Passage to
    // Consider" for a seeker, "Today's Reading" for a new believer, "Scripture" after that.
    static QString scriptureTitle(FaithStage stage, StudyLanguage language);
};
