#pragma once

#include "constants/study_language.h"

#include <QString>

// The labels of the paths and trivia settings sheets that need no widget.

// "3", "5", or "All" ("Todas") for 0, every question of the chapter.
QString triviaChapterCountLabel(int count, StudyLanguage language);

// "English" or "Español", each in its own language.
QString pathsLanguageName(StudyLanguage language);

struct PathsSettingsTexts
{
    QString catechism;
    QString confession;
    QString language;
    QString languageNote;
    QString soundEffects;
    QString keep;
    QString reset;
    QString notStarted;

    static const PathsSettingsTexts &of(StudyLanguage language);
};

struct TriviaSettingsTexts
{
    QString title;
    QString difficulty;
    QString questionsPerChapter;
    QString appliesNote;
    QString animateScenes;

    static const TriviaSettingsTexts &of(StudyLanguage language);
};
