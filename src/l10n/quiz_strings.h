#pragma once

#include "l10n/study_language_lookup.h"

#include <QString>

// The quiz texts in one study language: the English family (QuizStringsEn) or the
// Spanish one (QuizStringsEs), picked by the study language in scope.
//
// The result bar's texts, the question count and the why sheet's texts; the quiz screens add theirs.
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

    // The why sheet's headings, notes and labels.
    QString whyScripture = {};
    QString whyProofTexts = {};
    QString whyCreeds = {};
    QString whyTheologians = {};
    QString whyNoPassage = {};
    QString whyVersesFailed = {};
    QString whyOpenInBible = {};
    QString whyLibraryFailed = {};
    QString whyNoConfession = {};
    QString whyCommentariesFailed = {};
    QString whyNoCommentary = {};
    // "+ %1 more proof text in this section." for one, and the form for several.
    QString whyLeftOverOnePattern = {};
    QString whyLeftOverManyPattern = {};
    // "Read %1 on this passage".
    QString whyReadVoicePattern = {};

    QString whyLeftOver(int count) const { return (count == 1 ? whyLeftOverOnePattern : whyLeftOverManyPattern).arg(count); }
    QString whyReadVoice(const QString &author) const { return whyReadVoicePattern.arg(author); }

    static const QuizStrings &english();
    static const QuizStrings &spanish();
};
