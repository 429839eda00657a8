#pragma once

#include "l10n/study_language_lookup.h"

#include <QString>

// The study-path texts in one study language: the English family (PathsStringsEn) or the
// Spanish one (PathsStringsEs), picked by the study language in scope.
struct PathsStrings : StudyStringFamily<PathsStrings>
{
    QString title;
    QString nothingToAsk;
    QString pathNotBuilt;
    QString skipBoard;
    QString catechismNotLoaded;
    QString catechismWithoutQuestions;
    QString settingsTitle;
    // The question kinds.
    QString catechism;
    QString topicQuiz;
    QString lexicon;
    QString creedAndConfession;
    QString interpretiveAnalysis;
    // Goes before a range label's first question ("Q. 1–7").
    QString rangeLabelPrefix;
    // The devotional walk's last stop.
    QString goDeeper;
    // Patterns of the texts below.
    QString sessionTitlePattern;
    QString finishFirstPattern;
    QString finishToOpenPattern;
    // The path cards and the cards of the paths page.
    QString pathNumberPrefix;
    QString completePattern;
    QString completeFirstTryPattern;
    QString opensAfterPattern;
    QString questionRangePattern;
    QString startHerePattern;
    QString start;
    QString continueLabel;
    QString todayDone;
    QString setComplete;
    QString questionOfPattern;
    QString nextUpPattern;
    QString setCompleteNote;
    QString devotionalInvite;
    QString devotionalSetComplete;
    QString devotionalTodayDonePattern;
    QString devotionalPickUpPattern;
    QString devotionalQuestionPattern;
    QString introKicker;
    QString introTitle;
    QString introBody;
    QString bibleTrivia;

    // "Path 3 · The Law".
    QString sessionTitle(int number, const QString &pathTitle) const { return sessionTitlePattern.arg(QString::number(number), pathTitle); }
    // "Finish path 2 first — the paths open in order."
    QString finishFirst(int number) const { return finishFirstPattern.arg(number); }
    // "Finish path 2 to open this one."
    QString finishToOpen(int number) const { return finishToOpenPattern.arg(number); }

    // "Complete · Q. 1–3".
    QString complete(const QString &range) const { return completePattern.arg(range); }
    // "Complete · 5 of 6 first try".
    QString completeFirstTry(qint64 correct, qint64 total) const
    {
        return completeFirstTryPattern.arg(QString::number(correct), QString::number(total));
    }
    // "Opens after path 3 · Q. 7–9".
    QString opensAfter(int previous, const QString &range) const { return opensAfterPattern.arg(QString::number(previous), range); }
    // "Question 3 of 6 · Q. 1–3".
    QString questionRange(qint64 number, qint64 total, const QString &range) const
    {
        return questionRangePattern.arg(QString::number(number), QString::number(total), range);
    }
    // "Start here · Q. 1–3".
    QString startHere(const QString &range) const { return startHerePattern.arg(range); }
    // "Question 3 of 6".
    QString questionOf(qint64 number, qint64 total) const { return questionOfPattern.arg(QString::number(number), QString::number(total)); }
    // "Next up · Q. 4–6 · whenever you like".
    QString nextUp(const QString &range) const { return nextUpPattern.arg(range); }
    // "Today’s path done · next: The Law".
    QString devotionalTodayDone(const QString &title) const { return devotionalTodayDonePattern.arg(title); }
    // "The Law · pick up where you left off".
    QString devotionalPickUp(const QString &title) const { return devotionalPickUpPattern.arg(title); }
    // "The Law · question 3 of 6".
    QString devotionalQuestion(const QString &title, qint64 number, qint64 total) const
    {
        return devotionalQuestionPattern.arg(title, QString::number(number), QString::number(total));
    }

    static const PathsStrings &english();
    static const PathsStrings &spanish();
};
