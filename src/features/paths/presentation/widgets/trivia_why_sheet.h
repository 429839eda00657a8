#pragma once

#include "utils/task.h"

#include <QString>

class QWidget;
struct TriviaQuestion;

// The "Why?" sheet of a checked trivia question: "Answer: " with the answer, the
// explanation when there is one, the passage quoted in the translation, the creeds and
// confessions that cite it and theologians' remarks on it. Completes when it closes.
Task<> showTriviaWhySheet(QWidget *context, TriviaQuestion question, QString translationId);
