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

    // "Path 3 · The Law".
    QString sessionTitle(int number, const QString &pathTitle) const { return sessionTitlePattern.arg(QString::number(number), pathTitle); }
    // "Finish path 2 first — the paths open in order."
    QString finishFirst(int number) const { return finishFirstPattern.arg(number); }
    // "Finish path 2 to open this one."
    QString finishToOpen(int number) const { return finishToOpenPattern.arg(number); }

    static const PathsStrings &english();
    static const PathsStrings &spanish();
};
