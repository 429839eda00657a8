#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/trivia_progress.h"

#include <QList>
#include <QString>

// One badge of the trivia hub.
struct TriviaAchievement
{
    QString title;
    QString description;
    bool earned = false;

    bool operator==(const TriviaAchievement &) const = default;
};

// The six badges in display order, in the language's texts: a first and a tenth chapter
// done, a whole book walked, runs of 20 medium and 10 hard answers, 100 answers.
// `booksWalked` counts the canon's books that have trivia chapters and all of them done.
QList<TriviaAchievement> triviaAchievements(int booksWalked, int chaptersDone, StudyLanguage language, const TriviaStats &stats);
