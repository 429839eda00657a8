#pragma once

#include "constants/study_language.h"

#include <QString>

// The texts of the quizzes in one study language. Views ask for the family of the study
// language in scope and use the Spanish texts when they get the Spanish family.
//
// Stand-in: only the result bar's texts so far; the quiz screens add theirs.
struct QuizStrings
{
    StudyLanguage language;
    QString correct;
    QString incorrect;
    QString answerPrefix;
    QString why;
    QString continueLabel;
    QString finish;

    static const QuizStrings &english();
    static const QuizStrings &spanish();
    static const QuizStrings &of(StudyLanguage language);
    bool isSpanish() const { return language == StudyLanguage::es; }
};
