#pragma once

#include "constants/study_language.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "models/study_records.h"
#include "models/topic_verse_ref.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What a question of a study path run is, in the order its labels and choice lists rely on.
enum class PathQuestionKind {
    catechism,
    topic,
    lexicon,
    confession,
    analysis,
};

// "Catechism", "Topic quiz", "Lexicon", "Creed & Confession", "Interpretive Analysis", or
// their Spanish texts: the chip of the question.
QString pathQuestionKindLabel(PathQuestionKind kind, StudyLanguage language);

// The kinds a path's card lists for the language: English catechism, topic, lexicon,
// confession; Spanish catechism and confession only (the other sources are English).
QList<PathQuestionKind> pathKindsFor(StudyLanguage language);

// One question of a run. The card's id is the question's id: the session grades it in the
// review store (all but the analysis board).
struct PathQuestion
{
    PathQuestionKind kind = PathQuestionKind::catechism;
    ReviewCard card;
    // A ready complete-the-sentence exercise (topic and lexicon questions); without one the
    // quiz view cuts its own from the card.
    std::optional<SentenceExercise> exercise;
    // The route of the interpretive-analysis board (analysis questions only).
    std::optional<QString> link;

    QString id() const { return card.id; }

    bool operator==(const PathQuestion &) const = default;
};

// One verse cited by the proofs of a path's sections.
struct PathVerse
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // The proof's own citation, or the book name, a blank, the chapter, ":" and the verse.
    QString citation;

    bool operator==(const PathVerse &) const = default;
};

// A verse's text in the session's translation; "" when it has none. It may fail.
using PathVerseText = std::function<Task<QString>(TopicVerseRef verse)>;

// What the companion questions of a run are drawn from, gathered once per session.
struct PathQuestionSources
{
    // The user's study topics, for the topic question.
    QList<Topic> topics;
    // Loads verse texts in `translationId` for the topic question.
    PathVerseText verseText;
    // The Bible translation of verse texts and of the lexicon question's words.
    QString translationId;
    // The creed or confession the confession question is drawn from.
    QString confessionId;
    StudyLanguage language = StudyLanguage::en;
};
