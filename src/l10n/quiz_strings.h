#pragma once

#include "l10n/study_language_lookup.h"

#include <QString>

// The quiz texts in one study language: the English family (QuizStringsEn) or the
// Spanish one (QuizStringsEs), picked by the study language in scope.
//
// Stand-in: the result bar's texts and the question count so far; the quiz screens add theirs.
struct QuizStrings : StudyStringFamily<QuizStrings>
{
    QString correct;
    QString incorrect;
    QString answerPrefix;
    QString why;
    QString continueLabel;
    QString finish;
    QString back;
    // "Question %1 of %2"; see questionCount.
    QString questionCountPattern;

    // "Question 2 of 10".
    QString questionCount(int number, int total) const { return questionCountPattern.arg(number).arg(total); }

    static const QuizStrings &english();
    static const QuizStrings &spanish();
};
