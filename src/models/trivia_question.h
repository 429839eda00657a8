#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// How hard a trivia question is. The order measures how far two difficulties lie apart.
enum class TriviaDifficulty { easy, medium, hard };

// The difficulty's place in easy, medium, hard (0, 1, 2).
int triviaDifficultyPlace(TriviaDifficulty difficulty);
// "easy", "medium", "hard".
QString triviaDifficultyName(TriviaDifficulty difficulty);

// The Spanish text of one question, as "assets/trivia/es/<book>.json" holds it: "id" (the
// English question it translates, required), "q", "a" and "x" (the empty text when absent)
// and "w" (its items as text; empty when absent).
struct TriviaQuestionText
{
    QString id;
    QString question;
    QString answer;
    QStringList wrong;
    QString explanation;

    // Throws JsonDecodeError when "id" is missing or a text is of another type.
    static TriviaQuestionText fromJson(const Json &json);
    // The keys above; "x" only when there is an explanation.
    Json toJson() const;

    bool operator==(const TriviaQuestionText &) const = default;
};

// One built-in trivia question. The book comes from the file that holds it and the chapter
// from its chapter key, never from the object. A Spanish translation keeps the English
// question it was made from in `englishOriginal`.
struct TriviaQuestion
{
    QString id;
    QString book;
    int chapter = 0;
    QString question;
    QString answer;
    QStringList wrong;
    QList<int> verses;
    TriviaDifficulty difficulty = TriviaDifficulty::easy;
    // Never absent: the empty text when the file has none.
    QString explanation;
    std::optional<QString> modernQuestion;
    std::optional<QString> modernAnswer;
    std::optional<QStringList> modernWrong;
    std::optional<QString> modernExplanation;
    std::shared_ptr<const TriviaQuestion> englishOriginal;

    // "id", "q", "a", "w" and "v" are required; "d" 3 is hard, 2 medium, anything else
    // easy; "x" the empty text when absent; "qm", "am", "wm", "xm" optional. Throws
    // JsonDecodeError for a missing required key or a value of the wrong type.
    static TriviaQuestion fromJson(const QString &bookId, int chapter, const Json &json);
    // The object of a question file: the required keys, "d", then "x" only when not empty
    // and each modern key only when present (book and chapter belong to the file).
    Json toJson() const;

    // The answer followed by the wrong options, shuffled by a generator seeded with the seed
    // combined with a fixed hash of the id: the same seed and id give the same order on
    // every run and machine.
    QStringList options(qint64 seed) const;
    // The modern question and answer are there, and as many modern wrong options as wrong ones.
    bool hasModern() const;
    // With `modern` set and `hasModern`: a copy in the modern wording (its explanation the
    // modern one when there is one); otherwise the question itself.
    TriviaQuestion inWording(bool modern) const;
    // The question in the text's language, or itself when the text has another number of
    // wrong options. The copy drops the modern fields and remembers the English question
    // (the first one when translated twice).
    TriviaQuestion translated(const TriviaQuestionText &text) const;
    // The citation under `bookName`: "Genesis 1" without verses, "Genesis 1:3" for one,
    // else the first and the last listed verse as stored with an en dash ("Genesis 1:14–19").
    QString reference(const QString &bookName) const;

    bool operator==(const TriviaQuestion &other) const;
};

// Whether the trivia session shows the modern wording for the reader's translation: every
// translation but the KJV and the Vulgate, whose wording the questions keep.
bool modernWordingFor(const QString &translationId);
