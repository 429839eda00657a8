#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One multiple-choice question drafted from a sermon's transcript. Only valid questions
// exist: a question text, at least two non-blank options and an answer among them.
struct JournalQuizQuestion
{
    QString question;
    QStringList options;
    // Index into `options`, 0-based.
    int answer = 0;
    // Both may be empty.
    QString explanation;
    QString ref;

    // "question", "options", "answer", "explanation", "ref", in that order.
    Json toJson() const;
    // None when the object is no valid question. Texts are trimmed (null reads empty);
    // options keep only their non-blank texts, and the answer, cut toward zero (-1 when
    // missing), counts in what is kept. A member of another type (a number for the
    // question, a text for the options) makes the question invalid, not the quiz.
    static std::optional<JournalQuizQuestion> fromJson(const Json &json);

    bool operator==(const JournalQuizQuestion &) const = default;
};

// The quiz of a processed sermon, as stored in the entry's `quiz` field and as the
// ingest's quiz mode replies: {"questions": [...]}. Never without a question.
struct JournalQuiz
{
    QList<JournalQuizQuestion> questions;

    Json toJson() const;
    // The stored text.
    QString encode() const;
    // The valid questions of "questions" in order (items that are no object skipped);
    // none when not one is valid.
    static std::optional<JournalQuiz> fromJson(const Json &json);
    // None for an absent or blank text, text that is not JSON or not a JSON object, or one
    // without a valid question; never throws.
    static std::optional<JournalQuiz> decode(const std::optional<QString> &stored);

    bool operator==(const JournalQuiz &) const = default;
};
