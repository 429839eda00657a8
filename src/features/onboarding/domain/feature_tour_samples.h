#pragma once

#include "features/paths/domain/path_card_states.h"
#include "features/paths/domain/path_progress.h"
#include "features/paths/domain/study_path.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "models/trivia_question.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The constant demo content of the tours' own slides. None of it is user data: the slides
// show these records through the real views and never store them.

// The study card of the studies tour: Romans 8:28 with three topics and three links.
struct FeatureTourSampleStudy
{
    BiblePassage passage;
    QList<Topic> topics;
    QList<ReferenceLink> references;
    int noteCount = 0;

    bool operator==(const FeatureTourSampleStudy &) const = default;
};

FeatureTourSampleStudy featureTourSampleStudy();

// The trivia question of the paths tour (Genesis 1, the fourth day), its options in their
// fixed order, and the book label it shows.
TriviaQuestion featureTourSampleQuestion();
QStringList featureTourSampleOptions();
QString featureTourSampleBookLabel();
// The translation the answer panel's verses are read in.
inline constexpr const char *kFeatureTourVersesTranslation = "kjv";
// The first verse the answer panel shows.
inline constexpr int kFeatureTourFirstVerse = 14;
// Of the loaded chapter, in order, the verses from the first shown up to the question's
// last verse, as (number, text) pairs.
QList<std::pair<int, QString>> featureTourAnswerVerses(const QList<BibleVerseData> &chapter, const TriviaQuestion &question);

// One catechism tile of the paths tour.
struct FeatureTourSamplePath
{
    StudyPath path;
    PathTileState state = PathTileState::locked;
    PathProgress progress;
    bool isFirst = false;
    bool isLast = false;
    bool previousDone = false;
    bool nextDone = false;

    bool operator==(const FeatureTourSamplePath &) const = default;
};

// The first three units of the Shorter Catechism's outline: done, active, locked.
QList<FeatureTourSamplePath> featureTourSamplePaths();
