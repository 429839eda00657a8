#pragma once

// Stand-in: both builders answer none until the topic quiz and lexicon questions of a
// study path are written here; a run then holds its catechism, confession and analysis
// questions only.

#include "features/paths/domain/path_question.h"
#include "features/paths/domain/study_path.h"
#include "models/study_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// A topic-quiz question on an item whose verse is among the proof verses (any item when
// none is), drawn with the seed of "topic#" and `runs`; none when the pool is empty.
QCoro::Task<std::optional<PathQuestion>> buildPathTopicQuestion(
    StudyPath path, int runs, QList<Topic> topics, PathVerseText verseText, QList<PathVerse> verses);

// A lexicon question about a tagged word of one of the first three proof verses, drawn
// with the seed of "lexicon#" and `runs`; none without verses or a usable word.
QCoro::Task<std::optional<PathQuestion>> buildPathLexiconQuestion(StudyPath path, int runs, QString translationId, QList<PathVerse> verses);
